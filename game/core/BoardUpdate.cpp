// The running race: one step, the countdown and the race clock, steering,
// pausing and the race camera with its rail.
#include <cmath>

#include "framework/app/GadgetManager.h"
#include "framework/audio/MusicModule.h"
#include "framework/audio/Sound.h"
#include "framework/audio/SoundSystem.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/geometry/Mover.h"
#include "framework/geometry/SplinePath.h"
#include "framework/graphics/Camera.h"
#include "framework/graphics/Flag.h"
#include "framework/graphics/Graphics.h"
#include "framework/input/Controller.h"
#include "framework/util/Random.h"
#include "game/core/BadBall.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"
#include "game/core/GhostRecorder.h"
#include "game/core/PlayerRecord.h"
#include "game/core/Tournament.h"
#include "game/screens/PauseMenu.h"
#include "game/screens/PauseRumbleMenu.h"
#include "game/screens/TimeBonusPopup.h"
#include "game/screens/TimeTrialPauseMenu.h"
#include "game/screens/TimeUpOverlay.h"

namespace {

constexpr int32_t kEscapeKey = 27;
constexpr int kRightButton = 1;
constexpr int32_t kBannerSpeed = 10;
constexpr float kFadeInStep = 0.02f;
constexpr int kCountdownSubSteps = 3;
constexpr float kCountdownStep = 0.01f;
constexpr float kWhistleValue = 2.0f;
constexpr float kPhaseLength = 3.0f;
constexpr float kGoPhaseLength = 5.0f;
constexpr int32_t kLastPhase = 2;
constexpr float kMouseScale = 1.0f;
constexpr float kDeviceScale = 10.0f;
constexpr float kDeviceSensitivity = 0.12f;
// The camera's pull toward the ball beyond the rail.
constexpr float kRailFreeDistance = 50.0f;
constexpr float kRailMaxDistance = 700.0f;
// Equals kRailMaxDistance minus kRailFreeDistance (700 - 50), so the easing sine in
// SetCameraForBall reaches 90 degrees exactly at the cap. Change the three together.
constexpr float kRailEaseSpan = 650.0f;
constexpr int32_t kShakeJitter = 50;
constexpr int32_t kSnapTicks = 10;
constexpr float kFullSearchStep = 0.01f;
constexpr float kTrackStep = 0.001f;
constexpr float kRailNearEnough = 5.0f;

}  // namespace

// Runs one tick in a fixed order. The rail parameter is brought up to the ball before a camera is
// placed from it, the clock may start the race before steering is tested, and the balls move
// before the players steer, so ControlPlayer works from the new positions.
void Board::Update() {
    ++mStep;

    // Pause from the pad, except while the time-up or the result shows.
    PlayerRecord* first = Record(0);
    // A missing first record counts as no result, so the pad can still pause.
    const bool resultShowing = first && (first->mFinishState == PlayerRecord::kOpenResult ||
                                         first->mFinishState == PlayerRecord::kResultShowing);
    if (!resultShowing && !mNoPause && Game && Game->ButtonPressed(2)) Pause(true);

    if (mFirstStep) {
        mFirstStep = false;
        const int32_t c = mBalls.NewCursor();
        for (Ball* ball = mBalls.First(c); ball; ball = mBalls.Next(c))
            ball->SmoothCameraPoint(ball->mPosition.x, ball->mPosition.y, ball->mPosition.z);
    }

    if (mRaceCount == 1 && mCameraRail && first && first->mBall) FollowRail(first->mBall->mLookPoint);

    mTimer25.Tick();
    mTimer50.Tick();
    if (mBannerSlide > 0) mBannerSlide -= kBannerSpeed;

    UpdateOverlays();

    // A one-player race whose ball is frozen (time up, or held by the
    // course) only runs its overlays, fade and banner.
    if (mRaceCount == 1) {
        PlayerRecord* racer = mRaceList.Get(0);
        // Overlays were updated above, so a time-up overlay keeps running after its ball is
        // frozen. The clock, balls, race end, steering and effects are all skipped.
        if (racer && racer->mBall && racer->mBall->mFrozen) return;
    }

    UpdateClock();
    UpdateBalls();
    UpdateCamera();
    UpdateRaceEnd();

    const int32_t c = mRaceList.NewCursor();
    for (PlayerRecord* record = mRaceList.First(c); record; record = mRaceList.Next(c)) ControlPlayer(record);

    mEffects.Update();
}

// The board owns its overlays. A finished one leaves the list before it is deleted, so the list
// never holds a dead pointer; the walk relies on the cursor coping with removal of the current
// entry.
void Board::UpdateOverlays() {
    const int32_t c = mOverlays.NewCursor();
    for (BoardOverlay* overlay = mOverlays.First(c); overlay; overlay = mOverlays.Next(c)) {
        overlay->Update();
        if (!overlay->Done()) continue;
        mOverlays.Remove(overlay);
        delete overlay;
    }
}

void Board::UpdateClock() {
    if (mFlag) mFlag->AdvancePhase();

    const int32_t c = mUpdateList.NewCursor();
    for (MeshWorld* object = mUpdateList.First(c); object; object = mUpdateList.Next(c)) {
        // An object that returns false leaves the update list but is not deleted here.
        if (!object->Update()) mUpdateList.Remove(object);
    }

    // A full fade of 1 takes about 50 ticks to clear, and the clamp keeps it from going negative.
    mFade -= kFadeInStep;
    if (mFade < 0.0f) mFade = 0.0f;

    // Tested for equality because mStep rises by one each tick, so a record gets its popup once.
    if (mStep == kRaceTimePopupStep) {
        const int32_t r = mRaceList.NewCursor();
        for (PlayerRecord* record = mRaceList.First(r); record; record = mRaceList.Next(r)) {
            if (record->mPendingTime != 0) mOverlays.Add(new TimeBonusPopup(this, record, Game, "RACE TIME:"));
        }
    }

    // The strict comparison keeps the countdown from starting on the popup's own tick, and a
    // pending overlay holds it back further. mStarted is then tested afresh, so the tick that ends
    // the countdown already counts as race time.
    if (!mStarted && !HasPendingOverlay() && mStep > kRaceTimePopupStep) RunCountdown();
    if (mStarted) RunRaceTime();
}

// Advances the countdown by three steps of 0.01 a tick. A phase of length 3 thus lasts about 100
// ticks and the last one, of length 5, about 167, with the whistle some 67 ticks into it.
void Board::RunCountdown() {
    for (int k = 0; k < kCountdownSubSteps; ++k) {
        mCountdownValue += kCountdownStep;
        if (mCountdownPhase == kLastPhase && mCountdownValue >= kWhistleValue && mWhistlePending) {
            if (Game && Game->mSoundWhistle) Game->mSoundWhistle->Play(1.0f);
            // Cleared even when no sound is loaded, so the test above passes only once.
            mWhistlePending = false;
        }
        const float length = mCountdownPhase == kLastPhase ? kGoPhaseLength : kPhaseLength;
        if (mCountdownValue > length) {
            mCountdownValue = 0.0f;
            ++mCountdownPhase;
        }
        if (mCountdownPhase > kLastPhase) {
            mStarted = true;
            // Leaves the remaining sub-steps unused; going on would count inside a phase past the
            // last.
            return;
        }
    }
}

// A tournament counts each unfinished record's time down and ends it below zero; other races count
// up without a limit. A time of 1 becomes 0 and the race goes on, then the next tick makes it -1,
// which is set back to 0 and ends the race.
void Board::RunRaceTime() {
    const bool countDown = IsTournament();
    const int32_t c = mRaceList.NewCursor();
    for (PlayerRecord* record = mRaceList.First(c); record; record = mRaceList.Next(c)) {
        if (record->mFinished) continue;
        if (!countDown) {
            ++record->mTime;
            continue;
        }
        --record->mTime;
        // Time still being moved in keeps the race alive below zero.
        if (record->mTime >= 0 || record->mPendingTime > 0) continue;
        record->mTime = 0;
        // Marks the record first of all as done, so the next tick skips it and no second overlay
        // is added. The frozen ball then makes Update stop early in a one-player race.
        record->mFinished = true;
        if (record->mBall) record->mBall->mFrozen = true;
        // Sounds are silenced before the overlay is made and the closing song starts.
        if (Game && Game->mSound) Game->mSound->StopAll();
        mNoPause = true;
        mOverlays.Add(new TimeUpOverlay(this, record, Game));
        if (Game && Game->mGameMusic) {
            Game->mGameMusic->Stop();
            Game->mGameMusic->PlaySong("Game Over", true);
        }
    }
}

void Board::UpdateBalls() {
    RespawnOrDelete(mBalls, false);
    RespawnOrDelete(mShards, true);

    if (IsOneTimeTrial() && Game) {
        PlayerRecord* first = Record(0);
        // Runs after the balls have moved, so the ghost captures this tick's state, and the best
        // ghost's playback advances at the same rate of once a tick.
        if (Game->mCurrentGhost && first && first->mBall) Game->mCurrentGhost->Capture(first->mBall);
        if (Game->mBestGhost) Game->mBestGhost->AdvancePlayback();
    }
}

// Updates each ball of one list and settles those that are gone. The flag says which list it is,
// since the arena exception applies to the balls list alone.
void Board::RespawnOrDelete(TypedList<Ball>& list, bool shards) {
    const bool arena = IsArena();
    const int32_t c = list.NewCursor();
    for (Ball* ball = list.First(c); ball; ball = list.Next(c)) {
        SetCameraForBall(ball, true);
        ball->Update();
        if (!ball->mGone) continue;
        // A player's whole ball comes back at a safe spot; pieces and balls
        // of nobody go (on an arena every ball of the balls list comes back).
        const bool respawn = !ball->mPiece && ball->HasOwner();
        // On an arena, an ownerless ball marked gone respawns from the balls list but is deleted
        // from the shards list. An owned ball that is not a piece respawns from either.
        if (shards ? respawn : (respawn || arena)) {
            ball->Respawn();
            continue;
        }
        list.Remove(ball);
        // The ball is taken out of the lists and forgotten by the board while its pointer is still
        // valid; deleting it earlier would leave them pointing at freed memory.
        if (!shards) static_cast<List&>(mBadBalls).Remove(ball);
        ForgetBall(ball);
        delete ball;
    }
}

void Board::UpdateCamera() {}

// Turns a player's input into a push. The camera, world matrix and ground plane must be set before
// GetControlDirection is called, because it unprojects screen points through the same Graphics.
void Board::ControlPlayer(PlayerRecord* record) {
    if (!mStarted || !record || record->mFinished || record->mControlDisabled) return;
    Ball* ball = record->mBall;
    if (!ball || !Game || !Game->mGraphics) return;
    Graphics* graphics = Game->mGraphics;

    if (IsArena()) {
        graphics->SetCamera(mCamera);
    } else {
        SetCameraForBall(ball, false);
    }

    const Vec3& p = ball->mPosition;
    graphics->SetWorld(Matrix::Translation(p.x, p.y, p.z));
    // Each case lays the plane through the ball at right angles to its gravity axis: constant x,
    // constant z or, by default, constant y. Input is thereby mapped onto the surface the ball
    // rolls on.
    switch (ball->mGravityMode) {
        case kGravityNegX:
            graphics->SetGroundPlane(Vec3(p.x, 0.0f, 0.0f), Vec3(p.x, 0.0f, 1.0f), Vec3(p.x, 1.0f, 1.0f));
            break;
        case kGravityPosZ:
            graphics->SetGroundPlane(Vec3(0.0f, 0.0f, p.z), Vec3(1.0f, 0.0f, p.z), Vec3(1.0f, 1.0f, p.z));
            break;
        default:
            graphics->SetGroundPlane(Vec3(0.0f, p.y, 0.0f), Vec3(0.0f, p.y, 1.0f), Vec3(1.0f, p.y, 1.0f));
            break;
    }

    Vec3 direction;
    GetControlDirection(direction, record->mIndex);
    if (ball->mGravityMode == kGravityPosZ) direction = direction * -1.0f;
    ball->Push(direction.x, direction.y, direction.z);

    // The first input ends the wait, and the velocity is zeroed so that the ball starts from rest.
    // While it fades in, the wait stays on.
    if (!direction.IsZero() && ball->mWaiting && !ball->mFadingIn) {
        ball->mWaiting = false;
        if (ball->mMover) ball->mMover->SetVelocity(Vec3());
    }
}

// Picks the strongest controller and turns its screen direction into a world direction. The result
// is cleared first, so each early return leaves zero, which ControlPlayer reads as no input.
void Board::GetControlDirection(Vec3& out, int player) {
    out = Vec3();
    if (!Game || !Game->mGraphics) return;

    float bestX = 0.0f;
    float bestY = 0.0f;
    float bestLength = 0.0f;
    bool bestIsMouse = false;
    const auto examine = [&](int slot) {
        if (slot < 0 || slot >= GameApp::kControllerSlots) return;
        Controller* controller = Game->mControllers[slot].get();
        if (!controller) return;
        float dx = 0.0f;
        float dy = 0.0f;
        controller->Direction(dx, dy);
        const float length = std::sqrt(dx * dx + dy * dy);
        // Only a strictly longer deflection wins, so a tie keeps the lower slot and a centred
        // device is never chosen.
        if (length <= bestLength) return;
        bestLength = length;
        bestX = dx;
        bestY = dy;
        bestIsMouse = controller->mType == kControllerMouse;
    };
    // With two players each one reads just the slot assigned to them; otherwise all slots compete.
    if (Game->mTwoPlayer) {
        if (player >= 0 && player < GameApp::kControllerSlots) examine(Game->mControllerCode[player]);
    } else {
        for (int slot = 0; slot < GameApp::kControllerSlots; ++slot) examine(slot);
    }
    if (bestLength <= 0.0f) return;

    const float scale = bestIsMouse ? kMouseScale : kDeviceScale;
    const int cx = Game->mWidth / 2;
    const int cy = Game->mHeight / 2;
    const Vec3 p0 = Game->mGraphics->Unproject(cx, cy);
    // The offset is cut to whole pixels: a device deflection of 0.25 gives 2.5 and moves the point
    // by 2.
    const Vec3 p1 = Game->mGraphics->Unproject(cx + int(bestX * scale), cy + int(bestY * scale));
    // Normalizing drops the deflection's size, so it sets the direction but not the strength. The
    // strength is the sensitivity alone; a mouse setting of 0.5 gives 0.5 * 0.16 + 0.1 = 0.18.
    const Vec3 toward = (p1 - p0).Normalized();
    const float sensitivity = bestIsMouse ? Game->mMouseSensitivity * 0.16f + 0.1f : kDeviceSensitivity;
    out = toward * sensitivity;
}

// The board is paused even when no menu is wanted or none can be shown.
void Board::Pause(bool showMenu) {
    if (showMenu && mManager && Game) {
        if (IsArena()) {
            mManager->Add(new PauseRumbleMenu(Game, this));
        } else if (IsTimeTrialRun()) {
            mManager->Add(new TimeTrialPauseMenu(Game, this));
        } else {
            mManager->Add(new PauseMenu(Game, this));
        }
    }
    mPaused = true;
}

void Board::KeyDown(int virtualKey) {
    if (virtualKey == kEscapeKey) Pause(true);
}

void Board::MouseDown(int, int, int button) {
    // Without a run nothing counts as lost, so the right button may still pause.
    const bool lost = Game && Game->mRun && Game->mRun->mLost;
    if (button == kRightButton && Game && Game->mRightButtonPause && !lost) Pause(true);
}

// Aims the shared camera at one ball. Later steps override earlier ones: the rail replaces the
// plain look point, shaking is added to that, and a snap discards both.
void Board::SetCameraForBall(Ball* ball, bool useRail) {
    if (!ball || !mCamera) return;
    Vec3 target = ball->mLookPoint + mLookOffset;

    if (mCameraRail && useRail) {
        const Vec3 r = mCameraRail->PointAt(mRail[0].mParameter);
        Vec3 v = target - r;
        const float uncapped = v.Length();
        // Guards the division below: a target exactly on the rail point needs no pull.
        if (uncapped > 0.0f) {
            float length = uncapped < kRailMaxDistance ? uncapped : kRailMaxDistance;
            // Beyond the free distance the camera leaves the rail ever more slowly.
            if (uncapped > kRailFreeDistance) {
                const float over = length - kRailFreeDistance;
                // At a distance of 375, over is 325 and the sine is that of 45 degrees, so about
                // 115 is taken off and 260 remains. From 700 on the camera stays 375 from the rail
                // point.
                length -= std::sin(90.0f * over / kRailEaseSpan * Matrix::kDegreesToRadians) * over * 0.5f;
            }
            v = v * (length / uncapped);
            target = r + v;
            ball->SmoothCameraPoint(target.x, target.y, target.z);
            ball->mCameraPoint = target;
        }
    }

    // The jitter goes into the local target after mCameraPoint was stored, so it does not build up
    // from call to call.
    if (ball->mShakeTicks > 0) {
        target.x += float(gRandom.Next(kShakeJitter, true));
        target.y += float(gRandom.Next(kShakeJitter, true));
        target.z += float(gRandom.Next(kShakeJitter, true));
    }

    if (mRail[0].mSnapCountdown > 0) {
        // Counts down by one for each call, whichever ball is passed.
        --mRail[0].mSnapCountdown;
        target = ball->mPosition;
        ball->mCameraPoint = target;
        ball->mLookPoint = target;
    }

    mCamera->SetTarget(target.x, target.y, target.z);
    const float heading = mCameraHeading * Matrix::kDegreesToRadians;
    mCamera->PlaceAtDistance(Vec3(std::sin(heading), 0.9f, std::cos(heading)), mCameraDistance);
    if (Game && Game->mGraphics) Game->mGraphics->SetCamera(mCamera);
}

void Board::FollowRail(const Vec3& target) { FollowRail(mRail[0], target); }

// Moves the follower's parameter along the rail toward the point nearest the target by trying nine
// offsets and keeping the best. A normal call makes one move of at most 100 * 0.001 = 0.1; a full
// search makes up to kFullSearchMoves of at most 1 each.
void Board::FollowRail(RailFollower& follower, const Vec3& target) {
    SplinePath* rail = follower.mRail ? follower.mRail : mCameraRail;
    // Returns before mNeedsFullSearch is cleared, so a requested search still happens once there
    // is a rail with points.
    if (!rail || rail->PointCount() == 0) return;
    const float last = float(rail->PointCount() - 1);

    const bool full = follower.mNeedsFullSearch;
    float e = kTrackStep;
    int32_t moves = 1;
    if (full) {
        e = kFullSearchStep;
        moves = kFullSearchMoves;
        follower.mNeedsFullSearch = false;
        // The search may carry the parameter far, so the camera is put straight on the ball for a
        // while instead.
        follower.mSnapCountdown = kSnapTicks;
    }

    // Offset 0 comes first and later ones must be strictly nearer, so a tie stays put. The wide
    // offsets can jump past a nearby point that is only locally the closest.
    static constexpr float kOffsets[9] = {0.0f, -1.0f, 1.0f, -10.0f, 10.0f, -50.0f, 50.0f, -100.0f, 100.0f};
    for (int32_t move = 0; move < moves; ++move) {
        const float t = follower.mParameter;
        float best = t;
        int bestIndex = 0;
        float bestDistance = 0.0f;
        for (int k = 0; k < 9; ++k) {
            float candidate = t + kOffsets[k] * e;
            if (candidate < 0.0f) candidate = 0.0f;
            if (candidate > last) candidate = last;
            const float distance = (rail->PointAt(candidate) - target).LengthSquared();
            if (k == 0 || distance < bestDistance) {
                bestDistance = distance;
                best = candidate;
                bestIndex = k;
            }
        }
        follower.mParameter = best;
        // A full search stops once it creeps by single steps right beside the target.
        if (full && (bestIndex == 1 || bestIndex == 2) &&
            (rail->PointAt(t) - target).Length() <= kRailNearEnough)
            break;
    }
}

// Passes the point on to the balls list only; shards are not shaken.
void Board::ShakeBalls(float px, float py, float pz) {
    const int32_t c = mBalls.NewCursor();
    for (Ball* ball = mBalls.First(c); ball; ball = mBalls.Next(c)) ball->Shake(px, py, pz);
}
