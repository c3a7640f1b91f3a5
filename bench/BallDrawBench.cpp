// One frame of a race's ball drawing: two balls with their shadows on a
// floor (the floor itself is the world's drawing, not counted), and 300
// live particles, on the recording device and on OpenGL
// (Mesa's software renderer on SDL's offscreen driver; run with
// LP_NUM_THREADS=1 for the one-thread figure). Each iteration is one frame.
// A second benchmark keeps 300 particles alive on the board's effect list,
// a few dying and a few born every tick, as a busy race does.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <memory>
#include <string>

#include "BenchGame.h"
#include "../tests/game/core/FloorBoard.h"
#include "framework/geometry/Mesh.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/graphics/Camera.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Sprite.h"
#include "framework/util/Random.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/DustParticle.h"
#include "game/core/GameApp.h"
#include "game/core/Particle.h"
#include "platform/Backend.h"
#include "platform/headless/HeadlessRenderDevice.h"

namespace {

constexpr int kParticles = 300;
constexpr int kBalls = 2;

// A started game (no loading queue) with the ball's meshes and pictures,
// a board with a floor, two balls and the particles.
class BallScene {
public:
    BallScene(platform::Backend backend, int particles) {
        benchsupport::BenchGame::End();  // one game at a time
        platform::SelectBackend(backend);
        mGame = std::make_unique<GameApp>();
        mGame->mFullscreen = false;
        if (!mGame->Initialize(nullptr, nullptr) || !mGame->mGraphics || !mGame->mGraphics->HasDevice()) {
            mError = "no graphics device";
            return;
        }
        Graphics* g = mGame->mGraphics;
        GameApp& game = *mGame;
        const char* poses[] = {"Meshes\\Wumbler-Waiting", "Meshes\\Wumbler-trot1", "Meshes\\Wumbler-trot2",
                               "Meshes\\Wumbler-trot3"};
        game.mMeshSphere = new Mesh(g, "Meshes\\Sphere");
        for (int k = 0; k < GameApp::kWumblerPoses; ++k) game.mMeshWumbler[k] = new Mesh(g, poses[k]);
        game.mSpriteBallborder = new Sprite(g, "ballborder.png");
        game.mSpriteStar = new Sprite(g, "star.png");
        game.mSpriteDust = new Sprite(g, "dust.png");
        if (!game.mMeshSphere->Loaded()) {
            mError = "the content set has not been built";
            return;
        }

        mBoard = fixtures::FloorBoard(mGame.get(), 600.0f, Vec3(0.0f, 300.0f, -600.0f));
        for (int k = 0; k < kBalls; ++k) {
            auto ball = std::make_unique<Ball>(mBoard.get());
            ball->mApp = mGame.get();
            ball->mRadius = 26.0f;
            ball->mPosition = Vec3(float(k) * 120.0f - 60.0f, 26.0f, 0.0f);
            ball->mColor = k == 0 ? Color(1.0f, 1.0f, 1.0f, 1.0f) : Color(0.0f, 0.5f, 1.0f, 1.0f);
            mBalls[k] = std::move(ball);
        }
        for (int k = 0; k < particles; ++k) mBoard->mEffects.Add(NewParticle(k));
    }

    ~BallScene() {
        for (auto& ball : mBalls) ball.reset();
        mBoard.reset();
        mGame.reset();
        platform::SelectBackend(platform::Backend::Headless);
    }

    // Sparks and puffs scattered around the balls, half faded.
    Particle* NewParticle(int k) {
        Particle* p = k % 2 ? static_cast<Particle*>(new DustParticle(mGame.get())) : new Particle(mGame.get());
        p->mPosition = Vec3(float(gRandom.Next(200, true)), float(20 + gRandom.Next(60, false)),
                            float(gRandom.Next(200, true)));
        p->mVelocity = Vec3(0.1f, 0.2f, 0.0f);
        p->mAlpha = 0.5f + 0.5f * float(k % 3) / 3.0f;
        return p;
    }

    // The draw calls of the frame.
    int DrawFrame() {
        Graphics& g = *mGame->mGraphics;
        ++g.mFrameNumber;
        g.SetViewport(0, 0);
        g.SetCamera(mBoard->mCamera);
        g.BeginScene();
        g.Clear(g.ClearColor());
        g.SetDepthWrite(false);
        for (auto& ball : mBalls) ball->DrawShadow();
        g.SetDepthWrite(true);
        for (auto& ball : mBalls) ball->Draw();
        mBoard->mEffects.Draw(g);
        g.EndScene();
        const int draws = g.mDrawCalls;
        g.Present();
        return draws;
    }

    platform::HeadlessRenderDevice* Headless() const {
        return static_cast<platform::HeadlessRenderDevice*>(mGame->mGraphics->Device());
    }

    std::unique_ptr<GameApp> mGame;
    fixtures::FloorBoardPtr mBoard;
    std::unique_ptr<Ball> mBalls[kBalls];
    std::string mError;
};

void RunFrames(benchmark::State& state, BallScene& scene) {
    if (!scene.mError.empty()) {
        state.SkipWithError(scene.mError.c_str());
        return;
    }
    int draws = 0;
    for (auto _ : state) {
        draws = scene.DrawFrame();
    }
    state.counters["draw_calls"] = draws;
    state.counters["particles"] = scene.mBoard->mEffects.Count();
    state.SetLabel("per frame");
}

void BM_BallsAndParticlesHeadless(benchmark::State& state) {
    BallScene scene(platform::Backend::Headless, int(state.range(0)));
    if (scene.mError.empty()) scene.Headless()->SetRecording(false);  // the log would grow every frame
    RunFrames(state, scene);
}
// The argument is the number of live particles: 0 for the balls alone.
BENCHMARK(BM_BallsAndParticlesHeadless)->Arg(kParticles)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_BallsAndParticlesMesa(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    BallScene scene(platform::Backend::Real, int(state.range(0)));
    RunFrames(state, scene);
}
BENCHMARK(BM_BallsAndParticlesMesa)->Arg(kParticles)->Arg(0)->Unit(benchmark::kMillisecond);

// One tick of the board's effect list with 300 live particles: each lives
// 25-50 ticks, and every one that ends is replaced.
void BM_EffectListTick(benchmark::State& state) {
    ObjectList<Effect> effects;
    gRandom.Seed(7);
    for (int k = 0; k < kParticles; ++k) effects.Add(new Particle(nullptr));
    for (auto _ : state) {
        effects.Update();
        while (effects.Count() < kParticles) effects.Add(new Particle(nullptr));
        benchmark::DoNotOptimize(effects.Count());
    }
    state.counters["particles"] = effects.Count();
    state.SetLabel("per tick");
}
BENCHMARK(BM_EffectListTick)->Unit(benchmark::kMicrosecond);

}  // namespace
