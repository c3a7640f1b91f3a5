/*
 * Sets up an arena from its table row and turns named points of the level into obstacles. The
 * constructor makes the templates, and CreateObject builds maces, catapults and turrets from them,
 * handing object and collision back through its reference parameters. Maces and catapults also
 * join the update list and a typed list of their own. OnEvent uses the catapult list to find the
 * one whose cup was touched.
 */
#include "game/courses/RumbleBoardTower.h"

#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshPart.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/geometry/TouchRecord.h"
#include "game/core/GameApp.h"
#include "game/courses/ArenaTable.h"
#include "game/courses/Catapult.h"
#include "game/courses/CoursePattern.h"
#include "game/courses/Mace.h"
#include "game/courses/NodeKeys.h"

namespace {
const courses::ArenaRow& Row() { return *courses::ArenaRowFor(RumbleBoardTower::kArenaNumber); }
}  // namespace

RumbleBoardTower::RumbleBoardTower(GameApp* game) : RumbleBoard(game) {
    courses::SetUpArenaBoard(*this, Row());
    mTemplates.Make(game != nullptr ? game->mGraphics : nullptr, Row().extras);
}

// The maces, catapults and turrets are instances of the templates: they go
// before them.
RumbleBoardTower::~RumbleBoardTower() {
    // The typed lists hold the same pointers as the board's objects, so they are emptied before
    // those objects go. The templates are a member and outlive this body, which keeps the needed
    // order.
    mMaces.Clear();
    mCatapults.Clear();
    courses::DeleteCourseObjects(*this);
}

void RumbleBoardTower::Load() {
    courses::LoadArenaLevel(*this, Row());
    RumbleBoard::Load();
    Start();
}

void RumbleBoardTower::OnEvent(Ball* ball, const TouchRecord& touch) {
    const char* name = touch.mPart != nullptr ? touch.mPart->Name() : nullptr;
    // The whole name must match here, while CreateObject only looks for a key in the name. The
    // touched world tells TakeBall which catapult it was.
    if (ball != nullptr && name != nullptr && nodekeys::IsWhole(name, "E:CATAPULTBOTTOM"))
        Catapult::TakeBall(mCatapults, ball, touch.mWorld);
    RumbleBoard::OnEvent(ball, touch);
}

void RumbleBoardTower::CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider,
                                    const NamedPoint& point) {
    object = nullptr;
    collider = nullptr;
    if (name == nullptr) return;
    const bool pipsqueak = Game != nullptr && Game->mDifficulty == GameApp::kPipsqueak;
    // At Pipsqueak a mace point fails this test and falls through to the base board at the end.
    if (!pipsqueak && nodekeys::HasKey(name, "MACE")) {
        if (MeshWorld* source = mTemplates.World(kMaceTemplate)) {
            auto* mace = new Mace(this, *source);
            mace->mHome = point.mPosition;
            mace->mHeading = -point.mRotation.y;
            // In the arena the maces swing from the start; the second starts
            // out of step with the first.
            mace->mArmed = true;
            // The count is read before this mace is added: the first sees 0 and swings at once,
            // the second sees 1 and lies for 50, a third would see 2 and swing at once.
            if (mMaces.Count() == 1) mace->StartLying(kSecondMaceWait);
            mUpdateList.Add(mace);
            mMaces.Add(mace);
            object = mace;
            collider = mace->HandOverCollision();
        }
        // The name is dealt with even when its template is missing: object and collider then stay
        // null and the base board is not asked.
        return;
    }
    if (nodekeys::HasKey(name, "CATAPULT")) {
        if (MeshWorld* source = mTemplates.World(kCatapultTemplate)) {
            auto* catapult = new Catapult(this, *source);
            catapult->mHome = point.mPosition;
            catapult->mLaunchSpeed = kLaunchSpeed;
            mUpdateList.Add(catapult);
            mCatapults.Add(catapult);
            object = catapult;
            collider = catapult->HandOverCollision();
        }
        return;
    }
    if (nodekeys::HasKey(name, "TURRET")) {
        if (MeshWorld* source = mTemplates.World(kTurretTemplate)) {
            // A plain instance: the spawner places it at the point.
            auto* turret = new MeshWorld(*source);
            object = turret;
            collider = new MeshCollision(*turret);
        }
        return;
    }
    RumbleBoard::CreateObject(name, object, collider, point);
}
