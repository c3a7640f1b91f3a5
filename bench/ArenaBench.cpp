// The arena board's costs in a four-player fight (player 1 and three
// computer players) on the arena with the most triangles the game builds:
// one whole update step (the framing camera projects every ball, the
// computer players pick and push, the spawn platforms move), and one drawn
// arena frame at 800x600 on OpenGL, waited for to the end (the budget is
// the 13 ms of a 75 Hz frame). Run the frame with one Mesa thread:
//   LP_NUM_THREADS=1 SDL_VIDEODRIVER=offscreen build/trundlebowl_bench
//       --benchmark_filter=BM_Arena
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/geometry/MeshWorld.h"
#include "framework/graphics/Graphics.h"
#include "game/core/GameApp.h"
#include "game/core/PlayerRecord.h"
#include "game/core/RumbleBoard.h"
#include "game/core/Tournament.h"
#include "game/courses/CourseFactory.h"
#include "game/screens/LoadingScreenGadget.h"
#include "platform/Backend.h"
#include "platform/Paths.h"

namespace {

std::string gArenaHome;

void UseArenaHome() {
    if (!gArenaHome.empty()) return;
    char folder[] = "/tmp/trundlebowl-arena-bench-XXXXXX";
    if (!mkdtemp(folder)) return;
    gArenaHome = folder;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(gArenaHome, ignored);
    });
    setenv("TRUNDLEBOWL_HOME", folder, 1);
    platform::PathResolver& paths = platform::PathResolver::Instance();
    paths.ConfigureFromEnvironment(nullptr);
    paths.SetContentRoot(std::string(TB_BINARY_DIR) + "/content");
}

class ArenaScene {
public:
    explicit ArenaScene(platform::Backend backend) {
        UseArenaHome();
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
        mGame->mRumble = true;
        mGame->mTwoPlayer = true;
        mGame->mControllerCode[0] = 0;
        for (int k = 1; k < 4; ++k) mGame->mControllerCode[k] = GameApp::kComputerPlayer;
        mGame->mRun = new Tournament(mGame.get(), true);
        mGame->mRun->mTimeTrial = true;
        for (int k = 0; k < PlayerRecord::kPlayerCount; ++k) mGame->Record(k)->mInactive = false;

        int32_t most = -1;
        for (int32_t arena = 1; arena <= Tournament::kArenaCount; ++arena) {
            mGame->mRun->mRaceNumber = arena;
            std::unique_ptr<RumbleBoard> board(CreateArenaBoard(arena));
            if (!board) continue;
            board->Load();
            const int32_t triangles = board->mWorld ? board->mWorld->mWorldData->mTriangleTotal : 0;
            if (triangles <= most) continue;
            most = triangles;
            mArena = arena;
            mTriangles = triangles;
            mBoard = std::move(board);
        }
        if (!mBoard) {
            mError = "no arena is built";
            return;
        }
        mGame->mRun->mRaceNumber = mArena;
        mBoard->mStarted = true;
        mBoard->mStep = 400;
        // Well into the fight: the computer players have targets and the
        // fade-in is over.
        for (int k = 0; k < 300; ++k) mBoard->Update();
    }

    ~ArenaScene() {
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
    std::unique_ptr<RumbleBoard> mBoard;
    int32_t mArena = 0;
    int32_t mTriangles = 0;
    std::string mError;
};

void BM_ArenaUpdateFourFighters(benchmark::State& state) {
    ArenaScene scene(platform::Backend::Headless);
    if (!scene.mError.empty()) {
        state.SkipWithError(scene.mError.c_str());
        return;
    }
    for (auto _ : state) {
        scene.mBoard->Update();
        // The fight never ends while it is measured.
        if (scene.mBoard->mFightTimer < 100) scene.mBoard->mFightTimer = RumbleBoard::kFightTime;
    }
    state.counters["arena"] = scene.mArena;
    state.counters["triangles"] = scene.mTriangles;
    state.counters["balls"] = scene.mBoard->mBalls.Count();
    state.SetLabel("per update step");
}
BENCHMARK(BM_ArenaUpdateFourFighters)->Unit(benchmark::kMicrosecond);

void BM_ArenaFrameMesa(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ArenaScene scene(platform::Backend::Real);
    if (!scene.mError.empty()) {
        state.SkipWithError(scene.mError.c_str());
        return;
    }
    scene.Frame();  // the first frame prepares what later ones reuse
    scene.Frame();
    for (auto _ : state) scene.Frame();
    const char* threads = std::getenv("LP_NUM_THREADS");
    state.SetLabel(std::string("800x600, LP_NUM_THREADS=") + (threads ? threads : "default"));
    state.counters["arena"] = scene.mArena;
}
BENCHMARK(BM_ArenaFrameMesa)->Unit(benchmark::kMillisecond);

}  // namespace
