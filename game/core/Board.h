#pragma once
// The race screen: a gadget over the whole virtual screen that owns
// everything of one race (the course world and its collision world, the
// balls, the course objects built from named points, the overlays and the
// effects) and runs the race clock, the course events, the camera, the
// heads-up display, split screen and the finish sequence. Every course is a
// class derived from Board; every arena derives from RumbleBoard.
//
// A course constructor calls Board's constructor first, sets the title,
// music, tint and last-course flag, and calls LoadRaceData with its key. The
// course's Load loads its world, builds the collision world, then calls
// Board::Load and Board::Start.
//
// The board is split over files by concern: BoardLoad.cpp (construction,
// loading, start and race data), BoardUpdate.cpp (the step, clock, control
// and camera), BoardDraw.cpp (the views and the heads-up display) and
// BoardEvents.cpp (course events and the finish).

#include <cstdint>
#include <string>

#include "framework/app/Gadget.h"
#include "framework/geometry/Vec3.h"
#include "framework/graphics/Color.h"
#include "framework/util/CycleTimer.h"
#include "framework/util/List.h"
#include "framework/util/ObjectList.h"
#include "game/core/Effect.h"
#include "game/screens/BoardOverlay.h"

class Ball;
class BadBall;
class BoardOverlay;
class Camera;
class Flag;
class GameApp;
class Graphics;
class MeshCollision;
class MeshPart;
class MeshWorld;
class Mousetrap;
class PlayerRecord;
class SplinePath;
class XmlReader;
struct NamedPoint;
struct TouchRecord;

// Keeps a camera point on the course's camera rail: the rail parameter
// nearest the target, found by a bounded search.
struct RailFollower {
    SplinePath* mRail = nullptr;  // the course world's, not owned
    float mParameter = 0.0f;
    bool mNeedsFullSearch = true;
    // Steps for which the camera looks straight at the ball (after a jump
    // of the rail parameter).
    int32_t mSnapCountdown = 10;
};

// One race's data from "racedata.xml"; times in ticks.
struct RaceData {
    int32_t mTime = 0;    // the time allowance
    int32_t mPar = 100;
    int32_t mWeasel = 0;  // the top time
    int32_t mGold = 0;
    int32_t mSilver = 0;
    int32_t mBronze = 0;
    float mCam = -1.0f;   // rail parameter at the start; -1 for none
};

// The board is also what its overlays run over (their pending count, the
// heads-up fade and tint, the race's target times, the player records).
class Board : public Gadget, public OverlayHost {
public:
    static constexpr int kVirtualWidth = 800;
    static constexpr int kVirtualHeight = 600;
    static constexpr float kBallRadius = 26.0f;
    static constexpr float kCameraHeading = 135.0f;
    static constexpr float kCameraDistance = 1100.0f;
    static constexpr int32_t kBannerStart = 800;
    // The race clock's first popup and the earliest countdown step.
    static constexpr int32_t kRaceTimePopupStep = 25;
    // Rail search bounds: a full search never runs longer than this.
    static constexpr int32_t kFullSearchMoves = 100000;
    static constexpr const char* kRaceDataFile = "racedata.xml";

    // Ways a part name is matched against an event name.
    enum class Match { kPrefix, kWhole, kExact };

    explicit Board(GameApp* game);
    ~Board() override;

    // --- gadget operations ---
    void Update() override;
    void Draw(Graphics* graphics) override;
    void MouseDown(int x, int y, int button) override;
    void KeyDown(int virtualKey) override;
    void OnAdded(GadgetManager* manager) override;

    // --- the board's own operations, in the order courses override them ---
    // Camera, lights, fog, rail, goal and lock textures, music.
    virtual void Load();
    // Course objects, the countdown and the race time.
    virtual void UpdateClock();
    // Ball updates, respawns and removals, and the ghost's recording.
    virtual void UpdateBalls();
    // Nothing for a race; the arena moves its camera.
    virtual void UpdateCamera();
    // Runs the finish sequences and leaves the board once everybody is done.
    virtual void UpdateRaceEnd();
    // One player's finish sequence.
    virtual void UpdateFinish(PlayerRecord* record);
    virtual void DrawWorld();
    virtual void DrawBalls();
    virtual void DrawObjects();
    virtual void DrawScore();
    virtual void DrawTimers();
    // A ball touched a named part ("N:" or "E:"): the touch record holds the
    // part and the collision world it belongs to.
    virtual void OnEvent(Ball* ball, const TouchRecord& touch);
    // Nothing for a race; the arena scores a broken ball.
    virtual void OnBallBroken(Ball* ball);
    // Steers a player's ball.
    virtual void ControlPlayer(PlayerRecord* record);
    // Places the balls, collects the safe spots and runs the spawners.
    virtual void Start();
    // The course hook for a named point: an object to draw (and optionally a
    // collider) made at the point, or both left null.
    virtual void CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider, const NamedPoint& point);
    // A course object's signal; nothing on the base board.
    virtual void OnMessage(const char* text);
    // A player's steering direction on the ground plane, zero for none.
    virtual void GetControlDirection(Vec3& out, int player);

    // --- operations that are not overridden ---
    // Reads this race's times from "racedata.xml" and picks the medal target.
    void LoadRaceData(const char* raceKey);
    // Reads a race from the text of a race-data file.
    void ReadRaceData(const char* text, const char* raceKey);
    // The next medal this course can win, by the medals already held.
    void ChooseMedalTarget();
    void Pause(bool showMenu);
    void SetCameraForBall(Ball* ball, bool useRail);
    // Moves the first rail follower toward the target point.
    void FollowRail(const Vec3& target);
    void FollowRail(RailFollower& follower, const Vec3& target);
    void ShakeBalls(float x, float y, float z);
    void SetLockTile();
    void UnlockArena();
    // Every holder forgets the ball before it is deleted.
    virtual void ForgetBall(Ball* ball);
    // The arena flag a race unlocks, or -1.
    static int32_t ArenaFlagOfRace(int32_t raceNumber);
    // Whether a part's name is the event name under the match.
    static bool NameMatches(const char* partName, const char* eventName, Match match);
    // The start point name of a racer (k counts 1, 2, ...).
    std::string StartPointName(int32_t k, int32_t playerIndex) const;
    int32_t RacingPlayers() const { return mRaceCount; }
    bool HasPendingOverlay() const { return mPendingOverlays > 0; }

    // An arena's fight has been decided: falls score no more. Never on a race.
    virtual bool FightIsOver() const;
    // Every other racing player whose ball is still rolling scores 1.
    virtual void ScoreForOthers(const Ball* fallen);

    // --- the run's mode, as the board sees it ---
    bool IsArena() const;
    bool IsTimeTrialRun() const;   // time trial, party race or arena
    bool IsPartyRace() const;      // a two-player time trial
    bool IsOneTimeTrial() const;   // a one-player time trial: the ghost races
    bool IsTournament() const;

    // --- what the overlays read and change ---
    int32_t& PendingOverlays() override { return mPendingOverlays; }
    float& HeadsUpFade() override { return mHudFade; }
    Color HeadsUpTint() const override { return Color(mTintR, mTintG, mTintB, 1.0f); }
    RaceTargets Targets() const override;
    int32_t RaceNumber() const override;
    PlayerRecord* Record(int index) override;
    void GoToHighScores() override;

    // Event cooldown slots of a ball (Ball counts them down).
    enum CooldownSlot : int32_t { kCooldownJump = 0, kCooldownDropIn, kCooldownPipeBonk, kCooldownPopOut, kCooldownZip };

    // --- application ---
    GameApp* Game = nullptr;

    // --- camera ---
    Camera* mCamera = nullptr;
    float mCameraHeading = kCameraHeading;
    float mCameraDistance = kCameraDistance;
    Vec3 mLookOffset{0.0f, -150.0f, 0.0f};

    // --- worlds ---
    // The course world and its collision world (owned; the course's Load
    // sets them).
    MeshWorld* mWorld = nullptr;
    MeshCollision* mCollision = nullptr;

    // --- lists, in insertion order ---
    TypedList<BoardOverlay> mOverlays;       // owned
    TypedList<MeshWorld> mObjects;           // owned course objects
    TypedList<MeshCollision> mColliders;     // owned object colliders
    TypedList<NamedPoint> mSafeSpots;        // points of the course world
    TypedList<Mousetrap> mMousetraps;        // also in mObjects
    TypedList<NamedPoint> mFlagPoints;       // points of the course world
    // Course objects updated each step; one whose update says false leaves
    // the list (it still draws).
    TypedList<MeshWorld> mUpdateList;
    TypedList<Ball> mBalls;                  // owned: the players' first
    TypedList<BadBall> mBadBalls;            // also in mBalls
    TypedList<Ball> mShards;                 // owned pieces of broken balls
    TypedList<PlayerRecord> mRaceList;       // the players taking part
    int32_t mRaceCount = 0;
    // Balls drawn this frame, farthest first.
    TypedList<Ball> mDrawList;

    ObjectList<Effect> mEffects;

    // --- race data ---
    RaceData mRaceData;
    int32_t mMedalTarget = 0;

    // --- course constants (set by the course constructor) ---
    std::string mTitle;
    std::string mMusic;
    float mTintR = 1.0f;
    float mTintG = 1.0f;
    float mTintB = 1.0f;
    bool mLastCourse = false;

    // --- the players' colours and heads-up corners ---
    Color mPlayerColor[4] = {{1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.5f, 1.0f, 1.0f},
                             {1.0f, 0.25f, 0.25f, 1.0f}, {1.0f, 1.0f, 0.0f, 1.0f}};
    int32_t mCornerX[4] = {50, 750, 50, 750};
    int32_t mCornerY[4] = {50, 50, 550, 550};

    // --- timers and race state ---
    CycleTimer mTimer25;
    CycleTimer mTimer50;
    int32_t mStep = 0;
    float mFade = 1.0f;     // alpha of a white sheet over the screen
    float mHudFade = 1.0f;
    int32_t mBannerSlide = kBannerStart;
    bool mStarted = false;  // the countdown has ended
    int32_t mCountdownPhase = 0;
    float mCountdownValue = 0.0f;
    bool mWhistlePending = true;
    bool mFirstStep = true;
    bool mGoalReached = false;
    bool mNoPause = false;
    // The board has asked to be left (the next screen is queued).
    bool mLeaving = false;
    // Overlays holding up the countdown and the finish (they raise and
    // lower it themselves).
    int32_t mPendingOverlays = 0;
    Ball* mViewBall = nullptr;  // the ball being drawn or steered

    // --- camera rail ---
    RailFollower mRail[2];
    SplinePath* mCameraRail = nullptr;  // the world's "CAMERALOCUS", not owned

    // --- ghost and flag ---
    Ball* mGhostBall = nullptr;
    Flag* mFlag = nullptr;

private:
    void PlaceStartBalls();
    void CollectSafeSpots();
    void SpawnBadBalls();
    void SpawnMousetraps();
    void SpawnSecrets();
    void SpawnFlags();
    void SpawnSigns();
    void SpawnCourseObjects();
    // An owned object drawn with the course world, its collider (if any) in
    // the collision world, and (if it updates) in the update list.
    void AddObject(MeshWorld* object, MeshCollision* collider, bool updates);
    void ReadRaceData(XmlReader& reader, const char* raceKey);
    void RunCountdown();
    void RunRaceTime();
    void DrawView();
    void DrawTime(int32_t time, float scale, int x, int y, int tenthsY, int shadow, const Color& colour);
    void Goal(Ball* ball);
    void DeleteOverlays();
    void UpdateOverlays();
    void RespawnOrDelete(TypedList<Ball>& list, bool shards);
};
