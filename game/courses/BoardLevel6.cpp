/*
 * Turns touches on named course parts into gravity changes, teleports, shrinking, a falling lift
 * and ball deaths, and later rains extra balls on the course. OnEvent matches the part's name and
 * acts on the ball, then OnLimit decides whether a kill zone counts, using the gravity mode and
 * pipe flags that earlier touches left on that ball. The random pipe also raises mDropFlag, which
 * RunShower reads on each Update after the board's own step. Load puts the shower's state back to
 * its start, so the flag, countdown, drop count and last drop point belong to one run of the
 * level.
 */
#include "game/courses/BoardLevel6.h"

#include <strings.h>

#include <memory>
#include <string_view>

#include "framework/audio/Sound.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshPart.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/geometry/Mover.h"
#include "framework/geometry/TouchRecord.h"
#include "framework/util/Random.h"
#include "framework/util/XmlReader.h"
#include "game/core/Ball.h"
#include "game/core/DropperBall.h"
#include "game/core/GameApp.h"
#include "game/courses/CoursePattern.h"
#include "game/courses/NodeKeys.h"
#include "game/courses/OddLifter.h"

namespace {

const courses::CourseRow& Row() { return *courses::CourseRowFor(BoardLevel6::kRaceNumber); }

const char* const kDropPointNames[BoardLevel6::kDropPointCount] = {"LAUNCH01", "LAUNCH02", "LAUNCH03"};

void PlayAtBall(Sound* sound, const Ball& ball) {
    if (sound != nullptr) sound->PlayAt(ball.mPosition.x, ball.mPosition.y, ball.mPosition.z, 1.0f);
}

}  // namespace

BoardLevel6::BoardLevel6(GameApp* game) : Board(game) { courses::SetUpRaceBoard(*this, Row()); }

BoardLevel6::~BoardLevel6() {
    // mLift only borrows an object that belongs to the board, so it is cleared here and not
    // deleted.
    courses::DeleteCourseObjects(*this);
    mLift = nullptr;
}

void BoardLevel6::Load() {
    courses::LoadLevel(*this, Row());
    Board::Load();
    Start();
    mDropFlag = false;
    mDropCountdown = kFirstDropTicks;
    mDropped = 0;
    mLastDropPoint = -1;
    // The points are looked up once and kept for the shower. With no world they stay at the
    // default Vec3.
    for (int i = 0; i < kDropPointCount; ++i)
        mDropPoints[i] = mWorld != nullptr ? mWorld->FindPoint(kDropPointNames[i]) : Vec3();
}

void BoardLevel6::CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider,
                               const NamedPoint& point) {
    object = nullptr;
    collider = nullptr;
    // Both results are already null here, so a point with another name, or a lift without its
    // template world, places nothing.
    if (name == nullptr || !nodekeys::HasKey(name, "LIFTER")) return;
    if (Game == nullptr || Game->mWorldLevel6Lifter == nullptr) return;
    auto* lift = new OddLifter(this, point.mPosition, *Game->mWorldLevel6Lifter);
    mUpdateList.Add(lift);
    mLift = lift;
    object = lift;
    collider = lift->TakeCollision();
}

// Reads the part name itself as tagged text. Letter case does not matter, tags other than TYPE are
// passed over, and when several known types appear the last one wins. A TYPE of "x" gives
// kGravityNegX, while an unknown type leaves mode as the caller set it.
bool BoardLevel6::GravityOfName(const char* name, GravityMode& mode) {
    bool chosen = false;
    XmlReader reader;
    reader.OpenText(name);
    while (std::unique_ptr<XmlTag> tag = reader.NextTag()) {
        // strcasecmp needs a terminated string, which a view does not promise, so the views are
        // copied into strings first.
        if (strcasecmp(std::string(tag->NameView()).c_str(), "TYPE") != 0) continue;
        const std::string content(tag->ContentView());
        if (strcasecmp(content.c_str(), "NORMAL") == 0) {
            mode = kGravityDown;
            chosen = true;
        } else if (strcasecmp(content.c_str(), "X") == 0) {
            mode = kGravityNegX;
            chosen = true;
        } else if (strcasecmp(content.c_str(), "Z") == 0) {
            mode = kGravityPosZ;
            chosen = true;
        }
    }
    return chosen;
}

// Only records the destination and leaves mPosition alone, so code that runs later in the same
// event still sees the ball where it touched the part. The velocity replaces the old one instead
// of adding to it.
void BoardLevel6::Teleport(Ball& ball, const char* pointName, const Vec3& velocity) {
    ball.mTeleportPending = true;
    ball.mTeleportPosition = mWorld != nullptr ? mWorld->FindPoint(pointName) : Vec3();
    if (ball.mMover) ball.mMover->SetVelocity(velocity);
}

// A zone that does not apply still returns true, which keeps the touch from the base board. For
// example, a ball in kGravityNegX that touches "E:LIMIT" stays active, and the event ends there.
bool BoardLevel6::OnLimit(Ball& ball, const char* name) {
    using M = Match;
    bool acts = false;
    if (NameMatches(name, "E:LIMIT", M::kWhole)) {
        acts = ball.mGravityMode == kGravityDown;
    } else if (NameMatches(name, "E:LIMITX", M::kWhole)) {
        acts = ball.mGravityMode == kGravityNegX;
    } else if (NameMatches(name, "E:LIMITZ", M::kWhole)) {
        acts = ball.mGravityMode == kGravityPosZ;
    } else if (NameMatches(name, "E:LIMITPIPE1", M::kWhole)) {
        acts = ball.mPipe1;
    } else if (NameMatches(name, "E:SWALLOW", M::kWhole)) {
        // Swallowing marks the ball but returns false, so the base board still gets this touch.
        ball.mGone = true;
        return false;
    } else if (NameMatches(name, "E:LIMITPIPE2", M::kWhole)) {
        acts = ball.mPipe2;
    } else {
        return false;
    }
    if (acts) {
        ball.mActive = false;
        ball.mFragile = true;
    }
    return true;
}

void BoardLevel6::OnEvent(Ball* ball, const TouchRecord& touch) {
    const char* name = touch.mPart != nullptr ? touch.mPart->Name() : nullptr;
    // The branches below dereference both the ball and the name, so an event missing either goes
    // straight to the base board.
    if (ball == nullptr || name == nullptr) {
        Board::OnEvent(ball, touch);
        return;
    }
    using M = Match;
    if (NameMatches(name, "E:GRAVITY", M::kPrefix)) {
        GravityMode mode = kGravityDown;
        // A name that selects no gravity leaves the ball's mode as it was. Either way the event
        // ends here, unlike the branches below, which go on to OnLimit and the base board.
        if (GravityOfName(name, mode)) ball->SetGravityMode(mode);
        return;
    }
    if (NameMatches(name, "N:JUMPFIRST", M::kWhole)) {
        Teleport(*ball, "JUMPPIPE1", Vec3(0, kPipeSpeed, 0));
    } else if (NameMatches(name, "N:JUMPSECOND", M::kWhole)) {
        Teleport(*ball, "JUMPPIPE2", Vec3(0, kPipeSpeed, 0));
    } else if (NameMatches(name, "E:SHRINK", M::kWhole)) {
        ball->Shrink();
        Teleport(*ball, "SHRINKCENTER", Vec3(0, -1, 0));
    } else if (NameMatches(name, "E:GROWSOUND", M::kWhole)) {
        if (ball->mEventCooldowns[kGrowCooldown] == 0 && Game != nullptr && Game->mSoundGrow != nullptr)
            Game->mSoundGrow->Play(1.0f);
        // The slot is refilled on every touch, not just when the sound plays, so a ball that keeps
        // touching the part stays silent until the slot has run down to zero.
        ball->mEventCooldowns[kGrowCooldown] = kGrowSoundTicks;
    } else if (NameMatches(name, "E:GROW", M::kWhole)) {
        ball->Unshrink();
    } else if (NameMatches(name, "E:DROPLIFT", M::kWhole)) {
        if (mLift != nullptr) mLift->Drop();
    } else if (NameMatches(name, "E:PIPERANDOM", M::kWhole)) {
        ball->Unshrink();
        // Nothing but Load lowers this flag again, so one ball through the pipe keeps the shower
        // going for the rest of the run.
        if (Game != nullptr && Game->mDifficulty != GameApp::kPipsqueak) mDropFlag = true;
        // The pipe flag set here is what later lets "E:LIMITPIPE1" or "E:LIMITPIPE2" act on this
        // ball.
        const bool first = gRandom.Next(2) == 0;
        if (first)
            ball->mPipe1 = true;
        else
            ball->mPipe2 = true;
        Teleport(*ball, first ? "PIPERANDOM1" : "PIPERANDOM2", Vec3());
        PlayAtBall(Game != nullptr ? Game->mSoundPopout : nullptr, *ball);
    }
    if (OnLimit(*ball, name)) return;
    Board::OnEvent(ball, touch);
}

void BoardLevel6::Update() {
    Board::Update();
    RunShower();
}

void BoardLevel6::RunShower() {
    if (!mDropFlag) return;
    // From 200, the first drop falls due on the 200th update after the flag is raised. Later gaps
    // are 25 to 49 updates.
    if (--mDropCountdown > 0) return;
    // Leaving before the countdown is reloaded keeps the drop due, so a ball falls on the first
    // update that has room. The room test counts all of mBalls, not just the dropped ones.
    if (mBalls.Count() >= kMaxBallsInPlay || mDropped >= kMaxDrops) return;
    mDropCountdown = kDropSpacing + gRandom.Next(kDropSpacing);
    int32_t index = 0;
    // Draws again so that no point is used twice running. The starting value of -1 matches no
    // index, which leaves all three open for the first drop.
    do {
        index = gRandom.Next(kDropPointCount);
    } while (index == mLastDropPoint);
    mLastDropPoint = index;
    const Vec3 at = mDropPoints[index];
    if (Game != nullptr && Game->mSoundTing != nullptr) Game->mSoundTing->PlayAt(at.x, at.y, at.z, 1.0f);

    auto* ball = new DropperBall(this);
    ball->Initialize();
    ball->SetColor(mPlayerColor[1]);
    ball->mOwner = -1;
    ball->mPosition = at + Vec3(0, kDroppedRadius, 0);
    ball->mCourseBounce = 0.5f;
    ball->mBallBounce = 0.1f;
    ball->mRadius = kDroppedRadius;
    ball->mPushSpeedCap = 5.0f;
    float x = 0, z = 0;
    // A zero vector has no direction for SetLength to stretch, so a draw of two zeros is thrown
    // back.
    while (x == 0 && z == 0) {
        x = static_cast<float>(gRandom.Next(50, true));
        z = static_cast<float>(gRandom.Next(25, true));
    }
    Vec3 across(x, 0, z);
    // Only the direction of the draw survives: x = 4, z = 3 has length 5 and becomes 2 and 1.5.
    // Each ball thus leaves with the same sideways speed of 2.5 and an upward speed of 12.
    across.SetLength(2.5f);
    if (ball->mMover) {
        ball->mMover->SetVelocity(Vec3(across.x, 12.0f, across.z));
        ball->mMover->ClearFriction();
    }
    mBalls.Add(ball);
    ++mDropped;
}
