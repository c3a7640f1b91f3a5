#include "game/courses/BoardLevelCascade.h"

#include <cstdio>

#include "framework/audio/Sound.h"
#include "framework/geometry/MeshPart.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/geometry/Mover.h"
#include "framework/geometry/TouchRecord.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Material.h"
#include "game/core/Ball.h"
#include "game/core/GameApp.h"
#include "game/courses/CoursePattern.h"
#include "game/courses/NodeKeys.h"

namespace {
const courses::CourseRow& Row() { return *courses::CourseRowFor(BoardLevelCascade::kRaceNumber); }
}  // namespace

BoardLevelCascade::BoardLevelCascade(GameApp* game) : Board(game) {
    courses::SetUpRaceBoard(*this, Row());
}

BoardLevelCascade::~BoardLevelCascade() { courses::DeleteCourseObjects(*this); }

void BoardLevelCascade::Load() {
    courses::LoadLevel(*this, Row());
    Board::Load();
    Start();
    for (int n = 1; n <= courses::BumperFlashes::kCount; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "N:BUMPER%d", n);
        mBumpers[size_t(n - 1)].clear();
        if (mWorld != nullptr) mWorld->FindParts(name, mBumpers[size_t(n - 1)]);
    }
    mFlashes.Clear();
}

const std::vector<MeshPart*>& BoardLevelCascade::BumperParts(int number) const {
    static const std::vector<MeshPart*> kNone;
    if (number < 1 || number > courses::BumperFlashes::kCount) return kNone;
    return mBumpers[size_t(number - 1)];
}

void BoardLevelCascade::OnEvent(Ball* ball, const TouchRecord& touch) {
    const char* name = touch.mPart != nullptr ? touch.mPart->Name() : nullptr;
    if (ball != nullptr && name != nullptr && nodekeys::HasKey(name, "N:BUMPER")) {
        if (Game != nullptr && Game->mSoundBumper != nullptr)
            Game->mSoundBumper->PlayAt(ball->mPosition.x, ball->mPosition.y, ball->mPosition.z, 1.0f);
        if (ball->mMover) ball->mMover->SetVelocity(courses::BumperKick(ball->mMover->mVelocity, courses::kCascadeKick));
        mFlashes.Hit(courses::BumperFlashes::NumberOf(name));
    }
    Board::OnEvent(ball, touch);
}

void BoardLevelCascade::UpdateClock() {
    Board::UpdateClock();
    mFlashes.Fade();
}

void BoardLevelCascade::DrawWorld() {
    Board::DrawWorld();
    Graphics* graphics = Game != nullptr ? Game->mGraphics : nullptr;
    if (graphics == nullptr || mWorld == nullptr) return;
    // The flashes sit a little further back in depth than the bumpers they
    // cover, so they win the depth test against them.
    graphics->AddDepthBias();
    for (int n = 1; n <= courses::BumperFlashes::kCount; ++n) {
        const float level = mFlashes.Level(n);
        if (level == 0.0f) continue;
        Material flash;
        flash.mDiffuse = Color(1.0f, 1.0f, 1.0f, level);
        flash.mAmbient = Color(1.0f, 1.0f, 1.0f, level);
        flash.mSpecular = Color(0.0f, 0.0f, 0.0f, 1.0f);
        flash.mEmissive = Color(1.0f, 1.0f, 1.0f, 1.0f);
        flash.mPower = 0.0f;
        flash.mTexture = nullptr;
        flash.mTranslucent = !mFlashes.Opaque(n);
        graphics->SetOverrideMaterial(&flash);
        mWorld->DrawPartList(mBumpers[size_t(n - 1)]);
        graphics->SetOverrideMaterial(nullptr);
    }
    graphics->RemoveDepthBias();
}
