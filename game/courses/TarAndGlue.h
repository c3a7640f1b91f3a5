#pragma once
// The tar pools and glue blobs of a course, one tick at a time: bubbles
// rising now and then from the course's "TarBubble" points; balls stuck in
// tar sinking 0.25 a tick, with a bubble beside them on about one tick in
// fifteen, and put back at a safe spot once 2.5 radii under the surface;
// player balls in a glue blob slowed by 5 % a tick, with the stuck sound and
// three tar blobs (never more than 30 in all) when they roll in.

#include <cstdint>

#include "framework/util/List.h"

class Ball;
class Board;
class Gluebie;
struct NamedPoint;

namespace courses {

class TarAndGlue {
public:
    static constexpr const char* kBubblePointKey = "TarBubble";
    static constexpr int32_t kBubbleOdds = 20;      // a pool bubble when the draw gives 10
    static constexpr int32_t kSinkBubbleOdds = 15;  // a sinking ball's bubble when it gives 1
    static constexpr float kSinkPerTick = 0.25f;
    static constexpr float kRespawnDepth = 2.5f;    // radii under the tar
    static constexpr float kGlueDrag = 0.95f;
    static constexpr int32_t kBlobsOnEntry = 3;
    static constexpr int32_t kMaxBlobs = 30;

    // Collects the board's course-world points whose names begin with
    // "TarBubble", in any case.
    void CollectBubblePoints(Board& board);
    // The course's glue blobs (not owned).
    void AddGlue(Gluebie* glue) { mGlue.Add(glue); }

    // One tick over every ball of the board.
    void Update(Board& board);
    // One tick for one ball: tar, or else glue.
    void UpdateBall(Board& board, Ball& ball);
    // Adds blobs to the ball up to the cap.
    static void AddTarBlobs(Ball& ball, int32_t count);

    const TypedList<NamedPoint>& BubblePoints() const { return mBubblePoints; }
    TypedList<Gluebie>& Glue() { return mGlue; }

    // A pool bubbles when a draw below this gives 10; a course may make it
    // bubble more often.
    int32_t mBubbleOdds = kBubbleOdds;

private:
    TypedList<NamedPoint> mBubblePoints;  // the course world's
    TypedList<Gluebie> mGlue;
};

}  // namespace courses
