// The arena board's construction, loading, floor match, spawn platforms
// and stands, knock-out scoring and the fight timer.
#include "game/core/RumbleBoard.h"

#include <cstring>
#include <strings.h>

#include "framework/audio/MusicModule.h"
#include "framework/audio/SoundSystem.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshData.h"
#include "framework/geometry/MeshPart.h"
#include "framework/geometry/MeshRenderer.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/geometry/MeshWorldData.h"
#include "framework/geometry/TouchRecord.h"
#include "framework/graphics/Camera.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Texture.h"
#include "game/core/GameApp.h"
#include "game/core/GameAssetTable.h"
#include "game/core/PlayerRecord.h"
#include "game/courses/CourseObject.h"
#include "game/courses/SinkPlatform.h"
#include "game/screens/ArenaWinnerBanner.h"

namespace {

constexpr int32_t kBlinkPeriod = 25;

// Every material of a world, in the order its parts are drawn: a node's
// children before its own parts.
void CollectMaterials(MeshWorld& world, std::vector<MeshMaterial*>& out) {
    for (auto& child : world.mChildren) CollectMaterials(*child, out);
    if (world.mData == nullptr) return;
    for (auto& part : world.mData->mParts) {
        // Parts without a material are left out, so every pointer in the list can be used without
        // a null check.
        if (MeshMaterial* material = world.mData->MaterialOf(*part)) out.push_back(material);
    }
}

// The file name at the end of a texture's name (after any folder).
const char* BaseName(const std::string& name) {
    const size_t slash = name.find_last_of("\\/");
    return slash == std::string::npos ? name.c_str() : name.c_str() + slash + 1;
}

// A texture name alone is enough, so a material whose texture pointer is still null is not
// mistaken for a plain coloured one.
bool IsTextured(const MeshMaterial& material) { return material.texture != nullptr || !material.textureName.empty(); }

}  // namespace

RumbleBoard::RumbleBoard(GameApp* game) : Board(game) {
    mDebugName = "RumbleBoard";
    mTitle.clear();
    mMusic.clear();
    mLastCourse = false;
    mBlinkTimer.mPeriod = kBlinkPeriod;
}

// Frees what the arena owns, users before what they use. Each collider leaves mCollision's list
// before it is deleted, so that list never holds a dangling pointer.
RumbleBoard::~RumbleBoard() {
    // The platforms are instances of the platform world: they go first.
    for (int32_t i = 0; i < mColliders.Count(); ++i) {
        MeshCollision* collider = mColliders.Get(i);
        if (mCollision != nullptr) mCollision->RemoveFromColliderList(collider);
        delete collider;
    }
    mColliders.Clear();
    // The update, mousetrap and spawn platform lists are only cleared, not deleted from. A spawn
    // platform sits in several lists at once and is deleted a single time, through mObjects.
    mUpdateList.Clear();
    mMousetraps.Clear();
    if (mWorld != nullptr && mWorld->mWorldData != nullptr) mWorld->mWorldData->mAttached.clear();
    for (int32_t i = 0; i < mObjects.Count(); ++i) delete mObjects.Get(i);
    mObjects.Clear();
    mSpawnPlatforms.Clear();
    delete mSpawnPlatformWorld;
    mSpawnPlatformWorld = nullptr;
    delete mStandsWorld;
    mStandsWorld = nullptr;
}

// Both meshes exist and wear the floor's look before Board::Load runs. CreateObject gives nothing
// for a PLATFORM or STANDS point while its mesh is null, and a stands object copies the mesh as it
// is at that moment, so matching the floor later would miss it.
void RumbleBoard::Load() {
    Graphics* graphics = Game != nullptr ? Game->mGraphics : nullptr;
    if (mSpawnPlatformWorld == nullptr) mSpawnPlatformWorld = new MeshWorld(graphics, kSpawnPlatformWorld);
    if (mStandsWorld == nullptr) mStandsWorld = new MeshWorld(graphics, kStandsWorld);
    MatchFloorTexture(mSpawnPlatformWorld);
    MatchFloorTexture(mStandsWorld);

    Board::Load();

    mLookAt = mWorld != nullptr ? mWorld->FindPoint("CAMERALOOKAT") : Vec3();
    // The look point starts on the look-at point, so the first UpdateCamera drifts from there and
    // not from a stale place.
    mLookPoint = mLookAt;
    mCameraHeading = kArenaCameraHeading;
    mCameraDistance = kMinCameraDistance;
    mDistanceTarget = kMinCameraDistance;
    mZoomSpeed = 1;
    UpdateCamera();
}

// Only the first textured material decides: the loop returns on it whether or not it matches. 0
// therefore means either the first floor texture or no match, and callers cannot tell the two
// apart.
int RumbleBoard::FloorIndex() const {
    if (mWorld == nullptr) return 0;
    std::vector<MeshMaterial*> materials;
    CollectMaterials(*mWorld, materials);
    for (const MeshMaterial* material : materials) {
        if (!IsTextured(*material)) continue;
        for (int i = 0; i < GameApp::kFloorTextureCount; ++i) {
            const Texture* floor = Game != nullptr ? Game->mFloorTextures[i] : nullptr;
            if (floor != nullptr && material->texture == floor) return i;
            // The name is compared without its folder and without regard to case, which finds the
            // floor even when the material's texture pointer is null or another object.
            if (strcasecmp(BaseName(material->textureName), gameassets::kFloorTextureFiles[i]) == 0) return i;
        }
        return 0;
    }
    return 0;
}

// The loop never goes past the first material: a textured one ends it with false, a plain one is
// painted and ends it with true.
bool RumbleBoard::RecolourFloor(float r, float g, float b) {
    if (mWorld == nullptr) return false;
    std::vector<MeshMaterial*> world;
    CollectMaterials(*mWorld, world);
    for (MeshMaterial* material : world) {
        if (IsTextured(*material)) return false;
        material->diffuse = MeshRgba{r, g, b, 1.0f};
        material->ambient = MeshRgba{r, g, b, 1.0f};
        material->specular = MeshRgba{0.0f, 0.0f, 0.0f, 1.0f};
        material->emissive = MeshRgba{0.0f, 0.0f, 0.0f, 1.0f};
        material->UpdateTranslucent();
        return true;
    }
    return false;
}

// Works in two steps: it reads the plain colour and the floor texture from the course world, then
// applies them to each material of the mesh. FloorIndex falls back to 0, so textured materials
// take the first floor texture when the world's own is not in the table.
void RumbleBoard::MatchFloorTexture(MeshWorld* mesh) {
    if (mesh == nullptr || mWorld == nullptr) return;
    std::vector<MeshMaterial*> world;
    CollectMaterials(*mWorld, world);
    const MeshMaterial* plain = nullptr;
    for (const MeshMaterial* material : world) {
        // The search for a plain colour stops at the first textured material. Materials in the
        // order plain A, textured T, plain B give A; in the order T, A they give none, and the
        // mesh's untextured materials keep their colours.
        if (IsTextured(*material)) break;
        if (plain == nullptr) plain = material;
    }
    const int index = FloorIndex();
    Texture* floor = Game != nullptr ? Game->mFloorTextures[index] : nullptr;

    std::vector<MeshMaterial*> materials;
    CollectMaterials(*mesh, materials);
    for (MeshMaterial* material : materials) {
        if (IsTextured(*material)) {
            // Skipping a material that already has the floor keeps the reference count right when
            // the mesh is matched a second time.
            if (floor == nullptr || material->texture == floor) continue;
            // The mesh holds one reference on its texture: the floor's is
            // taken and the one it replaces given back.
            ++floor->mCount;
            Texture* replaced = material->texture;
            material->texture = floor;
            material->textureName = floor->mName;
            if (replaced != nullptr) {
                if (MeshRenderer* renderer = MeshRenderer::Current()) renderer->ReleaseTexture(replaced);
                else if (Game != nullptr && Game->mGraphics != nullptr) Game->mGraphics->ReleaseTexture(replaced);
            }
        } else if (plain != nullptr) {
            material->ambient = plain->ambient;
            material->diffuse = plain->diffuse;
            material->specular = plain->specular;
            material->emissive = plain->emissive;
            material->power = plain->power;
            material->UpdateTranslucent();
        }
    }
}

// Names are matched by prefix and without regard to case, so "platform2" also makes a platform.
// Both outputs are set to null first, and stay so for a name that is neither kind; stands get an
// object but no collider.
void RumbleBoard::CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider,
                               const NamedPoint& point) {
    object = nullptr;
    collider = nullptr;
    if (name == nullptr) return;
    if (strncasecmp(name, "PLATFORM", 8) == 0) {
        if (mSpawnPlatformWorld == nullptr) return;
        SinkPlatform* platform = new SinkPlatform(this, point.mPosition, *mSpawnPlatformWorld);
        // The lists only refer to the platform. The same pointer goes out as the object, and it is
        // through the board's objects that it is deleted.
        mUpdateList.Add(platform);
        mSpawnPlatforms.Add(platform);
        object = platform;
        collider = platform->TakeCollision();
        return;
    }
    if (strncasecmp(name, "STANDS", 6) == 0) {
        if (mStandsWorld == nullptr) return;
        // The spawner places it at the point.
        object = new MeshWorld(*mStandsWorld);
    }
}

// The part name must match exactly, case included, unlike the point names in CreateObject.
void RumbleBoard::LandOnPlatform(Ball* ball, const TouchRecord& touch) {
    const char* name = touch.mPart != nullptr ? touch.mPart->Name() : nullptr;
    if (ball == nullptr || name == nullptr || std::strcmp(name, kSinkPlatformPart) != 0) return;
    // Only a spawn platform's own part lands a ball; a part of that name
    // anywhere else is ignored.
    if (SinkPlatform* platform = CourseObject::OwnerOf<SinkPlatform>(touch.mWorld)) platform->Land(ball);
}

void RumbleBoard::OnEvent(Ball* ball, const TouchRecord& touch) {
    LandOnPlatform(ball, touch);
    Board::OnEvent(ball, touch);
}

// The range is checked before the record is fetched, so callers may pass any number, including a
// ball's owner of -1.
bool RumbleBoard::TakesPart(int player) const {
    if (player < 0 || player >= PlayerRecord::kPlayerCount) return false;
    const PlayerRecord* record = Game != nullptr ? Game->Record(player) : nullptr;
    return record != nullptr && !record->mInactive;
}

Ball* RumbleBoard::PlayerBall(int player) {
    if (!TakesPart(player) || Game == nullptr) return nullptr;
    PlayerRecord* record = Game->Record(player);
    return record != nullptr ? record->mBall : nullptr;
}

bool RumbleBoard::IsComputer(int player) const {
    return Game != nullptr && player >= 0 && player < GameApp::kControllerSlots &&
           Game->mControllerCode[player] == GameApp::kComputerPlayer;
}

// With four balls rolling, the fall of player 2's ball gives players 0, 1 and 3 a point each; if
// player 1's ball is waiting, only 0 and 3 score. A ball whose owner is no player matches nobody
// in the loop, so every player with a ball in play scores.
void RumbleBoard::ScoreForOthers(const Ball* fallen) {
    if (fallen == nullptr || mFightOver) return;
    for (int player = 0; player < PlayerRecord::kPlayerCount; ++player) {
        if (player == fallen->mOwner) continue;
        Ball* ball = PlayerBall(player);
        if (ball == nullptr || ball == fallen || !ball->mActive || ball->mWaiting) continue;
        ++mScores[player];
    }
}

void RumbleBoard::OnBallBroken(Ball* ball) {
    // A ball over the edge has already scored for the others when it
    // crossed the limit; its break there scores nothing more.
    if (ball == nullptr || !ball->mActive) return;
    ScoreForOthers(ball);
}

void RumbleBoard::Update() {
    Board::Update();
    mBlinkTimer.Tick();
    if (!mStarted) return;
    mHalfStep = !mHalfStep;
    // The fight timer drops on every second update, beginning with the first after the start, so
    // kFightTime's 6000 steps take about 12000 updates.
    if (!mHalfStep) return;
    --mFightTimer;
    if (mFightTimer > 0) return;
    DecideFight();
    // Holding the timer at 0 makes the next counted step bring it to -1 and call DecideFight
    // again. A tie is checked anew in this way until one player leads.
    mFightTimer = 0;
}

// The first pass finds the best score among those taking part, the second counts who has it.
// Scores 3, 5, 5, 2 give two leaders and a tie breaker; one more point for player 1 makes 3, 6, 5,
// 2 and player 1 wins.
void RumbleBoard::DecideFight() {
    if (mFightOver) return;
    int32_t best = 0;
    bool any = false;
    for (int player = 0; player < PlayerRecord::kPlayerCount; ++player) {
        if (!TakesPart(player)) continue;
        // The first player taking part sets the best score whatever it is, so the 0 it starts from
        // is never compared as if it were a score.
        if (!any || mScores[player] > best) best = mScores[player];
        any = true;
    }
    int leaders = 0;
    int winner = 0;
    for (int player = 0; player < PlayerRecord::kPlayerCount; ++player) {
        if (!TakesPart(player) || mScores[player] != best) continue;
        ++leaders;
        winner = player;
    }
    if (leaders > 1) {
        mTieBreaker = true;
        return;
    }
    mTieBreaker = false;
    mWinner = winner;
    const int32_t c = mBalls.NewCursor();
    for (Ball* ball = mBalls.First(c); ball; ball = mBalls.Next(c)) ball->mFrozen = true;
    if (Game != nullptr) {
        // The banner joins the overlays, which DrawTimers draws over the score balls.
        if (PlayerRecord* record = Game->Record(winner)) mOverlays.Add(new ArenaWinnerBanner(this, record, Game));
        if (Game->mSound != nullptr) Game->mSound->StopAll();
        if (Game->mGameMusic != nullptr) {
            Game->mGameMusic->Stop();
            Game->mGameMusic->PlaySong("Game Over", true);
        }
    }
    // From here on ScoreForOthers adds nothing, UpdateCamera holds its view and DecideFight
    // returns at once, so there is only one winner and one banner.
    mFightOver = true;
}
