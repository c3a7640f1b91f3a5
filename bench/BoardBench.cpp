// The race board's own costs on the largest course the game builds: one
// whole update step of a two-player race (the budget is 1% of the 11 ms
// step), and one drawn race frame at 800x600 on OpenGL, waited for to the
// end (the budget is the 13 ms of a 75 Hz frame). On Mesa's software
// renderer the thread count is fixed when the process starts, so run the
// frame once as it comes and once with one thread:
//   LP_NUM_THREADS=1 SDL_VIDEODRIVER=offscreen build/trundlebowl_bench
//       --benchmark_filter=BM_Board
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/PrivateHome.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/graphics/Graphics.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"
#include "game/core/PlayerRecord.h"
#include "game/core/Tournament.h"
#include "game/courses/CourseFactory.h"
#include "game/screens/LoadingScreenGadget.h"
#include "platform/Backend.h"
#include "platform/Paths.h"

namespace {

bench::PrivateHome gHome;

// A loaded game racing on the course with the most triangles, at Normal
// difficulty (its enemies and traps out), past the countdown.
class RaceScene {
public:
    RaceScene(platform::Backend backend, int players) {
        gHome.Use(bench::BuiltContent());
        if (Game) {
            mError = "another game is running in this program";
            return;
        }
        platform::SelectBackend(backend);
        mGame = std::make_unique<GameApp>();
        mGame->mFullscreen = false;
        const bool started = mGame->Initialize(nullptr, nullptr) && mGame->mGraphics && mGame->mGraphics->HasDevice();
        platform::SelectBackend(platform::Backend::Headless);
        if (!started) {
            mError = "no graphics device";
            return;
        }
        for (int i = 0; i < 600 && !Loaded(); ++i) RunFor(20);
        if (!Loaded()) {
            mError = "the content set did not load";
            return;
        }
        mGame->mDifficulty = GameApp::kNormal;
        mGame->mTwoPlayer = players > 1;
        mGame->mRun = new Tournament(mGame.get(), players > 1);
        mGame->mRun->mTimeTrial = players > 1;
        for (int k = 0; k < PlayerRecord::kPlayerCount; ++k) mGame->Record(k)->mInactive = k >= players;

        int32_t most = -1;
        for (int32_t race = 1; race <= Tournament::kRaceCount; ++race) {
            mGame->mRun->mRaceNumber = race;
            std::unique_ptr<Board> board(CreateRaceBoard(race));
            if (!board) continue;
            board->Load();
            const int32_t triangles = board->mWorld ? board->mWorld->mWorldData->mTriangleTotal : 0;
            if (triangles <= most) continue;
            most = triangles;
            mRace = race;
            mTriangles = triangles;
            mBoard = std::move(board);
        }
        if (!mBoard) {
            mError = "no race course is built";
            return;
        }
        mGame->mRun->mRaceNumber = mRace;
        // A minute on the clock: a tournament racer is not out of time.
        for (int k = 0; k < players; ++k) mGame->Record(k)->mTime = 6000;
        mBoard->mStarted = true;
        mBoard->mStep = 400;
        // Mid-race: the fade-in and the title banner are over.
        for (int k = 0; k < 100; ++k) mBoard->Update();
    }

    ~RaceScene() {
        mBoard.reset();
        mGame.reset();
    }

    bool Loaded() const { return mGame->mLoadingScreen && mGame->mLoadingScreen->mLoaded; }

    void RunFor(uint32_t ms) {
        mGame->mQuit = false;
        mGame->SetRunLimit(ms);
        mGame->Run();
        mGame->mQuit = false;
    }

    void Frame() {
        Graphics* g = mGame->mGraphics;
        ++g->mFrameNumber;
        mGame->BeginDraw();
        mBoard->Draw(g);
        mGame->EndDraw();
        g->Device()->Finish();
    }

    std::unique_ptr<GameApp> mGame;
    std::unique_ptr<Board> mBoard;
    int32_t mRace = 0;
    int32_t mTriangles = 0;
    std::string mError;
};

void BM_BoardUpdateTwoRacers(benchmark::State& state) {
    RaceScene scene(platform::Backend::Headless, 2);
    if (!scene.mError.empty()) {
        state.SkipWithError(scene.mError.c_str());
        return;
    }
    for (auto _ : state) scene.mBoard->Update();
    state.counters["race"] = scene.mRace;
    state.counters["triangles"] = scene.mTriangles;
    state.counters["balls"] = scene.mBoard->mBalls.Count();
    state.SetLabel("per update step");
}
BENCHMARK(BM_BoardUpdateTwoRacers)->Unit(benchmark::kMicrosecond);

void BM_BoardRaceFrameMesa(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RaceScene scene(platform::Backend::Real, 1);
    if (!scene.mError.empty()) {
        state.SkipWithError(scene.mError.c_str());
        return;
    }
    scene.Frame();  // the first frame prepares what later ones reuse
    scene.Frame();
    for (auto _ : state) scene.Frame();
    const char* threads = std::getenv("LP_NUM_THREADS");
    state.SetLabel(std::string("800x600, LP_NUM_THREADS=") + (threads ? threads : "default"));
    state.counters["race"] = scene.mRace;
}
BENCHMARK(BM_BoardRaceFrameMesa)->Unit(benchmark::kMillisecond);

}  // namespace
