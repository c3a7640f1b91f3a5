#pragma once
// A board of its own for drawing tests and benchmarks: a flat square floor
// at height 0 (its collision and its visual world) and a camera looking
// from the eye at the floor's middle. The board frees the floor's worlds
// with itself.

#include <memory>

#include "framework/graphics/Camera.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"
#include "tests/framework/geometry/CollisionFixtures.h"

namespace fixtures {

struct FreeFloorBoard {
    void operator()(Board* board) const {
        delete board->mWorld;
        board->mWorld = nullptr;
        delete board->mCollision;
        board->mCollision = nullptr;
        delete board;
    }
};

using FloorBoardPtr = std::unique_ptr<Board, FreeFloorBoard>;

inline FloorBoardPtr FloorBoard(GameApp* game, float halfSize, const Vec3& eye) {
    NodeLayout floor;
    floor.parts.push_back({"", Floor(halfSize, 0.0f)});
    FloorBoardPtr board(new Board(game));
    board->mCollision = CollisionWorld(floor).release();
    board->mWorld = VisualWorld(floor).release();
    board->mCamera = new Camera;
    board->mCamera->SetPosition(eye.x, eye.y, eye.z);
    board->mCamera->SetTarget(0.0f, 0.0f, 0.0f);
    board->mCamera->Update();
    return board;
}

}  // namespace fixtures
