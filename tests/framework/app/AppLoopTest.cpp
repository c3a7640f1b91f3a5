// The main loop's timing on the virtual clock. Expected counts follow from
// the loop's rules: a step runs when at least (step length - 5) ms have
// passed since its scheduled time, at most nine in a row between draw
// branches, with the schedule never more than 1000 ms behind the clock; a
// frame is due when more than (frame length - 5) ms have passed since the
// last one; a pass with nothing due sleeps 1 ms (which moves the virtual
// clock by 1 ms).
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "AppFixture.h"
#include "framework/graphics/Graphics.h"
#include "platform/headless/HeadlessRenderDevice.h"

namespace {

// Counts its steps and plays one timeline event: a stall (the step takes a
// long time) or a change of rates.
class LoopApp : public App {
public:
    void Update() override {
        mStepTicks.push_back(platform::Ticks());
        const int step = int(mStepTicks.size());
        if (step == mStallAtStep) platform::virtualclock::Advance(mStallMs);
        if (step == mChangeAtStep) {
            mUpdateRate = mNewUpdateRate;
            mDrawRate = mNewDrawRate;
        }
        App::Update();
    }

    std::vector<uint32_t> mStepTicks;
    int mStallAtStep = -1;
    uint32_t mStallMs = 0;
    int mChangeAtStep = -1;
    int32_t mNewUpdateRate = 0;
    int32_t mNewDrawRate = 0;
};

struct Timeline {
    const char* name;
    int32_t updateRate;
    int32_t drawRate;
    uint32_t startTick;
    uint32_t runMs;
    bool fullscreen;
    bool active;
    int stallAtStep;
    uint32_t stallMs;
    int changeAtStep;
    int32_t newUpdateRate;
    int32_t newDrawRate;
    // Expected:
    uint32_t steps;
    uint32_t frames;
    uint32_t longestRun;
    std::vector<uint32_t> firstStepOffsets;  // from the start tick
};

class AppLoopTest : public AppFixture {};

TEST_F(AppLoopTest, Timelines) {
    const std::vector<Timeline> timelines = {
        // 11 ms steps from 6 ms on (91 in a second); frames every 9 ms
        // from the first pass (112 in a second).
        {"steady 88/75", 88, 75, 0, 1000, false, true, -1, 0, -1, 0, 0, 91, 112, 1, {6, 17, 28, 39}},
        // The framework's own rates: 10 ms steps from 5 ms on.
        {"steady 100/75", 100, 75, 0, 1000, false, true, -1, 0, -1, 0, 0, 100, 112, 1, {5, 15, 25}},
        // A step at 28 ms takes 5 s. The next step finds the schedule
        // ~5 s behind and pulls it to 1000 ms behind: 92 steps catch up in
        // runs of nine (one frame among them), then the normal pace resumes
        // from 5035 ms. 3 + 92 + 88 steps; 4 + 1 + 107 frames.
        {"5 s stall", 88, 75, 0, 6000, false, true, 3, 5000, -1, 0, 0, 183, 112, 9, {6, 17, 28, 5028, 5028}},
        // Full screen in the background: no drawing, but the frame timing
        // runs on as if drawn.
        {"inactive full screen", 88, 75, 0, 1000, true, false, -1, 0, -1, 0, 0, 91, 112, 1, {6, 17}},
        // At the 10th step (105 ms) the update rate drops to 50 Hz: the
        // next pass uses 20 ms steps (125, 145, ...: 44 more in the second),
        // while the new draw rate waits for the loop to be entered again.
        {"rate change", 88, 75, 0, 1000, false, true, -1, 0, 10, 50, 30, 54, 112, 1, {6, 17}},
        // The millisecond tick wraps 500 ms into the run: nothing changes.
        {"tick wrap", 88, 75, 0xFFFFFFFFu - 500u, 1000, false, true, -1, 0, -1, 0, 0, 91, 112, 1, {6, 17, 28}},
    };
    for (const Timeline& t : timelines) {
        SCOPED_TRACE(t.name);
        platform::virtualclock::Set(t.startTick);
        LoopApp app;
        app.mUpdateRate = t.updateRate;
        app.mDrawRate = t.drawRate;
        app.mFullscreen = t.fullscreen;
        app.mActive = t.active;
        app.mStallAtStep = t.stallAtStep;
        app.mStallMs = t.stallMs;
        app.mChangeAtStep = t.changeAtStep;
        app.mNewUpdateRate = t.newUpdateRate;
        app.mNewDrawRate = t.newDrawRate;
        app.SetRunLimit(t.runMs);
        app.Run();
        const LoopStats& stats = app.Stats();
        EXPECT_EQ(stats.steps, t.steps);
        EXPECT_EQ(app.mStepTicks.size(), t.steps);
        EXPECT_EQ(stats.framesDue, t.frames);
        EXPECT_EQ(stats.framesDrawn, 0u);  // no graphics device in these runs
        EXPECT_EQ(stats.longestStepRun, t.longestRun);
        for (size_t k = 0; k < t.firstStepOffsets.size() && k < app.mStepTicks.size(); ++k)
            EXPECT_EQ(app.mStepTicks[k] - t.startTick, t.firstStepOffsets[k]) << "step " << k + 1;
        EXPECT_TRUE(app.mQuit);
    }
}

// With a graphics device: a full-screen game in the background draws
// nothing, but keeps updating and keeps the frame timing; a windowed one
// in the background still draws.
TEST_F(AppLoopTest, OnlyAFullScreenGameInTheBackgroundStopsDrawing) {
    struct Case {
        bool fullscreen;
        bool active;
        uint32_t drawn;
    };
    const Case cases[] = {{true, false, 0}, {true, true, 112}, {false, false, 112}, {false, true, 112}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fullscreen " << c.fullscreen << " active " << c.active);
        platform::virtualclock::Set(0);
        LoopApp app;
        ASSERT_TRUE(app.Initialize(nullptr, nullptr));
        ASSERT_NE(app.mGraphics, nullptr);
        const int framesBefore = app.mGraphics->mFrameNumber;
        app.mUpdateRate = 88;
        app.mFullscreen = c.fullscreen;
        app.mActive = c.active;
        app.SetRunLimit(1000);
        app.Run();
        EXPECT_EQ(app.Stats().steps, 91u);
        EXPECT_EQ(app.Stats().framesDue, 112u);
        EXPECT_EQ(app.Stats().framesDrawn, c.drawn);
        EXPECT_EQ(uint32_t(app.mGraphics->mFrameNumber - framesBefore), c.drawn);
    }
}

// A device whose present waits while the frame is rasterised, as a
// software renderer does.
class SlowPresentApp : public LoopApp {
public:
    explicit SlowPresentApp(uint32_t waitMs) : mWaitMs(waitMs) {}
    void CreateGraphics() override {
        platform::HeadlessRenderConfig config;
        config.presentWaitMs = mWaitMs;
        mGraphics = new Graphics(this, false, std::make_unique<platform::HeadlessRenderDevice>(config));
    }
    uint32_t mWaitMs;
};

// The frame is timed from when it was issued, so a present that waits
// counts towards the frame's own 13 ms instead of delaying the next one.
TEST_F(AppLoopTest, APresentThatWaitsDoesNotDelayTheNextFrame) {
    struct Case {
        uint32_t waitMs;
        uint32_t frames;  // in one second
    };
    // Without a wait a frame is due every 9 ms. A wait shorter than that
    // is hidden in it; a 12 ms wait sets the pace by itself (83 in a
    // second), where timing after the wait would give one frame per 21 ms.
    const Case cases[] = {{0, 112}, {4, 112}, {9, 112}, {12, 84}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waitMs);
        platform::virtualclock::Set(0);
        SlowPresentApp app(c.waitMs);
        ASSERT_TRUE(app.Initialize(nullptr, nullptr));
        app.mUpdateRate = 88;
        app.SetRunLimit(1000);
        app.Run();
        EXPECT_EQ(app.Stats().framesDrawn, c.frames);
        EXPECT_EQ(app.Stats().steps, 91u);
    }
}

TEST_F(AppLoopTest, StallCatchesUpAtMostNineStepsPerDrawBranch) {
    LoopApp app;
    app.mUpdateRate = 88;
    app.mStallAtStep = 3;
    app.mStallMs = 5000;
    app.SetRunLimit(6000);
    app.Run();
    // Every step at the stall's instant, and how many ran there.
    const auto atStall = std::count(app.mStepTicks.begin(), app.mStepTicks.end(), 5028u);
    EXPECT_EQ(atStall, 92);
    // Nothing is ever skipped twice: the steps after the catch-up are 11 ms
    // apart again.
    const auto resume = std::find_if(app.mStepTicks.begin(), app.mStepTicks.end(), [](uint32_t t) { return t > 5028; });
    ASSERT_NE(resume, app.mStepTicks.end());
    EXPECT_EQ(*resume, 5035u);
    EXPECT_EQ(*(resume + 1), 5046u);
}

TEST_F(AppLoopTest, NewDrawRateTakesEffectWhenTheLoopIsEnteredAgain) {
    LoopApp app;
    app.mUpdateRate = 88;
    app.mDrawRate = 75;
    app.SetRunLimit(1000);
    app.Run();
    EXPECT_EQ(app.Stats().framesDue, 112u);
    // 30 Hz: a 33 ms frame, due after more than 28 ms: every 29 ms, 35 in
    // the next second.
    app.mDrawRate = 30;
    app.mQuit = false;
    app.Run();
    EXPECT_EQ(app.Stats().framesDue, 112u + 35u);
}

// Tests run the game in slices; the slices together keep the timing of
// one long run, however short they are.
TEST_F(AppLoopTest, SlicesKeepTheScheduleOfOneRun) {
    for (uint32_t slice : {1u, 2u, 3u, 7u, 250u}) {
        SCOPED_TRACE(slice);
        platform::virtualclock::Set(0);
        LoopApp app;
        app.mUpdateRate = 88;
        for (uint32_t spent = 0; spent < 1000; spent += slice) {
            app.mQuit = false;
            app.RunSlice(std::min(slice, 1000 - spent));
        }
        EXPECT_EQ(platform::virtualclock::Now(), 1000u);
        EXPECT_EQ(app.Stats().steps, 91u);
        EXPECT_EQ(app.Stats().framesDue, 112u);
        ASSERT_GE(app.mStepTicks.size(), 3u);
        EXPECT_EQ(app.mStepTicks[2], 28u);
    }
}

TEST_F(AppLoopTest, IdlePassesSleepAndBusyOnesDoNot) {
    LoopApp app;
    app.mUpdateRate = 88;
    app.SetRunLimit(1000);
    app.Run();
    // The virtual clock only moves by sleeping, so a second of running is a
    // thousand 1 ms sleeps.
    EXPECT_EQ(app.Stats().idleSleeps, 1000u);
}

TEST_F(AppLoopTest, ACloseRequestEndsTheLoopWithoutDispatchingLaterEvents) {
    std::vector<std::string>& log = mLog;
    LoopApp app;
    app.mWidth = 800;
    app.mHeight = 600;
    app.SetMouseScale(800, 600);
    app.CreateMainWindow();
    auto* probe = new ProbeGadget(&app, log, "g", 0, 0, 800, 600);
    app.mGadgetManager->Add(probe);
    probe->SetFocus(true);
    Take();
    platform::windowscript::PressKey('A');
    platform::windowscript::RequestClose();
    platform::windowscript::PressKey('B');
    app.Run();
    EXPECT_TRUE(app.mQuit);
    EXPECT_TRUE(app.mStepTicks.empty());
    EXPECT_EQ(Take(), (std::vector<std::string>{"g:keydown 65"}));
}

}  // namespace
