// The time-trial ghost: what a recording keeps, how its replay walks and
// holds, where it stops recording, and which ghost races in the next time
// trial.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/core/Ball.h"
#include "game/core/GhostRecorder.h"

namespace {

// Exercises GhostRecorder in three stages: the frame list with its playback index, the hand-over
// between current and best ghost at the start of a time trial, and the path from one Ball through
// Capture and Replay to another. Frames made here carry a number in x, so a test can tell which
// one is showing. Playback starts with a rewind, advances one frame at a time and stays on the
// last. The tests own the recorders they allocate and delete whatever the two pointers hold at the
// end.
GhostFrame FrameAt(float x) {
    GhostFrame f;
    f.x = x;
    return f;
}

void RecordFrames(GhostRecorder& g, int32_t count) {
    // Frame k gets x equal to k, which later checks use as its index. A refused frame ends this
    // helper early.
    for (int32_t k = 0; k < count; ++k) ASSERT_TRUE(g.Record(FrameAt(float(k))));
}

TEST(GhostRecorderTest, NewRecordingIsEmptyWithNoTime) {
    GhostRecorder g;
    EXPECT_EQ(g.FrameCount(), 0);
    EXPECT_EQ(g.mTime, GhostRecorder::kNoTime);
    // Pins the number as well as the name. It lies above the finish times used below, so an
    // unfinished run loses against a finished one.
    EXPECT_EQ(g.mTime, 9999999);
    EXPECT_STREQ(g.RaceName(), "");
    // The list must not sort, because a frame's position in it is its moment in the replay.
    EXPECT_EQ(g.mFrames.SortMode(), List::kUnsorted);
    EXPECT_EQ(g.PlaybackFrame(), nullptr);
}

TEST(GhostRecorderTest, FrameKeepsEveryFieldAndTheGravityModeSign) {
    GhostFrame in;
    in.x = 1.5f;
    in.y = -2.25f;
    in.z = 300.0f;
    in.facingX = 0.6f;
    in.facingZ = -0.8f;
    in.runFrame = 3.75f;
    in.gravityMode = 1;
    in.tilt1 = -0.4f;
    in.tilt2 = 0.2f;
    in.radius = 26.0f;
    GhostRecorder g;
    ASSERT_TRUE(g.Record(in));
    GhostFrame odd;
    // A negative mode checks that the sign survives storage; the first frame covers the positive
    // one.
    odd.gravityMode = -1;
    ASSERT_TRUE(g.Record(odd));

    const GhostFrame* out = g.Frame(0);
    ASSERT_NE(out, nullptr);
    // Exact comparison is right for these floats, because they are stored and returned without any
    // arithmetic.
    EXPECT_EQ(out->x, 1.5f);
    EXPECT_EQ(out->y, -2.25f);
    EXPECT_EQ(out->z, 300.0f);
    EXPECT_EQ(out->facingX, 0.6f);
    EXPECT_EQ(out->facingZ, -0.8f);
    EXPECT_EQ(out->runFrame, 3.75f);
    EXPECT_EQ(out->GravityMode(), 1);
    EXPECT_EQ(out->tilt1, -0.4f);
    EXPECT_EQ(out->tilt2, 0.2f);
    EXPECT_EQ(out->radius, 26.0f);
    EXPECT_EQ(g.Frame(1)->GravityMode(), -1);
}

TEST(GhostRecorderTest, FramesStayInRecordingOrder) {
    GhostRecorder g;
    RecordFrames(g, 5);
    for (int32_t k = 0; k < 5; ++k) EXPECT_EQ(g.Frame(k)->x, float(k));
}

TEST(GhostRecorderTest, PlaybackWalksOnAndHoldsOnTheLastFrame) {
    struct Case {
        int32_t frames;
        int32_t advances;
        int32_t index;
    };
    // With three frames, two advances reach index 2 and a third or a hundredth stays there. With
    // none, the index remains -1 however often it advances.
    const Case cases[] = {
        {0, 1, -1},  // an empty ghost shows nothing
        {0, 5, -1}, {1, 1, 0}, {3, 0, 0}, {3, 1, 1}, {3, 2, 2}, {3, 3, 2}, {3, 100, 2},
    };
    for (const Case& c : cases) {
        GhostRecorder g;
        RecordFrames(g, c.frames);
        g.RewindPlayback();
        for (int32_t k = 0; k < c.advances; ++k) g.AdvancePlayback();
        EXPECT_EQ(g.mPlaybackIndex, c.index) << c.frames << " frames, " << c.advances << " advances";
        const GhostFrame* shown = g.PlaybackFrame();
        if (c.index < 0) {
            EXPECT_EQ(shown, nullptr);
        } else {
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->x, float(c.index));
        }
    }
}

TEST(GhostRecorderTest, RewindStartsTheReplayAgain) {
    GhostRecorder g;
    RecordFrames(g, 4);
    // Ten advances over four frames leave the replay holding on index 3, so the rewind has to work
    // from the held state as well.
    for (int32_t k = 0; k < 10; ++k) g.AdvancePlayback();
    g.RewindPlayback();
    ASSERT_NE(g.PlaybackFrame(), nullptr);
    EXPECT_EQ(g.PlaybackFrame()->x, 0.0f);
}

TEST(GhostRecorderTest, IndexOutsideTheRecordingShowsNothing) {
    GhostRecorder g;
    RecordFrames(g, 2);
    // -1 and 2 are the nearest indices outside a recording of two frames; the others lie further
    // out on each side.
    for (int32_t index : {-5, -1, 2, 1000}) {
        g.mPlaybackIndex = index;
        EXPECT_EQ(g.PlaybackFrame(), nullptr) << index;
        // Passing no ball checks that Replay returns without using one when there is no frame to
        // show.
        g.Replay(nullptr);
    }
}

TEST(GhostRecorderTest, RecordingStopsAfterHalfAnHour) {
    // Thirty minutes of 60 seconds at 88 frames a second make 158400 frames.
    EXPECT_EQ(GhostRecorder::kMaxFrames, 30 * 60 * 88);
    GhostRecorder g;
    for (int32_t k = 0; k < GhostRecorder::kMaxFrames; ++k) {
        if (!g.Record(FrameAt(1.0f))) FAIL() << "refused frame " << k;
    }
    EXPECT_TRUE(g.IsFull());
    // A full recorder refuses the frame by its return value and keeps its count, so the earlier
    // frames are not pushed out.
    EXPECT_FALSE(g.Record(FrameAt(2.0f)));
    EXPECT_EQ(g.FrameCount(), GhostRecorder::kMaxFrames);
    // The full ghost still replays to its end and holds there.
    for (int32_t k = 0; k < GhostRecorder::kMaxFrames + 10; ++k) g.AdvancePlayback();
    // The ten extra advances past the end must leave the index on the last frame, 158399.
    EXPECT_EQ(g.mPlaybackIndex, GhostRecorder::kMaxFrames - 1);
}

TEST(GhostRecorderTest, CaptureWithoutABallRecordsNothing) {
    GhostRecorder g;
    g.Capture(nullptr);
    EXPECT_EQ(g.FrameCount(), 0);
}

TEST(GhostRecorderTest, RaceNameIsBoundedToItsField) {
    GhostRecorder g;
    g.SetRaceName("Whirly Mill");
    EXPECT_STREQ(g.RaceName(), "Whirly Mill");
    const std::string longName(400, 'Q');
    g.SetRaceName(longName.c_str());
    // The field keeps one place for the terminator, so 400 characters are cut to the first 255.
    EXPECT_EQ(std::strlen(g.RaceName()), size_t(GhostRecorder::kRaceNameSize - 1));
    EXPECT_EQ(std::string(g.RaceName()), longName.substr(0, 255));
    // A null name is accepted and clears the earlier one.
    g.SetRaceName(nullptr);
    EXPECT_STREQ(g.RaceName(), "");
}

// One recorder as a test makes it: its finish time, its race, and a frame
// count that tells it apart from the other after the swap.
GhostRecorder* Recording(int32_t time, const char* race, int32_t frames) {
    // Allocated with new because StartTimeTrial works on the caller's own pointers and may move
    // this recorder from current to best.
    auto* g = new GhostRecorder();
    g->mTime = time;
    g->SetRaceName(race);
    for (int32_t k = 0; k < frames; ++k) g->Record(FrameAt(0.0f));
    return g;
}

TEST(GhostRecorderTest, NextTimeTrialKeepsTheBetterGhostOfTheSameRace) {
    constexpr int32_t kNone = GhostRecorder::kNoTime;
    // Serves twice: as a time it means that no recorder is passed in, and as a survivor that no
    // best ghost is left.
    constexpr int32_t kAbsent = -1;  // no such recorder
    constexpr int32_t kFromCurrent = 1;
    constexpr int32_t kFromBest = 2;
    struct Case {
        const char* name;
        int32_t currentTime;
        int32_t bestTime;
        const char* title;
        int32_t survivor;  // frame count of the best ghost afterwards, kAbsent for none
    };
    // A current ghost replaces the best by a strictly lower time, so 1000 against 1000 keeps the
    // old one. The title is compared with whichever ghost won: a finished 900 on Mill is promoted
    // and then dropped when the next race is Dipper. An unfinished run is not promoted even when
    // there is no best ghost.
    const Case cases[] = {
        {"current better", 900, 1000, "Mill", kFromCurrent},
        {"equal keeps best", 1000, 1000, "Mill", kFromBest},
        {"current worse", 1200, 1000, "Mill", kFromBest},
        {"current unfinished", kNone, 1000, "Mill", kFromBest},
        {"only current, finished", 900, kAbsent, "Mill", kFromCurrent},
        {"only current, unfinished", kNone, kAbsent, "Mill", kAbsent},
        {"neither", kAbsent, kAbsent, "Mill", kAbsent},
        {"other race drops a better best", 1200, 500, "Dipper", kAbsent},
        {"other race drops the promoted current", 900, kAbsent, "Dipper", kAbsent},
        {"names compare case-sensitively", 900, 1000, "mill", kAbsent},
    };
    for (const Case& c : cases) {
        GhostRecorder* current = c.currentTime == kAbsent ? nullptr : Recording(c.currentTime, "Mill", kFromCurrent);
        GhostRecorder* best = c.bestTime == kAbsent ? nullptr : Recording(c.bestTime, "Mill", kFromBest);
        GhostRecorder::StartTimeTrial(current, best, c.title);

        ASSERT_NE(current, nullptr) << c.name;
        // The two must be separate recorders, or the new run would record over its rival and the
        // deletes below would free one object twice.
        EXPECT_NE(current, best) << c.name;
        EXPECT_EQ(current->FrameCount(), 0) << c.name;
        // The new current ghost starts without frames or time but already bears the title, which
        // the next call compares.
        EXPECT_EQ(current->mTime, GhostRecorder::kNoTime) << c.name;
        EXPECT_STREQ(current->RaceName(), c.title) << c.name;
        if (c.survivor == kAbsent) {
            EXPECT_EQ(best, nullptr) << c.name;
        } else {
            ASSERT_NE(best, nullptr) << c.name;
            EXPECT_EQ(best->FrameCount(), c.survivor) << c.name;
        }
        // Either pointer is the test's to free after the call; deleting a null best ghost does
        // nothing.
        delete current;
        delete best;
    }
}

TEST(GhostRecorderTest, AGhostRacesAgainAfterEachBetterRun) {
    GhostRecorder* current = nullptr;
    GhostRecorder* best = nullptr;
    const std::vector<int32_t> finishes = {3000, 2500, 2700, 2400};
    const std::vector<int32_t> bestAfter = {3000, 2500, 2500, 2400};
    // Starts with both pointers null, so this call has to create the first current ghost. In the
    // loop, 3000 becomes the best for lack of a rival, 2500 beats it, 2700 loses and 2400 wins
    // again.
    GhostRecorder::StartTimeTrial(current, best, "Mill");
    for (size_t k = 0; k < finishes.size(); ++k) {
        current->mTime = finishes[k];
        GhostRecorder::StartTimeTrial(current, best, "Mill");
        ASSERT_NE(best, nullptr);
        EXPECT_EQ(best->mTime, bestAfter[k]) << "after run " << k;
    }
    delete current;
    delete best;
}

}  // namespace

namespace {

// A ball as the race leaves it at one tick, leaning in side gravity.
void Pose(Ball& ball, float x, float y, float z) {
    ball.mPosition = Vec3(x, y, z);
    ball.mFacing[0] = 0.6f;
    ball.mFacing[1] = -0.8f;
    ball.mRunFrame = 2.5f;
    // Differs from the kGravityDown that an untouched ball has, so the replay must really set the
    // mode.
    ball.mGravityMode = kGravityNegX;
    ball.mTilt1 = -0.3f;
    ball.mTilt2 = 0.15f;
    ball.mRadius = 26.0f;
}

TEST(GhostReplayTest, TheGhostBallShowsEachCapturedTickAndRollsFromTheLastShownOne) {
    Ball racer(nullptr);
    GhostRecorder ghost;
    Pose(racer, 10.0f, 26.0f, 0.0f);
    ghost.Capture(&racer);
    Pose(racer, 40.0f, 26.0f, 5.0f);
    // Changed between the captures to show that the mode is kept for each frame and not once for
    // the recording.
    racer.mGravityMode = kGravityPosZ;
    ghost.Capture(&racer);
    ASSERT_EQ(ghost.FrameCount(), 2);

    Ball shown(nullptr);
    // A starting place that matches neither captured frame, so the first Replay has to move the
    // ball.
    shown.mPosition = Vec3(-5.0f, 0.0f, 0.0f);
    ghost.RewindPlayback();
    ghost.Replay(&shown);
    EXPECT_EQ(shown.mPosition, Vec3(10.0f, 26.0f, 0.0f));
    EXPECT_EQ(shown.mFacing[0], 0.6f);
    EXPECT_EQ(shown.mFacing[1], -0.8f);
    EXPECT_EQ(shown.mRunFrame, 2.5f);
    EXPECT_EQ(shown.mGravityMode, kGravityNegX);
    EXPECT_EQ(shown.mTilt1, -0.3f);
    EXPECT_EQ(shown.mTilt2, 0.15f);
    EXPECT_EQ(shown.mRadius, 26.0f);

    ghost.AdvancePlayback();
    ghost.Replay(&shown);
    EXPECT_EQ(shown.mPosition, Vec3(40.0f, 26.0f, 5.0f));
    EXPECT_EQ(shown.mGravityMode, kGravityPosZ);
    // The shell rolls from the frame shown before to this one.
    EXPECT_EQ(shown.mRollMatrix.mPreviousPosition, Vec3(10.0f, 26.0f, 0.0f));
    // The previous position comes from the ball as last shown, so this step rolls it by 30 in x
    // and 5 in z.
    EXPECT_EQ(shown.mRollMatrix.mPosition, Vec3(40.0f, 26.0f, 5.0f));

    // A finished ghost stays on its last frame.
    ghost.AdvancePlayback();
    // The replay was already on the second of two frames, so both advances have nowhere to go.
    ghost.AdvancePlayback();
    ghost.Replay(&shown);
    EXPECT_EQ(shown.mPosition, Vec3(40.0f, 26.0f, 5.0f));
}

TEST(GhostReplayTest, AnEmptyBestGhostLeavesTheGhostBallAlone) {
    GhostRecorder empty;
    empty.RewindPlayback();
    empty.AdvancePlayback();
    EXPECT_EQ(empty.mPlaybackIndex, -1);
    Ball shown(nullptr);
    shown.mPosition = Vec3(1.0f, 2.0f, 3.0f);
    empty.Replay(&shown);
    // Without a frame, Replay must leave the ball as it was, neither moving it to the origin nor
    // changing its gravity mode.
    EXPECT_EQ(shown.mPosition, Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(shown.mGravityMode, kGravityDown);
}

}  // namespace
