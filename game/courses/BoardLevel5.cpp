/*
 * Builds the traps and judges of one race course from its named points and lets touch events set
 * them off. CreateObject picks the kind from the key in a point's name and the variant from
 * further words in it, and keeps pointers to what it made. OnEvent uses those pointers to call the
 * hammer, the saws, the judges and the bell. Saws and bridges are tied by number: each saw gets
 * the address of the board's bridge list with its own number.
 */
#include "game/courses/BoardLevel5.h"

#include "framework/geometry/MeshPart.h"
#include "framework/geometry/MeshWorldData.h"
#include "framework/geometry/TouchRecord.h"
#include "game/core/Ball.h"
#include "game/core/GameApp.h"
#include "game/core/PlayerRecord.h"
#include "game/courses/Bell.h"
#include "game/courses/Bonk.h"
#include "game/courses/Bridge.h"
#include "game/courses/CoursePattern.h"
#include "game/courses/Fan.h"
#include "game/courses/Judge.h"
#include "game/courses/NodeKeys.h"
#include "game/courses/Sawblade.h"
#include "game/screens/TimeBonusPopup.h"

namespace {

// The race number must have a row, because the result is dereferenced at once.
const courses::CourseRow& Row() { return *courses::CourseRowFor(BoardLevel5::kRaceNumber); }

// The extras of the course's row, in order.
constexpr size_t kBridgeTemplate = 0;
// Positions in the row's extras, which must keep the same order.
constexpr size_t kJudgeMesh = 1;

}  // namespace

BoardLevel5::BoardLevel5(GameApp* game) : Board(game) {
    courses::SetUpRaceBoard(*this, Row());
    mTemplates.Make(game != nullptr ? game->mGraphics : nullptr, Row().extras);
}

BoardLevel5::~BoardLevel5() {
    // The pointers and lists are emptied before the objects are deleted, so nothing in the board
    // still refers to them while that happens.
    mHammer = nullptr;
    mSaw1 = mSaw2 = nullptr;
    mBell = nullptr;
    mBridges1.Clear();
    mBridges2.Clear();
    mJudges.Clear();
    mFans.Clear();
    courses::DeleteCourseObjects(*this);
}

Mesh* BoardLevel5::JudgeMesh() const { return mTemplates.GetMesh(kJudgeMesh); }

void BoardLevel5::Load() {
    courses::LoadLevel(*this, Row());
    Board::Load();
    Start();
}

void BoardLevel5::CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider,
                               const NamedPoint& point) {
    object = nullptr;
    collider = nullptr;
    if (name == nullptr) return;
    using nodekeys::HasKey;
    using nodekeys::HasWord;
    // Pipsqueak drops the hammer, the fans and the saws, while bridges, judges and the bell
    // remain. Without a game the dangers are in.
    const bool dangers = Game == nullptr || Game->mDifficulty != GameApp::kPipsqueak;
    const Vec3& at = point.mPosition;
    // The keys begin differently, so a name makes one object at most.
    if (HasKey(name, "BONK")) {
        // Leaves object and collider null, which tells the caller that the point made nothing.
        if (!dangers) return;
        auto* hammer = new Bonk(this, at);
        mUpdateList.Add(hammer);
        // One hammer is remembered; a later point would take over the triggers.
        mHammer = hammer;
        object = hammer;
        collider = hammer->TakeCollision();
    } else if (HasKey(name, "FAN")) {
        if (!dangers) return;
        auto* fan = new Fan(this, at, point.mRotation.y, false);
        mUpdateList.Add(fan);
        mFans.Add(fan);
        // The words are tested separately, so a name may carry both. The fan's collider stays
        // null.
        fan->SetSlow(HasWord(name, "SLOW"));
        fan->SetSuper(HasWord(name, "SUPER"));
        // "UP" is also found in "SUPER": a super fan runs from the start.
        if (HasWord(name, "UP")) fan->Start(true);
        object = fan;
    } else if (HasKey(name, "SAWBLADE")) {
        if (!dangers) return;
        auto* saw = new Sawblade(this, at);
        mUpdateList.Add(saw);
        // A name with both numbers makes saw 2 of it as well.
        if (HasWord(name, "1")) {
            mSaw1 = saw;
            saw->SetBreakPoint(1);
            // The saw gets the list's address and not its contents, so bridges created after the
            // saw are still found in it.
            saw->SetBridges(&mBridges1);
        }
        if (HasWord(name, "2")) {
            mSaw2 = saw;
            saw->SetBreakPoint(2);
            saw->SetBridges(&mBridges2);
        }
        object = saw;
    } else if (HasKey(name, "BRIDGE")) {
        MeshWorld* source = mTemplates.World(kBridgeTemplate);
        // Without the template there is no bridge, and the saw's list simply stays shorter.
        if (source == nullptr) return;
        auto* bridge = new Bridge(this, *source, at, point.mRotation.y);
        // The number in the name decides which saw's list holds the bridge; a name with both
        // numbers puts it on both lists. The bridge is not put on the update list here.
        if (HasWord(name, "1")) mBridges1.Add(bridge);
        if (HasWord(name, "2")) mBridges2.Add(bridge);
        // Turns the fall the other way.
        if (HasWord(name, "NEG")) bridge->SetFallDirection(-1.0f);
        object = bridge;
        collider = bridge->TakeCollision();
    } else if (HasKey(name, "JUDGE")) {
        auto* judge = new Judge(this, at, JudgeMesh());
        // Judges are kept only for the events that alert them or show a score; they are not put on
        // the update list here.
        mJudges.Add(judge);
        object = judge;
    } else if (HasKey(name, "BELL")) {
        auto* bell = new Bell(this, at);
        mUpdateList.Add(bell);
        mBell = bell;
        object = bell;
    }
}

void BoardLevel5::OnEvent(Ball* ball, const TouchRecord& touch) {
    const char* name = touch.mPart != nullptr ? touch.mPart->Name() : nullptr;
    if (name != nullptr) {
        using nodekeys::HasKey;
        using nodekeys::IsWhole;
        const bool dangers = Game == nullptr || Game->mDifficulty != GameApp::kPipsqueak;
        // A course without the object has nothing to trigger.
        if (dangers) {
            // These tests are independent, and each also checks its pointer, since a course may
            // have the trigger but not the object.
            if (IsWhole(name, "E:CALLHAMMER") && mHammer) mHammer->Call();
            if (IsWhole(name, "E:HAMMERCHASE") && mHammer) mHammer->Chase();
            if (IsWhole(name, "E:ALERTSAW1") && mSaw1) mSaw1->Alert();
            if (IsWhole(name, "E:ALERTSAW2") && mSaw2) mSaw2->Alert();
            if (IsWhole(name, "E:ACTIVATESAW1") && mSaw1) mSaw1->Activate();
            if (IsWhole(name, "E:ACTIVATESAW2") && mSaw2) mSaw2->Activate();
        }
        if (IsWhole(name, "E:ALERTJUDGES")) {
            for (int32_t i = 0; i < mJudges.Count(); ++i) mJudges.Get(i)->Alert();
        }
        // The score is written into the name after the key, so the key alone is matched and the
        // number read from what follows. All judges show the same score.
        if (HasKey(name, "E:SCORE")) {
            const int32_t score = nodekeys::NumberAfter(name, "E:SCORE");
            for (int32_t i = 0; i < mJudges.Count(); ++i) mJudges.Get(i)->ShowScore(score);
        }
        if (HasKey(name, "E:BELL")) {
            // The bell rings for any touch, but the extra time needs a ball with an owner and a
            // race that is not a time trial.
            if (mBell) mBell->Ring();
            PlayerRecord* owner = ball != nullptr ? ball->OwnerRecord() : nullptr;
            // Every touching tick sets the bonus again: it is not added up.
            if (!IsTimeTrialRun() && owner != nullptr) {
                owner->mPendingTime = kBellBonus;
                auto* popup = new TimeBonusPopup(this, owner, Game, "EXTRA TIME:");
                popup->SetExtraTimePace();
                mOverlays.Add(popup);
            }
        }
    }
    // The board sees every event, including those handled above.
    Board::OnEvent(ball, touch);
}
