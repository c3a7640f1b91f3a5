/*
 * Sets up the arena and works its fans from a single countdown. CreateObject() puts each fan both
 * in the board's update list and in mFans, and StepFans() uses mFans to start one fan partway
 * through the countdown and to stop them at its end.
 */
#include "game/courses/RumbleBoardExpert.h"

#include <cstring>

#include "framework/util/Random.h"
#include "game/core/GameApp.h"
#include "game/courses/ArenaTable.h"
#include "game/courses/Fan.h"
#include "game/courses/NodeKeys.h"

namespace {
const courses::ArenaRow& Row() { return *courses::ArenaRowFor(RumbleBoardExpert::kArenaNumber); }
}  // namespace

RumbleBoardExpert::RumbleBoardExpert(GameApp* game) : RumbleBoard(game) { courses::SetUpArenaBoard(*this, Row()); }

RumbleBoardExpert::~RumbleBoardExpert() { mFans.Clear(); }

void RumbleBoardExpert::Load() {
    courses::LoadArenaLevel(*this, Row());
    RumbleBoard::Load();
    Start();
}

void RumbleBoardExpert::Update() {
    RumbleBoard::Update();
    // The countdown stands still before the start and once the fight is over.
    if (mStarted && !mFightOver) StepFans();
}

void RumbleBoardExpert::StepFans() {
    --mFanTimer;
    // From 1000 the timer takes 500 steps to get here, so the first calm is exactly 500; a later
    // reset to 1200, say, gives a calm of 700.
    if (mFanTimer == kFanStartsAt && mFans.Count() > 0) {
        if (Fan* fan = mFans.Get(gRandom.Next(mFans.Count()))) fan->Start(false);
    }
    if (mFanTimer > 0) return;
    // The fan that was started is not remembered, so the whole list is told to stop.
    for (int32_t i = 0; i < mFans.Count(); ++i)
        if (Fan* fan = mFans.Get(i)) fan->Stop();
    mFanTimer = kFanCycle + gRandom.Next(kCalmSpread);
}

void RumbleBoardExpert::CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider,
                                     const NamedPoint& point) {
    object = nullptr;
    collider = nullptr;
    // A board without a game counts as dangerous and gets its fans.
    const bool dangers = Game == nullptr || Game->mDifficulty != GameApp::kPipsqueak;
    if (dangers && name != nullptr && nodekeys::HasKey(name, "FAN")) {
        // An arena fan waits to be started; it does not wake for a ball.
        auto* fan = new Fan(this, point.mPosition, point.mRotation.y, true);
        fan->SetSuper(std::strstr(name, "SUPER") != nullptr);
        fan->SetNoAutoStart(true);
        mUpdateList.Add(fan);
        mFans.Add(fan);
        object = fan;
        return;
    }
    RumbleBoard::CreateObject(name, object, collider, point);
}
