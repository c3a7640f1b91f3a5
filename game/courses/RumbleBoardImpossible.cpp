/*
 * Sets up the arena from its table row and fills its gear points with Gear objects that share one
 * template world made in the constructor. Touches on bounce parts replace the ball's velocity with
 * a kick worked out from its current one, and then go on to the base board.
 */
#include "game/courses/RumbleBoardImpossible.h"

#include "framework/geometry/MeshPart.h"
#include "framework/geometry/Mover.h"
#include "framework/geometry/TouchRecord.h"
#include "game/core/GameApp.h"
#include "game/courses/ArenaObjects.h"
#include "game/courses/ArenaTable.h"
#include "game/courses/BumperKick.h"
#include "game/courses/CoursePattern.h"
#include "game/courses/Gear.h"
#include "game/courses/NodeKeys.h"

namespace {
const courses::ArenaRow& Row() { return *courses::ArenaRowFor(RumbleBoardImpossible::kArenaNumber); }
}  // namespace

RumbleBoardImpossible::RumbleBoardImpossible(GameApp* game) : RumbleBoard(game) {
    courses::SetUpArenaBoard(*this, Row());
    // Uses the constructor's argument, which may be null; the templates are then made without
    // graphics.
    mTemplates.Make(game != nullptr ? game->mGraphics : nullptr, Row().extras);
}

// The cogs are instances of the gear world: they go before it.
RumbleBoardImpossible::~RumbleBoardImpossible() { courses::DeleteCourseObjects(*this); }

void RumbleBoardImpossible::Load() {
    courses::LoadArenaLevel(*this, Row());
    RumbleBoard::Load();
    Start();
}

void RumbleBoardImpossible::OnEvent(Ball* ball, const TouchRecord& touch) {
    const char* name = touch.mPart != nullptr ? touch.mPart->Name() : nullptr;
    // A ball without a mover has no velocity to kick, so it is skipped here but still reaches the
    // base board.
    if (ball != nullptr && name != nullptr && nodekeys::HasKey(name, "N:BOUNCE") && ball->mMover)
        ball->mMover->SetVelocity(courses::BumperKick(ball->mMover->mVelocity, courses::kImpossibleArenaKick));
    RumbleBoard::OnEvent(ball, touch);
}

void RumbleBoardImpossible::CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider,
                                         const NamedPoint& point) {
    object = nullptr;
    collider = nullptr;
    if (name != nullptr && nodekeys::HasKey(name, "GEAR")) {
        if (MeshWorld* world = mTemplates.World(0)) {
            Gear* gear = courses::PlaceArenaObject(*this, new Gear(this, point.mPosition, point.mRotation, *world),
                                                   object, collider);
            // Set after construction, so it replaces whatever speed the Gear began with.
            gear->mSpeed = kGearSpeed;
        }
        // A gear point ends here even if the template world is missing; it leaves object and
        // collider null.
        return;
    }
    RumbleBoard::CreateObject(name, object, collider, point);
}
