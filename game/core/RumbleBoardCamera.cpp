// The arena camera, which frames every ball in play, and the computer
// players' steering.
#include <algorithm>
#include <cmath>

#include "framework/graphics/Camera.h"
#include "framework/graphics/Graphics.h"
#include "game/core/GameApp.h"
#include "game/core/PlayerRecord.h"
#include "game/core/RumbleBoard.h"

namespace {

// The camera looks down on the arena from this side.
const Vec3 kFramingSide(1.0f, 1.0f, -1.0f);
// The view shown is steeper than the framing one and a tenth farther away. The balls are measured
// from kFramingSide, so changing these two values alters the picture but not when the camera
// zooms.
const Vec3 kViewSide(1.0f, 1.35f, -1.0f);
constexpr float kViewDistanceScale = 1.1f;
constexpr float kLookMoveThreshold = 2.0f;
constexpr float kZoomOutStep = 50.0f;
constexpr float kZoomInStep = 2.0f;
constexpr int32_t kZoomInSpeed = 3;

// A ball outside the inner box lets the camera come no closer; one outside
// the outer box makes it back away.
struct ScreenBox {
    float x0, y0, x1, y1;
    bool Holds(const Vec3& p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};
constexpr ScreenBox kInnerBox{200.0f, 200.0f, 600.0f, 400.0f};
// Its top edge is the inner box's, so a ball above y 200 makes the camera back away at once. On
// the other three sides a band 100 wide lies between the boxes, where the camera is not sent
// either way.
constexpr ScreenBox kOuterBox{100.0f, 200.0f, 700.0f, 500.0f};

}  // namespace

// The largest overshoot past the right, left or bottom limit, divided by 16. At (50, 300) the left
// one is 100 - 50 = 50, giving 3; at (-20, 300) the limits move in by 100, so it is 200 + 20 =
// 220, giving 13. The top has no term: (400, 150) gives -300 / 16 = -18, which UpdateCamera raises
// to one step.
int32_t RumbleBoard::ZoomSpeedFor(float x, float y) {
    const bool offScreen = x < 0.0f || x > float(Board::kVirtualWidth) || y < 0.0f || y > float(Board::kVirtualHeight);
    const int32_t m = offScreen ? 100 : 0;
    const int32_t a = int32_t(x) - (700 - m);
    const int32_t b = (m + 100) - int32_t(x);
    const int32_t c = int32_t(y) - (500 - m);
    return std::max({a, b, c}) / 16;
}

// Each update moves the distance toward the target set by the update before, shifts the look
// point, tries a camera at the target distance to see where the balls fall on the screen, sets the
// next target from that, and only then places the camera that is shown.
void RumbleBoard::UpdateCamera() {
    if (mCamera == nullptr) return;
    Graphics* graphics = Game != nullptr ? Game->mGraphics : nullptr;

    if (mFightOver) {
        mCamera->SetTarget(mLookPoint.x, mLookPoint.y, mLookPoint.z);
        mCamera->PlaceAtDistance(kFramingSide, mCameraDistance);
        if (graphics != nullptr) graphics->SetCamera(mCamera);
        return;
    }

    // Moves one unit at a time and stops exactly on the target. From 800 toward 850 at speed 3 the
    // distance becomes 803.
    for (int32_t k = 0; k < std::max<int32_t>(mZoomSpeed, 1); ++k) {
        if (mCameraDistance < mDistanceTarget) mCameraDistance = std::min(mCameraDistance + 1.0f, mDistanceTarget);
        else if (mCameraDistance > mDistanceTarget) mCameraDistance = std::max(mCameraDistance - 1.0f, mDistanceTarget);
    }

    // The centre of the balls in play, pulled toward the look-at point; the
    // balls' heights do not move it.
    float sumX = 0.0f;
    float sumZ = 0.0f;
    int32_t k = 0;
    const int32_t c = mBalls.NewCursor();
    for (Ball* ball = mBalls.First(c); ball; ball = mBalls.Next(c)) {
        const PlayerRecord* owner = ball->OwnerRecord();
        if ((owner != nullptr && owner->mFinished) || ball->mPosition.y < 0.0f) continue;
        sumX += ball->mPosition.x;
        sumZ += ball->mPosition.z;
        ++k;
    }
    // The look-at point counts as two balls, which also keeps the divisor above zero when no ball
    // is in play. With mLookAt.x at 0 and one ball at x 300, the centre's x is 300 / 3 = 100.
    const float weight = float(k + 2);
    const Vec3 centre((sumX + 2.0f * mLookAt.x) / weight, (2.0f * mLookAt.y) / weight, sumZ / weight);
    const Vec3 toCentre = centre - mLookPoint;
    const float gap = toCentre.Length();
    // The look point moves one unit an update, and rests within two units of the centre so that it
    // does not tremble around it. The threshold also keeps 1 / gap from dividing by zero.
    if (gap > kLookMoveThreshold) mLookPoint = mLookPoint + toCentre * (1.0f / gap);

    mCamera->SetTarget(mLookPoint.x, mLookPoint.y, mLookPoint.z);
    mCamera->PlaceAtDistance(kFramingSide, mDistanceTarget);
    bool zoomOut = false;
    bool allInside = true;
    if (graphics != nullptr) {
        graphics->SetCamera(mCamera);
        graphics->SetWorld(nullptr);
        // The boxes are in virtual screen units, so projected points are scaled to them: on a
        // surface twice the virtual width, x 1200 becomes 600.
        const float sx = graphics->mWidth > 0 ? float(kVirtualWidth) / float(graphics->mWidth) : 1.0f;
        const float sy = graphics->mHeight > 0 ? float(kVirtualHeight) / float(graphics->mHeight) : 1.0f;
        for (Ball* ball = mBalls.First(c); ball; ball = mBalls.Next(c)) {
            const PlayerRecord* owner = ball->OwnerRecord();
            if ((owner != nullptr && owner->mFinished) || ball->mFragile || ball->mWaiting) continue;
            Vec3 screen;
            graphics->ProjectPoint(screen, ball->mPosition);
            screen.x *= sx;
            screen.y *= sy;
            if (!kInnerBox.Holds(screen)) allInside = false;
            if (!kOuterBox.Holds(screen)) {
                zoomOut = true;
                // Each ball outside adds its own step, so two of them push the target out by 100.
                // The speed is that of the last one in the list.
                mDistanceTarget += kZoomOutStep;
                mZoomSpeed = ZoomSpeedFor(screen.x, screen.y);
            }
        }
    }
    // With no ball outside the outer box the target returns to the present distance, which ends
    // any backing away still under way.
    if (!zoomOut) mDistanceTarget = mCameraDistance;
    // This cannot undo a zoom out, since the inner box lies within the outer one. It also holds
    // when no ball was measured, so the camera then creeps in to kMinCameraDistance.
    if (allInside) {
        mZoomSpeed = kZoomInSpeed;
        mDistanceTarget = mCameraDistance - kZoomInStep;
    }
    if (mDistanceTarget < kMinCameraDistance) mDistanceTarget = kMinCameraDistance;

    mCamera->SetTarget(mLookPoint.x, mLookPoint.y, mLookPoint.z);
    mCamera->PlaceAtDistance(kViewSide, mCameraDistance * kViewDistanceScale);
    if (graphics != nullptr) graphics->SetCamera(mCamera);
}

Vec3 RumbleBoard::TowardTarget(const Ball& ball) {
    const Vec3 goal = ball.mTargetBall != nullptr ? ball.mTargetBall->mPosition : Vec3();
    return (goal - ball.mPosition).Normalized();
}

// A computer player's ball is pushed right here and the direction handed back stays zero. The push
// uses the ground part of a direction in space, so a height difference weakens it: a direction of
// (0.6, 0.8, 0) gives 0.125 * 0.6 = 0.075 along x.
void RumbleBoard::GetControlDirection(Vec3& out, int player) {
    if (!IsComputer(player)) {
        Board::GetControlDirection(out, player);
        return;
    }
    out = Vec3();
    Ball* ball = PlayerBall(player);
    if (ball == nullptr || ball->mNoControlTicks > 0) return;
    if (gRandom.Next(kRetargetOdds) == 10 || ball->mTargetBall == nullptr)
        ball->mTargetBall = PickTarget(ball, [](const Ball&) { return true; });
    const Vec3 d = TowardTarget(*ball);
    ball->Push(kComputerPush * d.x, 0.0f, kComputerPush * d.z);
}

void RumbleBoard::SteerTowardHigherBalls(Vec3& out, int player, float force) {
    if (!IsComputer(player)) {
        Board::GetControlDirection(out, player);
        return;
    }
    out = Vec3();
    Ball* ball = PlayerBall(player);
    if (ball == nullptr || ball->mNoControlTicks != 0) return;
    auto counts = [ball](const Ball& other) {
        return &other != ball && other.mNoControlTicks == 0 && !other.mWaiting && other.mActive;
    };
    // The ball being steered is not counted. If no other ball counts, the value stays at 9999 and
    // no candidate is found below.
    float lowest = 9999.0f;
    const int32_t c = mBalls.NewCursor();
    for (Ball* other = mBalls.First(c); other; other = mBalls.Next(c))
        if (counts(*other) && other->mPosition.y < lowest) lowest = other->mPosition.y;
    // A ball of nobody (an enemy ball) is never a human player's.
    auto candidate = [&](const Ball& other) {
        if (!counts(other)) return false;
        // With the other balls at heights 0, 5 and 40 the lowest is 0, so only the one at 40 is
        // more than kTierStep above it.
        if (other.mPosition.y > lowest + kTierStep) return true;
        const bool human = other.mOwner >= 0 && other.mOwner < GameApp::kControllerSlots && Game != nullptr &&
                           Game->mControllerCode[other.mOwner] < GameApp::kComputerPlayer;
        return human && std::fabs(other.mPosition.y - ball->mPosition.y) < kTierStep;
    };
    bool any = false;
    for (Ball* other = mBalls.First(c); other && !any; other = mBalls.Next(c)) any = candidate(*other);
    // An old target that no longer qualifies is dropped only when some other ball does; otherwise
    // it is kept until the random change of mind.
    if (any && ball->mTargetBall != nullptr && !candidate(*ball->mTargetBall)) ball->mTargetBall = nullptr;
    if (gRandom.Next(kRetargetOdds) == 10 || ball->mTargetBall == nullptr) {
        if (any) ball->mTargetBall = PickTarget(ball, candidate);
        else ball->mTargetBall = PickTarget(ball, [](const Ball&) { return true; });
    }
    const Vec3 d = TowardTarget(*ball);
    ball->Push(d.x * force, 0.0f, d.z * force);
}
