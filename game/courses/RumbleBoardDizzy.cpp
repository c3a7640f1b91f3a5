/*
 * Sets up the arena from its table row and turns its disc points into Spinny objects made from one
 * shared template world. A touch on a disc's swirl part is traced back to the Spinny that owns the
 * touched world, which then takes the ball as a rider.
 */
#include "game/courses/RumbleBoardDizzy.h"

#include "framework/geometry/MeshPart.h"
#include "framework/geometry/TouchRecord.h"
#include "game/core/GameApp.h"
#include "game/courses/ArenaObjects.h"
#include "game/courses/ArenaTable.h"
#include "game/courses/CoursePattern.h"
#include "game/courses/NodeKeys.h"
#include "game/courses/Spinny.h"

namespace {
const courses::ArenaRow& Row() { return *courses::ArenaRowFor(RumbleBoardDizzy::kArenaNumber); }
}  // namespace

RumbleBoardDizzy::RumbleBoardDizzy(GameApp* game) : RumbleBoard(game) { courses::SetUpArenaBoard(*this, Row()); }

// The discs are instances of the swirl world: they go before it.
RumbleBoardDizzy::~RumbleBoardDizzy() { courses::DeleteCourseObjects(*this); }

void RumbleBoardDizzy::Load() {
    courses::LoadArenaLevel(*this, Row());
    // CreateObject() makes no disc while this template is missing, so it is made before the base
    // load runs.
    mTemplates.Make(Game != nullptr ? Game->mGraphics : nullptr, Row().extras);
    RumbleBoard::Load();
    Start();
}

void RumbleBoardDizzy::OnEvent(Ball* ball, const TouchRecord& touch) {
    const char* name = touch.mPart != nullptr ? touch.mPart->Name() : nullptr;
    if (ball != nullptr && name != nullptr && nodekeys::IsWhole(name, "N:SWIRL")) {
        // The part name alone is not enough: a touched world that belongs to no Spinny gives null
        // here and adds no rider.
        if (Spinny* spinny = CourseObject::OwnerOf<Spinny>(touch.mWorld)) spinny->AddRider(ball);
    }
    RumbleBoard::OnEvent(ball, touch);
}

void RumbleBoardDizzy::CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider,
                                    const NamedPoint& point) {
    object = nullptr;
    collider = nullptr;
    if (name != nullptr && nodekeys::HasKey(name, "SPINNY")) {
        if (MeshWorld* swirl = mTemplates.World(0))
            courses::PlaceArenaObject(*this, new Spinny(this, point.mPosition, *swirl), object, collider);
        // Returns even when the template is missing, so a disc point is not offered to the base
        // board.
        return;
    }
    RumbleBoard::CreateObject(name, object, collider, point);
}
