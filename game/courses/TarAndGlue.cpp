/*
 * Runs a course's tar pools and glue for one tick. Update draws for a pool bubble, clears the glue
 * flags and passes each ball to UpdateBall, which sinks it if it is stuck or else tests it against
 * the glue blobs. The ball carries its own state between ticks, in mStuck, mTarLevel and mInGlue.
 */
#include "game/courses/TarAndGlue.h"

#include <memory>

#include "framework/audio/Sound.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/geometry/MeshWorldData.h"
#include "framework/geometry/Mover.h"
#include "framework/util/Random.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"
#include "game/core/TarBubble.h"
#include "game/courses/Gluebie.h"
#include "game/courses/NodeKeys.h"

namespace courses {

void TarAndGlue::CollectBubblePoints(Board& board) {
    mBubblePoints.Clear();
    if (board.mWorld == nullptr || board.mWorld->mWorldData == nullptr) return;
    // The list keeps addresses into the world's own points, so collect again after those points
    // are replaced or moved.
    for (NamedPoint& point : board.mWorld->mWorldData->mPoints)
        if (nodekeys::HasKey(point.mName, kBubblePointKey)) mBubblePoints.Add(&point);
}

void TarAndGlue::Update(Board& board) {
    // A course without bubble points has no pool to bubble.
    if (gRandom.Next(mBubbleOdds) == 10 && mBubblePoints.Count() > 0)
        board.mEffects.Add(new TarBubble(board.Game, mBubblePoints));
    // Cleared before the balls are looked at, so a flag set after the tick means a ball touched
    // that blob in this tick.
    for (int32_t i = 0; i < mGlue.Count(); ++i) mGlue.Get(i)->mTouched = false;
    for (int32_t i = 0; i < board.mBalls.Count(); ++i)
        if (Ball* ball = board.mBalls.Get(i)) UpdateBall(board, *ball);
}

void TarAndGlue::UpdateBall(Board& board, Ball& ball) {
    if (ball.mStuck) {
        ball.mPosition.y -= kSinkPerTick;
        if (gRandom.Next(kSinkBubbleOdds) == 1) {
            Vec3 side(float(gRandom.Next(100, true)), 0.0f, float(gRandom.Next(100, true)));
            side.SetLength(ball.mRadius + float(gRandom.Next(10, true)));
            board.mEffects.Add(
                new TarBubble(board.Game, ball.mPosition.x + side.x, ball.mTarLevel, ball.mPosition.z + side.z));
        }
        if (ball.mPosition.y < ball.mTarLevel - kRespawnDepth * ball.mRadius) ball.Respawn();
        return;
    }
    // Glue holds only the players' balls.
    if (!ball.HasOwner()) return;
    bool inGlue = false;
    for (int32_t i = 0; i < mGlue.Count(); ++i) {
        Gluebie* glue = mGlue.Get(i);
        if ((ball.mPosition - glue->mCentre).Length() >= glue->Reach()) continue;
        // Each blob in reach slows the ball, so two that overlap take a speed of 10 to 9.5 and
        // then 9.025.
        if (ball.mMover) ball.mMover->mVelocity.SetLength(ball.mMover->mVelocity.Length() * kGlueDrag);
        // mInGlue still holds last tick's answer, being written only after the loop, so a ball
        // that stays in glue gets no second sound.
        if (!ball.mInGlue) {
            GameApp* game = board.Game;
            if (game != nullptr && game->mSoundGluestuck != nullptr)
                game->mSoundGluestuck->PlayAt(ball.mPosition.x, ball.mPosition.y, ball.mPosition.z, 1.0f);
            AddTarBlobs(ball, kBlobsOnEntry);
        }
        glue->mTouched = true;
        inGlue = true;
    }
    ball.mInGlue = inGlue;
}

void TarAndGlue::AddTarBlobs(Ball& ball, int32_t count) {
    for (int32_t k = 0; k < count; ++k) {
        Vec3 direction(float(gRandom.Next(100, true)), float(gRandom.Next(100, true)),
                       float(gRandom.Next(100, true)));
        direction.SetLength(1.0f);
        // The direction is drawn before the cap is tested, so a full ball still advances gRandom
        // by the same draws.
        if (int32_t(ball.mTarBlobs.size()) >= kMaxBlobs) continue;
        auto blob = std::make_unique<TarBlob>();
        blob->mDirection = direction;
        blob->mContactsLeft = TarBlob::kCourseContacts;
        blob->mTouching = false;
        ball.mTarBlobs.push_back(std::move(blob));
    }
}

}  // namespace courses
