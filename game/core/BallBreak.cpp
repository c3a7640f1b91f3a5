// Breaking a ball into pieces, shaking the balls around a break, and putting
// a lost ball back on a safe spot.

#include <strings.h>

#include <cstring>

#include "framework/audio/Sound.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshWorldData.h"
#include "framework/geometry/Mover.h"
#include "framework/util/DebugLog.h"
#include "framework/util/Random.h"
#include "game/core/Ball.h"
#include "game/core/BallShard.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"
#include "game/core/PlayerRecord.h"

namespace {

// Spots this far away or more are never taken.
constexpr float kFarAway = 99999.0f;
// An arena spot needs a floor this close under it.
constexpr float kArenaFloorReach = 40.0f;
// Random arena picks before the search gives up and takes the nearest spot.
constexpr int kArenaTries = 100;
// Race passes from which a spot's height no longer matters, by gravity mode.
constexpr int kAnyHeightPass[3] = {2, 4, 4};

// The tag part of a spot name: from its first "(" to the end, or null.
const char* TagOf(const std::string& name) {
    // The result keeps its bracket and points into the name's own text, so it is good only while
    // that string lives unchanged. "SAFE(B2)" gives "(B2)".
    const size_t open = name.find('(');
    return open == std::string::npos ? nullptr : name.c_str() + open;
}

bool ContainsMarker(const std::string& name, const char* marker) { return name.find(marker) != std::string::npos; }

}  // namespace

// --- breaking ----------------------------------------------------------------------

bool Ball::BeginBreak() {
    // Everything down to the mGone flag happens on a repeated break too. A false result therefore
    // means "no sound, no shake, no pieces", not "the ball survived".
    mMessage.clear();
    if (mBoard) mBoard->OnBallBroken(this);
    mGone = true;
    // A ball broken again while it still shakes from a break makes no sound
    // and no pieces, so one smash never leaves two piles.
    if (mShakeTicks != 0) return false;
    Sound* sound = nullptr;
    if (mApp) {
        // Heat is tested first, so a shrunk ball at full heat gets the explosion, not the small
        // break sound.
        sound = mHeat >= 1.0f ? mApp->mSoundExplode : mShrunk ? mApp->mSoundBallbreaksmall : mApp->mSoundBallbreak;
    }
    Play(sound, 1.0f);
    // This has to follow the mShakeTicks test. If this ball is among those shaken, Shake gives it
    // 6 ticks at distance 0, and an earlier call would make its own first break look like a
    // repeat.
    if (mBoard) mBoard->ShakeBalls(mPosition.x, mPosition.y, mPosition.z);
    return true;
}

// Builds one piece that takes over the ball's velocity, colour and radius but no owner, then
// throws it against the pull of the given gravity mode. The new piece is handed to the board's
// shard list.
void Ball::MakePiece(int32_t k, const Vec3& at, GravityMode mode) {
    if (mBoard == nullptr) return;
    auto* piece = new BallShard(mBoard);
    // This flag makes Break, BreakAt and Respawn return at once, so a piece can neither split
    // again nor come back on a safe spot.
    piece->mPiece = true;
    piece->Initialize();
    piece->mMover->mVelocity = mMover->mVelocity;
    piece->mPosition = at;
    piece->mPreviousPosition = at;
    // The shell starts rolling from where the piece is, not from the origin.
    piece->mRollMatrix.SetPosition(at.x, at.y, at.z, false);
    piece->mRollMatrix.SetPosition(at.x, at.y, at.z, true);
    piece->SetColor(mColor);
    piece->mOwner = -1;
    piece->mCourseBounce = 0.01f;
    piece->mBallBounce = 0.5f;
    piece->mRadius = mRadius;
    piece->SetGravityMode(mode);
    const auto randomPush = [&](float x, float y, float z) { piece->Push(x, y, z); };
    // A fixed push of 2 against gravity comes before the random one, so a piece is thrown off the
    // floor even when the random part is 0. Together the two ask for 2 to 11 in that direction.
    switch (mode) {
        case kGravityNegX:
            piece->Push(2.0f, 0.0f, 0.0f);
            break;
        case kGravityPosZ:
            piece->Push(0.0f, 0.0f, -2.0f);
            break;
        default:
            piece->Push(0.0f, 2.0f, 0.0f);
            break;
    }
    // Drawing picks the mesh by this number: 1 and 2 show a shell half without a wumbler, 3 the
    // wumbler without a shell.
    piece->mPieceNumber = k;
    mBoard->mShards.Add(piece);
    piece->mFastTumble = true;
    piece->mTumbleRate = 10.0f;
    // Sideways -4..4, against gravity 0..9; a piece's push counts two and a half times.
    switch (mode) {
        case kGravityNegX: {
            // The three draws sit in named locals because C++ leaves the order of evaluating call
            // arguments open. Written inside the call, the same random sequence could give
            // different pushes.
            const float a = float(gRandom.Next(10, false));
            const float b = float(gRandom.Next(5, true));
            const float c = float(gRandom.Next(5, true));
            randomPush(a, b, c);
            break;
        }
        case kGravityPosZ: {
            const float a = float(gRandom.Next(5, true));
            const float b = float(gRandom.Next(5, true));
            // Gravity pulls along +Z here, so the draw of 0..9 is negated to throw the piece the
            // other way.
            const float c = -float(gRandom.Next(10, false));
            randomPush(a, b, c);
            break;
        }
        default: {
            const float a = float(gRandom.Next(5, true));
            const float b = float(gRandom.Next(10, false));
            const float c = float(gRandom.Next(5, true));
            randomPush(a, b, c);
            break;
        }
    }
}

void Ball::Break() {
    if (mPiece) return;
    if (!BeginBreak()) return;
    // All three pieces start at the ball's centre and keep its gravity mode, so on a side-gravity
    // course they fall the way the ball did.
    for (int32_t k = 1; k <= kPieceCount; ++k) MakePiece(k, mPosition, mGravityMode);
    SpawnSparks();
}

void Ball::BreakAt(List& points) {
    if (mPiece) return;
    if (!BeginBreak()) return;
    for (int32_t k = 1; k <= kPieceCount; ++k) {
        // Pieces count from 1 and the list from 0. With two points, pieces 1 and 2 take entries 0
        // and 1, and piece 3 starts at the ball. A null entry also falls back to the ball. The
        // points are only read, so the list stays the caller's.
        const Vec3* at = k - 1 < points.Count() ? static_cast<const Vec3*>(points.Get(k - 1)) : nullptr;
        MakePiece(k, at ? *at : mPosition, kGravityDown);
    }
    SpawnSparks();
}

void Ball::Shake(float x, float y, float z) {
    const float d = (mPosition - Vec3(x, y, z)).Length();
    // The fraction is cut off: distance 0 gives 6 ticks, 200 gives 4, and 450 gives 0. The result
    // replaces a running count instead of adding to it. From 500 units on, the old count stays.
    if (d < kShakeRange) mShakeTicks = int32_t((kShakeRange - d) * kShakePerUnit);
}

// --- respawning ----------------------------------------------------------------------

Vec3 Ball::NearestSpotOrStart() const {
    const NamedPoint* nearest = nullptr;
    float best = 0.0f;
    if (mBoard) {
        const int32_t count = mBoard->mSafeSpots.Count();
        for (int32_t k = 0; k < count; ++k) {
            const NamedPoint* spot = mBoard->mSafeSpots.Get(k);
            if (spot == nullptr) continue;
            const float d = (spot->mPosition - mLastGroundPosition).Length();
            // The first spot is taken at whatever distance, so one usable entry is enough for a
            // result. On a tie the earlier spot stays. Marks, tags and height play no part here.
            if (nearest == nullptr || d < best) {
                nearest = spot;
                best = d;
            }
        }
    }
    if (nearest) {
        gDebugLog.Print("respawn: no safe spot fits, taking the nearest (%s)\n", nearest->mName.c_str());
        return nearest->mPosition;
    }
    if (mBoard && mBoard->mWorld) {
        bool found = false;
        // The k-th racer starts at the k-th start point; a ball of nobody at the first.
        const int32_t player = mOwner >= 0 ? mOwner : 0;
        const std::string start = mBoard->StartPointName(player + 1, player);
        const Vec3 point = mBoard->mWorld->FindPoint(start.c_str(), &found);
        if (found) {
            gDebugLog.Print("respawn: no safe spots, back to the start\n");
            return point;
        }
    }
    gDebugLog.Print("respawn: no safe spots and no start, back where the ball last rolled\n");
    return mLastGroundPosition;
}

Vec3 Ball::ChooseArenaSpot() {
    const int32_t count = mBoard ? mBoard->mSafeSpots.Count() : 0;
    if (count == 0) return NearestSpotOrStart();
    // Only an owned ball in a two-player game avoids occupied spots; otherwise the first pick with
    // a near floor will do.
    const bool exclusive = mApp && mApp->mTwoPlayer && HasOwner();
    for (int tries = 0; tries < kArenaTries; ++tries) {
        const NamedPoint* spot = mBoard->mSafeSpots.Get(gRandom.Next(count, false));
        // An empty entry uses up a try like any other rejected pick, which keeps the loop within
        // its 100 rounds.
        if (spot == nullptr) continue;
        if (exclusive) {
            bool occupied = false;
            const int32_t balls = mBoard->mBalls.Count();
            for (int32_t k = 0; k < balls && !occupied; ++k) {
                const Ball* ball = mBoard->mBalls.Get(k);
                occupied = ball && (ball->mPosition - spot->mPosition).Length() < mRadius;
            }
            if (occupied) continue;
        }
        if (mBoard->mCollision) {
            // A sphere of radius 1 is cast straight down from the spot. If the point it returns is
            // more than 40 units away, the spot is passed over.
            const Vec3 floor = mBoard->mCollision->SphereCast(spot->mPosition, Vec3(0.0f, -1.0f, 0.0f), 1.0f);
            if ((floor - spot->mPosition).Length() > kArenaFloorReach) continue;
        }
        return spot->mPosition;
    }
    return NearestSpotOrStart();
}

bool Ball::SpotEligible(const NamedPoint& spot, int pass, const Ball* rival) const {
    const std::string& name = spot.mName;
    const bool markedX = ContainsMarker(name, "[X]");
    const bool markedZ = ContainsMarker(name, "[Z]");
    const int mode = mGravityMode;
    // Spots are sorted by gravity mode through marks in their names: "[X]" for -X, "[Z]" for +Z
    // and no mark for down. No pass relaxes this rule, since a ball set on a spot for another mode
    // would be pulled away from its floor.
    if (mode == kGravityDown && (markedX || markedZ)) return false;
    if (mode == kGravityNegX && !markedX) return false;
    if (mode == kGravityPosZ && !markedZ) return false;

    // An empty tag lets every name through, which is how ChooseRaceSpot drops this rule. While a
    // tag is set, a spot without a bracket is refused.
    if (!mSafeSpotTag.empty()) {
        const char* tag = TagOf(name);
        if (tag == nullptr) return false;
        // Upright courses tell their sections apart by the tag's first two
        // characters; the side-gravity courses by the whole tag.
        const bool same = mode == kGravityDown ? strncasecmp(tag, mSafeSpotTag.c_str(), 2) == 0
                                               : strcasecmp(tag, mSafeSpotTag.c_str()) == 0;
        if (!same) return false;
    }

    if (pass < kAnyHeightPass[mode]) {
        // "High" means against gravity, with the radius plus 2 as slack. For radius 26 and gravity
        // down, a ball that last rolled at y 100 accepts spots from y 72 up.
        const float margin = mRadius + 2.0f;
        const Vec3& p = spot.mPosition;
        const Vec3& g = mLastGroundPosition;
        const bool high = mode == kGravityNegX   ? p.x >= g.x - margin
                          : mode == kGravityPosZ ? p.z <= g.z + margin
                                                 : p.y >= g.y - margin;
        if (!high) return false;
    }
    if (rival && (rival->mPosition - spot.mPosition).Length() < mRadius) return false;
    return true;
}

Vec3 Ball::ChooseRaceSpot() {
    const int32_t count = mBoard ? mBoard->mSafeSpots.Count() : 0;
    if (count == 0) return NearestSpotOrStart();
    const Ball* rival = nullptr;
    // The rival is found as 1 - mOwner, which gives a valid player only for owners 0 and 1.
    if (mApp && mApp->mTwoPlayer && (mOwner == 0 || mOwner == 1)) {
        if (const PlayerRecord* other = mApp->Record(1 - mOwner)) rival = other->mBall;
    }
    const int anyHeight = kAnyHeightPass[mGravityMode];
    // Every pass either finds a spot or relaxes a rule, and once nothing is
    // left to relax the search stops.
    for (int pass = 0;; ++pass) {
        const NamedPoint* kept = nullptr;
        float best = kFarAway;
        for (int32_t k = 0; k < count; ++k) {
            const NamedPoint* spot = mBoard->mSafeSpots.Get(k);
            if (spot == nullptr || !SpotEligible(*spot, pass, rival)) continue;
            const float d = (spot->mPosition - mLastGroundPosition).Length();
            if (d < best) {
                kept = spot;
                best = d;
            }
        }
        if (kept) return kept->mPosition;
        // With gravity down and a tag set, passes 0 and 1 need tag and height, pass 2 drops the
        // height, and pass 3 runs without the tag and is the last. With side gravity the tag goes
        // after pass 0, the height rule holds through pass 3, and pass 4 is the last.
        const bool clearTag = mGravityMode == kGravityDown ? pass >= 2 : true;
        if (clearTag) {
            if (mSafeSpotTag.empty() && pass >= anyHeight) break;
            // This empties the ball's own field, so the tag stays cleared after the search.
            mSafeSpotTag.clear();
        }
    }
    return NearestSpotOrStart();
}

void Ball::Respawn() {
    if (mPiece) return;
    // The mode must be settled first, because the arena test, the choice of spot and the lift off
    // the spot below all depend on it.
    if (mApp && mApp->mRumble) SetGravityDown();
    mWaiting = true;
    mFallCounter = 0;
    mRunFrame = 0.0f;
    if (PlayerRecord* record = OwnerRecord()) record->mFalls += 1;
    mMessage.clear();
    mMover->mVelocity = Vec3();
    mReanchor = true;
    mSpeedFactor = 1.0f;
    mMover->mAirborneTime = 0.0f;
    mActive = true;
    mGone = false;
    mFragile = false;
    mInGlue = false;
    mStuck = false;
    mTarBlobs.clear();

    const bool arena = mApp && mApp->mRumble && mGravityMode == kGravityDown;
    const Vec3 spot = arena ? ChooseArenaSpot() : ChooseRaceSpot();
    // Subtracting the pull direction moves the centre one radius away from the floor. With gravity
    // down and radius 26, a spot at y 10 puts the centre at y 36, so the shell just touches the
    // spot.
    mPosition = spot - GravityDirection() * mRadius;
    // Both positions are set alike so that the jump to the spot does not count as movement.
    mPreviousPosition = mPosition;
    mRollMatrix.SetPosition(mPosition.x, mPosition.y, mPosition.z, false);
    mRollMatrix.SetPosition(mPosition.x, mPosition.y, mPosition.z, true);

    mPushAccumulator = Vec3();
    mLastDisplacement = Vec3();
    mTumbleAngle = 0.0f;
    mTumbleRate = 0.0f;
    mFlipping = false;
    mFastTumble = false;
    mFadingIn = true;
    // Starting from 0, the ball is invisible at first and its ring of stars stands at its widest.
    mVisibility = 0.0f;
    mCameraPointValid = false;
    mRespawnGraceTicks = kRespawnGraceTicks;
}
