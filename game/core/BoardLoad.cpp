// The race board's construction, loading, start-up spawners, race data and
// teardown.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "framework/app/GadgetManager.h"
#include "framework/audio/MusicModule.h"
#include "framework/audio/SoundSystem.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/geometry/SplinePath.h"
#include "framework/graphics/Camera.h"
#include "framework/graphics/Flag.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Texture.h"
#include "framework/util/Random.h"
#include "framework/util/XmlReader.h"
#include "game/core/BadBall.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"
#include "game/core/GhostRecorder.h"
#include "game/core/PlayerRecord.h"
#include "game/core/Tournament.h"
#include "game/courses/CourseObject.h"
#include "game/courses/Mousetrap.h"
#include "game/courses/SecretUnlock.h"
#include "game/courses/Sign.h"

namespace {

constexpr float kNearSoundDistance = 500.0f;
constexpr float kFarSoundDistance = 1500.0f;
constexpr float kPlayerPushForce = 1.05f;
constexpr float kGhostPushForce = 0.8f;
constexpr float kGhostPushSpeedCap = 999.0f;
constexpr float kCourseBounce = 0.5f;
constexpr float kBallBounce = 0.1f;
// Used in place of the usual push cap for bad balls whose point name carries a SIZE tag.
constexpr float kSizedBadBallPushCap = 3.0f;

bool HasPrefix(const std::string& name, const char* prefix) {
    return strncasecmp(name.c_str(), prefix, std::strlen(prefix)) == 0;
}

bool IsName(const std::string& name, const char* whole) { return strcasecmp(name.c_str(), whole) == 0; }

// A race-data value: whole ticks, truncated toward zero.
int32_t Ticks(const char* text) { return int32_t(std::strtod(text, nullptr) * 100.0); }

// The points of a world are kept by value; lists hold pointers into them.
NamedPoint* PointAt(MeshWorld* world, size_t k) { return &world->mWorldData->mPoints[k]; }

// Gives 0 without a world or its data. The spawn loops rely on this, because PointAt follows both
// pointers unchecked.
size_t PointCount(const MeshWorld* world) {
    return world && world->mWorldData ? world->mWorldData->mPoints.size() : 0;
}

// A whole-number tag of a point name's rest ("<CHASE>400</CHASE>"); false
// when the tag is not there.
bool ReadWholeTag(const std::string& text, const char* tag, int32_t& out) {
    // The first tag of that name wins. Without one, out is left untouched, so a caller may reuse
    // one variable for several tags as long as it checks the result.
    XmlReader reader;
    reader.OpenText(text.c_str());
    while (std::unique_ptr<XmlTag> element = reader.NextTag()) {
        if (!element->NameIs(tag)) continue;
        out = int32_t(std::strtol(element->Content(), nullptr, 10));
        return true;
    }
    return false;
}

}  // namespace

Board::Board(GameApp* game)
    : Gadget(game), Game(game), mDrawList(List::kDescending) {
    x = 0.0f;
    y = 0.0f;
    w = float(kVirtualWidth);
    h = float(kVirtualHeight);
    mDebugName = "Board";
    mTimer25.mPeriod = 25;
    mTimer50.mPeriod = 50;
    // Without a game the board is left with its size and timers only; everything below needs the
    // game.
    if (!Game) return;

    if (SoundSystem* sound = Game->mSound) {
        sound->mNearDistance = kNearSoundDistance;
        sound->mFarDistance = kFarSoundDistance;
    }

    const bool keepFalls = PlayerRecord::FallsCarryOver(IsTournament(), RaceNumber());
    for (int k = 0; k < PlayerRecord::kPlayerCount; ++k) {
        PlayerRecord* record = Game->Record(k);
        if (!record) continue;
        // Inactive players are reset too, but they stay off the race list. mRaceCount is therefore
        // the number of players taking part, and the start points, the debug start and the secrets
        // depend on it.
        record->ResetForNewBoard(keepFalls);
        if (record->mInactive) continue;
        mRaceList.Add(record);
        record->mFinishState = PlayerRecord::kRacing;
        ++mRaceCount;
    }

    // A ball made and dropped at once loads the ball meshes and textures
    // before the race needs them.
    delete new Ball(this);

    // The ghost ball plays back the best run and starts from its beginning. It is not put in
    // mBalls, so the destructor deletes it separately, and its owner -1 matches no player's index.
    if (IsOneTimeTrial() && Game->mBestGhost) {
        Game->mBestGhost->RewindPlayback();
        mGhostBall = new Ball(this);
        mGhostBall->Initialize();
        mGhostBall->SetColor(Color(1.0f, 1.0f, 0.0f, 0.35f));
        mGhostBall->mOwner = -1;
        mGhostBall->mCourseBounce = kCourseBounce;
        mGhostBall->mBallBounce = kBallBounce;
        mGhostBall->mRadius = kBallRadius;
        mGhostBall->mPushForce = kGhostPushForce;
        mGhostBall->mPushSpeedCap = kGhostPushSpeedCap;
        mGhostBall->mReflected = false;
    }
}

Board::~Board() {
    // A board that ended itself must not stay the run's board.
    if (Game && Game->mRun && Game->mRun->mBoard == this) Game->mRun->mBoard = nullptr;
    delete mGhostBall;
    mGhostBall = nullptr;
    // Nothing may keep a ball of this board once it goes.
    if (Game) {
        // The records belong to the game and outlive the board, so their ball pointers are cleared
        // before the balls are deleted below.
        for (int k = 0; k < PlayerRecord::kPlayerCount; ++k) {
            if (PlayerRecord* record = Game->Record(k)) record->mBall = nullptr;
        }
    }
    // Each collider is taken off the course collision before it is deleted, so mCollision, which
    // goes later, never holds a dead pointer.
    for (int32_t k = 0; k < mColliders.Count(); ++k) {
        MeshCollision* collider = mColliders.Get(k);
        if (mCollision) mCollision->RemoveFromColliderList(collider);
        delete collider;
    }
    mColliders.Clear();
    // The world's attached list holds plain pointers to the objects deleted next, so it is emptied
    // first.
    if (mWorld && mWorld->mWorldData) mWorld->mWorldData->mAttached.clear();
    for (int32_t k = 0; k < mObjects.Count(); ++k) delete mObjects.Get(k);
    mObjects.Clear();
    // The update list and the mousetrap list point to objects that mObjects owned, so they are
    // only cleared. The same goes for mBadBalls, whose balls are in mBalls.
    mUpdateList.Clear();
    mMousetraps.Clear();
    DeleteOverlays();
    for (int32_t k = 0; k < mBalls.Count(); ++k) delete mBalls.Get(k);
    mBalls.Clear();
    mBadBalls.Clear();
    for (int32_t k = 0; k < mShards.Count(); ++k) delete mShards.Get(k);
    mShards.Clear();
    mDrawList.Clear();
    // The next race's board may be showing already: only this board's own
    // camera is taken back.
    if (Game && Game->mGraphics && mCamera && Game->mGraphics->mCamera == mCamera) Game->mGraphics->SetCamera(nullptr);
    delete mCollision;
    mCollision = nullptr;
    delete mWorld;
    mWorld = nullptr;
    delete mCamera;
    mCamera = nullptr;
    delete mFlag;
    mFlag = nullptr;
}

// The board owns its overlays. Clearing the list afterwards lets both the race end and the
// destructor call this without a double delete.
void Board::DeleteOverlays() {
    for (int32_t k = 0; k < mOverlays.Count(); ++k) delete mOverlays.Get(k);
    mOverlays.Clear();
}

void Board::OnAdded(GadgetManager* manager) {
    Gadget::OnAdded(manager);
    if (manager) manager->SetFocus(this, true);
}

void Board::Load() {
    Graphics* graphics = Game ? Game->mGraphics : nullptr;

    // Made only once, so a second Load reuses the camera and just places it anew.
    if (!mCamera) mCamera = new Camera();
    mCamera->SetTarget(0.0f, -50.0f, 0.0f);
    mCamera->PlaceAtDistance(Vec3(0.0f, 0.0f, -1.0f), mCameraDistance);
    if (graphics) graphics->SetCamera(mCamera);

    if (mWorld) {
        mWorld->BuildMeshes();
        if (graphics && mWorld->mWorldData) {
            const MeshRgba& fog = mWorld->mWorldData->mFogColor;
            const MeshRgba& ambient = mWorld->mWorldData->mAmbientColor;
            graphics->SetFogColor(Color(fog.r, fog.g, fog.b, 1.0f).ToArgb());
            graphics->SetAmbient(ambient.r, ambient.g, ambient.b);
        }
        mWorld->ApplyLights();
        mCameraRail = nullptr;
        // The camera rail is for one player only. With two players mCameraRail stays null and
        // mRail[0] isn't given a path here.
        if (!(Game && Game->mTwoPlayer)) {
            mCameraRail = mWorld->FindPath("CAMERALOCUS");
            mRail[0].mRail = mCameraRail;
            mRail[0].mParameter = 0.0f;
        }
    }

    if (Game) {
        const bool mirror = Game->mMirror;
        // Undoes the lit image that Goal put on the shared texture in an earlier race.
        if (Game->mTextureGoal) Game->mTextureGoal->ShowImageOf(mirror ? Game->mTextureGoalMirrored : Game->mTextureGoalNormal);
        if (Game->mTextureGoalRound)
            Game->mTextureGoalRound->ShowImageOf(mirror ? Game->mTextureGoalRoundMirrored : Game->mTextureGoalRoundNormal);
    }
    SetLockTile();

    if (graphics) {
        const float quality = graphics->mTextureQuality;
        // The fog ends exactly at the far plane, so scenery is fully fogged where the depth range
        // cuts it off. At a quality of 0.5 the far plane is 3000 and the fog starts at 1500;
        // change both together.
        const float farPlane = quality * 2.0f * 1100.0f + 1900.0f;
        graphics->SetFogEnable(true, true);
        graphics->SetDepthRange(20.0f, farPlane);
        graphics->SetFogRange(quality * 1000.0f + 1000.0f, farPlane);
    }

    for (RailFollower& follower : mRail) follower.mNeedsFullSearch = true;
    // -1 stands for no CAM value. Otherwise the followers start at the given place on the rail and
    // skip the full search, so the race data must be read before Load.
    if (mRaceData.mCam != -1.0f) {
        for (RailFollower& follower : mRail) {
            follower.mParameter = mRaceData.mCam;
            follower.mNeedsFullSearch = false;
        }
    }

    if (Game && Game->mGameMusic && !mMusic.empty()) Game->mGameMusic->FadeInSong(mMusic.c_str(), 2.0f, true);
}

std::string Board::StartPointName(int32_t k, int32_t playerIndex) const {
    char name[32];
    // Course points are named for one or two racers, so a larger field uses the START2 set as
    // well.
    const int32_t n = mRaceCount < 2 ? mRaceCount : 2;
    if (IsArena()) {
        // In an arena the number comes from the player's own index and not from the place in the
        // race list. If players 0 and 2 fight, they get START2-1 and START2-3.
        std::snprintf(name, sizeof name, "START%d-%d", n, playerIndex + 1);
        return name;
    }
    const int32_t race = RaceNumber();
    // In these four races a lone player starts from one of the two places of the two-player grid,
    // picked at random.
    if (mRaceCount == 1 && (race == 5 || race == 11 || race == 12 || race == 14)) {
        std::snprintf(name, sizeof name, "START2-%d", 1 + gRandom.Next(2));
        return name;
    }
    // k is the place in the race list and counts from 1, while playerIndex counts from 0.
    std::snprintf(name, sizeof name, "START%d-%d", n, k);
    return name;
}

// Needs the race list from the constructor, and a world whose points are loaded. Without a world
// the balls are still made, but nothing else is spawned.
void Board::Start() {
    if (Game && Game->mSound) Game->mSound->mListenerCount = mRaceCount;
    PlaceStartBalls();
    CollectSafeSpots();
    SpawnBadBalls();
    SpawnMousetraps();
    SpawnSecrets();
    SpawnFlags();
    SpawnSigns();
    SpawnCourseObjects();
}

void Board::PlaceStartBalls() {
    const int32_t c = mRaceList.NewCursor();
    int32_t k = 0;
    for (PlayerRecord* record = mRaceList.First(c); record; record = mRaceList.Next(c)) {
        ++k;
        Vec3 start;
        if (mWorld) {
            start = mWorld->FindPoint(StartPointName(k, record->mIndex).c_str());
            // A START-DEBUG point overrides the normal start, but only for a lone racer and only
            // when it isn't at the origin.
            if (mRaceCount == 1) {
                bool found = false;
                const Vec3 debug = mWorld->FindPoint("START-DEBUG", &found);
                if (found && !debug.IsZero()) start = debug;
            }
        }
        Ball* ball = new Ball(this);
        ball->Initialize();
        // The mask keeps the index within the four player colours.
        ball->SetColor(mPlayerColor[record->mIndex & 3]);
        // Raised by one radius so that the ball rests on the point instead of being centred in it.
        ball->mPosition = Vec3(start.x, start.y + kBallRadius, start.z);
        ball->mOwner = record->mIndex;
        ball->mCourseBounce = kCourseBounce;
        ball->mBallBounce = kBallBounce;
        ball->mRadius = kBallRadius;
        ball->mPushForce = kPlayerPushForce;
        ball->mPushSpeedCap = Ball::kPlayerPushSpeedCap;
        ball->mReflected = false;
        ball->mSnapLookPoint = true;
        mBalls.Add(ball);
        // The record only borrows the ball. mBalls owns it, and the destructor clears this
        // pointer.
        record->mBall = ball;
    }
}

void Board::CollectSafeSpots() {
    for (size_t k = 0; k < PointCount(mWorld); ++k) {
        NamedPoint* point = PointAt(mWorld, k);
        // The list points into the world's own points, so these must not be moved or added to from
        // here on.
        if (HasPrefix(point->mName, "SAFESPOT") || HasPrefix(point->mName, "SAFEPOS")) mSafeSpots.Add(point);
    }
}

void Board::SpawnBadBalls() {
    // Arenas have enemies at each difficulty; other races leave them out on Pipsqueak.
    const bool enemies = IsArena() || (Game && Game->mDifficulty != GameApp::kPipsqueak);
    if (!enemies) return;
    for (size_t k = 0; k < PointCount(mWorld); ++k) {
        const NamedPoint* point = PointAt(mWorld, k);
        if (!HasPrefix(point->mName, "BADBALL")) continue;
        BadBall* ball = new BadBall(this);
        ball->Initialize();
        // The ball is set 5 units off its point in x and z, while mHome keeps the point itself.
        ball->mPosition = Vec3(point->mPosition.x + 5.0f, point->mPosition.y + ball->mRadius, point->mPosition.z + 5.0f);
        ball->mHome = point->mPosition;
        // What follows the word BADBALL holds the settings. "BADBALL<CHASE>400</CHASE>" sets a
        // chase range of 400 and leaves the other values as the ball was made.
        const std::string tags = point->mName.substr(std::strlen("BADBALL"));
        int32_t value = 0;
        if (ReadWholeTag(tags, "CHASE", value)) ball->mChaseRange = float(value);
        if (ReadWholeTag(tags, "HOME", value)) ball->mHomeRange = float(value);
        // A given size also changes how the ball behaves: its push is capped at 3 and it no longer
        // bounces off other balls. mShrunk is set whatever the size is.
        if (ReadWholeTag(tags, "SIZE", value)) {
            ball->mRadius = float(value);
            ball->mPushSpeedCap = kSizedBadBallPushCap;
            ball->mBallBounce = 0.0f;
            ball->mShrunk = true;
        }
        if (ReadWholeTag(tags, "SPINDISTANCE", value)) ball->mSpinDistance = float(value);
        mBalls.Add(ball);
        mBadBalls.Add(ball);
    }
}

// Hands object and collider over to the board, which deletes both in its destructor. The attached
// list, the update list and mCollision only refer to them. A null object registers nothing, not
// even the collider.
void Board::AddObject(MeshWorld* object, MeshCollision* collider, bool updates) {
    if (!object) return;
    mObjects.Add(object);
    if (mWorld && mWorld->mWorldData) mWorld->mWorldData->mAttached.push_back(object);
    if (updates) mUpdateList.Add(object);
    if (collider) {
        mColliders.Add(collider);
        if (mCollision) mCollision->AddToColliderList(collider);
    }
}

void Board::SpawnMousetraps() {
    const bool traps = IsArena() || (Game && Game->mDifficulty != GameApp::kPipsqueak);
    if (!traps || !Game || !Game->mWorldMouseTrap) return;
    for (size_t k = 0; k < PointCount(mWorld); ++k) {
        const NamedPoint* point = PointAt(mWorld, k);
        if (!IsName(point->mName, "MOUSETRAP")) continue;
        Mousetrap* trap = new Mousetrap(this);
        // Point rotations run the opposite way to the object's, so 90 becomes 270.
        // SpawnCourseObjects does the same.
        trap->Place(point->mPosition, 360.0f - point->mRotation.y);
        // Not put on the update list: a waiting trap has nothing to do until OnEvent snaps it and
        // adds it there. The single Update below is the only one it gets before that.
        AddObject(trap, trap->TakeCollision(), false);
        mMousetraps.Add(trap);
        trap->Update();
    }
}

void Board::SpawnSecrets() {
    // Secrets appear only for a lone player in a tournament above Pipsqueak.
    if (!Game || Game->mDifficulty == GameApp::kPipsqueak || !IsTournament() || mRaceCount != 1 || Game->mTwoPlayer) return;
    for (size_t k = 0; k < PointCount(mWorld); ++k) {
        const NamedPoint* point = PointAt(mWorld, k);
        MeshWorld* source = nullptr;
        // The longer name has to be tested first, since "SECRETUNLOCK" also begins with "SECRET"
        // and would otherwise get the wrong mesh.
        if (HasPrefix(point->mName, "SECRETUNLOCK")) {
            source = Game->mWorldSecretUnlock;
        } else if (HasPrefix(point->mName, "SECRET")) {
            source = Game->mWorldSecret;
        } else {
            continue;
        }
        if (!source) continue;
        // Both kinds are the same class and differ only in the mesh they are made from.
        SecretUnlock* secret = new SecretUnlock(this, point->mPosition, *source);
        AddObject(secret, secret->TakeCollision(), true);
    }
}

void Board::SpawnFlags() {
    for (size_t k = 0; k < PointCount(mWorld); ++k) {
        NamedPoint* point = PointAt(mWorld, k);
        const bool small = HasPrefix(point->mName, "SMALLFLAG");
        if (!small && !HasPrefix(point->mName, "FLAG")) continue;
        // One flag serves all the flag points; it is made at the first one, so a course without
        // any has none.
        if (!mFlag) mFlag = new Flag(Game ? Game->mGraphics : nullptr);
        mFlagPoints.Add(point);
        // This changes the point in the world itself. Run twice on the same world, it would take a
        // scale of 1 to 0.5 and then to 0.25.
        if (small) point->mScale = point->mScale * 0.5f;
    }
}

void Board::SpawnSigns() {
    if (!Game || !Game->mWorldPopupSign) return;
    for (size_t k = 0; k < PointCount(mWorld); ++k) {
        const NamedPoint* point = PointAt(mWorld, k);
        if (!HasPrefix(point->mName, "SIGN")) continue;
        Sign* sign = new Sign(this, *Game->mWorldPopupSign, Game->mCollisionPopupSign, point->mPosition, point->mRotation);
        // Only this exact name, in any case, changes the picture; other names that begin with SIGN
        // keep the default one.
        if (IsName(point->mName, "SIGN-TARPIT")) sign->SetTexture(Game->mTextureSignBewarethetar);
        AddObject(sign, sign->TakeCollision(), true);
    }
}

void Board::SpawnCourseObjects() {
    for (size_t k = 0; k < PointCount(mWorld); ++k) {
        const NamedPoint* point = PointAt(mWorld, k);
        MeshWorld* object = nullptr;
        MeshCollision* collider = nullptr;
        // Asked for each point of the course, whatever its name. Points that CreateObject doesn't
        // know must come back with both pointers null.
        CreateObject(point->mName.c_str(), object, collider, *point);
        if (object) {
            Matrix transform;
            transform.RotateY(360.0f - point->mRotation.y);
            transform.Translate(point->mPosition.x, point->mPosition.y, point->mPosition.z);
            // Any placement from before is cleared first, or the new transform would be added on
            // top of it.
            object->ResetTransform();
            object->MultiplyTransform(transform);
            // Unlike AddObject, this doesn't put the object on the update list.
            mObjects.Add(object);
            if (mWorld && mWorld->mWorldData) mWorld->mWorldData->mAttached.push_back(object);
        }
        // Tested apart from the object, so CreateObject may return a collider alone.
        if (collider) {
            mColliders.Add(collider);
            if (mCollision) mCollision->AddToColliderList(collider);
        }
    }
}

// The plain board makes no objects. Both outputs are set to null so that the caller's tests hold.
void Board::CreateObject(const char*, MeshWorld*& object, MeshCollision*& collider, const NamedPoint&) {
    object = nullptr;
    collider = nullptr;
}

void Board::LoadRaceData(const char* raceKey) {
    XmlReader reader;
    reader.OpenFile(kRaceDataFile);
    ReadRaceData(reader, raceKey);
}

void Board::ReadRaceData(const char* text, const char* raceKey) {
    XmlReader reader;
    // Null text is read as empty: no race is found, and the medal target is still chosen at the
    // end.
    reader.OpenText(text ? text : "");
    ReadRaceData(reader, raceKey);
}

void Board::ReadRaceData(XmlReader& reader, const char* raceKey) {
    // Only these three start from 0. The medal times and CAM keep the values they had when their
    // tag, or the whole race, is not found.
    mRaceData.mPar = 0;
    mRaceData.mTime = 0;
    mRaceData.mWeasel = 0;
    while (std::unique_ptr<XmlTag> race = reader.NextTag()) {
        if (!raceKey || !race->NameIs(raceKey)) continue;
        // A race's content is a list of tags itself, so a second reader walks it. The first race
        // with the key is used and the rest are passed over. TIME gets no grace: "30" gives 3000
        // ticks.
        XmlReader fields;
        fields.OpenText(race->Content());
        while (std::unique_ptr<XmlTag> field = fields.NextTag()) {
            const char* value = field->Content();
            // Targets get 9 ticks of grace, so 45.5 seconds is beaten by 45.59.
            if (field->NameIs("TIME")) mRaceData.mTime = Ticks(value);
            else if (field->NameIs("PAR")) mRaceData.mPar = Ticks(value) + 9;
            else if (field->NameIs("WEASEL")) mRaceData.mWeasel = Ticks(value) + 9;
            else if (field->NameIs("GOLD")) mRaceData.mGold = Ticks(value) + 9;
            else if (field->NameIs("SILVER")) mRaceData.mSilver = Ticks(value) + 9;
            else if (field->NameIs("BRONZE")) mRaceData.mBronze = Ticks(value) + 9;
            else if (field->NameIs("CAM")) mRaceData.mCam = float(std::strtod(value, nullptr));
        }
        break;
    }
    ChooseMedalTarget();
}

void Board::ChooseMedalTarget() {
    // The target is the next medal to win. The tests below run from low to high and the last true
    // one decides: with bronze and silver won it is the gold time, and with gold won the weasel
    // time. A race number outside the records keeps bronze.
    mMedalTarget = mRaceData.mBronze;
    const int32_t race = RaceNumber();
    if (!Game || race < 0 || race >= GameApp::kCourseRecordSlots) return;
    const GameApp::MedalRecord& medals = Game->mMedals[race];
    if (medals.bronze) mMedalTarget = mRaceData.mSilver;
    if (medals.silver) mMedalTarget = mRaceData.mGold;
    if (medals.gold) mMedalTarget = mRaceData.mWeasel;
}

RaceTargets Board::Targets() const {
    RaceTargets targets;
    targets.par = mRaceData.mPar;
    targets.weasel = mRaceData.mWeasel;
    targets.gold = mRaceData.mGold;
    targets.silver = mRaceData.mSilver;
    targets.bronze = mRaceData.mBronze;
    return targets;
}

// 0 means no run, and no arena flag belongs to it.
int32_t Board::RaceNumber() const { return Game && Game->mRun ? Game->mRun->mRaceNumber : 0; }

PlayerRecord* Board::Record(int index) { return Game ? Game->Record(index) : nullptr; }

// A run of either kind can be an arena. In a time trial run exactly one of arena, party race and
// one-player trial holds.
bool Board::IsArena() const { return Game && Game->mRumble && Game->mRun; }

bool Board::IsTimeTrialRun() const { return Game && Game->mRun && Game->mRun->mTimeTrial; }

// Game is used without a test here because IsTimeTrialRun has already checked it; keep that call
// first.
bool Board::IsPartyRace() const { return IsTimeTrialRun() && !IsArena() && Game->mTwoPlayer; }

bool Board::IsOneTimeTrial() const { return IsTimeTrialRun() && !IsArena() && !Game->mTwoPlayer; }

// Also true without a game or a run, so tournament code must still check for both.
bool Board::IsTournament() const { return !IsTimeTrialRun(); }

// Clears the pointers that others hold to this ball, so it has to run while the ball still exists.
// It deletes nothing and leaves the ball in mBalls and mBadBalls.
void Board::ForgetBall(Ball* ball) {
    if (!ball) return;
    if (Game) {
        for (int k = 0; k < PlayerRecord::kPlayerCount; ++k) {
            if (PlayerRecord* record = Game->Record(k)) record->ForgetBall(ball);
        }
    }
    for (int32_t k = 0; k < mObjects.Count(); ++k) {
        // mObjects holds plain mesh worlds as well, so the cast picks out the course objects,
        // which may remember a ball.
        if (CourseObject* object = dynamic_cast<CourseObject*>(mObjects.Get(k))) object->ForgetBall(ball);
    }
    for (int32_t k = 0; k < mBalls.Count(); ++k) {
        Ball* other = mBalls.Get(k);
        // Another ball may be after this one, and its target would point to a dead ball.
        if (other->mTargetBall == ball) other->mTargetBall = nullptr;
    }
    mDrawList.Remove(ball);
    if (mViewBall == ball) mViewBall = nullptr;
}
