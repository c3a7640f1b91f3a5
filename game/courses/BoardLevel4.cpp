/*
 * Runs a castle course of traps: it places them at named points, passes touches on to them, and
 * itself animates a windmill and a biting chomper. Catapults, maces, drawbridges and trap doors
 * are objects of their own on the update list; the board keeps a second, typed list of each so
 * that OnEvent can reach them. The chomper has no object at all: its state, jaw and height live in
 * the board, RunChomper steps them, a touch can restart them, and DrawWorld draws the two halves
 * from them.
 */
#include "game/courses/BoardLevel4.h"

#include <cmath>

#include "framework/audio/Sound.h"
#include "framework/geometry/Math.h"
#include "framework/geometry/Matrix.h"
#include "framework/geometry/Mesh.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshPart.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/geometry/MeshWorldData.h"
#include "framework/geometry/TouchRecord.h"
#include "framework/graphics/Flag.h"
#include "framework/util/Random.h"
#include "game/core/Ball.h"
#include "game/core/GameApp.h"
#include "game/courses/Catapult.h"
#include "game/courses/CoursePattern.h"
#include "game/courses/Drawbridge.h"
#include "game/courses/Mace.h"
#include "game/courses/NodeKeys.h"
#include "game/courses/TowerTrapdoor.h"

namespace {

// The race number must have a row, because the result is dereferenced at once.
const courses::CourseRow& Row() { return *courses::CourseRowFor(BoardLevel4::kRaceNumber); }

// The extras of the course's row, in order.
constexpr size_t kCatapultTemplate = 0;
// These are positions in the row's extras and must keep its order. The link and the chomper are
// fetched as plain meshes, the others as worlds.
constexpr size_t kDrawbridgeTemplate = 1;
constexpr size_t kLinkMesh = 2;
constexpr size_t kMaceTemplate = 3;
constexpr size_t kWindmillTemplate = 4;
constexpr size_t kChomperMesh = 5;
constexpr size_t kTurretTemplate = 6;

constexpr float kPennantLength = 125.0f;
constexpr float kPennantHeight = 75.0f;
// The second mace lies as if it had just slammed, so the two swing out of step.
constexpr int32_t kSecondMaceWait = 50;
constexpr float kChomperScale = 1.15f;
// Degrees added to the bob's angle, so one full rise and fall takes 360 / 3 = 120 ticks.
constexpr float kBobPerTick = 3.0f;
constexpr float kBobHeight = 10.0f;

// Takes a null sound, so callers can pass what they have when there is no game.
void PlayAt(Sound* sound, const Vec3& at, float volume) {
    if (sound != nullptr) sound->PlayAt(at.x, at.y, at.z, volume);
}

}  // namespace

BoardLevel4::BoardLevel4(GameApp* game) : Board(game) {
    courses::SetUpRaceBoard(*this, Row());
    mTemplates.Make(game != nullptr ? game->mGraphics : nullptr, Row().extras);
    // Points at the template's own world until CreateObject hands the windmill over.
    mWindmill = mTemplates.World(kWindmillTemplate);
}

BoardLevel4::~BoardLevel4() { courses::DeleteCourseObjects(*this); }

void BoardLevel4::Load() {
    courses::LoadLevel(*this, Row());
    Board::Load();
    Start();
    // The course's flags fly as pennants.
    if (mFlag != nullptr) {
        // The shape and sizes are set before the buffer is made, so that it is built with them.
        mFlag->mPennant = true;
        mFlag->mLength = kPennantLength;
        mFlag->mHeight = kPennantHeight;
        mFlag->CreateBuffer();
    }
}

void BoardLevel4::CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider,
                               const NamedPoint& point) {
    object = nullptr;
    collider = nullptr;
    if (name == nullptr) return;
    const bool pipsqueak = Game != nullptr && Game->mDifficulty == GameApp::kPipsqueak;
    if (nodekeys::HasKey(name, "CATAPULT")) {
        if (MeshWorld* source = mTemplates.World(kCatapultTemplate)) {
            auto* catapult = new Catapult(this, *source);
            catapult->mHome = point.mPosition;
            // The update list runs the catapult; mCatapults lets OnEvent find the one whose bottom
            // was touched.
            mUpdateList.Add(catapult);
            mCatapults.Add(catapult);
            object = catapult;
            collider = catapult->HandOverCollision();
        }
    }
    if (!pipsqueak && nodekeys::HasKey(name, "MACE")) {
        if (MeshWorld* source = mTemplates.World(kMaceTemplate)) {
            auto* mace = new Mace(this, *source);
            mace->mHome = point.mPosition;
            mUpdateList.Add(mace);
            // Counted before this mace is added, so a count of 1 means the second mace. The first,
            // and any after the second, start in the usual way.
            if (mMaces.Count() == 1) mace->StartLying(kSecondMaceWait);
            mMaces.Add(mace);
            object = mace;
            collider = mace->HandOverCollision();
        }
    }
    if (nodekeys::HasKey(name, "DRAWBRIDGE")) {
        if (MeshWorld* source = mTemplates.World(kDrawbridgeTemplate)) {
            auto* bridge = new Drawbridge(this, *source, mTemplates.GetMesh(kLinkMesh));
            bridge->mHome = point.mPosition;
            mUpdateList.Add(bridge);
            mDrawbridges.Add(bridge);
            object = bridge;
            collider = bridge->HandOverCollision();
        }
    }
    if (nodekeys::HasKey(name, "WINDMILL")) {
        // One windmill: a second point finds it placed and makes nothing.
        MeshWorld* world = nullptr;
        MeshCollision* unused = nullptr;
        // The template's collision is not asked for; a new one is built from the placed world
        // instead.
        if (mTemplates.HandOver(kWindmillTemplate, world, unused, false)) {
            mWindmill = world;
            object = world;
            collider = new MeshCollision(*world);
            mWindmillPosition = point.mPosition;
            // The sails start at a random angle in whole degrees.
            mWindmillAngle = float(gRandom.Next(360));
        }
    }
    // A door needs both leaves and both collisions; if one is missing, the point makes nothing.
    if (nodekeys::HasKey(name, "TRAPDOOR") && Game != nullptr && Game->mWorldLevel4Trapdoor1 != nullptr &&
        Game->mWorldLevel4Trapdoor2 != nullptr && Game->mCollisionLevel4Trapdoor1 != nullptr &&
        Game->mCollisionLevel4Trapdoor2 != nullptr) {
        auto* door = new TowerTrapdoor(this);
        door->mHome = point.mPosition;
        mUpdateList.Add(door);
        mTrapdoors.Add(door);
        // The second leaf draws and collides as part of the course; the board
        // owns it, and its lists that draw and collide only point at it.
        mObjects.Add(door->SecondLeaf());
        if (mWorld != nullptr && mWorld->mWorldData != nullptr) mWorld->mWorldData->mAttached.push_back(door->SecondLeaf());
        mColliders.Add(door->SecondCollision());
        if (mCollision != nullptr) mCollision->AddToColliderList(door->SecondCollision());
        // The first leaf goes back to the caller as the point's object, the way the other traps
        // do; only the second needed the extra lists above.
        object = door;
        collider = door->FirstCollision();
        // Comes last, after the leaves and collisions have been read from the door and passed on.
        door->HandOver();
    }
    if (nodekeys::HasKey(name, "CHOMPER")) {
        // Only a position is kept, set lower than the point by the drop; object and collider stay
        // null. A further point would move the one chomper.
        mChomperPosition = point.mPosition;
        mChomperPosition.y -= kChomperDrop;
    }
    if (nodekeys::HasKey(name, "TURRET")) {
        if (MeshWorld* source = mTemplates.World(kTurretTemplate)) {
            // A turret stands still: it gets its own copy and collision but no place on the update
            // list.
            auto* turret = new MeshWorld(*source);
            object = turret;
            collider = new MeshCollision(*turret);
        }
    }
}

// Unlike a trap that takes the event for itself, each branch here falls through to the board's own
// handling at the end.
void BoardLevel4::OnEvent(Ball* ball, const TouchRecord& touch) {
    const char* name = touch.mPart != nullptr ? touch.mPart->Name() : nullptr;
    if (name != nullptr && ball != nullptr) {
        if (nodekeys::IsWhole(name, "E:CATAPULTBOTTOM")) {
            Catapult::TakeBall(mCatapults, ball, touch.mWorld);
        } else if (nodekeys::IsWhole(name, "E:OPENSESAME")) {
            // The trigger's name does not say which bridge, so the first one made is opened.
            if (mDrawbridges.Count() > 0) mDrawbridges.Get(0)->Open();
        } else if (nodekeys::IsWhole(name, "N:TRAPDOOR")) {
            // A door is two worlds, so each door is asked whether the touched one is its own.
            for (int32_t i = 0; i < mTrapdoors.Count(); ++i)
                if (mTrapdoors.Get(i)->Owns(touch.mWorld)) mTrapdoors.Get(i)->Open();
        } else if (nodekeys::IsWhole(name, "E:BITE")) {
            // With the jaw already at 25, the next tick takes it to 30, past the limit, so the
            // chomper is up and open at once. A touch during the later states also sends it back
            // here and restarts the wait.
            mChomperState = kOpening;
            mJaw = kJawOpen;
        } else if (nodekeys::IsWhole(name, "E:MACETRIGGER")) {
            // One trigger arms every mace on the course.
            for (int32_t i = 0; i < mMaces.Count(); ++i) mMaces.Get(i)->mArmed = true;
        } else if (nodekeys::IsWhole(name, "N:MACE")) {
            for (int32_t i = 0; i < mMaces.Count(); ++i) {
                Mace* mace = mMaces.Get(i);
                // Touching a mace breaks the ball only if it is the very mace touched, it is
                // swinging, and the ball is not already gone. A resting mace is just an obstacle
                // here.
                if (CourseObject::OwnerOf<Mace>(touch.mWorld) == mace && mace->Swinging() && !ball->mGone) {
                    ball->Break();
                    break;
                }
            }
        }
    }
    Board::OnEvent(ball, touch);
}

void BoardLevel4::Update() {
    Board::Update();
    // No frozen-race stop: the windmill and the chomper keep going.
    RunWindmill();
    RunChomper();
}

void BoardLevel4::RunWindmill() {
    const bool pipsqueak = Game != nullptr && Game->mDifficulty == GameApp::kPipsqueak;
    mWindmillAngle += pipsqueak ? 0.5f : 1.0f;
    // Tested after the angle moves, so the sound belongs to the position drawn in this tick.
    if (Whooshes(mWindmillAngle))
        PlayAt(Game != nullptr ? Game->mSoundWhoosh : nullptr, mWindmillPosition, 1.0f);
    if (mWindmill != nullptr) {
        Matrix m;
        m.RotateX(mWindmillAngle);
        m.Translate(mWindmillPosition.x, mWindmillPosition.y, mWindmillPosition.z);
        // Rebuilt from the full angle each tick, turning before moving so that the sails spin
        // about their own hub.
        mWindmill->ResetTransform();
        mWindmill->MultiplyTransform(m);
    }
}

// The fraction is cut off and the remainder taken, so the angle may grow past a full turn: 45, 135
// and 405 all leave 45.
bool BoardLevel4::Whooshes(float angle) { return int32_t(angle) % 90 == 45; }

void BoardLevel4::RunChomper() {
    // Advances in every state, so the bobbing never jumps when the state changes.
    mBob += kBobPerTick;
    switch (mChomperState) {
        case kOpening:
            // Growth is by multiplying, which would leave zero at zero, hence the small start.
            // From 0.25 the jaw is about 23.8 after 25 ticks and passes 25 on the 26th.
            if (mJaw == 0.0f) mJaw = 0.25f;
            mJaw *= 1.2f;
            if (mJaw > kJawOpen) {
                mJaw = kJawOpen;
                mTimer = 25;
                // The height jumps to full only when the jaw is open; until then the chomper stays
                // where it was, down after sinking or up after a bite.
                mHeight = kChomperHeight;
                mChomperState = kUpOpen;
            }
            break;
        case kUpOpen:
            // The timer of 25 gives 25 ticks of warning, and the sound plays as the bite begins.
            if (--mTimer <= 0) {
                PlayAt(Game != nullptr ? Game->mSoundChomp : nullptr, mChomperPosition, 1.0f);
                mChomperState = kBiting;
            }
            break;
        case kBiting:
            // Halving from 25 gives 12.5, 6.25, 3.125, 1.5625 and 0.78, so the jaw shuts in five
            // ticks and is then set to exactly zero, which the opening state tests for.
            mJaw *= 0.5f;
            if (mJaw < 1.0f) {
                mJaw = 0.0f;
                // The draw decides between sinking for a while and opening again at once, still at
                // full height.
                if (gRandom.Next(2) != 0) {
                    mTimer = 100 + gRandom.Next(100);
                    mChomperState = kSinking;
                } else {
                    mChomperState = kOpening;
                }
            }
            break;
        case kSinking:
            // From 50 it is fully down after 25 ticks and waits there for the rest of the timer,
            // which is at least 100.
            mHeight -= 2.0f;
            if (mHeight < 0.0f) mHeight = 0.0f;
            if (--mTimer <= 0) mChomperState = kOpening;
            break;
    }
}

void BoardLevel4::DrawWorld() {
    Board::DrawWorld();
    Mesh* chomper = mTemplates.GetMesh(kChomperMesh);
    if (chomper == nullptr) return;
    const float bob = kBobHeight * gMath.SinDeg(mBob);
    const Vec3& at = mChomperPosition;
    Matrix first;
    first.Scale(kChomperScale);
    // Scale and jaw tilt come before any move, so the half turns about its own origin and not
    // about the course's.
    first.RotateZ(-mJaw);
    first.Translate(at.x, at.y, at.z);
    first.Translate(0.0f, mHeight, 0.0f);
    first.Translate(0.0f, bob, 0.0f);
    chomper->DrawAt(first);
    Matrix second;
    second.Scale(kChomperScale);
    second.RotateZ(-mJaw);
    // The same mesh serves as the other half. The half turn comes after the tilt, so the tilt
    // leans the opposite way and the two halves open apart.
    second.RotateY(180.0f);
    second.Translate(-35.0f, 0.0f, 0.0f);
    second.Translate(at.x, at.y, at.z);
    second.Translate(0.0f, mHeight, 0.0f);
    second.Translate(0.0f, bob, 0.0f);
    chomper->DrawAt(second);
}
