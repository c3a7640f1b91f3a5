// How a ball is drawn: the shell rolling with it, the wumbler inside, the
// rim, the reflection in a glass floor, the shadow, the stars and rings over
// it, the text above it, and the sparks it throws off when hit.
#include <algorithm>
#include <cmath>

#include "framework/geometry/Math.h"
#include "framework/geometry/Matrix.h"
#include "framework/geometry/Mesh.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/graphics/Camera.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Frustum.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Material.h"
#include "framework/graphics/Sprite.h"
#include "framework/util/Random.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"
#include "game/core/Particle.h"
#include "game/core/Tournament.h"

namespace {

using platform::CompareFunc;
using platform::CullMode;
using platform::StencilOp;

// The shell meshes are modelled for a ball of radius 26 and drawn a little
// larger, so the wumbler never pokes through; the wumbler for radius 27.
constexpr float kShellModelRadius = 26.0f;
constexpr float kShellOversize = 1.05f;
constexpr float kWumblerModelRadius = 27.0f;
// The depth-only shell is drawn a little larger still, so nothing behind
// the ball shows through its rim.
constexpr float kDepthShellModelRadius = 23.5f;
// A tumbling wumbler leans at most this far unless it is somersaulting.
constexpr float kMaxTumble = 45.0f;
// Shiver shakes the ball by up to this many units on each axis.
constexpr int32_t kShiverRange = 5;

// The reflection fades out as the ball rises and is gone 75 units up.
constexpr float kReflectionFadeHeight = 75.0f;
constexpr float kReflectionFadePerUnit = 0.013333334f;
constexpr float kReflectionAlpha = 0.25f;
constexpr float kReflectionShrink = 0.85f;
constexpr float kReflectionLean = 4.0f;
constexpr float kReflectionRimDrop = 1.7f;
constexpr float kReflectionRimSize = 0.9f;

// The sweat drop sits this far above the centre of a radius-26 ball.
constexpr float kSweatHeight = 65.0f;
constexpr float kSafeCircleSize = 0.8f;
constexpr float kRingStarSize = 0.75f;
constexpr int kRingStars = 8;
// The ring of stars closes in from 155 to 55 units as the ball fades in.
constexpr float kRingInner = 55.0f;
constexpr float kRingTravel = 100.0f;
constexpr float kRingDepthPush = 1.5f;
constexpr float kDizzyFadePerTick = 0.02f;

constexpr float kShadowCullRadius = 100.0f;
constexpr float kShadowRadiusFactor = 0.93f;

constexpr int kSparkCount = 9;
constexpr float kSparkStepDegrees = 40.0f;
constexpr int32_t kSparkSlowest = 20;  // k in velocity = offset / k: 20..39

constexpr int kMessageLift = 50;
constexpr int kMessageShadowOffset = 3;

float Unit(const Ball& ball) { return ball.mRadius / kShellModelRadius; }

// Null for the wumbler (piece 3) and anything else that has no shell.
Mesh* ShellMesh(const Ball& ball) {
    if (!ball.mApp) return nullptr;
    switch (ball.mPieceNumber) {
    case 0: return ball.mApp->mMeshSphere;
    case 1: return ball.mApp->mMeshSphereBreak1;
    case 2: return ball.mApp->mMeshSphereBreak2;
    default: return nullptr;
    }
}

bool HasShell(const Ball& ball) { return ball.mPieceNumber >= 0 && ball.mPieceNumber <= 2; }
bool HasWumbler(const Ball& ball) { return ball.mPieceNumber == 0 || ball.mPieceNumber == 3; }

Vec3 Shivered(const Ball& ball) {
    Vec3 p = ball.mPosition;
    if (ball.mShiver) {
        p.x += float(gRandom.Next(kShiverRange, true));
        p.y += float(gRandom.Next(kShiverRange, true));
        p.z += float(gRandom.Next(kShiverRange, true));
    }
    return p;
}

// The shell's transform, rebuilt at most once a drawn frame however many
// views draw the ball.
void RebuildShellMatrix(Ball& ball, int frame) {
    if (ball.mFrameStamp == frame) return;
    // The previous position stays where the last update put it.
    const Vec3 p = Shivered(ball);
    ball.mRollMatrix.SetPosition(p.x, p.y, p.z, false);
    ball.mRollMatrix.SetScale(Unit(ball) * kShellOversize);
    ball.mRollMatrix.UpdateRoll();
    ball.mShellMatrix = static_cast<const Matrix&>(ball.mRollMatrix);
}

Camera* ViewCamera(const Ball& ball, const Graphics& graphics) {
    if (graphics.mCamera) return graphics.mCamera;
    return ball.mBoard ? ball.mBoard->mCamera : nullptr;
}

int32_t BoardTicks(const Ball& ball) { return ball.mBoard ? ball.mBoard->mStep : 0; }

// The ball mirrored in a glass floor: drawn only where the floor marked the
// stencil, fading as the ball rises above it.
void DrawReflection(Ball& ball, Graphics& g) {
    GameApp* app = ball.mApp;
    g.Begin3D();
    g.SetDepthFunc(CompareFunc::Always);
    const Vec3& p = ball.mPosition;
    const float r = ball.mRadius;
    Vec3 floor(p.x, p.y - 100000.0f, p.z);
    if (ball.mBoard && ball.mBoard->mCollision)
        floor = ball.mBoard->mCollision->SphereCast(p, Vec3(0.0f, -1.0f, 0.0f), 1.0f);
    const float h = p.y - floor.y - r;
    Vec3 c(0.0f, 0.0f, 0.0f);
    if (const Camera* camera = ViewCamera(ball, g))
        c = camera->DirectionFrom(std::trunc(p.x), std::trunc(p.y), std::trunc(p.z));

    Matrix mirror = ball.mRollMatrix.mRotation;
    mirror.Scale(1.0f, -1.0f, 1.0f);
    mirror.Scale(r / kWumblerModelRadius);
    mirror.Scale(kReflectionShrink);
    mirror.Translate(floor.x + kReflectionLean * r * c.x, floor.y - (h + r) / 2.0f + kReflectionLean * r * c.y,
                     floor.z + kReflectionLean * r * c.z);
    const float alpha = (1.0f - std::min(h, kReflectionFadeHeight) * kReflectionFadePerUnit) * kReflectionAlpha *
                        ball.mVisibility;

    g.SetDepthWrite(false);
    g.SetStencilRef(0);
    g.SetStencilFunc(CompareFunc::Less);
    g.SetTint(Color(ball.mColor.r, ball.mColor.g, ball.mColor.b, alpha));
    g.SetSpecular(false);
    // The mirror image winds the other way round.
    g.SetCullMode(CullMode::Clockwise, true);
    if (app && app->mMeshSphere) app->mMeshSphere->DrawAt(mirror);
    g.SetCullMode(CullMode::CounterClockwise, true);
    if (app && app->mSpriteBallborder)
        app->mSpriteBallborder->DrawBillboard(p.x, p.y - kReflectionRimDrop * r, p.z, kReflectionRimSize,
                                              &ball.mShellMaterial);
    g.SetSpecular(true);
    g.ClearTint();
    g.SetStencilPass(StencilOp::Replace);
    g.SetDepthTest(true);
    g.SetStencilFunc(CompareFunc::Always);
    g.SetDepthFunc(CompareFunc::LessEqual);
}

void DrawWumbler(Ball& ball, Graphics& g) {
    GameApp* app = ball.mApp;
    g.SetTintAlpha(ball.mVisibility);
    const float tumble = ball.mFastTumble ? ball.mTumbleAngle : std::min(ball.mTumbleAngle, kMaxTumble);
    Matrix m;
    m.RotateX(tumble);
    m.Face(ball.mFacing[0], 0.0f, ball.mFacing[1]);
    m.Scale(ball.mRadius / kWumblerModelRadius);
    if (ball.mGravityMode == kGravityNegX)
        m.RotateZ(ball.mTilt1);
    else if (ball.mGravityMode == kGravityPosZ)
        m.RotateX(ball.mTilt2);
    const Vec3 p = Shivered(ball);
    m.Translate(p.x, p.y, p.z);
    const int pose = std::clamp(int(ball.mRunFrame), 0, GameApp::kWumblerPoses - 1);
    if (app && app->mMeshWumbler[pose]) app->mMeshWumbler[pose]->DrawAt(m);
}

// Tar blobs, the rim and the flames of a whole ball.
void DrawSurface(Ball& ball, Graphics& g) {
    GameApp* app = ball.mApp;
    const Vec3& p = ball.mPosition;
    const float size = Unit(ball) * kShellOversize;
    if (app && app->mMeshSphereTar) {
        for (const auto& blob : ball.mTarBlobs) {
            Matrix m;
            m.Face(blob->mDirection.x, blob->mDirection.y, blob->mDirection.z);
            app->mMeshSphereTar->DrawAt(Matrix::Product(m, ball.mRollMatrix));
        }
    }
    const float heat = ball.mHeat;
    if (heat != 0.0f) g.SetTint(Color(1.0f, 1.0f - heat, 1.0f - heat, ball.mVisibility));
    if (app && app->mSpriteBallborder)
        app->mSpriteBallborder->DrawBillboard(p.x, p.y, p.z, size, &ball.mShellMaterial);
    if (heat == 0.0f) return;
    g.SetTint(Color(1.0f, 1.0f, 1.0f, ball.mVisibility));
    if (ball.mBurning && app && app->mSpriteBallburner) {
        const float x = p.x + float(gRandom.Next(kShiverRange, true));
        const float z = p.z + float(gRandom.Next(kShiverRange, true));
        app->mSpriteBallburner->DrawBillboard(x, p.y, z, size);
    }
}

// A ball put back after a fall waits inside a pulsing circle, with a ring
// of stars that spins and closes in as it fades in.
void DrawRespawnRing(Ball& ball, Graphics& g) {
    GameApp* app = ball.mApp;
    const float nearPlane = g.mNear, farPlane = g.mFar;
    g.SetDepthRange(nearPlane + kRingDepthPush, farPlane + kRingDepthPush);
    const float t = float(BoardTicks(ball));
    const Vec3& p = ball.mPosition;
    const float unit = Unit(ball);
    Material pulse;
    pulse.mDiffuse = Color(1.0f, 1.0f, 1.0f, std::fabs(gMath.SinDeg(3.0f * t)));
    pulse.mEmissive = Color(1.0f, 1.0f, 1.0f, 1.0f);
    pulse.mTranslucent = pulse.mDiffuse.a != 1.0f;
    if (app && app->mSpriteSafecircle)
        app->mSpriteSafecircle->DrawBillboard(p.x, p.y, p.z, unit * kSafeCircleSize, &pulse);
    if (app && app->mSpriteStar) {
        Matrix turn;
        if (const Camera* camera = ViewCamera(ball, g)) {
            const Vec3 toCamera = camera->mPosition - p;
            turn.Face(toCamera.x, toCamera.y, toCamera.z);
        }
        turn.Translate(p.x, p.y, p.z);
        const float d = ((1.0f - ball.mVisibility) * kRingTravel + kRingInner) * unit;
        for (int k = 0; k < kRingStars; ++k) {
            const float a = 1.5f * t + 45.0f * float(k);
            const Vec3 star = turn.TransformPoint(Vec3(gMath.CosDeg(a) * d, gMath.SinDeg(a) * d, 0.0f));
            app->mSpriteStar->DrawBillboard(star.x, star.y, star.z, unit * kRingStarSize, &ball.mInnerMaterial);
        }
    }
    g.SetDepthRange(nearPlane, farPlane);
}

void DrawDizzyStars(Ball& ball, Graphics& g) {
    Mesh* dizzy = ball.mApp ? ball.mApp->mMeshDizzy : nullptr;
    g.SetDepthWrite(false);
    g.SetTint(Color(1.0f, 1.0f, 1.0f, std::min(float(ball.mDizzyTicks) * kDizzyFadePerTick, 1.0f)));
    const float t = float(BoardTicks(ball));
    const Vec3& p = ball.mPosition;
    if (dizzy) {
        Matrix first;
        first.RotateY(-8.0f * t);
        first.RotateX(gMath.SinDeg(3.0f * t) * 20.0f);
        first.Translate(p.x, p.y, p.z);
        dizzy->DrawAt(first);
        Matrix second;
        second.RotateY(10.0f * (18.0f - t));
        second.RotateX(gMath.CosDeg(3.0f * t) * 20.0f);
        second.Translate(p.x, p.y, p.z);
        dizzy->DrawAt(second);
    }
    g.SetDepthWrite(true);
}

}  // namespace

void Ball::Draw() {
    Graphics* graphics = mApp ? mApp->mGraphics : nullptr;
    if (!graphics) return;
    Graphics& g = *graphics;
    const int frame = g.mFrameNumber;

    RebuildShellMatrix(*this, frame);
    if (g.mActiveStencil && mReflected && !mPiece) DrawReflection(*this, g);

    Mesh* shell = ShellMesh(*this);
    if (HasShell(*this)) {
        // Both sides of the clear shell: once under the culling in force,
        // once with the other faces.
        g.SetDepthWrite(false);
        g.SetTint(Color(mColor.r, mColor.g, mColor.b, 0.5f * mVisibility));
        if (shell) shell->DrawAt(mShellMatrix);
        g.SetCullMode(CullMode::Clockwise, true);
        if (shell) shell->DrawAt(mShellMatrix);
        g.SetCullMode(CullMode::CounterClockwise, true);
    }
    if (HasWumbler(*this)) DrawWumbler(*this, g);

    g.SetDepthWrite(false);
    if (mFrameStamp != frame) {
        // From where the last update left the ball, like the first step.
        mRollMatrix.SetPosition(mPosition.x, mPosition.y, mPosition.z, false);
        mRollMatrix.UpdateRoll();
    }
    if (HasShell(*this)) {
        // A hot ball glows red.
        g.SetTint(Color(mColor.r, mColor.g - mHeat, mColor.b - mHeat, mVisibility));
        if (shell) shell->DrawAt(mShellMatrix);
    }
    g.SetTint(Color(1.0f, 1.0f, 1.0f, mVisibility));
    if (!mPiece) DrawSurface(*this, g);

    if (mStraining && mBlinkTimer.mOn && mApp->mSpriteSweat) {
        const float unit = Unit(*this);
        mApp->mSpriteSweat->DrawBillboard(mPosition.x, mPosition.y + unit * kSweatHeight, mPosition.z, unit,
                                          &mInnerMaterial);
    }
    if (mWaiting) DrawRespawnRing(*this, g);

    g.SetDepthWrite(true);
    mFrameStamp = frame;
    if (mDizzyTicks != 0) DrawDizzyStars(*this, g);
    g.ClearTint();
}

void Ball::DrawShadow() {
    if (mPiece) return;
    Graphics* graphics = mApp ? mApp->mGraphics : nullptr;
    if (!graphics) return;
    Graphics& g = *graphics;
    g.SetWorld(nullptr);
    const bool visible =
        !g.mFrustum || g.mFrustum->SphereVisible(mPosition.x, mPosition.y, mPosition.z, kShadowCullRadius);
    MeshWorld* world = mBoard ? mBoard->mWorld : nullptr;
    if (visible && world) {
        g.AddDepthBias();
        // Over a glass floor the shadow must not wipe out the stencil mark
        // the reflection is drawn through.
        if (g.mActiveStencil && mReflected) g.SetStencilPass(StencilOp::Keep);
        const bool faded = mVisibility != 1.0f;
        if (faded) g.SetTintAlpha(mVisibility);
        world->DrawShadow(mPosition.x, mPosition.y, mPosition.z, float(int(kShadowRadiusFactor * mRadius)),
                          mApp->mShadowTexture, 1.0f, true);
        if (faded) g.ClearTint();
        g.SetStencilPass(StencilOp::Replace);
        g.RemoveDepthBias();
    }
    g.SetWorld(nullptr);
}

void Ball::DrawDepthOnly() {
    Graphics* graphics = mApp ? mApp->mGraphics : nullptr;
    if (!graphics) return;
    graphics->SetColorWrite(0);
    if (Mesh* shell = ShellMesh(*this)) {
        Matrix m;
        m.Scale(mRadius / kDepthShellModelRadius);
        m.Translate(mPosition.x, mPosition.y, mPosition.z);
        shell->DrawAt(m);
    }
    graphics->SetColorWrite(platform::kColorWriteAll);
}

void Ball::DrawMessage() {
    if (!mApp || mMessage.empty()) return;
    // Time trials and arena fights show no texts over the balls.
    if (mApp->mRun && mApp->mRun->mTimeTrial) return;
    Graphics* g = mApp->mGraphics;
    Font* font = mApp->mFontShowcardgothic14;
    if (!g || !font) return;
    // The projection lands in window pixels of the view being drawn; the
    // text is placed in that view's virtual screen, which starts at the
    // view's corner (the right half of a split screen starts at its middle).
    const Vec3 at = g->Project(mPosition);
    const int x = int((at.x - g->mViewportX) / g->ScaleX());
    const int y = int((at.y - g->mViewportY - float(kMessageLift)) / g->ScaleY());
    font->DrawShadowedCentered(mMessage.c_str(), x, y, kMessageShadowOffset, kMessageShadowOffset,
                               Color(1.0f, 1.0f, 1.0f, 1.0f), Color(0.0f, 0.0f, 0.0f, 1.0f));
}

void Ball::SpawnSparks() {
    if (!mBoard) return;
    Vec3 right(1.0f, 0.0f, 0.0f), up(0.0f, 1.0f, 0.0f);
    if (const Camera* camera = mApp && mApp->mGraphics ? ViewCamera(*this, *mApp->mGraphics) : mBoard->mCamera) {
        right = camera->mRight;
        up = camera->mUp;
    }
    // A ring of sparks the ball's size, facing the camera, flying outwards.
    for (int k = 0; k < kSparkCount; ++k) {
        const float a = kSparkStepDegrees * float(k);
        const Vec3 o = (right * gMath.SinDeg(a) - up * gMath.CosDeg(a)) * mRadius;
        auto* spark = new Particle(mApp);
        spark->mPosition = mPosition + o;
        const float slowness = float(kSparkSlowest + gRandom.Next(kSparkSlowest, false));
        spark->mVelocity = o;
        spark->mVelocity /= slowness;
        mBoard->mEffects.Add(spark);
    }
}
