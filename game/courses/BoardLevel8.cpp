/*
 * Places a course's discs, saws, walking blocks and falling piece, and answers touches with random
 * tube exits, saw throws and bumper kicks. CreateObject keeps pointers to the two saws and the
 * fallout, because later touches must alert the saws and the small saw needs the fallout. OnEvent
 * hands each kind of part to its own helper and then passes the touch to the base board. Bumper
 * flashes start in OnEvent, fade in UpdateClock and are painted over the finished world in
 * DrawWorld, using part lists that Load collects.
 */
#include "game/courses/BoardLevel8.h"

#include <cstdio>
#include <string>

#include "framework/audio/Sound.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshPart.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/geometry/MeshWorldData.h"
#include "framework/geometry/Mover.h"
#include "framework/geometry/TouchRecord.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Material.h"
#include "framework/util/DebugLog.h"
#include "framework/util/Random.h"
#include "game/core/Ball.h"
#include "game/core/GameApp.h"
#include "game/courses/BlockDawg.h"
#include "game/courses/CoursePattern.h"
#include "game/courses/Fallout.h"
#include "game/courses/NodeKeys.h"
#include "game/courses/Saw.h"
#include "game/courses/SmallSaw.h"
#include "game/courses/Spinny.h"

namespace {

const courses::CourseRow& Row() { return *courses::CourseRowFor(BoardLevel8::kRaceNumber); }

// A board without a game counts as Normal, so it gets the saws and the walking blocks.
int DifficultyOf(const GameApp* game) { return game != nullptr ? game->mDifficulty : GameApp::kNormal; }

// The object goes to the board with its own collision world as its collider
// and joins the update list.
template <class T>
T* Place(Board& board, T* made, MeshWorld*& object, MeshCollision*& collider) {
    board.mUpdateList.Add(made);
    object = made;
    collider = made->TakeCollision();
    return made;
}

// One of n (n > 0) with even odds. The game's generator folds a draw below
// the next power of two onto 0..n-1, so Next(3) gives 0 half the time;
// drawing below the power of two and drawing again past n is even.
int32_t EvenPick(int32_t n) {
    // Starting at 2 also serves n = 1, where a draw of 1 is thrown back. For n = 5 the draw is
    // 0..7, and 5, 6 and 7 are thrown back.
    int32_t power = 2;
    while (power < n) power <<= 1;
    int32_t k = gRandom.Next(power);
    while (k >= n) k = gRandom.Next(power);
    return k;
}

}  // namespace

BoardLevel8::BoardLevel8(GameApp* game) : Board(game) {
    courses::SetUpRaceBoard(*this, Row());
    mTemplates.Make(game != nullptr ? game->mGraphics : nullptr, Row().extras);
}

BoardLevel8::~BoardLevel8() { courses::DeleteCourseObjects(*this); }

void BoardLevel8::Load() {
    courses::LoadLevel(*this, Row());
    Board::Load();
    for (int n = 1; n <= courses::BumperFlashes::kCount; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "N:BUMPER%d", n);
        // Emptied even when there is no world, so no part pointers from an earlier Load survive.
        mBumpers[size_t(n - 1)].clear();
        if (mWorld != nullptr) mWorld->FindParts(name, mBumpers[size_t(n - 1)]);
    }
    mFlashes.Clear();
    Start();
}

const std::vector<MeshPart*>& BoardLevel8::BumperParts(int number) const {
    // The result is a reference, so an out-of-range number needs an empty list that outlives the
    // call.
    static const std::vector<MeshPart*> kNone;
    if (number < 1 || number > courses::BumperFlashes::kCount) return kNone;
    return mBumpers[size_t(number - 1)];
}

SplinePath* BoardLevel8::Path(const char* name) const {
    SplinePath* path = mWorld != nullptr ? mWorld->FindPath(name) : nullptr;
    // The callers then make no object, so this log line is the only sign of why a saw or block is
    // absent.
    if (path == nullptr) gDebugLog.Print("BoardLevel8: no path %s; nothing follows it", name);
    return path;
}

void BoardLevel8::CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider,
                               const NamedPoint& point) {
    object = nullptr;
    collider = nullptr;
    if (name == nullptr) return;
    const Vec3& at = point.mPosition;
    const bool hard = DifficultyOf(Game) != GameApp::kPipsqueak;

    if (nodekeys::HasKey(name, "SPINNY")) {
        if (MeshWorld* source = mTemplates.World(kSpinnyTemplate))
            Place(*this, new Spinny(this, at, *source), object, collider);
    }
    // The whole name is compared so that a "SAW2" point does not also make a big saw.
    if (hard && nodekeys::IsWhole(name, "SAW")) {
        MeshWorld* source = mTemplates.World(kSawTemplate);
        // The path is looked up only once the template is known to exist, so a missing path is
        // logged only when it is the one thing that stops the saw.
        SplinePath* path = source != nullptr ? Path("SAWPATH") : nullptr;
        if (path != nullptr) mSaw = Place(*this, new Saw(this, at, *path, *source), object, collider);
    }
    if (hard && nodekeys::IsWhole(name, "SAW2")) {
        MeshWorld* source = mTemplates.World(kSawTemplate);
        SplinePath* path = source != nullptr ? Path("SMALLSAWPATH") : nullptr;
        if (path != nullptr)
            mSmallSaw = Place(*this, new SmallSaw(this, at, *path, *source, mFallout), object, collider);
    }
    if (nodekeys::HasKey(name, "FALLOUT1")) {
        if (MeshWorld* source = mTemplates.World(kFalloutTemplate)) {
            mFallout = Place(*this, new Fallout(this, at, *source), object, collider);
            // The small saw may stand earlier in the course than its fallout.
            if (mSmallSaw != nullptr) mSmallSaw->SetFallout(mFallout);
        }
    }
    static const char* const kDawgs[] = {"BLOCKDAWG1", "BLOCKDAWG2", "BLOCKDAWG3"};
    static const char* const kDawgPaths[] = {"DAWGPATH1", "DAWGPATH2", "DAWGPATH3"};
    // Each block follows the path with its own number. The third alone uses the big template and
    // sets mVariant, and a block with no path is skipped.
    for (int k = 0; k < 3; ++k) {
        if (!hard || !nodekeys::HasKey(name, kDawgs[k])) continue;
        const bool big = k == 2;
        MeshWorld* source = mTemplates.World(big ? kBigDawgTemplate : kDawgTemplate);
        SplinePath* path = source != nullptr ? Path(kDawgPaths[k]) : nullptr;
        if (path == nullptr) continue;
        BlockDawg* dawg = Place(*this, new BlockDawg(this, at, *path, *source), object, collider);
        dawg->mVariant = big;
    }
}

// For "BRANCH(A)" the first pair looked up is "BRANCH(A)-POS01" and "BRANCH(A)-VECTOR01". Numbers
// must run without a gap: if 03 lacks either point, 04 and 05 are never looked at and two exits
// are returned.
std::vector<BoardLevel8::BranchExit> BoardLevel8::BranchExits(const char* branch) const {
    std::vector<BranchExit> exits;
    if (mWorld == nullptr || branch == nullptr) return exits;
    for (int i = 1; i <= kMaxBranchExits; ++i) {
        char posName[MeshWorld::kMaxName + 16];
        char aimName[MeshWorld::kMaxName + 16];
        std::snprintf(posName, sizeof posName, "%s-POS%.2d", branch, i);
        std::snprintf(aimName, sizeof aimName, "%s-VECTOR%.2d", branch, i);
        bool hasPos = false, hasAim = false;
        const Vec3 pos = mWorld->FindPoint(posName, &hasPos);
        const Vec3 aim = mWorld->FindPoint(aimName, &hasAim);
        if (!hasPos || !hasAim) break;
        exits.push_back({pos, aim});
    }
    return exits;
}

// The name must begin with "E:BRANCH", since both offsets count from its start. "E:BRANCH(A)"
// gives "(A)" as the rest and "BRANCH(A)" as the branch to look up.
void BoardLevel8::Branch(Ball& ball, const char* name) {
    const char* rest = name + 8;  // after "E:BRANCH"
    const bool hard = DifficultyOf(Game) != GameApp::kPipsqueak;
    // This comes before the exits are checked, so the big saw is alerted even by a branch that has
    // none.
    if (hard && nodekeys::IsWhole(rest, "(A)") && mSaw != nullptr) mSaw->mAlert = true;
    const std::vector<BranchExit> exits = BranchExits(name + 2);
    // EvenPick needs at least one choice, so an empty list must leave here. The ball then keeps
    // its position and velocity.
    if (exits.empty()) return;
    const BranchExit& exit = exits[size_t(EvenPick(int32_t(exits.size())))];
    ball.mTeleportPending = true;
    // The ball's own radius plus one unit is added in height, so a ball of any size starts clear
    // of the exit point.
    ball.mTeleportPosition = exit.position + Vec3(0.0f, ball.mRadius + 1.0f, 0.0f);
    Vec3 shot = exit.aim - exit.position;
    // The aim point gives only a direction. However far away it lies, the ball leaves at speed 2,
    // or at 4 from a "(B)" branch.
    shot.SetLength(nodekeys::IsWhole(rest, "(B)") ? kFastBranchSpeed : kBranchSpeed);
    if (ball.mMover) ball.mMover->SetVelocity(shot);
}

void BoardLevel8::SawTeeth(Ball& ball, const TouchRecord& touch) {
    // The teeth of either saw; a part of anything else throws nobody.
    Saw* saw = CourseObject::OwnerOf<Saw>(touch.mWorld);
    // The teeth throw only while the saw is coming down. Touching them in another state does
    // nothing here.
    if (saw == nullptr || saw->GetState() != Saw::kLowering) return;
    // Without this wait, a ball still against the teeth would be thrown and bonked again on the
    // next touch. The slot is the jump cooldown, so a wait already running there also holds off
    // the throw.
    if (ball.mEventCooldowns[kCooldownJump] > 0) return;
    ball.mEventCooldowns[kCooldownJump] = kSawTeethCooldown;
    // The ball is thrown the way the saw travels, at a fixed speed of 3, whatever its own motion
    // was.
    Vec3 throwAway = saw->TravelDirection();
    throwAway.SetLength(kSawThrowSpeed);
    if (ball.mMover) ball.mMover->SetVelocity(throwAway);
    ball.Bonk();
}

void BoardLevel8::Bumper(Ball& ball, const char* name) {
    if (Game != nullptr && Game->mSoundBumper != nullptr)
        Game->mSoundBumper->PlayAt(ball.mPosition.x, ball.mPosition.y, ball.mPosition.z, 1.0f);
    // The kick is worked out from the velocity the ball arrives with, so it has to be read before
    // it is replaced.
    if (ball.mMover) ball.mMover->SetVelocity(courses::BumperKick(ball.mMover->mVelocity, courses::kCascadeKick));
    mFlashes.Hit(courses::BumperFlashes::NumberOf(name));
}

void BoardLevel8::OnEvent(Ball* ball, const TouchRecord& touch) {
    const char* name = touch.mPart != nullptr ? touch.mPart->Name() : nullptr;
    // Inactive balls get none of the course's reactions. The tests below are separate and not a
    // chain, so one name can set off more than one of them.
    if (ball != nullptr && ball->mActive && name != nullptr) {
        if (nodekeys::HasKey(name, "E:ALERTSAW2")) {
            // Only the small saw is woken here. The big one is alerted in Branch, by the "(A)"
            // tube.
            if (DifficultyOf(Game) != GameApp::kPipsqueak && mSmallSaw != nullptr) mSmallSaw->mAlert = true;
        }
        if (nodekeys::HasKey(name, "E:BRANCH")) Branch(*ball, name);
        if (nodekeys::HasKey(name, "N:SPINNY")) {
            if (Spinny* spinny = CourseObject::OwnerOf<Spinny>(touch.mWorld)) spinny->AddRider(ball);
        }
        if (nodekeys::HasKey(name, "N:SAWTEETH")) SawTeeth(*ball, touch);
        if (nodekeys::HasKey(name, "N:BUMPER")) Bumper(*ball, name);
    }
    Board::OnEvent(ball, touch);
}

void BoardLevel8::UpdateClock() {
    Board::UpdateClock();
    // Each call fades the flashes one step, so their length is measured in clock updates and not
    // in frames drawn.
    mFlashes.Fade();
}

void BoardLevel8::DrawWorld() {
    Board::DrawWorld();
    Graphics* graphics = Game != nullptr ? Game->mGraphics : nullptr;
    // This leaves before the depth bias is added, so the add and the remove below stay paired.
    if (graphics == nullptr || mWorld == nullptr) return;
    // The flashes sit a little further back in depth than the bumpers they
    // cover, so they win the depth test against them.
    graphics->AddDepthBias();
    for (int n = 1; n <= courses::BumperFlashes::kCount; ++n) {
        const float level = mFlashes.Level(n);
        // A bumper at level zero would be invisible, so its parts are not drawn a second time.
        if (level == 0.0f) continue;
        Material flash;
        // The level goes in as alpha while the colour stays white, so a fading flash grows
        // thinner, not darker.
        flash.mDiffuse = Color(1.0f, 1.0f, 1.0f, level);
        flash.mAmbient = Color(1.0f, 1.0f, 1.0f, level);
        flash.mSpecular = Color(0.0f, 0.0f, 0.0f, 1.0f);
        flash.mEmissive = Color(1.0f, 1.0f, 1.0f, 1.0f);
        flash.mPower = 0.0f;
        flash.mTexture = nullptr;
        flash.mTranslucent = !mFlashes.Opaque(n);
        graphics->SetOverrideMaterial(&flash);
        mWorld->DrawPartList(mBumpers[size_t(n - 1)]);
        // The override points at a material that ends with this pass of the loop, so it must be
        // taken off here. Left on, it would also colour whatever is drawn next.
        graphics->SetOverrideMaterial(nullptr);
    }
    graphics->RemoveDepthBias();
}
