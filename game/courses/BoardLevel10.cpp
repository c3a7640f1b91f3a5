/*
 * Builds a race from a table row and a set of template worlds, turning named points of the level
 * into moving pieces and named touches into effects on the ball. CreateObject hands out or copies
 * templates and keeps pointers to the pieces that later events must reach. OnEvent acts on the
 * ball or passes orders to the hammer, whose messages come back through OnMessage and move the
 * tipping bridges and cylinders. Update steps the lowering bridge, flashes and tar after the base
 * board. The touch flag set in OnEvent links the two halves: UpdateBridge reads it to carry the
 * ball.
 */
#include "game/courses/BoardLevel10.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "framework/audio/Sound.h"
#include "framework/geometry/Math.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshData.h"
#include "framework/geometry/MeshPart.h"
#include "framework/geometry/MeshVertex.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/geometry/MeshWorldData.h"
#include "framework/geometry/Mover.h"
#include "framework/geometry/TouchRecord.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Material.h"
#include "framework/graphics/Texture.h"
#include "framework/util/DebugLog.h"
#include "framework/util/Random.h"
#include "game/core/Ball.h"
#include "game/core/GameApp.h"
#include "game/core/Particle.h"
#include "game/courses/BBridge.h"
#include "game/courses/BlockDawg.h"
#include "game/courses/Bonk.h"
#include "game/courses/Catapult.h"
#include "game/courses/CoursePattern.h"
#include "game/courses/Gluebie.h"
#include "game/courses/Looper.h"
#include "game/courses/MasterPopCylinder.h"
#include "game/courses/NodeKeys.h"
#include "game/courses/Tipper.h"

namespace {

// The result is dereferenced unchecked, so the table must hold a row for this race number.
const courses::CourseRow& Row() { return *courses::CourseRowFor(BoardLevel10::kRaceNumber); }

// The extras of the course's row, in order.
constexpr size_t kBridgeTemplate = 0;
constexpr size_t kTwoPlayerBridgeTemplate = 1;
constexpr size_t kTipperTemplate = 2;
// The second of the pair is reached by adding n - 1, so the two extras must stay next to each
// other in the row. The same holds for the walking blocks at 7 and 8.
constexpr size_t kTippingBridgeTemplate = 3;  // and 4
constexpr size_t kCylinderTemplate = 5;
constexpr size_t kSecondCylinderTemplate = 6;
constexpr size_t kDawgTemplate = 7;  // and 8
constexpr size_t kCatapultTemplate = 9;
constexpr size_t kGlueTemplate = 10;

constexpr float kBridgeVolume = 0.5f;

// Without a game the full course is built. At Pipsqueak the tippers, hammer, walking blocks and
// glue are left out.
bool Hard(const GameApp* game) { return game == nullptr || game->mDifficulty != GameApp::kPipsqueak; }

void PlayAt(Sound* sound, const Vec3& at, float volume) {
    if (sound != nullptr) sound->PlayAt(at.x, at.y, at.z, volume);
}

}  // namespace

BoardLevel10::BoardLevel10(GameApp* game) : Board(game) {
    courses::SetUpRaceBoard(*this, Row());
    mTemplates.Make(game != nullptr ? game->mGraphics : nullptr, Row().extras);
    // Until a BRIDGE point is met these point at the templates' own world and shape; CreateObject
    // replaces them with what it is handed.
    mBridge = mTemplates.World(kBridgeTemplate);
    mBridgeCollision = mTemplates.Collision(kBridgeTemplate);
    mTwoPlayerBridge = mTemplates.World(kTwoPlayerBridgeTemplate);
    mTwoPlayerCollision = mTemplates.Collision(kTwoPlayerBridgeTemplate);
    // Only these five take the gold livery. The two-player bridge, tipping bridges, walking blocks
    // and glue keep the materials they come with.
    for (size_t k : {kBridgeTemplate, kTipperTemplate, kCylinderTemplate, kSecondCylinderTemplate, kCatapultTemplate})
        ShadeMaterials(mTemplates.World(k));
}

// The course objects go in the body, while the templates, tar and lists are still alive, since
// members are destroyed only after it.
BoardLevel10::~BoardLevel10() {
    courses::DeleteCourseObjects(*this);
    // The two-player bridge, like the bridge, goes with the templates unless
    // it was handed to the board.
}

void BoardLevel10::Load() {
    courses::LoadLevel(*this, Row());
    Board::Load();
    for (int n = 1; n <= kBumpers; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "N:BUMPER%d", n);
        // Emptied first, so another Load keeps no parts of the former world. Bumper 1 is stored at
        // index 0, and without a world every list stays empty.
        mBumpers[size_t(n - 1)].clear();
        if (mWorld != nullptr) mWorld->FindParts(name, mBumpers[size_t(n - 1)]);
    }
    mFlashes.Clear();
    Start();
    // The cylinders must exist by now. They stay in the list after this Pop, unlike those the
    // hammer knocks down.
    if (!Hard(Game)) {
        // At Pipsqueak the cylinders start knocked down.
        for (int32_t i = 0; i < mCylinders.Count(); ++i) mCylinders.Get(i)->Pop();
    }
    mTar.CollectBubblePoints(*this);
    mTar.mBubbleOdds = kBubbleOdds;
    if (Game != nullptr && Game->mTwoPlayer) PlaceTwoPlayerBridge();
}

void BoardLevel10::PlaceTwoPlayerBridge() {
    if (mTwoPlayerPlaced) return;
    MeshWorld* world = nullptr;
    MeshCollision* collision = nullptr;
    if (!mTemplates.HandOver(kTwoPlayerBridgeTemplate, world, collision, true)) {
        gDebugLog.Print("BoardLevel10: no two-player bridge to place");
        return;
    }
    // From now on the board owns it, draws it with the course and collides
    // with it; the templates let go of it.
    mTwoPlayerBridge = world;
    mTwoPlayerCollision = collision;
    // Set only once the hand-over has worked. Until then the accessors give null, and a failed
    // attempt leaves the board as it was.
    mTwoPlayerPlaced = true;
    mObjects.Add(world);
    if (mWorld != nullptr && mWorld->mWorldData != nullptr) mWorld->mWorldData->mAttached.push_back(world);
    // A bridge without a collision shape is still placed and drawn, but joins neither collider
    // list.
    if (collision != nullptr) {
        mColliders.Add(collision);
        if (mCollision != nullptr) mCollision->AddToColliderList(collision);
    }
}

const std::vector<MeshPart*>& BoardLevel10::BumperParts(int number) const {
    // Static, so the reference returned for a number outside 1 to 4 stays valid after the call.
    static const std::vector<MeshPart*> kNone;
    if (number < 1 || number > kBumpers) return kNone;
    return mBumpers[size_t(number - 1)];
}

void BoardLevel10::CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider,
                                const NamedPoint& point) {
    // Cleared first, so a name that matches nothing, or a piece left out at Pipsqueak, gives the
    // caller null for both.
    object = nullptr;
    collider = nullptr;
    if (name == nullptr) return;
    using nodekeys::HasKey;
    const bool hard = Hard(Game);
    const Vec3& at = point.mPosition;

    // "BBRIDGE" would not begin with "BRIDGE", so the keys never overlap.
    if (HasKey(name, "BRIDGE")) {
        // One bridge: a second point finds it placed and makes nothing.
        MeshWorld* world = nullptr;
        MeshCollision* collision = nullptr;
        const bool solid = !nodekeys::HasWord(name, "(NOCOLLIDE)");
        if (mTemplates.HandOver(kBridgeTemplate, world, collision, solid)) {
            // The pivot moves only when the hand-over succeeds. A second BRIDGE point therefore
            // can't shift the centre the placed bridge turns and carries balls around.
            mPivot = at;
            mBridge = world;
            mBridgeCollision = collision;
            object = world;
            collider = collision;
        }
    }
    if (hard && HasKey(name, "TIPPER")) {
        MeshWorld* source = mTemplates.World(kTipperTemplate);
        MeshCollision* shape = mTemplates.Collision(kTipperTemplate);
        if (source != nullptr) {
            auto* tipper = new Tipper(this, *source);
            tipper->mHome = at;
            tipper->mAngles = point.mRotation;
            // Each tipper gets its own copy of the shape, and the template keeps the original for
            // the next one. The tipper holds on to its copy, so collider stays null here.
            if (shape != nullptr) tipper->TakeCollision(std::make_unique<MeshCollision>(*shape));
            mUpdateList.Add(tipper);
            object = tipper;
        }
    }
    if (hard && HasKey(name, "BONK")) {
        // The touches and messages reach the hammer through this single pointer, so a further
        // point is logged and skipped.
        if (mHammer != nullptr) {
            gDebugLog.Print("BoardLevel10: a second hammer at %s is not made", name);
        } else {
            auto* hammer = new Bonk(this, at);
            mUpdateList.Add(hammer);
            mHammer = hammer;
            object = hammer;
            collider = hammer->TakeCollision();
        }
    }
    // The number picks both template and slot: BBRIDGE2 gives n = 2, template 3 + 1 = 4 and slot
    // 1. A slot already filled is left alone, so a repeated point makes nothing.
    for (int n = 1; n <= 2; ++n) {
        if (!HasKey(name, n == 1 ? "BBRIDGE1" : "BBRIDGE2")) continue;
        BBridge*& slot = mTipping[size_t(n - 1)];
        MeshWorld* source = mTemplates.World(kTippingBridgeTemplate + size_t(n - 1));
        if (slot != nullptr || source == nullptr) continue;
        slot = new BBridge(this, at, *source);
        mUpdateList.Add(slot);
        object = slot;
        collider = slot->TakeCollision();
    }
    if (HasKey(name, "POPCYLINDER")) {
        if (MeshWorld* source = mTemplates.World(kCylinderTemplate)) {
            auto* cylinder = new MasterPopCylinder(this, at, *source);
            mUpdateList.Add(cylinder);
            // Kept in a second list besides the update list, so a hammer strike can look through
            // the cylinders alone.
            mCylinders.Add(cylinder);
            object = cylinder;
            collider = cylinder->TakeCollision();
        }
    }
    for (int n = 1; n <= 2; ++n) {
        if (!hard || !HasKey(name, n == 1 ? "BLOCKDAWG1" : "BLOCKDAWG2")) continue;
        MeshWorld* source = mTemplates.World(kDawgTemplate + size_t(n - 1));
        const char* pathName = n == 1 ? "DAWGPATH1" : "DAWGPATH2";
        // The block can't exist without its path, which is looked up in the course world; that
        // world must be loaded before these points are handled.
        SplinePath* path = mWorld != nullptr ? mWorld->FindPath(pathName) : nullptr;
        if (source == nullptr || path == nullptr) {
            gDebugLog.Print("BoardLevel10: no %s; the walking block is not made", pathName);
            continue;
        }
        auto* dawg = new BlockDawg(this, at, *path, *source);
        dawg->mVariant = n == 2;
        mUpdateList.Add(dawg);
        object = dawg;
        collider = dawg->TakeCollision();
    }
    if (HasKey(name, "CATAPULT")) {
        if (MeshWorld* source = mTemplates.World(kCatapultTemplate)) {
            auto* catapult = new Catapult(this, *source);
            catapult->mHome = at;
            // Catapults are made at every difficulty, and each one here is set to the high lob.
            catapult->mHighLob = true;
            mUpdateList.Add(catapult);
            mCatapults.Add(catapult);
            object = catapult;
            collider = catapult->HandOverCollision();
        }
    }
    if (hard && HasKey(name, "GLUEBIE")) {
        if (MeshWorld* source = mTemplates.World(kGlueTemplate)) {
            auto* glue = new Gluebie(this, *source);
            glue->mHome = at;
            // The glue is in two lists: the tar helper gets it for its own work, the update list
            // runs it as an object.
            mTar.AddGlue(glue);
            mUpdateList.Add(glue);
            object = glue;
        }
    }
}

// The new velocity is worked out from the one the ball arrives with. A ball without a mover gets
// the sound and flash but no kick.
void BoardLevel10::Bumper(Ball& ball, const char* name) {
    PlayAt(Game != nullptr ? Game->mSoundBumper : nullptr, ball.mPosition, 1.0f);
    if (ball.mMover) ball.mMover->SetVelocity(courses::BumperKick(ball.mMover->mVelocity, kKick));
    // The course has four bumpers: a higher number lights nothing.
    const int number = courses::BumperFlashes::NumberOf(name);
    if (number >= 1 && number <= kBumpers) mFlashes.Hit(number);
}

void BoardLevel10::Launch(Ball& ball) {
    if (mWorld == nullptr) return;
    const Vec3 to = mWorld->FindPoint("LAUNCHPOINT");
    // The move is only requested here; the ball's position is left as it is. The velocity set
    // below replaces the old one whole, so no sideways speed survives and the ball goes straight
    // up at 40.
    ball.mTeleportPending = true;
    ball.mTeleportPosition = to;
    if (ball.mMover) ball.mMover->SetVelocity(Vec3(0.0f, kLaunchSpeed, 0.0f));
    ball.mSparkleTicks = kLaunchSparkleTicks;
    ball.mSpeedFactor = kLaunchSpeedFactor;
    ball.mSpeedFactorTimer = kLaunchSpeedFactorTicks;
    ball.mNoControlTicks = kLaunchNoControlTicks;
    ball.SetNoDizzy(kLaunchNoDizzyTicks);
    PlayAt(Game != nullptr ? Game->mSoundExplode : nullptr, to, 1.0f);
    const Vec3 h = mWorld->FindPoint("EXPLODEHELPER");
    // Eighteen puffs 20 degrees apart close a full circle of radius 50 around the helper point,
    // not around the ball's destination. Each flies outward along its own angle, at 0.5 down to
    // about 0.26.
    for (int k = 0; k < kLaunchParticles; ++k) {
        const float a = float(k * 20);
        const float c = gMath.CosDeg(a), s = gMath.SinDeg(a);
        auto* puff = new Particle(Game);
        puff->mPosition = Vec3(h.x + 50.0f * c, h.y + 25.0f, h.z + 50.0f * s);
        const float slow = 20.0f + float(gRandom.Next(20));
        puff->mVelocity = Vec3(10.0f * c / slow, 0.0f, 10.0f * s / slow);
        mEffects.Add(puff);
    }
}

void BoardLevel10::OnEvent(Ball* ball, const TouchRecord& touch) {
    const char* name = touch.mPart != nullptr ? touch.mPart->Name() : nullptr;
    if (ball != nullptr && name != nullptr) {
        using nodekeys::HasKey;
        using nodekeys::IsWhole;
        if (IsWhole(name, "N:BRIDGE")) {
            // A touch while the bridge is in another state leaves the flag alone, so the ball is
            // not carried.
            if (mCycle.GetState() == courses::BridgeCycle::kRising) ball->mTouchFlags[kCarriedFlag] = 1;
        } else if (HasKey(name, "N:SPINNER")) {
            // Only a carrying obstacle takes the ball; a part of the course
            // itself, or of anything else, is ignored.
            if (Looper* looper = CourseObject::OwnerOf<Looper>(touch.mWorld)) looper->AddRider(ball);
        } else if (HasKey(name, "N:BUMPER")) {
            Bumper(*ball, name);
        } else if (HasKey(name, "E:LAUNCH")) {
            Launch(*ball);
        } else if (IsWhole(name, "E:CALLHAMMER") || IsWhole(name, "E:HAMMERCHASE")) {
            if (Hard(Game) && mHammer != nullptr) {
                if (IsWhole(name, "E:CALLHAMMER"))
                    mHammer->Call();
                else
                    mHammer->Chase();
            }
        } else if (IsWhole(name, "E:CATAPULTBOTTOM")) {
            Catapult::TakeBall(mCatapults, ball, touch.mWorld);
        }
    }
    // Every touch goes on to the base board, also those handled above and those without a ball or
    // a part name.
    Board::OnEvent(ball, touch);
}

void BoardLevel10::OnMessage(const char* text) {
    if (text != nullptr && nodekeys::IsWhole(text, CourseObject::kHammerCalled)) {
        // The two bridges get opposite arguments. Either may be missing if its point or template
        // was, and the sound plays all the same.
        if (mTipping[0] != nullptr) mTipping[0]->Tip(false);
        if (mTipping[1] != nullptr) mTipping[1]->Tip(true);
        if (Game != nullptr && Game->mSoundBreakbridge != nullptr) Game->mSoundBreakbridge->Play(1.0f);
    } else if (text != nullptr && nodekeys::IsWhole(text, CourseObject::kHammerStrikes) && mHammer != nullptr) {
        const Vec3& hit = mHammer->ImpactPosition();
        // Runs backwards because a cylinder is removed on the way; going forwards would skip the
        // one that slides into its place.
        for (int32_t i = mCylinders.Count() - 1; i >= 0; --i) {
            MasterPopCylinder* cylinder = mCylinders.Get(i);
            const int d = gMath.FastDistance2D(int(hit.x), int(hit.z), int(cylinder->mHome.x), int(cylinder->mHome.z));
            // A cylinder at exactly 80 is still hit. Heights play no part, as only x and z are
            // measured.
            if (d > kBashRange) continue;
            cylinder->Pop();
            // Taken off this list so that a later strike can't pop it again. The object itself
            // lives on with the board.
            mCylinders.Remove(cylinder);
        }
    }
    Board::OnMessage(text);
}

void BoardLevel10::Update() {
    Board::Update();
    // The machinery keeps going when the race is frozen.
    UpdateBridge();
    UpdateFlashes();
    // The tar pools and glue, the pools bubbling a little more often here.
    mTar.Update(*this);
}

void BoardLevel10::UpdateBridge() {
    // The cycle must be stepped once a tick and no more: its slam, clank and carry signals are
    // read from this one result.
    const courses::BridgeCycle::Tick tick = mCycle.Step();
    if (tick.slam) {
        PlayAt(Game != nullptr ? Game->mSoundBridgeslam : nullptr, mPivot, kBridgeVolume);
        ShakeBalls(mPivot.x, mPivot.y, mPivot.z);
    }
    if (tick.clank) PlayAt(Game != nullptr ? Game->mSoundGearclank : nullptr, mPivot, kBridgeVolume);
    if (tick.carry) {
        for (int32_t i = 0; i < mBalls.Count(); ++i) {
            Ball* ball = mBalls.Get(i);
            if (ball != nullptr && ball->mTouchFlags[kCarriedFlag] != 0)
                ball->mPosition = courses::BridgeCycle::Carry(ball->mPosition, mPivot);
        }
    }
    if (mBridge != nullptr) {
        // The cycle gives the bridge's whole pose, not a change since the last tick. Without the
        // reset the poses would pile up on each other.
        mBridge->ResetTransform();
        mBridge->MultiplyTransform(mCycle.Transform(mPivot));
    }
}

void BoardLevel10::UpdateFlashes() { mFlashes.Fade(); }

void BoardLevel10::DrawWorld() {
    Board::DrawWorld();
    // Comes after the base drawing, as the flashes belong to bumper parts of the course. The lists
    // and the count must agree: kBumpers entries, bumper 1 first.
    courses::DrawBumperFlashes(Game != nullptr ? Game->mGraphics : nullptr, mWorld, mFlashes, mBumpers.data(),
                               kBumpers);
}

void BoardLevel10::ShadeMaterial(MeshMaterial& material, Texture* const* floors, int floorCount,
                                 Graphics* graphics) {
    if (material.texture != nullptr) {
        if (floors == nullptr || floorCount <= kGoldFloor || floors[kGoldFloor] == nullptr) return;
        Texture* gold = floors[kGoldFloor];
        if (material.texture == gold) return;
        // A texture that isn't one of the game's floors is left as it is, so only floor patterns
        // turn gold.
        if (std::find(floors, floors + floorCount, material.texture) == floors + floorCount) return;
        // The gold floor is taken once more; the floor it replaces is let go
        // of, so its count stays true.
        ++gold->mCount;
        // The old texture is remembered before the material is overwritten, as it can be released
        // only once the material no longer uses it.
        Texture* replaced = material.texture;
        material.texture = gold;
        material.textureName = gold->mName;
        if (graphics != nullptr) graphics->ReleaseTexture(replaced);
        return;
    }
    // The strongest channel decides: a diffuse of 0.2, 0.6, 0.1 counts as bright and becomes 0.84,
    // 0.74, 0.3, while a strongest channel of exactly 0.5 gives the dull gold. Ambient takes the
    // same colour, and alpha is not touched.
    const float brightest = std::max({material.diffuse.r, material.diffuse.g, material.diffuse.b});
    const bool bright = brightest > 0.5f;
    const float r = bright ? 0.84f : 0.42f, g = bright ? 0.74f : 0.37f, b = bright ? 0.3f : 0.15f;
    material.diffuse.r = material.ambient.r = r;
    material.diffuse.g = material.ambient.g = g;
    material.diffuse.b = material.ambient.b = b;
}

void BoardLevel10::ShadeMaterials(MeshWorld* world) {
    if (world == nullptr || Game == nullptr) return;
    std::vector<MeshMaterial*> done;
    world->ForEachNode([&](MeshWorld& node) {
        if (node.mData == nullptr) return;
        for (auto& part : node.mData->mParts) {
            MeshMaterial* material = node.mData->MaterialOf(*part);
            // Parts are matched by the address of their material, over all nodes of this one call.
            // Shading a plain colour in a later call changes nothing: 0.84 stays bright and 0.42
            // stays dull.
            if (material == nullptr || std::find(done.begin(), done.end(), material) != done.end()) continue;
            done.push_back(material);
            ShadeMaterial(*material, Game->mFloorTextures, GameApp::kFloorTextureCount, Game->mGraphics);
        }
    });
}
