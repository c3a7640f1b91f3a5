/*
 * Runs one race course: it builds the course's moving objects from named points and turns touches
 * on named parts into effects on the ball. Load reads the level first, because the vacuum tubes
 * are made from points of the loaded world. CreateObject makes lifts, drums and buttons from the
 * template worlds and puts them on the board's update list. The tubes stay in a separate owned
 * list, so the clock, the ball clean-up and the destructor each have to walk it.
 */
#include "game/courses/BoardLevelUp.h"

#include <cmath>
#include <string>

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
#include "game/courses/SpeedCylinder.h"
#include "game/courses/TimeButton.h"
#include "game/courses/UpLifter.h"
#include "game/courses/VacTube.h"
#include "game/screens/TimeBonusPopup.h"

namespace {

// The row is dereferenced unchecked, so the course table must hold an entry for kRaceNumber.
const courses::CourseRow& Row() { return *courses::CourseRowFor(BoardLevelUp::kRaceNumber); }

constexpr std::string_view kVacIn = "VAC-IN";

}  // namespace

BoardLevelUp::BoardLevelUp(GameApp* game) : Board(game) {
    courses::SetUpRaceBoard(*this, Row());
    // The row's extras must keep the order of the Template enum, since CreateObject picks a
    // template by that index.
    mTemplates.Make(game != nullptr ? game->mGraphics : nullptr, Row().extras);
}

BoardLevelUp::~BoardLevelUp() {
    courses::DeleteCourseObjects(*this);
    for (int32_t i = 0; i < mVacTubes.Count(); ++i) delete mVacTubes.Get(i);
    mVacTubes.Clear();
}

void BoardLevelUp::Load() {
    courses::LoadLevel(*this, Row());
    Board::Load();
    Start();
    // The look offset and camera distance are set after Start, so these values stand over whatever
    // the earlier steps left.
    mLookOffset = Vec3(0.0f, kLookOffsetY, 0.0f);
    mCameraDistance = kCameraDistance;
    MakeVacTubes();
}

void BoardLevelUp::MakeVacTubes() {
    if (mWorld == nullptr || mWorld->mWorldData == nullptr) return;
    for (const NamedPoint& point : mWorld->mWorldData->mPoints) {
        if (!nodekeys::HasKey(point.mName, kVacIn)) continue;
        // The suffix ties the three points of a tube together: "VAC-IN2" leaves "2", which leads
        // to "VAC-OUT2" and "VAC-VEC2".
        const std::string suffix = point.mName.substr(kVacIn.size());
        // A missing exit or direction point stands at the origin.
        const Vec3 exit = mWorld->FindPoint(("VAC-OUT" + suffix).c_str());
        const Vec3 toward = mWorld->FindPoint(("VAC-VEC" + suffix).c_str());
        mVacTubes.Add(new VacTube(this, point.mPosition, exit, toward));
    }
}

void BoardLevelUp::UpdateClock() {
    Board::UpdateClock();
    for (int32_t i = 0; i < mVacTubes.Count(); ++i) mVacTubes.Get(i)->Update();
}

void BoardLevelUp::ForgetBall(Ball* ball) {
    // Every tube is told about the ball before the base board is.
    for (int32_t i = 0; i < mVacTubes.Count(); ++i) mVacTubes.Get(i)->ForgetBall(ball);
    Board::ForgetBall(ball);
}

void BoardLevelUp::CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider,
                                const NamedPoint& point) {
    // Both results are cleared first, so an unknown name or an absent template hands back two
    // nulls.
    object = nullptr;
    collider = nullptr;
    if (name == nullptr) return;
    if (nodekeys::HasKey(name, "LIFTER")) {
        if (MeshWorld* lift = mTemplates.World(kLifterTemplate)) {
            auto* lifter = new UpLifter(this, point.mPosition, *lift, nodekeys::NumberAfter(name, "LIFTER"));
            object = lifter;
            collider = lifter->TakeCollision();
        }
    } else if (nodekeys::HasKey(name, "SPEEDCYLINDER")) {
        if (MeshWorld* drum = mTemplates.World(kCylinderTemplate)) {
            // The heading is the reverse of the point's turn, cut to whole degrees: a rotation of
            // 90.5 gives 269.5 and then 269.
            const float heading = static_cast<float>(static_cast<int32_t>(360.0f - point.mRotation.y));
            auto* cylinder = new SpeedCylinder(this, point.mPosition, heading, *drum);
            object = cylinder;
            collider = cylinder->TakeCollision();
        }
    } else if (nodekeys::HasKey(name, "TIMEBUTTON")) {
        if (MeshWorld* push = mTemplates.World(kButtonTemplate)) {
            auto* button = new TimeButton(this, point.mPosition, *push);
            object = button;
            collider = button->TakeCollision();
        }
    }
    // Only an object that was really made joins the update list.
    if (object != nullptr) mUpdateList.Add(object);
}

void BoardLevelUp::OnEvent(Ball* ball, const TouchRecord& touch) {
    const char* name = touch.mPart != nullptr ? touch.mPart->Name() : nullptr;
    if (ball != nullptr && name != nullptr) {
        if (nodekeys::IsWhole(name, "E:HELPINERTIA")) {
            // The raised cap stays on the ball after it leaves this part; touching
            // "E:UNHELPINERTIA" is what sets the default again.
            ball->mGravityCap = kHelpedGravityCap;
        } else if (nodekeys::IsWhole(name, "E:UNHELPINERTIA")) {
            ball->mGravityCap = Ball::kDefaultGravityCap;
        } else if (nodekeys::IsWhole(name, "E:VACPOPOUT")) {
            ball->mRadius = Ball::kPlayerRadius;
            if (Game != nullptr && Game->mSoundPopout != nullptr)
                Game->mSoundPopout->PlayAt(ball->mPosition.x, ball->mPosition.y, ball->mPosition.z, 1.0f);
        } else if (nodekeys::IsWhole(name, "N:SPEEDCYLINDER")) {
            // Only a drum's own surface spins a ball; a part of that name
            // anywhere else (the level world, another object) does nothing.
            if (auto* cylinder = CourseObject::OwnerOf<SpeedCylinder>(touch.mWorld)) cylinder->AddRider(ball);
        } else if (nodekeys::IsWhole(name, "N:EXTRATIME")) {
            auto* button = CourseObject::OwnerOf<TimeButton>(touch.mWorld);
            // Press comes first in the chain after the null test, so the button is pressed even in
            // a time trial or by a ball without an owner, though neither earns time.
            if (button != nullptr && button->Press() && !IsTimeTrialRun() && ball->HasOwner() && Game != nullptr) {
                if (PlayerRecord* record = Game->Record(ball->mOwner)) {
                    // The bonus replaces a pending amount and is not added to it: 500 hundredths,
                    // or five seconds.
                    record->mPendingTime = kButtonBonus;
                    auto* popup = new TimeBonusPopup(this, record, Game, "EXTRA TIME:");
                    popup->SetExtraTimePace();
                    mOverlays.Add(popup);
                }
            }
        }
    }
    // The base board gets the touch as well, whether or not a name matched above.
    Board::OnEvent(ball, touch);
}
