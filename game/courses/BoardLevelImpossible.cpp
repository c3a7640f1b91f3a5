/*
 * Runs a race built from moving objects and special surfaces. The constructor makes the template
 * worlds, and CreateObject picks one by a point's name and places the matching object through a
 * shared helper. OnEvent finds the object behind a touched surface and adds the ball as its rider,
 * or changes the ball's own velocity or gravity cap.
 */
#include "game/courses/BoardLevelImpossible.h"

#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshPart.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/geometry/MeshWorldData.h"
#include "framework/geometry/Mover.h"
#include "framework/geometry/TouchRecord.h"
#include "framework/util/Random.h"
#include "game/core/Ball.h"
#include "game/core/GameApp.h"
#include "game/courses/CoursePattern.h"
#include "game/courses/Gear.h"
#include "game/courses/Looper.h"
#include "game/courses/NodeKeys.h"
#include "game/courses/Pendulum.h"
#include "game/courses/Spinny.h"

namespace {

const courses::CourseRow& Row() { return *courses::CourseRowFor(BoardLevelImpossible::kRaceNumber); }

// Registers a new object for updates and hands out its world and collision. It returns the object
// with its own type, so the caller can still set the speed or spin that only that type has.
template <class T>
T* Place(Board& board, T* made, MeshWorld*& object, MeshCollision*& collider) {
    board.mUpdateList.Add(made);
    object = made;
    collider = made->TakeCollision();
    return made;
}

}  // namespace

BoardLevelImpossible::BoardLevelImpossible(GameApp* game) : Board(game) {
    courses::SetUpRaceBoard(*this, Row());
    mTemplates.Make(game != nullptr ? game->mGraphics : nullptr, Row().extras);
}

BoardLevelImpossible::~BoardLevelImpossible() { courses::DeleteCourseObjects(*this); }

void BoardLevelImpossible::Load() {
    courses::LoadLevel(*this, Row());
    Board::Load();
    Start();
}

// An unknown name, or a template that has no world, leaves both outputs null and places nothing.
void BoardLevelImpossible::CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider,
                                        const NamedPoint& point) {
    object = nullptr;
    collider = nullptr;
    if (name == nullptr) return;
    const Vec3& at = point.mPosition;
    auto source = [this](Template t) { return mTemplates.World(t); };

    if (nodekeys::HasKey(name, "LOOPER")) {
        if (MeshWorld* world = source(kLooperTemplate)) Place(*this, new Looper(this, at, *world), object, collider);
    } else if (nodekeys::HasKey(name, "GEAR")) {
        if (MeshWorld* world = source(kGearTemplate))
            Place(*this, new Gear(this, at, point.mRotation, *world), object, collider);
    } else if (nodekeys::HasKey(name, "BIGGEAR")) {
        if (MeshWorld* world = source(kBigGearTemplate)) {
            Gear* gear = Place(*this, new Gear(this, at, point.mRotation, *world), object, collider);
            // Settings that set a big gear apart from a small one are applied after placing, as
            // both are the same class. The name's TOUCH word is read here once and kept in the
            // gear.
            gear->mSpeed = kBigGearSpeed;
            gear->mTouch = nodekeys::HasWord(name, "TOUCH");
        }
    } else if (nodekeys::HasKey(name, "ROTATOR")) {
        if (MeshWorld* world = source(kRotatorTemplate)) {
            Spinny* rotator = Place(*this, new Spinny(this, at, *world), object, collider);
            // Each rotator turns its own way, drawn once.
            rotator->SetSpin(gRandom.Next(2) == 0 ? -kRotatorSpin : kRotatorSpin, 0.0f);
        }
    } else if (nodekeys::HasKey(name, "PENDULUM")) {
        if (MeshWorld* world = source(kPendulumTemplate))
            Place(*this, new Pendulum(this, at, *world), object, collider);
    }
}

// Doubles the ground speed, then clamps it and keeps the direction. A velocity of (0.5, -2, 0)
// doubles to length 1 and is raised to 1.25; (1, 0, 1) gives about 2.83 and passes unchanged; (2,
// 0, 0) gives 4 and is cut to 3.
Vec3 BoardLevelImpossible::Bounce(const Vec3& velocity) {
    Vec3 h(2.0f * velocity.x, 0.0f, 2.0f * velocity.z);
    if (h.Length() < kBounceMin) h.SetLength(kBounceMin);
    if (h.Length() > kBounceMax) h.SetLength(kBounceMax);
    return h;
}

void BoardLevelImpossible::OnEvent(Ball* ball, const TouchRecord& touch) {
    const char* name = touch.mPart != nullptr ? touch.mPart->Name() : nullptr;
    // An inactive ball skips the course's surfaces but still reaches the base handler.
    if (ball != nullptr && ball->mActive && name != nullptr) {
        if (nodekeys::HasKey(name, "N:BOUNCE")) {
            if (ball->mMover) ball->mMover->SetVelocity(Bounce(ball->mMover->mVelocity));
        }
        if (nodekeys::HasKey(name, "N:ONROTATOR")) {
            // The rider is added only when the touched world belongs to a rotator; otherwise the
            // lookup gives null and the touch has no effect here.
            if (Spinny* rotator = CourseObject::OwnerOf<Spinny>(touch.mWorld)) rotator->AddRider(ball);
        }
        if (nodekeys::HasKey(name, "N:ONGEAR")) {
            if (Gear* gear = CourseObject::OwnerOf<Gear>(touch.mWorld)) gear->AddRider(ball);
        }
        // The eased cap stays on the ball after it leaves this surface, until it touches the one
        // that restores the default. Both names are matched whole, unlike the keys above.
        if (nodekeys::IsWhole(name, "E:HELPINERTIA")) ball->mGravityCap = kEasedGravityCap;
        if (nodekeys::IsWhole(name, "E:UNHELPINERTIA")) ball->mGravityCap = Ball::kDefaultGravityCap;
    }
    Board::OnEvent(ball, touch);
}
