// One Ball::Update of a player's ball rolling over a course of about 2,000
// and 20,000 triangles, and the update of four balls pushing into each other.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "BenchGame.h"
#include "framework/geometry/Mover.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"
#include "game/core/PlayerRecord.h"
#include "tests/framework/geometry/CollisionFixtures.h"

namespace {

// Builds an artificial course, hangs it on a board and times Ball::Update there. CourseSizes hands
// each benchmark a triangle count and a spread flag; Race turns them into a collision world
// through MakeCourse and owns the game, board and balls of one run. A running BenchGame has to end
// before a Race is made, since Race holds a GameApp of its own. Both benchmarks put their balls
// back now and then, so long runs keep measuring the same kind of motion.
constexpr float kCourseSize = 4000.0f;

float Height(float x, float z) { return 30.0f * std::sin(x * 0.004f) * std::cos(z * 0.003f); }

// A hilly square floor of about `triangles` triangles, as a subdivided
// course world holds it: tiles of 16 x 16 cells, grouped four by four under
// nodes of their own, each node with its box.
// With `spread` the course grows with its triangles (the same triangles
// under the ball); without, the same square holds them all, finer.
std::unique_ptr<MeshCollision> MakeCourse(int triangles, bool spread) {
    // Each cell gives two triangles and the root is cut to a whole number: 2000 gives 31 cells a
    // side (1922 triangles), 20000 gives 100 (exactly 20000).
    const int cells = static_cast<int>(std::sqrt(triangles / 2.0));
    // The side grows with the root of the count, so cells keep their size: 20000 triangles spread
    // over about 12649 units have cells of about 126, against 129 for 2000. Unspread, they shrink
    // to 40.
    const float size = spread ? kCourseSize * std::sqrt(float(triangles) / 2000.0f) : kCourseSize;
    const float step = size / float(cells);
    const float origin = -size * 0.5f;
    constexpr int kTile = 16;
    constexpr int kGroup = 4 * kTile;
    // ti and tk are the tile's first cell, not tile numbers. The last tile of a row may be
    // smaller: with 100 cells it starts at 96 and holds 4.
    const auto tileAt = [&](int ti, int tk) {
        fixtures::NodeLayout tile;
        fixtures::PartLayout floor{"FLOOR", {}};
        for (int i = ti; i < std::min(cells, ti + kTile); ++i) {
            for (int k = tk; k < std::min(cells, tk + kTile); ++k) {
                const float ax = origin + i * step, az = origin + k * step;
                const float bx = ax + step, bz = az + step;
                const Vec3 a(ax, Height(ax, az), az), b(ax, Height(ax, bz), bz);
                const Vec3 c(bx, Height(bx, az), az), d(bx, Height(bx, bz), bz);
                // Both triangles share the edge b-c and wind the same way, so their normals both
                // point up.
                floor.triangles.push_back({a, b, c});
                floor.triangles.push_back({b, d, c});
            }
        }
        tile.parts.push_back(std::move(floor));
        return tile;
    };
    fixtures::NodeLayout root;
    for (int gi = 0; gi < cells; gi += kGroup) {
        for (int gk = 0; gk < cells; gk += kGroup) {
            fixtures::NodeLayout group;
            for (int ti = gi; ti < std::min(cells, gi + kGroup); ti += kTile) {
                for (int tk = gk; tk < std::min(cells, gk + kGroup); tk += kTile) group.children.push_back(tileAt(ti, tk));
            }
            root.children.push_back(std::move(group));
        }
    }
    return fixtures::CollisionWorld(root);
}

struct Race {
    explicit Race(const benchmark::State& state)
        : world(MakeCourse(int(state.range(0)), state.range(1) != 0)), board(&game) {
        board.mCollision = world.get();
    }
    // Runs before any member is destroyed, so the board lets go of the balls and the world while
    // their owners, balls and world, still hold them. The shards have no owner here and are
    // deleted by hand.
    ~Race() {
        board.mBalls.Clear();
        for (int32_t k = 0; k < board.mShards.Count(); ++k) delete board.mShards.Get(k);
        board.mShards.Clear();
        board.mCollision = nullptr;
    }

    // The board's list gets a plain pointer; balls keeps ownership, and the returned pointer stays
    // valid when that vector grows. A negative owner leaves the player records alone.
    Ball* AddBall(const Vec3& at, int owner) {
        balls.push_back(std::make_unique<Ball>(&board));
        Ball* ball = balls.back().get();
        ball->mPosition = at;
        ball->mRadius = Ball::kPlayerRadius;
        ball->mPushSpeedCap = Ball::kPlayerPushSpeedCap;
        ball->mOwner = owner;
        if (owner >= 0) game.Record(owner)->mInactive = false;
        board.mBalls.Add(ball);
        return ball;
    }

    GameApp game;
    std::unique_ptr<MeshCollision> world;
    Board board;
    std::vector<std::unique_ptr<Ball>> balls;
};

void BM_BallUpdateRolling(benchmark::State& state) {
    benchsupport::BenchGame::End();  // one game at a time
    Race race(state);
    if (!race.world) {
        state.SkipWithError("course not built");
        return;
    }
    const Vec3 start(-1500.0f, Height(-1500.0f, -1200.0f) + 40.0f, -1200.0f);
    Ball* ball = race.AddBall(start, 0);
    // The drop from above the floor is spent here, outside the timing.
    for (int i = 0; i < 50; ++i) ball->Update();
    for (auto _ : state) {
        ball->Push(0.6f, 0.0f, 0.45f);
        ball->Update();
        // The smallest course ends at 2000 from the middle, so the ball turns back 200 short of
        // the edge. The floor never goes below -30, so a height under -200 means the ball has left
        // it.
        if (std::fabs(ball->mPosition.x) > 1800.0f || std::fabs(ball->mPosition.z) > 1800.0f ||
            ball->mPosition.y < -200.0f) {
            ball->mPosition = start;
            ball->mMover->SetVelocity(Vec3());
        }
        benchmark::DoNotOptimize(ball->mPosition);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(state.range(1) ? "course grows" : "same square, finer");
}

void BM_BallUpdateFourInContact(benchmark::State& state) {
    benchsupport::BenchGame::End();  // one game at a time
    Race race(state);
    if (!race.world) {
        state.SkipWithError("course not built");
        return;
    }
    const Vec3 centre(0.0f, Height(0.0f, 0.0f) + 40.0f, 0.0f);
    const Vec3 offsets[4] = {{-27, 0, -27}, {27, 0, -27}, {-27, 0, 27}, {27, 0, 27}};
    for (int k = 0; k < 4; ++k) race.AddBall(centre + offsets[k], k);
    const auto place = [&] {
        for (int k = 0; k < 4; ++k) {
            race.balls[size_t(k)]->mPosition = centre + offsets[k];
            race.balls[size_t(k)]->mMover->SetVelocity(Vec3());
        }
    };
    place();
    int ticks = 0;
    for (auto _ : state) {
        // Each ball pushes towards the middle of the pile.
        for (auto& ball : race.balls) {
            Vec3 in = centre - ball->mPosition;
            in.y = 0.0f;
            in.SetLength(1.0f);
            ball->Push(in);
            ball->Update();
        }
        // Starts the pile afresh every 400 ticks, with the balls at rest.
        if (++ticks == 400) {
            ticks = 0;
            place();
        }
        benchmark::DoNotOptimize(race.balls[0]->mPosition);
    }
    // Four updates per iteration: the item rate is per ball, while the reported time covers all
    // four.
    state.SetItemsProcessed(state.iterations() * 4);
    state.SetLabel(state.range(1) ? "course grows" : "same square, finer");
}

void CourseSizes(benchmark::internal::Benchmark* b) {
    for (int spread : {1, 0}) {
        // At 2000 triangles the spread factor is 1, so both flags build the same course; only the
        // 20000 rows differ.
        for (int triangles : {2000, 20000}) b->Args({triangles, spread});
    }
}

}  // namespace

BENCHMARK(BM_BallUpdateRolling)->Apply(CourseSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BallUpdateFourInContact)->Apply(CourseSizes)->Unit(benchmark::kMicrosecond);
