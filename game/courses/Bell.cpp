/*
 * Swings a bell that Ring sets going: Update advances the phase and fades the strength, and Draw
 * makes the tilt from both.
 */
#include "game/courses/Bell.h"

#include "framework/audio/Sound.h"
#include "framework/geometry/Math.h"
#include "framework/geometry/Matrix.h"
#include "framework/geometry/Mesh.h"
#include "game/core/GameApp.h"

namespace {
constexpr float kFade = 0.01f;
constexpr float kPhaseStep = 3.0f;
constexpr float kMaxAngle = 45.0f;
}  // namespace

Bell::Bell(Board* board, const Vec3& position)
    : CourseObject(board, Game != nullptr ? Game->mGraphics : nullptr) {
    if (mWorldData != nullptr) mWorldData->mNoShadow = true;
    mHome = position;
}

void Bell::Ring() {
    ++mRings;
    if (Game != nullptr && Game->mSoundBell != nullptr) Game->mSoundBell->Play(1.0f);
    // Sine is 1 at 90 degrees, so the swing starts at its full 45 degree tilt.
    mSwingPhase = 90.0f;
    mSwing = 1.0f;
}

bool Bell::Update() {
    mSwingPhase += kPhaseStep;
    mSwing -= kFade;
    // Held at 0, or the swing would grow again the other way. It dies out in about 100 ticks, less
    // than one 120-tick cycle.
    if (mSwing < 0.0f) mSwing = 0.0f;
    return true;
}

void Bell::Draw(bool /*top*/, int /*mode*/) {
    if (Game == nullptr || Game->mMeshBell == nullptr) return;
    Matrix m;
    m.RotateX(kMaxAngle * mSwing * gMath.SinDeg(mSwingPhase));
    m.Translate(mHome.x, mHome.y, mHome.z);
    Game->mMeshBell->DrawAt(m);
}
