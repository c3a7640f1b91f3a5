#pragma once
// A started game with everything loaded, where a test builds course boards
// and may first put a spoilt copy of a course world in the user folder.

#include <memory>
#include <string>

#include "framework/geometry/MeshPart.h"
#include "framework/geometry/TouchRecord.h"
#include "game/core/Board.h"
#include "game/courses/CourseFactory.h"
#include "platform/Paths.h"
#include "tests/game/GameHarness.h"
#include "tools/content/Course.h"
#include "tools/content/Files.h"
#include "tools/content/MeshFiles.h"

namespace gametest {

class CourseBoardFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        if (IsSkipped()) return;
        LoadEverything();
    }

    // The world (a game name without its ending, "levels\\level7") as
    // given, read before the built one.
    void OverrideWorld(const std::string& name, const content::WorldDef& world) {
        content::ContentFolder(mUserRoot).Write(name + ".meshworld", content::EncodeMeshWorld(world));
        platform::PathResolver::Instance().InvalidateCache();
    }

    // The race's board as the run makes it, loaded; null when the run makes
    // a board of another kind.
    template <class B>
    std::unique_ptr<B> BuildRace() {
        std::unique_ptr<Board> board(CreateRaceBoard(B::kRaceNumber));
        auto* made = dynamic_cast<B*>(board.get());
        if (made == nullptr) return nullptr;
        board.release();
        made->Load();
        return std::unique_ptr<B>(made);
    }

    // A touch of a part of that name in the given collision world.
    struct Touch {
        MeshPart part;
        TouchRecord record;
        Touch(const char* name, MeshWorld* world) {
            part.SetName(name);
            record.mPart = &part;
            record.mWorld = world;
        }
    };
};

}  // namespace gametest
