#include "game/core/Board.h"

#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/geometry/TouchRecord.h"
#include "framework/graphics/Camera.h"
#include "framework/graphics/Flag.h"
#include "game/core/GameApp.h"

Board::Board(GameApp* game) : Gadget(game), Game(game), mDrawList(List::kDescending) {
    x = 0.0f;
    y = 0.0f;
    w = float(kVirtualWidth);
    h = float(kVirtualHeight);
    mDebugName = "Board";
    mTimer25.mPeriod = 25;
    mTimer50.mPeriod = 50;
}

Board::~Board() {
    delete mCamera;
    delete mFlag;
}

void Board::OnAdded(GadgetManager* manager) { Gadget::OnAdded(manager); }

void Board::Load() {}

void Board::Start() {}

void Board::CreateObject(const char*, MeshWorld*& object, MeshCollision*& collider, const NamedPoint&) {
    object = nullptr;
    collider = nullptr;
}

void Board::LoadRaceData(const char*) {}

void Board::ReadRaceData(const char*, const char*) {}

void Board::ChooseMedalTarget() {}

std::string Board::StartPointName(int32_t, int32_t) const { return {}; }

bool Board::IsArena() const { return false; }

void Board::ForgetBall(Ball*) {}
