// One update step of the Expert race's busiest stretch: two running fans
// blowing four balls, a hammer chasing them (aiming each ninth lift tick),
// and a running saw testing every ball. The step budget is 11 ms; these
// objects should cost a few microseconds of it.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "framework/geometry/MeshCollision.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/courses/Bonk.h"
#include "game/courses/Fan.h"
#include "game/courses/Sawblade.h"

namespace {

void BM_ExpertObstacleStep(benchmark::State& state) {
    Board board(nullptr);
    std::vector<std::unique_ptr<Ball>> balls;
    for (int k = 0; k < 4; ++k) {
        balls.push_back(std::make_unique<Ball>(&board));
        balls.back()->mPosition = Vec3(float(k * 40 - 60), 26, float(200 + k * 30));
        board.mBalls.Add(balls.back().get());
    }
    Fan a(&board, Vec3(0, 0, 0), 270.0f), b(&board, Vec3(0, 0, 100), 270.0f);
    a.Start(false);
    b.Start(false);
    MeshWorld hammerWorld(nullptr);
    HammerGround ground;
    ground.corners[0] = Vec3(-500, -500, 0);
    ground.corners[1] = Vec3(500, -500, 0);
    ground.corners[2] = Vec3(-500, 1500, 0);
    ground.corners[3] = Vec3(500, 1500, 0);
    Bonk hammer(&board, Vec3(400, 0, 300), hammerWorld, ground);
    std::unique_ptr<MeshCollision> collision(hammer.TakeCollision());
    hammer.Call();
    hammer.Chase();
    Sawblade saw(&board, Vec3(400, 0, 3000));
    saw.SetBreakPoint(1, Vec3(400, 0, -100000));
    saw.Alert();
    saw.Activate();
    for (auto _ : state) {
        a.Update();
        b.Update();
        hammer.Update();
        // Keeps the saw near its home so it never runs out.
        if (!saw.Update()) saw.SetPosition(Vec3(400, 0, 3000));
        for (auto& ball : balls) ball->mStepOffset = Vec3();
    }
    board.mBalls.Clear();
}
BENCHMARK(BM_ExpertObstacleStep)->Unit(benchmark::kMicrosecond);

}  // namespace
