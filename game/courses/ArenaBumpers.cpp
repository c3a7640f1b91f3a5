/*
 * Links an arena's numbered bumpers to the level world: Collect looks up their parts, Touch turns
 * a contact into sound, kick and flash, and Draw paints the flashes on the collected parts, so
 * Collect has to come first.
 */
#include "game/courses/ArenaBumpers.h"

#include <cstdio>

#include "framework/audio/Sound.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/geometry/Mover.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Material.h"
#include "game/core/Ball.h"
#include "game/core/GameApp.h"
#include "game/courses/NodeKeys.h"

namespace courses {

void ArenaBumpers::Collect(MeshWorld* world) {
    for (int n = 1; n <= mCount; ++n) {
        // Bumper n uses slot n - 1, so mCount may not exceed BumperFlashes::kCount.
        std::vector<MeshPart*>& parts = mParts[size_t(n - 1)];
        parts.clear();
        char name[24];
        std::snprintf(name, sizeof name, "N:BUMPER%d", n);
        // Without a world the lists stay empty, keeping no pointers into an earlier one.
        if (world != nullptr) world->FindParts(name, parts);
    }
    mFlashes.Clear();
}

const std::vector<MeshPart*>& ArenaBumpers::Parts(int number) const {
    // Static, so the returned reference outlives the call.
    static const std::vector<MeshPart*> kNone;
    if (number < 1 || number > mCount) return kNone;
    return mParts[size_t(number - 1)];
}

bool ArenaBumpers::Touch(GameApp* game, Ball* ball, const char* partName) {
    if (ball == nullptr || partName == nullptr || !nodekeys::HasKey(partName, "N:BUMPER")) return false;
    if (game != nullptr && game->mSoundBumper != nullptr)
        game->mSoundBumper->PlayAt(ball->mPosition.x, ball->mPosition.y, ball->mPosition.z, 1.0f);
    // A ball without a mover still gets the sound and the flash.
    if (ball->mMover) ball->mMover->SetVelocity(BumperKick(ball->mMover->mVelocity, mKick));
    const int number = BumperFlashes::NumberOf(partName);
    if (number >= 1 && number <= mCount) mFlashes.Hit(number);
    return true;
}

void ArenaBumpers::Draw(GameApp* game, MeshWorld* world) {
    DrawBumperFlashes(game != nullptr ? game->mGraphics : nullptr, world, mFlashes, mParts.data(), mCount);
}

}  // namespace courses
