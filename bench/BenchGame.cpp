#include "BenchGame.h"

#include <stdlib.h>

#include <functional>
#include <vector>

#include "BenchHome.h"
#include "framework/app/Gadget.h"
#include "framework/graphics/Graphics.h"
#include "game/core/GameApp.h"
#include "game/screens/LoadingScreenGadget.h"
#include "platform/Backend.h"

namespace benchsupport {

namespace {

// Never destroyed at exit: what uses the game must go before it, so the
// program's main ends it (End) while everything is still there.
std::unique_ptr<BenchGame>& Running() {
    static auto* game = new std::unique_ptr<BenchGame>;
    return *game;
}

std::vector<std::function<void()>>& EndHooks() {
    static auto* hooks = new std::vector<std::function<void()>>;
    return *hooks;
}

}  // namespace

BenchGame* BenchGame::Get() {
    std::unique_ptr<BenchGame>& game = Running();
    if (!game) {
        std::unique_ptr<BenchGame> made(new BenchGame);
        if (made->Start()) game = std::move(made);
    }
    return game.get();
}

void BenchGame::End() {
    if (!Running()) return;
    for (const std::function<void()>& hook : EndHooks()) hook();
    Running().reset();
}

void BenchGame::BeforeEnd(std::function<void()> hook) { EndHooks().push_back(std::move(hook)); }

BenchGame::~BenchGame() = default;

bool BenchGame::Start() {
    UsePrivateHome(BuiltContent());
    if (Game) return false;  // a game of somebody else's is running
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::SelectBackend(platform::Backend::Real);
    mApp = std::make_unique<GameApp>();
    mApp->mFullscreen = false;
    const bool started = mApp->Initialize(nullptr, nullptr) && mApp->mGraphics && mApp->mGraphics->HasDevice();
    platform::SelectBackend(platform::Backend::Headless);
    if (!started) mApp.reset();
    return started;
}

bool BenchGame::Loaded() {
    for (int i = 0; i < 600 && !(mApp->mLoadingScreen && mApp->mLoadingScreen->mLoaded); ++i) {
        if (mApp->mTitleBackdrop) return true;  // loaded and gone on already
        RunFor(20);
    }
    return mApp->mTitleBackdrop || (mApp->mLoadingScreen && mApp->mLoadingScreen->mLoaded);
}

bool BenchGame::AtTitle() {
    if (mApp->mTitleBackdrop && mApp->mMenu) return true;
    if (!Loaded()) return false;
    if (mApp->mLoadingScreen) mApp->mLoadingScreen->Continue();
    for (int i = 0; i < 100 && !mApp->mTitleBackdrop; ++i) RunFor(20);
    RunFor(100);
    return mApp->mTitleBackdrop != nullptr && mApp->mMenu != nullptr;
}

// One stretch of the same loop: a new Run would start the loop's pacing
// afresh each time and draw a frame at once, more frames than the game
// draws.
void BenchGame::RunFor(uint32_t ms) {
    mApp->mQuit = false;
    mApp->RunSlice(ms);
    mApp->mQuit = false;
}

void BenchGame::Frame(Gadget* only) {
    Graphics* g = mApp->mGraphics;
    ++g->mFrameNumber;
    mApp->BeginDraw();
    if (only)
        only->Draw(g);
    else
        mApp->Draw();
    mApp->EndDraw();
    g->Device()->Finish();
}

}  // namespace benchsupport
