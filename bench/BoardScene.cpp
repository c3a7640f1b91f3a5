#include "BoardScene.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "BenchGame.h"
#include "framework/geometry/Matrix.h"
#include "framework/geometry/MeshPart.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/geometry/Mover.h"
#include "framework/graphics/Camera.h"
#include "framework/graphics/Frustum.h"
#include "framework/graphics/Graphics.h"
#include "framework/util/Random.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"
#include "game/core/PlayerRecord.h"
#include "game/core/RumbleBoard.h"
#include "game/core/Tournament.h"
#include "game/courses/CourseFactory.h"
#include "platform/RenderDevice.h"

namespace benchsupport {

namespace {

// Never destroyed at exit: the scene goes when the game ends, before it.
std::unique_ptr<BoardScene>& Current() {
    static auto* scene = [] {
        BenchGame::BeforeEnd([] { BoardScene::End(); });
        return new std::unique_ptr<BoardScene>;
    }();
    return *scene;
}

// A racer's clock far from its end, whichever way it runs.
constexpr int32_t kRaceClock = 6000;
// The computer players stand this far apart round a spot they share.
constexpr float kFighterSpacing = 60.0f;
// The framing camera moves a unit a step; it has settled long before this.
constexpr int kMaxCameraSteps = 20000;

}  // namespace

const char* BoardScene::ClassName(BoardKind kind, int number) {
    if (number < 1 || number > kBoardsOfAKind) return "";
    return kind == BoardKind::Race ? Tournament::kRaceOrder[number - 1] : Tournament::kArenaOrder[number - 1];
}

BoardScene* BoardScene::Get(BoardKind kind, int number, int racers, SceneState state, std::string& error) {
    std::unique_ptr<BoardScene>& scene = Current();
    if (kind == BoardKind::Arena) racers = 4;
    if (scene && scene->mKind == kind && scene->mNumber == number && scene->mRacers == racers) {
        const bool fits = state == SceneState::Any || (state == SceneState::Placed && !scene->mUpdated) ||
                          (state == SceneState::AtStart && !scene->mUpdated && !scene->mMoved);
        if (fits) return scene.get();
    }
    scene.reset();
    std::unique_ptr<BoardScene> made(new BoardScene(kind, number, racers));
    if (!made->Build(error)) return nullptr;
    scene = std::move(made);
    return scene.get();
}

void BoardScene::End() { Current().reset(); }

BoardScene::BoardScene(BoardKind kind, int number, int racers) : mKind(kind), mNumber(number), mRacers(racers) {}

BoardScene::~BoardScene() {
    mBoard.reset();
    if (Game) {
        delete Game->mRun;
        Game->mRun = nullptr;
    }
}

bool BoardScene::Build(std::string& error) {
    BenchGame* bench = BenchGame::Get();
    if (!bench) {
        error = "no OpenGL window or no built content here";
        return false;
    }
    if (!bench->Loaded()) {
        error = "the content set did not load";
        return false;
    }
    GameApp& game = bench->App();
    gRandom.Seed(kRandomSeed);
    delete game.mRun;
    game.mRun = nullptr;
    game.mMirror = false;
    game.mDifficulty = GameApp::kNormal;
    if (mKind == BoardKind::Arena) {
        game.mRumble = true;
        game.mTwoPlayer = true;
        game.mControllerCode[0] = 0;
        for (int k = 1; k < 4; ++k) game.mControllerCode[k] = GameApp::kComputerPlayer;
        game.mRun = new Tournament(&game, true);
        game.mRun->mTimeTrial = true;
        for (int k = 0; k < PlayerRecord::kPlayerCount; ++k) game.Record(k)->mInactive = false;
        game.mRun->mRaceNumber = mNumber;
        mBoard.reset(CreateArenaBoard(mNumber));
    } else {
        game.mRumble = false;
        game.mTwoPlayer = mRacers > 1;
        game.mControllerCode[0] = 0;
        game.mControllerCode[1] = mRacers > 1 ? 1 : GameApp::kPlayerOff;
        for (int k = 2; k < 4; ++k) game.mControllerCode[k] = GameApp::kPlayerOff;
        game.mRun = new Tournament(&game, mRacers > 1);
        // Two racers race a party race (a time trial of two).
        game.mRun->mTimeTrial = mRacers > 1;
        for (int k = 0; k < PlayerRecord::kPlayerCount; ++k) game.Record(k)->mInactive = k >= mRacers;
        game.mRun->mRaceNumber = mNumber;
        mBoard.reset(CreateRaceBoard(mNumber));
    }
    if (!mBoard) {
        error = std::string("board ") + ClassName(mKind, mNumber) + " is not built";
        return false;
    }
    mBoard->Load();
    for (int k = 0; k < PlayerRecord::kPlayerCount; ++k) game.Record(k)->mTime = kRaceClock;
    mBoard->mStarted = true;
    mBoard->mStep = 400;
    for (int k = 0; k < kStepsAfterStart; ++k) Update();
    mUpdated = false;
    return true;
}

void BoardScene::Frame() {
    Graphics* g = Game->mGraphics;
    ++g->mFrameNumber;
    Game->BeginDraw();
    mBoard->Draw(g);
    Game->EndDraw();
    g->Device()->Finish();
}

void BoardScene::Update() {
    mUpdated = true;
    if (mKind == BoardKind::Arena) {
        auto* arena = static_cast<RumbleBoard*>(mBoard.get());
        if (arena->mFightTimer < 100) arena->mFightTimer = RumbleBoard::kFightTime;
    } else {
        for (int k = 0; k < mRacers; ++k) Game->Record(k)->mTime = kRaceClock;
    }
    mBoard->Update();
}

int32_t BoardScene::CountTriangles(bool inViewOnly) const {
    Graphics& graphics = *Game->mGraphics;
    Frustum frustum(&graphics);
    int32_t counted = 0;
    const auto count = [&](MeshWorld& world) {
        const Matrix identity;
        frustum.Update(world.mTransform ? *world.mTransform : identity, graphics.mView, graphics.mProjection);
        world.ForEachNode([&](MeshWorld& node) {
            node.ForEachTriangle([&](MeshPart& part, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
                if (part.mHidden) return;
                if (!inViewOnly) {
                    ++counted;
                    return;
                }
                const Vec3 pa(a.x, a.y, a.z), pb(b.x, b.y, b.z), pc(c.x, c.y, c.z);
                const Vec3 centre = (pa + pb + pc) * (1.0f / 3.0f);
                const float radius =
                    std::sqrt(std::max({(pa - centre).LengthSquared(), (pb - centre).LengthSquared(),
                                        (pc - centre).LengthSquared()}));
                if (frustum.SphereVisible(centre.x, centre.y, centre.z, radius)) ++counted;
            });
        });
    };
    if (mBoard->mWorld) count(*mBoard->mWorld);
    for (int32_t k = 0; k < mBoard->mObjects.Count(); ++k) {
        if (MeshWorld* object = mBoard->mObjects.Get(k)) count(*object);
    }
    return counted;
}

// Sets the camera as the next frame will have it: the race's follows the
// first racer along the camera rail, the arena's frames the fight.
void BoardScene::AimCamera() {
    if (mKind == BoardKind::Arena) {
        if (mBoard->mCamera) Game->mGraphics->SetCamera(mBoard->mCamera);
        return;
    }
    PlayerRecord* racer = mBoard->mRaceList.Get(0);
    if (racer && racer->mBall) mBoard->SetCameraForBall(racer->mBall, true);
}

// The first racer stands still on the spot, as after a respawn, with the
// camera rail searched afresh for it and the camera already there.
void BoardScene::PlaceRacer(const Vec3& spot) {
    PlayerRecord* racer = mBoard->mRaceList.Get(0);
    Ball* ball = racer ? racer->mBall : nullptr;
    if (!ball) return;
    ball->mPosition = spot - ball->GravityDirection() * ball->mRadius;
    ball->mPreviousPosition = ball->mPosition;
    ball->mRollMatrix.SetPosition(ball->mPosition.x, ball->mPosition.y, ball->mPosition.z, false);
    ball->mRollMatrix.SetPosition(ball->mPosition.x, ball->mPosition.y, ball->mPosition.z, true);
    if (ball->mMover) ball->mMover->SetVelocity(Vec3());
    ball->mLookPoint = ball->mPosition;
    ball->mCameraPointValid = false;
    if (mBoard->mCameraRail) {
        mBoard->mRail[0].mNeedsFullSearch = true;
        mBoard->FollowRail(ball->mLookPoint);
    }
    mBoard->mRail[0].mSnapCountdown = 0;
    AimCamera();
}

// Player 1 on the spot, and with everyone the three others round it too;
// the framing camera then settles on them as it would after a while.
void BoardScene::PlaceFighters(const Vec3& spot, bool everyone) {
    auto* arena = static_cast<RumbleBoard*>(mBoard.get());
    static const float kAround[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}};
    for (int player = 0; player < (everyone ? 4 : 1); ++player) {
        Ball* ball = arena->PlayerBall(player);
        if (!ball) continue;
        const Vec3 at(spot.x + kAround[player][0] * kFighterSpacing, spot.y + ball->mRadius,
                      spot.z + kAround[player][1] * kFighterSpacing);
        ball->mPosition = at;
        ball->mPreviousPosition = at;
        ball->mRollMatrix.SetPosition(at.x, at.y, at.z, false);
        ball->mRollMatrix.SetPosition(at.x, at.y, at.z, true);
        if (ball->mMover) ball->mMover->SetVelocity(Vec3());
        ball->mWaiting = false;
        ball->mFadingIn = false;
        ball->mVisibility = 1.0f;
    }
    SettleArenaCamera();
}

void BoardScene::SettleArenaCamera() {
    auto* arena = static_cast<RumbleBoard*>(mBoard.get());
    int still = 0;
    for (int k = 0; k < kMaxCameraSteps && still < 50; ++k) {
        const Vec3 look = arena->mLookPoint;
        const float distance = arena->mCameraDistance;
        arena->UpdateCamera();
        const bool moved = (arena->mLookPoint - look).Length() > 0.0f || arena->mCameraDistance != distance;
        still = moved ? 0 : still + 1;
    }
}

// What placing the players changes: kept before the busiest place is
// looked for and put back after each place tried, so each is tried on the
// same start.
struct BoardScene::Snapshot {
    struct KeptBall {
        Ball* ball;
        Vec3 position;
        Vec3 lookPoint;
        Vec3 cameraPoint;
        bool cameraPointValid;
        bool waiting;
        bool fadingIn;
        float visibility;
    };
    std::vector<KeptBall> balls;
    RailFollower rail;
    float cameraDistance = 0.0f;
    Vec3 arenaLookPoint;
    float arenaDistanceTarget = 0.0f;
    int32_t arenaZoomSpeed = 1;
};

BoardScene::Snapshot BoardScene::Keep() const {
    Snapshot kept;
    for (int32_t k = 0; k < mBoard->mBalls.Count(); ++k) {
        Ball* b = mBoard->mBalls.Get(k);
        kept.balls.push_back({b, b->mPosition, b->mLookPoint, b->mCameraPoint, b->mCameraPointValid, b->mWaiting,
                              b->mFadingIn, b->mVisibility});
    }
    kept.rail = mBoard->mRail[0];
    kept.cameraDistance = mBoard->mCameraDistance;
    if (mKind == BoardKind::Arena) {
        const auto* arena = static_cast<const RumbleBoard*>(mBoard.get());
        kept.arenaLookPoint = arena->mLookPoint;
        kept.arenaDistanceTarget = arena->mDistanceTarget;
        kept.arenaZoomSpeed = arena->mZoomSpeed;
    }
    return kept;
}

void BoardScene::PutBack(const Snapshot& kept) {
    for (const Snapshot::KeptBall& k : kept.balls) {
        Ball* b = k.ball;
        b->mPosition = k.position;
        b->mPreviousPosition = k.position;
        b->mRollMatrix.SetPosition(k.position.x, k.position.y, k.position.z, false);
        b->mRollMatrix.SetPosition(k.position.x, k.position.y, k.position.z, true);
        b->mLookPoint = k.lookPoint;
        b->mCameraPoint = k.cameraPoint;
        b->mCameraPointValid = k.cameraPointValid;
        b->mWaiting = k.waiting;
        b->mFadingIn = k.fadingIn;
        b->mVisibility = k.visibility;
    }
    mBoard->mRail[0] = kept.rail;
    mBoard->mCameraDistance = kept.cameraDistance;
    if (mKind == BoardKind::Arena) {
        auto* arena = static_cast<RumbleBoard*>(mBoard.get());
        arena->mLookPoint = kept.arenaLookPoint;
        arena->mDistanceTarget = kept.arenaDistanceTarget;
        arena->mZoomSpeed = kept.arenaZoomSpeed;
    }
}

void BoardScene::PlaceAt(const NamedPoint& spot, bool everyone) {
    if (mKind == BoardKind::Arena)
        PlaceFighters(spot.mPosition, everyone);
    else
        PlaceRacer(spot.mPosition);
    AimCamera();
}

// The busiest place is found once per scene, each time the same way: the
// start as it stands, then for a race the first racer alone on each safe
// spot, and for an arena player 1 on each safe spot (the others where the
// start left them) and all four round it; the camera is aimed as the game
// aims it there, and the place with the most triangles in view wins (the
// first of equals, so the start keeps a tie). Nothing of the simulation
// runs meanwhile, so the result depends only on the board and its start.
void BoardScene::MoveToBusiest() {
    if (mMoved) return;
    mMoved = true;
    const Snapshot start = Keep();
    AimCamera();
    int32_t best = TrianglesInView();
    PutBack(start);
    const NamedPoint* bestSpot = nullptr;
    bool bestEveryone = false;
    const int tries = mKind == BoardKind::Arena ? 2 : 1;
    for (int32_t k = 0; k < mBoard->mSafeSpots.Count(); ++k) {
        const NamedPoint* spot = mBoard->mSafeSpots.Get(k);
        if (!spot) continue;
        for (int everyone = 0; everyone < tries; ++everyone) {
            PlaceAt(*spot, everyone != 0);
            const int32_t inView = TrianglesInView();
            PutBack(start);
            if (inView > best) {
                best = inView;
                bestSpot = spot;
                bestEveryone = everyone != 0;
            }
        }
    }
    mBusiestInView = best;
    if (!bestSpot) {
        mPlaceName = "start";
        AimCamera();
        return;
    }
    mPlaceName = bestSpot->mName;
    if (bestEveryone) mPlaceName += " (all four)";
    PlaceAt(*bestSpot, bestEveryone);
}

}  // namespace benchsupport
