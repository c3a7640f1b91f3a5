/*
 * Sets up an arena whose platforms tilt under the balls on them. The constructor makes the
 * platform template and CreateObject places an instance at each matching point. During the fight
 * OnEvent reports touching balls to the platform they are on, and the base board still gets every
 * touch.
 */
#include "game/courses/RumbleBoardWobbly.h"

#include "framework/geometry/MeshPart.h"
#include "framework/geometry/TouchRecord.h"
#include "game/core/GameApp.h"
#include "game/courses/ArenaObjects.h"
#include "game/courses/ArenaTable.h"
#include "game/courses/CoursePattern.h"
#include "game/courses/NodeKeys.h"
#include "game/courses/Wobbly.h"

namespace {
const courses::ArenaRow& Row() { return *courses::ArenaRowFor(RumbleBoardWobbly::kArenaNumber); }
}  // namespace

RumbleBoardWobbly::RumbleBoardWobbly(GameApp* game) : RumbleBoard(game) {
    courses::SetUpArenaBoard(*this, Row());
    mTemplates.Make(game != nullptr ? game->mGraphics : nullptr, Row().extras);
}

// The platforms are instances of the platform world: they go before it.
RumbleBoardWobbly::~RumbleBoardWobbly() { courses::DeleteCourseObjects(*this); }

void RumbleBoardWobbly::Load() {
    courses::LoadArenaLevel(*this, Row());
    RumbleBoard::Load();
    Start();
}

void RumbleBoardWobbly::MatchFloorTexture(MeshWorld* mesh) {
    // The floor gets its colour before the base board matches the mesh to it; the other way round
    // the mesh would be matched to the old colour.
    RecolourFloor(kFloorR, kFloorG, kFloorB);
    RumbleBoard::MatchFloorTexture(mesh);
}

void RumbleBoardWobbly::OnEvent(Ball* ball, const TouchRecord& touch) {
    const char* name = touch.mPart != nullptr ? touch.mPart->Name() : nullptr;
    // Riders count only while the fight is on: not before the start, not after the end, and not
    // for an inactive ball.
    if (ball != nullptr && name != nullptr && ball->mActive && mStarted && !mFightOver &&
        nodekeys::HasKey(name, "N:SQUAREWOBBLY")) {
        // The part name does not say which platform was touched, so the owner is found from the
        // touched world; if that gives no Wobbly, nobody is added.
        if (Wobbly* platform = CourseObject::OwnerOf<Wobbly>(touch.mWorld)) platform->AddRider(ball);
    }
    RumbleBoard::OnEvent(ball, touch);
}

void RumbleBoardWobbly::CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider,
                                     const NamedPoint& point) {
    object = nullptr;
    collider = nullptr;
    if (name != nullptr && nodekeys::HasKey(name, "WOBBLY1")) {
        if (MeshWorld* source = mTemplates.World(0))
            courses::PlaceArenaObject(*this, new Wobbly(this, point.mPosition, *source), object, collider);
        return;
    }
    RumbleBoard::CreateObject(name, object, collider, point);
}
