/*
 * Sets up the arena, builds its flickering floors from a template world and colours the balls
 * yellow once loading is done. LightUp() also creates a point light, which Update() then moves
 * over the balls after the base board has stepped. Touches on the kick pad play a sound and change
 * the ball's velocity before the base board sees them.
 */
#include "game/courses/RumbleBoardNeon.h"

#include "framework/audio/Sound.h"
#include "framework/geometry/MeshPart.h"
#include "framework/geometry/Mover.h"
#include "framework/geometry/TouchRecord.h"
#include "framework/graphics/Graphics.h"
#include "game/core/BadBall.h"
#include "game/core/GameApp.h"
#include "game/courses/ArenaObjects.h"
#include "game/courses/ArenaTable.h"
#include "game/courses/BumperKick.h"
#include "game/courses/CoursePattern.h"
#include "game/courses/DFloor.h"
#include "game/courses/NodeKeys.h"

namespace {
const courses::ArenaRow& Row() { return *courses::ArenaRowFor(RumbleBoardNeon::kArenaNumber); }
const Color kYellow(1.0f, 1.0f, 0.0f, 1.0f);
}  // namespace

RumbleBoardNeon::RumbleBoardNeon(GameApp* game) : RumbleBoard(game) {
    courses::SetUpArenaBoard(*this, Row());
    mTemplates.Make(game != nullptr ? game->mGraphics : nullptr, Row().extras);
}

// The floors are instances of the floor world: they go before it.
RumbleBoardNeon::~RumbleBoardNeon() { courses::DeleteCourseObjects(*this); }

void RumbleBoardNeon::Load() {
    courses::LoadArenaLevel(*this, Row());
    RumbleBoard::Load();
    Start();
    // Colours just the balls on the board at this moment, so it comes after the loading and the
    // start.
    LightUp();
}

void RumbleBoardNeon::LightUp() {
    const int32_t c = mBalls.NewCursor();
    for (Ball* ball = mBalls.First(c); ball; ball = mBalls.Next(c)) {
        ball->mShellMaterial.mDiffuse = kYellow;
        ball->mShellMaterial.mAmbient = kYellow;
        ball->mShellMaterial.mEmissive = kYellow;
    }
    for (int32_t i = 0; i < mBadBalls.Count(); ++i) {
        BadBall* enemy = mBadBalls.Get(i);
        enemy->mGlow = true;
        enemy->mShellMaterial.mDiffuse = kYellow;
        enemy->mShellMaterial.mEmissive = kYellow;
    }
    Graphics* graphics = Game != nullptr ? Game->mGraphics : nullptr;
    // mLight owns the light while graphics is handed a plain pointer to it, so the light must stay
    // alive as long as graphics may use it.
    mLight = std::make_unique<Light>(graphics);
    mLight->mType = Light::kPoint;
    mLight->mDiffuse = Color(10.0f, 10.0f, 0.0f, 1.0f);
    // Only a starting place: Update() moves the light over the balls.
    mLight->SetPosition(0.0f, 0.0f, 0.0f);
    mLight->mRange = kLightRange;
    mLight->Apply();
    if (graphics != nullptr) graphics->SetLight(0, mLight.get());
}

// Two balls at x 10 and 30, z 0 and 40, put the light at (20, 30, 20). Their height plays no part,
// so a falling or flung ball does not drag the light down or up.
Vec3 RumbleBoardNeon::LightPoint() {
    float sumX = 0.0f;
    float sumZ = 0.0f;
    int32_t n = 0;
    const int32_t c = mBalls.NewCursor();
    for (Ball* ball = mBalls.First(c); ball; ball = mBalls.Next(c)) {
        sumX += ball->mPosition.x;
        sumZ += ball->mPosition.z;
        ++n;
    }
    // With no balls the light stays over the middle.
    if (n == 0) return Vec3(0.0f, kLightHeight, 0.0f);
    return Vec3(sumX / float(n), kLightHeight, sumZ / float(n));
}

void RumbleBoardNeon::Update() {
    RumbleBoard::Update();
    // There is no light until LightUp() has run from Load().
    if (mLight == nullptr) return;
    const Vec3 at = LightPoint();
    mLight->SetPosition(at.x, at.y, at.z);
}

void RumbleBoardNeon::OnEvent(Ball* ball, const TouchRecord& touch) {
    const char* name = touch.mPart != nullptr ? touch.mPart->Name() : nullptr;
    // The whole name must match, so a longer name that merely contains this key is no kick pad.
    if (ball != nullptr && name != nullptr && nodekeys::IsWhole(name, "N:BUMP")) {
        if (Game != nullptr && Game->mSoundZoopDown != nullptr)
            Game->mSoundZoopDown->PlayAt(ball->mPosition.x, ball->mPosition.y, ball->mPosition.z, 1.0f);
        // The sound needs no mover, but the kick does.
        if (ball->mMover)
            ball->mMover->SetVelocity(courses::BumperKick(ball->mMover->mVelocity, courses::kNeonArenaKick));
    }
    RumbleBoard::OnEvent(ball, touch);
}

void RumbleBoardNeon::CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider,
                                   const NamedPoint& point) {
    object = nullptr;
    collider = nullptr;
    if (name != nullptr && nodekeys::HasKey(name, "FLICKRING")) {
        if (MeshWorld* source = mTemplates.World(0))
            courses::PlaceArenaObject(*this, new DFloor(this, point.mPosition, *source), object, collider);
        // A floor point stops here even when its template is missing, so the base board is not
        // asked to make it.
        return;
    }
    RumbleBoard::CreateObject(name, object, collider, point);
}
