/*
 * Sets up an arena from its table row and places lifts at its named points. The constructor makes
 * the lift template from the row's extras, CreateObject builds each lift from it, and other names
 * go to the base board.
 */
#include "game/courses/RumbleBoardUp.h"

#include "game/core/GameApp.h"
#include "game/courses/ArenaObjects.h"
#include "game/courses/ArenaTable.h"
#include "game/courses/CoursePattern.h"
#include "game/courses/NodeKeys.h"
#include "game/courses/UpLifter.h"

namespace {
const courses::ArenaRow& Row() { return *courses::ArenaRowFor(RumbleBoardUp::kArenaNumber); }
}  // namespace

RumbleBoardUp::RumbleBoardUp(GameApp* game) : RumbleBoard(game) {
    courses::SetUpArenaBoard(*this, Row());
    mTemplates.Make(game != nullptr ? game->mGraphics : nullptr, Row().extras);
}

// The lifts are instances of the lift world: they go before it.
RumbleBoardUp::~RumbleBoardUp() { courses::DeleteCourseObjects(*this); }

void RumbleBoardUp::Load() {
    courses::LoadArenaLevel(*this, Row());
    RumbleBoard::Load();
    Start();
}

void RumbleBoardUp::CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider,
                                 const NamedPoint& point) {
    object = nullptr;
    collider = nullptr;
    if (name != nullptr && nodekeys::HasKey(name, "LIFTER")) {
        // The digits after the key set the lift's travel, so "LIFTER150" passes 150. Without the
        // template nothing is placed, and the point still does not reach the base board.
        if (MeshWorld* lift = mTemplates.World(0))
            courses::PlaceArenaObject(
                *this, new UpLifter(this, point.mPosition, *lift, nodekeys::NumberAfter(name, "LIFTER")), object,
                collider);
        return;
    }
    RumbleBoard::CreateObject(name, object, collider, point);
}
