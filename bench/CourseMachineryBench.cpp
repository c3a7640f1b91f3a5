// One tick of the Dizzy and Tower machinery that runs for every ball: the
// tar and glue test of four balls against eight glue blobs, and the blobs,
// tippers and maces updating themselves.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/Mover.h"
#include "framework/util/Random.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/courses/Gluebie.h"
#include "game/courses/Mace.h"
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

}  // namespace
