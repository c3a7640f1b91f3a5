#pragma once
// A started game with everything loaded, where a test builds course boards
// and may first put a spoilt copy of a course world in the user folder.

#include <string>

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
};

}  // namespace gametest
