/*
 * Moves a glue blob round its home and pulses its height, with mSquash as the height and the sign
 * of mSquashSpeed as the direction of the pulse. Update installs the transform first and then
 * advances heading and squash for the next tick; a touched blob skips that advance and so holds
 * still.
 */
#include "game/courses/Gluebie.h"

#include "framework/geometry/Math.h"
#include "framework/util/Random.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"
#include "game/core/SwellingBubble.h"

namespace {
constexpr float kCreep = 0.09f;   // degrees a tick while stretching
constexpr float kHurry = 0.45f;   // while squashing
constexpr float kStretch = 1.12f;
constexpr float kStretchPerSquash = 0.25f;
constexpr float kPulseBase = 1.75f;
constexpr float kSquashRate = 0.0065f;
constexpr float kStretchRate = 0.005f;
constexpr float kDripSwing = 15.0f;
}  // namespace

Gluebie::Gluebie(Board* board, MeshWorld& source) : CourseObject(board, source) {
    mHeading = float(gRandom.Next(360));
    mDirection = gRandom.Next(2) == 0 ? -1.0f : 1.0f;
    mSquash = float(gRandom.Next(50) + 50) * 0.01f;
    mScale = float(gRandom.Next(25) + 75) * 0.01f;
}

Matrix Gluebie::BlobTransform() const {
    Matrix m;
    // This turn cancels the later one, so the blob travels round the circle without turning
    // itself.
    m.RotateY(-mHeading);
    // The blob narrows as it grows taller: width 0.995 at squash 0.5, 0.87 at 1.
    const float wide = kStretch - kStretchPerSquash * mSquash;
    m.Scale(wide, mSquash, wide);
    m.Scale(mScale, mScale, mScale);
    m.Translate(0.0f, 0.0f, kOrbit);
    m.RotateY(mHeading);
    m.Translate(mHome.x, mHome.y, mHome.z);
    return m;
}

bool Gluebie::Update() {
    const Matrix m = BlobTransform();
    Vec3 centre;
    // The centre starts as the blob's own origin, so the transform yields where the blob now
    // stands.
    gMath.TransformPoint(m, centre);
    mCentre = centre;
    ResetTransform();
    MultiplyTransform(m);

    if (!mTouched) mHeading += mDirection * (mSquashSpeed > 0.0f ? kCreep : kHurry);
    // A blob holding a ball neither pulses nor drips.
    if (mTouched) return true;

    mSquash += mSquashSpeed;
    if (mSquash >= 1.0f) {
        mSquash = 1.0f;
        // Bigger blobs pulse more slowly. At scale 0.75 the factor is 1, so the way down takes
        // about 77 ticks and the way up 100.
        mSquashSpeed = -(kPulseBase - mScale) * kSquashRate;
        Matrix drip;
        drip.Translate(0.0f, 0.0f, kReach * mScale);
        // The drip falls 15 degrees behind the creeping blob, measured from the home: at scale
        // 0.75, 45 away before the random shift.
        drip.RotateY(mHeading - mDirection * kDripSwing);
        const float dx = float(gRandom.Next(10, true));
        const float dz = float(gRandom.Next(10, true));
        drip.Translate(mHome.x + dx, mHome.y, mHome.z + dz);
        Vec3 at;
        gMath.TransformPoint(drip, at);
        at.y -= kDripDrop;
        if (mBoard != nullptr) mBoard->mEffects.Add(new SwellingBubble(mBoard->Game, at.x, at.y, at.z));
    }
    if (mSquash <= 0.5f) {
        mSquash = 0.5f;
        mSquashSpeed = (kPulseBase - mScale) * kStretchRate;
    }
    return true;
}

void Gluebie::Draw(bool /*top*/, int /*mode*/) { MeshWorld::Draw(true, 1); }
