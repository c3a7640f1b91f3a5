// One tick of the Dizzy and Tower machinery that runs for every ball: the
// tar and glue test of four balls against eight glue blobs, and the blobs,
// tippers and maces updating themselves.
//
// And one tick of the Toob and Impossible races' machinery, alone on a small
// template world: a walking block testing four balls for the smash, a
// spinner carrying four riders, a chopping saw and a touch gear. Each is a
// sliver of the step's budget (1% of the 11 ms step for the whole board).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/geometry/Mover.h"
#include "framework/geometry/SplinePath.h"
#include "framework/util/Random.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/courses/BlockDawg.h"
#include "game/courses/Gear.h"
#include "game/courses/Gluebie.h"
#include "game/courses/Mace.h"
#include "game/courses/Saw.h"
#include "game/courses/Spinny.h"
#include "game/courses/TarAndGlue.h"
#include "game/courses/Tipper.h"
#include "tests/framework/geometry/CollisionFixtures.h"

namespace {

std::unique_ptr<MeshWorld> Leaf(const char* part) {
    return fixtures::VisualWorld(fixtures::NodeLayout{{fixtures::PartLayout{part, fixtures::Floor(60)}}, {}});
}

void BM_TarAndGlueTick(benchmark::State& state) {
    gRandom.Seed(3);
    Board board(nullptr);
    auto blob = Leaf("glue");
    std::vector<std::unique_ptr<Gluebie>> glue;
    courses::TarAndGlue tar;
    for (int i = 0; i < 8; ++i) {
        glue.push_back(std::make_unique<Gluebie>(&board, *blob));
        glue.back()->mHome = Vec3(200.0f * i, 0, 0);
        tar.AddGlue(glue.back().get());
    }
    for (int i = 0; i < 4; ++i) {
        auto* ball = new Ball(&board);
        ball->mOwner = i;
        ball->mPosition = Vec3(100.0f * i, 26, 300);
        board.mBalls.Add(ball);
    }
    for (auto _ : state) {
        tar.Update(board);
        for (auto& g : glue) g->Update();
        // Drips pile up; a real board lets them sink away.
        if (board.mEffects.Count() > 64) board.mEffects.Update();
        benchmark::DoNotOptimize(board.mBalls.Get(0)->mInGlue);
    }
}
BENCHMARK(BM_TarAndGlueTick);

void BM_TipperAndMaceTick(benchmark::State& state) {
    gRandom.Seed(3);
    Board board(nullptr);
    board.mCollision = fixtures::CollisionWorld(fixtures::NodeLayout{{fixtures::PartLayout{"floor", fixtures::Floor(500)}}, {}}).release();
    auto plate = Leaf("tipper");
    MeshCollision shape(*plate);
    auto head = Leaf("N:MACE");
    std::vector<std::unique_ptr<Tipper>> tippers;
    for (int i = 0; i < 4; ++i) {
        tippers.push_back(std::make_unique<Tipper>(&board, *plate));
        tippers.back()->TakeCollision(std::make_unique<MeshCollision>(shape));
    }
    Mace mace(&board, *head);
    mace.mArmed = true;
    for (auto _ : state) {
        for (auto& t : tippers) t->Update();
        mace.Update();
        benchmark::DoNotOptimize(mace.Swing());
    }
    tippers.clear();
}
BENCHMARK(BM_TipperAndMaceTick);


std::unique_ptr<MeshWorld> Template() {
    return fixtures::VisualWorld(fixtures::NodeLayout{{fixtures::PartLayout{"N:PART", fixtures::Floor(50)}}, {}});
}

SplinePath LoopPath() {
    SplinePath path;
    for (int k = 0; k <= 8; ++k) {
        const float a = 6.2831853f * float(k % 8) / 8.0f;
        path.AddPoint(300.0f * std::sin(a), 300.0f * std::cos(a));
    }
    path.Build(true);
    return path;
}

void BM_BlockDawgTick(benchmark::State& state) {
    Board board(nullptr);
    for (int k = 0; k < 4; ++k) {
        auto* ball = new Ball(nullptr);
        ball->mPosition = Vec3(2000.0f + 100.0f * float(k), 26.0f, 0.0f);
        board.mBalls.Add(ball);
    }
    auto source = Template();
    SplinePath path = LoopPath();
    BlockDawg dawg(&board, Vec3(0, 0, 300), path, *source);
    for (auto _ : state) benchmark::DoNotOptimize(dawg.Update());
}
BENCHMARK(BM_BlockDawgTick);

void BM_SpinnyCarryingFourRiders(benchmark::State& state) {
    auto source = Template();
    Spinny spinny(nullptr, Vec3(), *source);
    std::vector<std::unique_ptr<Ball>> balls;
    for (int k = 0; k < 4; ++k) {
        balls.push_back(std::make_unique<Ball>(nullptr));
        balls.back()->mPosition = Vec3(50.0f + 20.0f * float(k), 26.0f, 0.0f);
    }
    for (auto _ : state) {
        for (auto& ball : balls) spinny.AddRider(ball.get());
        benchmark::DoNotOptimize(spinny.Update());
    }
}
BENCHMARK(BM_SpinnyCarryingFourRiders);

void BM_SawChopping(benchmark::State& state) {
    auto source = Template();
    // Long enough that it travels for most of the run.
    SplinePath path;
    for (int k = 0; k < 20000; ++k) path.AddPoint(0, 100.0f * float(k));
    path.Build(true);
    Saw saw(nullptr, Vec3(0, 200, 0), path, *source);
    saw.mAlert = true;
    for (auto _ : state) benchmark::DoNotOptimize(saw.Update());
}
BENCHMARK(BM_SawChopping);

void BM_TouchGearCarryingFourRiders(benchmark::State& state) {
    auto source = Template();
    Gear gear(nullptr, Vec3(), Vec3(0, 90, 0), *source);
    gear.mTouch = true;
    std::vector<std::unique_ptr<Ball>> balls;
    for (int k = 0; k < 4; ++k) balls.push_back(std::make_unique<Ball>(nullptr));
    for (auto _ : state) {
        for (auto& ball : balls) gear.AddRider(ball.get());
        benchmark::DoNotOptimize(gear.Update());
    }
}
BENCHMARK(BM_TouchGearCarryingFourRiders);

}  // namespace
