#pragma once
// The time-trial ghost: one recording of player 1's ball, a snapshot per
// update step, and the position of its replay on a translucent ghost ball
// that races beside the player in the next time trial of the same race.
// Recordings live in memory only.

#include <cstdint>

#include "framework/util/List.h"

class Ball;

// What the ghost ball needs to look like the recorded ball at one tick.
struct GhostFrame {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float facingX = 0.0f;
    float facingZ = 0.0f;
    float runFrame = 0.0f;
    int8_t gravityMode = 0;
    float tilt1 = 0.0f;  // lean while gravity runs along -X
    float tilt2 = 0.0f;  // lean while gravity runs along +Z
    float radius = 0.0f;

    // The ball keeps its gravity mode as a full integer.
    int32_t GravityMode() const { return int32_t(gravityMode); }
};

class GhostRecorder {
public:
    // A race time that was never reached.
    static constexpr int32_t kNoTime = 9999999;
    static constexpr int32_t kRaceNameSize = 256;
    static constexpr int32_t kUpdatesPerSecond = 88;
    // Half an hour of play; a player who leaves the game racing does not
    // fill the memory with ghost frames. Recording stops there.
    static constexpr int32_t kMaxFrames = 30 * 60 * kUpdatesPerSecond;

    GhostRecorder();
    virtual ~GhostRecorder();

    GhostRecorder(const GhostRecorder&) = delete;
    GhostRecorder& operator=(const GhostRecorder&) = delete;

    // Appends a snapshot of the ball.
    void Capture(const Ball* ball);
    // Appends one snapshot; false once the recording is full.
    bool Record(const GhostFrame& frame);
    // Shows the frame at the playback index on the ghost ball.
    void Replay(Ball* ghostBall) const;

    // A race with this recording as the best one starts its replay here.
    void RewindPlayback() { mPlaybackIndex = 0; }
    // One tick on; a finished ghost stays on its last frame.
    void AdvancePlayback();
    // The frame the next replay shows; null when the index is outside the
    // recording (an empty one has none to show).
    const GhostFrame* PlaybackFrame() const;

    int32_t FrameCount() const { return mFrames.Count(); }
    const GhostFrame* Frame(int32_t index) const { return mFrames.Get(index); }
    bool IsFull() const { return mFrames.Count() >= kMaxFrames; }

    // Keeps at most 255 characters; a null name is empty.
    void SetRaceName(const char* name);
    const char* RaceName() const { return mRaceName; }

    // The next time trial: the better of the two finished recordings stays
    // as the best (a tie keeps the older one), an unfinished one is
    // dropped, a fresh recording named after the race starts, and a best
    // ghost of another race is dropped.
    static void StartTimeTrial(GhostRecorder*& current, GhostRecorder*& best, const char* raceTitle);

    TypedList<GhostFrame> mFrames;  // owned, in recording order
    int32_t mPlaybackIndex = 0;
    char mRaceName[kRaceNameSize] = {};
    int32_t mTime = kNoTime;  // the race time at which the goal was reached
};
