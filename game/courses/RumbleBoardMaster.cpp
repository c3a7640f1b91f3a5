/*
 * Sets up the arena from its table row and handles its launch parts: the ball is moved to the
 * launch point, sent upwards and left without control for a while. The base board then receives
 * the same touch, with the ball already moved.
 */
#include "game/courses/RumbleBoardMaster.h"

#include "game/courses/ArenaTable.h"

#include "framework/audio/Sound.h"
#include "framework/geometry/MeshPart.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/geometry/Mover.h"
#include "framework/geometry/TouchRecord.h"
#include "game/core/GameApp.h"
#include "game/courses/NodeKeys.h"

namespace {
const courses::ArenaRow& Row() { return *courses::ArenaRowFor(RumbleBoardMaster::kArenaNumber); }
}  // namespace

RumbleBoardMaster::RumbleBoardMaster(GameApp* game) : RumbleBoard(game) { courses::SetUpArenaBoard(*this, Row()); }

RumbleBoardMaster::~RumbleBoardMaster() = default;

void RumbleBoardMaster::Load() {
    courses::LoadArenaLevel(*this, Row());
    RumbleBoard::Load();
    Start();
}

void RumbleBoardMaster::OnEvent(Ball* ball, const TouchRecord& touch) {
    const char* name = touch.mPart != nullptr ? touch.mPart->Name() : nullptr;
    if (ball != nullptr && name != nullptr && nodekeys::HasKey(name, "E:LAUNCH")) {
        // Without a world the launch falls back to a default Vec3.
        const Vec3 launch = mWorld != nullptr ? mWorld->FindPoint("LAUNCHPOINT") : Vec3();
        ball->mPosition = launch;
        // The whole velocity is replaced, so the ball's sideways speed from before the touch does
        // not carry into the launch.
        if (ball->mMover) ball->mMover->SetVelocity(Vec3(0.0f, kLaunchSpeed, 0.0f));
        ball->mSparkleTicks = kLaunchSparkleTicks;
        ball->mNoControlTicks = kLaunchNoControlTicks;
        if (Game != nullptr && Game->mSoundExplode != nullptr)
            Game->mSoundExplode->PlayAt(launch.x, launch.y, launch.z, 1.0f);
    }
    RumbleBoard::OnEvent(ball, touch);
}
