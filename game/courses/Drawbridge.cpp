/*
 * Lets an upright bridge fall flat and keeps the near ends of its two chains on it. mAngle is both
 * position and state: 0 is upright, 90 is down, and anything between is falling. Open starts the
 * fall, Update advances it and Apply turns the angle into a transform and chain ends, which Draw
 * then uses.
 */
#include "game/courses/Drawbridge.h"

#include "framework/audio/Sound.h"
#include "framework/geometry/Math.h"
#include "framework/geometry/Matrix.h"
#include "framework/geometry/MeshCollision.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"

namespace {
constexpr float kFallGrowth = 1.25f;
}  // namespace

Drawbridge::Drawbridge(Board* board, MeshWorld& source, Mesh* link)
    : CourseObject(board, source), mLink(link) {
    mOwnedCollision = std::make_unique<MeshCollision>(*this);
    mCollision = mOwnedCollision.get();
    mBridge[0] = FindPoint("Chain1Bridge");
    mBridge[1] = FindPoint("Chain2Bridge");
    mWall[0] = FindPoint("Chain1Wall");
    mWall[1] = FindPoint("Chain2Wall");
    // Drawn before its first update, the chains already run from a known
    // place: the bridge's own points.
    mCurrentBridge[0] = mBridge[0];
    mCurrentBridge[1] = mBridge[1];
    Matrix first, second;
    first.RotateX(-80.0f);
    second.RotateX(-100.0f);
    mChain = std::make_unique<Chain>(board != nullptr && board->Game != nullptr ? board->Game->mGraphics : nullptr);
    mChain->SetTransforms(first, second);
}

// The collision was built from this object, so one the board never took is deleted while the
// bridge is still whole.
Drawbridge::~Drawbridge() { mOwnedCollision.reset(); }

void Drawbridge::Open() {
    // The fall works by multiplication and could never leave 0, so it is seeded with 1. Calls
    // during or after the fall change nothing.
    if (mAngle == 0.0f) mAngle = 1.0f;
}

bool Drawbridge::Update() {
    bool stays = true;
    if (mAngle != 0.0f && mAngle != kDownAngle) {
        mAngle *= kFallGrowth;
        if (mAngle > kDownAngle) {
            mAngle = kDownAngle;
            if (mBoard != nullptr) {
                mBoard->ShakeBalls(mHome.x, mHome.y, mHome.z);
                GameApp* game = mBoard->Game;
                if (game != nullptr && game->mSoundBridgeslam != nullptr)
                    game->mSoundBridgeslam->PlayAt(mHome.x, mHome.y, mHome.z, 1.0f);
            }
            stays = false;
        }
    }
    // The landing tick still lays the bridge flat before it leaves the list.
    Apply();
    return stays;
}

void Drawbridge::Apply() {
    // mAppliedAngle starts at -1, which the angle never is, so the first update places even an
    // upright bridge.
    if (mAngle == mAppliedAngle) return;
    Matrix m;
    // Angle 0 gives a turn of 90 degrees, upright; angle 90 gives none, flat.
    m.RotateZ(90.0f - mAngle);
    m.Translate(mHome.x, mHome.y, mHome.z);
    ResetTransform();
    MultiplyTransform(m);
    // The home must be set before the first update: the wall points are moved by it here once and
    // do not follow later changes.
    if (!mWallPlaced) {
        for (Vec3& wall : mWall) wall += mHome;
        mWallPlaced = true;
    }
    // Starting from the bridge's own points each time keeps rounding errors from building up.
    for (int i = 0; i < 2; ++i) {
        Vec3 p = mBridge[i];
        gMath.TransformPoint(m, p);
        mCurrentBridge[i] = p;
    }
    mAppliedAngle = mAngle;
}

void Drawbridge::Draw(bool top, int mode) {
    MeshWorld::Draw(top, mode);
    mChain->Draw(mCurrentBridge[0], mWall[0], mLink, kChainSpacing);
    mChain->Draw(mCurrentBridge[1], mWall[1], mLink, kChainSpacing);
}
