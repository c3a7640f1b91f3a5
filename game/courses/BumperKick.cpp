/*
 * Kicks balls off numbered bumpers and draws the fading flashes. BumperSet finds the parts of each
 * bumper once per world; Hit then changes the ball's velocity and lights the flash, Fade dims the
 * levels, and Draw paints the lit parts over themselves. Bumper numbers run from 1 to 8 and are
 * shifted by one to index the arrays.
 */
#include "game/courses/BumperKick.h"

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

namespace {
// "N:BUMPER" is eight letters; the number follows it.
constexpr std::string_view kBumperKey = "N:BUMPER";
}  // namespace

// The vertical speed is dropped and the rest scaled, then held to the limits. With the cascade
// shape, a level speed of 1 gives 4 and is raised to 5, 2 gives 8, and 3 gives 12 and is cut to
// 10.
Vec3 BumperKick(const Vec3& velocity, const KickShape& shape) {
    Vec3 kick(velocity.x * shape.factor, 0.0f, velocity.z * shape.factor);
    const float length = kick.Length();
    if (length <= 0.0f || length < shape.minSpeed) kick.SetLength(shape.minSpeed);
    if (kick.Length() > shape.maxSpeed) kick.SetLength(shape.maxSpeed);
    return kick;
}

void BumperFlashes::Hit(int number) {
    // A part name without a number gives 0, which is turned away here.
    if (number < 1 || number > kCount) return;
    mLevel[size_t(number - 1)] = 1.0f;
}

int BumperFlashes::NumberOf(std::string_view partName) {
    return nodekeys::NumberAfter(partName, kBumperKey);
}

void BumperFlashes::Fade() {
    for (float& level : mLevel) {
        level -= kFade;
        // Float steps of a twentieth do not land on 0 exactly: the last
        // one is taken as reaching it.
        if (level <= kFade * 0.5f) level = 0.0f;
    }
}

float BumperFlashes::Level(int number) const {
    if (number < 1 || number > kCount) return 0.0f;
    return mLevel[size_t(number - 1)];
}

void BumperSet::Find(MeshWorld* world) {
    for (int n = 1; n <= BumperFlashes::kCount; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "N:BUMPER%d", n);
        // Old lists are emptied even without a world, so no pointers into an earlier world remain.
        mParts[size_t(n - 1)].clear();
        if (world != nullptr) world->FindParts(name, mParts[size_t(n - 1)]);
    }
    mFlashes.Clear();
}

void BumperSet::Hit(Ball& ball, GameApp* game, std::string_view partName) {
    if (game != nullptr && game->mSoundBumper != nullptr)
        game->mSoundBumper->PlayAt(ball.mPosition.x, ball.mPosition.y, ball.mPosition.z, 1.0f);
    // A ball without a mover is not kicked, but the bumper still sounds and flashes.
    if (ball.mMover) ball.mMover->SetVelocity(BumperKick(ball.mMover->mVelocity, kCascadeKick));
    mFlashes.Hit(BumperFlashes::NumberOf(partName));
}

void DrawBumperFlashes(Graphics* graphics, MeshWorld* world, const BumperFlashes& flashes,
                       const std::vector<MeshPart*>* parts, int count) {
    if (graphics == nullptr || world == nullptr || parts == nullptr) return;
    // The flashes sit a little further back in depth than the bumpers they
    // cover, so they win the depth test against them.
    graphics->AddDepthBias();
    for (int n = 1; n <= count && n <= BumperFlashes::kCount; ++n) {
        const float level = flashes.Level(n);
        // The exact comparison works because Fade sets a spent level to 0 itself.
        if (level == 0.0f) continue;
        Material flash;
        flash.mDiffuse = Color(1.0f, 1.0f, 1.0f, level);
        flash.mAmbient = Color(1.0f, 1.0f, 1.0f, level);
        flash.mSpecular = Color(0.0f, 0.0f, 0.0f, 1.0f);
        flash.mEmissive = Color(1.0f, 1.0f, 1.0f, 1.0f);
        flash.mPower = 0.0f;
        flash.mTexture = nullptr;
        flash.mTranslucent = !flashes.Opaque(n);
        graphics->SetOverrideMaterial(&flash);
        world->DrawPartList(parts[n - 1]);
        // The material is local to this pass, so the override has to be removed before it goes out
        // of scope.
        graphics->SetOverrideMaterial(nullptr);
    }
    graphics->RemoveDepthBias();
}

void BumperSet::Draw(Graphics* graphics, MeshWorld* world) const {
    DrawBumperFlashes(graphics, world, mFlashes, mParts.data(), BumperFlashes::kCount);
}

const std::vector<MeshPart*>& BumperSet::Parts(int number) const {
    // Static, so the returned reference stays valid after the call.
    static const std::vector<MeshPart*> kNone;
    if (number < 1 || number > BumperFlashes::kCount) return kNone;
    return mParts[size_t(number - 1)];
}

}  // namespace courses
