#include "game/courses/BoardLevel2.h"

#include "framework/audio/Sound.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshPart.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/geometry/MeshWorldData.h"
#include "framework/geometry/TouchRecord.h"
#include "game/core/Ball.h"
#include "game/core/GameApp.h"
#include "game/core/PlayerRecord.h"
#include "game/courses/CoursePattern.h"
#include "game/courses/NodeKeys.h"

namespace {

const courses::CourseRow& Row() { return *courses::CourseRowFor(BoardLevel2::kRaceNumber); }

// The bridge is the first extra of the course's row.
constexpr size_t kBridgeTemplate = 0;
constexpr float kBridgeVolume = 0.5f;

void PlayAt(Sound* sound, const Vec3& at) {
    if (sound != nullptr) sound->PlayAt(at.x, at.y, at.z, kBridgeVolume);
}

}  // namespace

BoardLevel2::BoardLevel2(GameApp* game) : Board(game) {
    courses::SetUpRaceBoard(*this, Row());
    mTemplates.Make(game != nullptr ? game->mGraphics : nullptr, Row().extras);
    mBridge = mTemplates.World(kBridgeTemplate);
    mBridgeCollision = mTemplates.Collision(kBridgeTemplate);
}

BoardLevel2::~BoardLevel2() {
    courses::DeleteCourseObjects(*this);
    // What was never handed over goes with the templates.
}

void BoardLevel2::Load() {
    courses::LoadLevel(*this, Row());
    Board::Load();
    Start();
}

void BoardLevel2::CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider,
                               const NamedPoint& point) {
    object = nullptr;
    collider = nullptr;
    if (name == nullptr || !nodekeys::HasKey(name, "BRIDGE")) return;
    // One bridge: a second BRIDGE point finds it already placed and makes
    // nothing, so the board never owns one world twice.
    MeshWorld* world = nullptr;
    MeshCollision* collision = nullptr;
    const bool solid = !nodekeys::HasWord(name, "(NOCOLLIDE)");
    if (!mTemplates.HandOver(kBridgeTemplate, world, collision, solid)) return;
    mPivot = point.mPosition;
    mBridge = world;
    mBridgeCollision = collision;
    object = world;
    collider = collision;
}

void BoardLevel2::OnEvent(Ball* ball, const TouchRecord& touch) {
    const char* name = touch.mPart != nullptr ? touch.mPart->Name() : nullptr;
    if (name != nullptr && nodekeys::IsWhole(name, "N:BRIDGE")) {
        // Only the rising bridge carries; the touch goes no further.
        if (ball != nullptr && mCycle.GetState() == courses::BridgeCycle::kRising)
            ball->mTouchFlags[kCarriedFlag] = 1;
        return;
    }
    Board::OnEvent(ball, touch);
}

void BoardLevel2::Update() {
    Board::Update();
    // A lone player whose time is up freezes the race, the bridge with it.
    if (mRaceCount == 1 && Game != nullptr) {
        PlayerRecord* first = Game->Record(0);
        if (first != nullptr && first->mBall != nullptr && first->mBall->mFrozen) return;
    }
    RunBridge();
}

void BoardLevel2::RunBridge() {
    const courses::BridgeCycle::Tick tick = mCycle.Step();
    if (tick.slam) {
        PlayAt(Game != nullptr ? Game->mSoundBridgeslam : nullptr, mPivot);
        ShakeBalls(mPivot.x, mPivot.y, mPivot.z);
    }
    if (tick.clank) PlayAt(Game != nullptr ? Game->mSoundGearclank : nullptr, mPivot);
    if (tick.carry) {
        for (int32_t i = 0; i < mBalls.Count(); ++i) {
            Ball* ball = mBalls.Get(i);
            if (ball != nullptr && ball->mTouchFlags[kCarriedFlag] != 0)
                ball->mPosition = courses::BridgeCycle::Carry(ball->mPosition, mPivot);
        }
    }
    if (mBridge != nullptr) {
        mBridge->ResetTransform();
        mBridge->MultiplyTransform(mCycle.Transform(mPivot));
    }
}
