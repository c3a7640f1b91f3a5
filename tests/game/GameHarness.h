#pragma once
// The whole game in a test: a private user folder, the generated content
// of the build, the headless backend's virtual clock and scripted input,
// and the real main loop run for a stretch of virtual time.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "framework/app/Gadget.h"
#include "framework/app/GadgetManager.h"
#include "framework/graphics/Graphics.h"
#include "framework/util/Random.h"
#include "game/core/GameApp.h"
#include "game/screens/LoadingScreenGadget.h"
#include "platform/Clock.h"
#include "platform/InputScript.h"
#include "platform/MessageBox.h"
#include "platform/OpenUrl.h"
#include "platform/Paths.h"
#include "platform/ScanCodes.h"
#include "platform/WindowScript.h"
#include "platform/headless/HeadlessRenderDevice.h"
#include "tests/support/Missing.h"

namespace gametest {

inline std::string ContentRoot() { return std::string(TB_BINARY_DIR) + "/content"; }

// True when the build has made its content set (the font folders are among
// the first files it writes and the game cannot start without them).
inline bool HaveContent() {
    return !platform::PathResolver::ResolveBelow(ContentRoot(), "fonts\\showcardgothic28\\font.description")
                .empty() &&
           !platform::PathResolver::ResolveBelow(ContentRoot(), "music\\music.mo3").empty();
}

// A fresh folder for the files the game writes.
inline std::string MakeUserRoot() {
    char pattern[] = "/tmp/trundlebowl-game-XXXXXX";
    const char* made = mkdtemp(pattern);
    return made ? made : "/tmp";
}

inline void RemoveTree(const std::string& path) {
    if (path.rfind("/tmp/trundlebowl-game-", 0) != 0) return;
    const std::string command = "rm -rf '" + path + "'";
    if (std::system(command.c_str()) != 0) {
    }
}

// Runs the game's main loop for this many milliseconds of virtual time.
inline void RunGameFor(GameApp& game, uint32_t ms) {
    game.mQuit = false;
    game.SetRunLimit(ms);
    game.Run();
    game.mQuit = false;
}

// The game's live (not killed) gadget of that class, if there is one.
template <class T>
T* FindLive(const GameApp& game) {
    for (int32_t i = 0; i < game.mGadgetManager->Count(); ++i) {
        Gadget* gadget = game.mGadgetManager->Get(i);
        if (T* found = dynamic_cast<T*>(gadget); found && !gadget->mKill) return found;
    }
    return nullptr;
}

// The platform as a fresh machine has it: nothing pressed, nothing shown,
// the clock at a fixed time, this test's own user folder; and the game's
// random generator at a fixed seed, so a test plays the same game whatever
// ran before it in the program.
constexpr int32_t kTestRandomSeed = 100000;

class PlatformFixture : public ::testing::Test {
protected:
    void SetUp() override {
        gRandom.Seed(kTestRandomSeed);
        platform::windowscript::Reset();
        platform::inputscript::Reset();
        platform::urlscript::Reset();
        platform::ClearRecordedMessageBoxes();
        platform::virtualclock::Set(100000);
        mUserRoot = MakeUserRoot();
        platform::PathResolver::Instance().SetUserRoot(mUserRoot);
        platform::PathResolver::Instance().SetContentRoot(ContentRoot());
    }
    void TearDown() override {
        RemoveTree(mUserRoot);
        platform::PathResolver::Instance().ConfigureFromEnvironment(nullptr);
    }

    std::string UserFile(const char* gameName) const {
        return platform::PathResolver::ResolveBelow(mUserRoot, gameName);
    }

    std::string mUserRoot;
};

// A started game, driven through its main loop.
class GameFixture : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        if (!HaveContent()) TB_MISSING() << "the content set has not been built in " << ContentRoot();
        BeforeTheGameStarts();
        mGame = std::make_unique<GameApp>();
        ASSERT_TRUE(mGame->Initialize(nullptr, nullptr));
    }
    void TearDown() override {
        mGame.reset();
        PlatformFixture::TearDown();
    }

    // The machine as the game finds it when it starts, at every launch: a
    // test that needs a joystick plugged in adds it here.
    virtual void BeforeTheGameStarts() {}

    // Runs the main loop for this many milliseconds of virtual time.
    void RunFor(uint32_t ms) { RunGameFor(*mGame, ms); }

    // Runs the main loop until the game ends itself (the quit dialog's yes,
    // the window closed): true then, false when the time ran out first.
    bool RunUntilTheGameEnds(uint32_t limitMs) {
        for (uint32_t spent = 0; spent < limitMs; spent += 25) {
            const uint32_t start = platform::Ticks();
            RunFor(25);
            if (platform::TicksSince(platform::Ticks(), start) < 25) return true;
        }
        return false;
    }

    // The program ends as its entry function ends it (the game's Quit saves
    // the settings, unless the quit dialog already did; then the game goes)
    // and is started again on the same player folder, as the player's next
    // launch: nothing held down, no window events waiting, the clock going
    // on. The gadgets and the run of the old game are gone with it.
    void Relaunch() {
        mGame->Quit();
        mGame.reset();
        platform::windowscript::Reset();
        platform::inputscript::Reset();
        platform::ClearRecordedMessageBoxes();
        BeforeTheGameStarts();
        mGame = std::make_unique<GameApp>();
        ASSERT_TRUE(mGame->Initialize(nullptr, nullptr));
    }

    // Whether the main loop draws its frames. Off, the game runs as it does
    // full screen in the background: every update step, no drawing. For the
    // stretches of a test that read nothing drawn.
    void DrawFrames(bool on) { mGame->mActive = on; }

    // The live (not killed) gadget of that class, if there is one.
    template <class T>
    T* Find() const {
        return FindLive<T>(*mGame);
    }

    // Runs in short stretches until the condition holds; false when it did
    // not within the limit. Each stretch starts the loop's schedule afresh,
    // so one shorter than two steps (22 ms) may run no step at all.
    bool RunUntil(const std::function<bool()>& done, uint32_t limitMs = 60000, uint32_t sliceMs = 25) {
        for (uint32_t spent = 0; spent < limitMs; spent += sliceMs) {
            if (done()) return true;
            RunFor(sliceMs);
        }
        return done();
    }

    LoadingScreenGadget* Loader() const { return mGame->mLoadingScreen; }

    bool LoadingComplete() const { return Loader() && Loader()->mLoaded; }

    // Loading done; the screen waits for the player.
    void LoadEverything() { ASSERT_TRUE(RunUntil([this] { return LoadingComplete(); })); }

    // A key as a player presses it: down for a few steps, then up.
    void TapKey(int scanCode) {
        platform::inputscript::SetKey(scanCode, true);
        RunFor(50);
        platform::inputscript::SetKey(scanCode, false);
        RunFor(50);
    }

    // A left click at a virtual-screen point (the window is 800x600).
    void Click(int x, int y) {
        platform::windowscript::MoveMouse(x, y);
        platform::windowscript::PressButton(platform::kMouseLeft, x, y);
        platform::windowscript::ReleaseButton(platform::kMouseLeft, x, y);
        RunFor(50);
    }

    platform::HeadlessRenderDevice* Device() const {
        return mGame->mGraphics ? static_cast<platform::HeadlessRenderDevice*>(mGame->mGraphics->Device())
                                : nullptr;
    }

    // How many gadgets of this debug name are live.
    int CountGadgets(const char* debugName) const {
        int count = 0;
        for (int32_t i = 0; i < mGame->mGadgetManager->Count(); ++i)
            if (std::string(mGame->mGadgetManager->Get(i)->mDebugName) == debugName) ++count;
        return count;
    }

    std::unique_ptr<GameApp> mGame;
};

}  // namespace gametest
