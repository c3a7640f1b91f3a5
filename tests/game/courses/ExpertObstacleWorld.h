#pragma once
// The smallest world the Expert race's obstacles need: the ball fixture's
// board (which also hears the hammer's messages) and tiny object worlds
// made in code.

#include <memory>
#include <string>
#include <vector>

#include "framework/geometry/MeshWorldData.h"
#include "tests/game/core/BallWorld.h"

namespace experttest {

class MessageBoard : public balltest::RecordingBoard {
public:
    using RecordingBoard::RecordingBoard;
    void OnMessage(const char* text) override { mMessages.push_back(text); }
    std::vector<std::string> mMessages;
};

class ObstacleTest : public balltest::BallWorldTest {
protected:
    void SetUp() override {
        BallWorldTest::SetUp();
        auto board = std::make_unique<MessageBoard>(mGame.get());
        mMessages = board.get();
        mBoard = std::move(board);
    }
    void TearDown() override {
        mBoard->mUpdateList.Clear();
        BallWorldTest::TearDown();
    }

    // A one-leaf world with a floor part, and the named points given.
    MeshWorld& ObjectWorld(const std::vector<std::pair<std::string, Vec3>>& points = {}) {
        fixtures::NodeLayout root{{fixtures::PartLayout{"object", fixtures::Floor(50)}}, {}};
        mObjectWorlds.push_back(fixtures::VisualWorld(root));
        MeshWorld& world = *mObjectWorlds.back();
        for (const auto& [name, at] : points) {
            NamedPoint p;
            p.mName = name;
            p.mPosition = at;
            world.mWorldData->mPoints.push_back(p);
        }
        return world;
    }

    MessageBoard* mMessages = nullptr;
    std::vector<std::unique_ptr<MeshWorld>> mObjectWorlds;
};

}  // namespace experttest
