#pragma once
// The game's application object. It starts the game (settings, window,
// services, the music and the four controller slots), queues every shared
// resource on the loading screen, opens the title when loading is done, and
// holds everything the courses, balls and screens share.
//
// Shared resources are fields named by the file they come from: the sprite
// of "star.png" is mSpriteStar, the sound "sounds\roll" is mSoundRoll, the
// mesh "Meshes\Sphere+Tar" is mMeshSphereTar, the world "Levels\MouseTrap"
// is mWorldMouseTrap and its collision world mCollisionMouseTrap. A name is
// the file's stem without its folder and extension, each word capitalised
// and the other characters dropped. GameAssetTable.h lists every field with
// its file.
//
// The one instance is Game. It exists from the GameApp constructor to its
// destructor (the entry function makes it once the platform and the folders
// are set up; a test may make its own).

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "framework/app/App.h"

class Controller;
class Demo;
class Font;
class Gadget;
class GhostRecorder;
class HighScoreTable;
class LoadingScreenGadget;
class Mesh;
class MeshCollision;
class MeshWorld;
class MusicModule;
class PlayerRecord;
class Sound;
class Sprite;
class Texture;
class Tournament;

class GameApp : public App {
public:
    static constexpr const char* kTitle = "Trundlebowl";
    static constexpr const char* kVersionText = "V3.6.b";
    static constexpr float kVersionNumber = 3.6f;
    static constexpr const char* kHighScoreFile = "DATA\\HS.CFG";
    static constexpr int32_t kHighScorePlaces = 5;
    static constexpr int32_t kResourceCount = 204;

    static constexpr int kControllerSlots = 4;
    static constexpr int kPlayerCount = 4;
    static constexpr int kFloorTextureCount = 20;
    static constexpr int kWumblerPoses = 4;
    static constexpr int kCourseCount = 15;
    static constexpr int kUnlockFlagCount = 25;
    static constexpr int kCourseRecordSlots = 20;
    // A press taken from a controller blocks its next presses until all its
    // buttons have been let go.
    static constexpr int32_t kPauseLatch = 50;

    enum Difficulty : int32_t { kPipsqueak = 0, kNormal = 1, kFrenzied = 2 };
    // Controller codes of the players: 0..3 a controller slot, or these.
    static constexpr int32_t kComputerPlayer = 99;
    static constexpr int32_t kPlayerOff = 100;
    // No best time on a course yet.
    static constexpr int32_t kNoBestTime = 99999900;

    // One course's medals as the settings keep them.
    struct MedalRecord {
        uint8_t bronze = 0;
        uint8_t silver = 0;
        uint8_t gold = 0;
        uint8_t weasel = 0;
    };

    GameApp();
    ~GameApp() override;

    // --- App operations the game replaces ---
    bool Initialize(void* instance, const char* commandLine) override;
    void SaveSettings() override;
    void LoadSettings() override;
    // Ends the main loop and saves the settings; a second call (the entry
    // function's, after the quit dialog's) saves nothing more.
    void Quit() override;
    void Update() override;
    void CreateGraphics() override;
    void FinishLoad() override;
    void SplashDone() override;
    void KeyDown(int virtualKey) override;
    void GraphicsRestored() override;
    // Creates the loading screen, queues every shared resource on it and
    // shows it.
    virtual void LoadResources();

    // Opens the title backdrop, playing the title song with or without its
    // introduction.
    void ShowTitle(bool withIntro);
    void ShowMainMenu();

    // --- switching modes ---
    // A mode switch deletes the run and the screens of the game being left,
    // so one asked for while a gadget is running (its update, or its answer
    // to a key or a click) waits until that gadget pass is over; asked for
    // anywhere else, it happens at once. Switches run in the order asked.
    // EndGame, the four mode starts, ShowTitle and ShowMainMenu all work
    // this way.
    //
    // RunAfterGadgetPass queues any other action behind them: it runs when
    // the gadget pass under way ends (or after the next update step when
    // none is). A screen that opens a gadget of its own after a switch,
    // from inside an update, hands it over so it opens after the switch:
    //     game->EndGame(true);
    //     game->RunAfterGadgetPass([game] { game->mGadgetManager->Add(new X(game)); });
    void RunAfterGadgetPass(std::function<void()> action);
    // True while gadgets run: a switch asked for now waits.
    bool InGadgetPass() const { return mBusyDepth > 0; }
    // Switches asked for and not yet carried out.
    size_t PendingSwitches() const { return mPendingSwitches.size(); }

    // A press from controller `first` or a later one (controller 0's action
    // keys always count when first is 2); each press counts once.
    bool ButtonPressed(int first);
    // The same over the keyboard and the joysticks, never the mouse.
    bool ButtonPressedNoMouse();
    // x scaled by the difficulty's factor.
    float ScoreScale(float x) const;

    // The game modes. Ending a game stops the sounds, clears the mirror,
    // closes the title and the menu, deletes the run (and with it kills its
    // board) and fades the music.
    void EndGame(bool stopMenuMusic);
    // A new tournament at mDifficulty, mirrored when mMirror is set; opens
    // the hub of its first race.
    void StartTournament();
    // Continues the saved tournament from its hub. A missing or damaged
    // save counts as none: the difficulty menu opens for a new one.
    void LoadTournament();
    // Race index 0..14: a one-player time trial, or a party race when
    // mTwoPlayer is set. Always at Normal difficulty.
    void StartTimeTrial(int raceIndex);
    // Arena number 1..15; every player whose controller code is not "off"
    // takes part.
    void StartRumble(int arenaNumber);

    // Player records 0..3 (record n is player n + 1); null for any other
    // index (the balls that belong to no player have owner -1).
    PlayerRecord* Record(int index) const {
        return index >= 0 && index < kPlayerCount ? mPlayers[index].get() : nullptr;
    }

    // The font the title and the loading screen write with.
    Font* Font22() const { return mFontArialnarrow12bold; }
    // While the game is loading; null once the title shows.
    LoadingScreenGadget* LoadingScreen() const { return mLoadingScreen; }

    // --- the run and the screens ---
    // Owned; deleted by EndGame.
    Tournament* mRun = nullptr;
    Gadget* mMenu = nullptr;
    Demo* mTitleBackdrop = nullptr;
    LoadingScreenGadget* mLoadingScreen = nullptr;
    std::unique_ptr<HighScoreTable> mHighScores;

    bool mTwoPlayer = false;
    bool mMirror = false;
    bool mRumble = false;
    bool mRightButtonPause = true;
    int32_t mDifficulty = kNormal;
    // Shown during play.
    CursorKind mBlankCursor = CursorKind::Blank;

    // --- settings and progress ---
    float mMouseSensitivity = 0.5f;
    bool mUnlockFlags[kUnlockFlagCount] = {};
    int32_t mBestTime[kCourseRecordSlots] = {};
    MedalRecord mMedals[kCourseRecordSlots] = {};
    int32_t mControllerCode[kControllerSlots] = {1, 0, kPlayerOff, kPlayerOff};
    int32_t mPauseLatch[kControllerSlots] = {};
    int32_t mPartyWins[kControllerSlots] = {};

    // The four players, for the life of the game; Record(n) reaches them.
    std::unique_ptr<PlayerRecord> mPlayers[kPlayerCount];

    // Owned.
    GhostRecorder* mCurrentGhost = nullptr;
    GhostRecorder* mBestGhost = nullptr;

    // --- services made at start-up ---
    // Keyboard, mouse, first joystick, second joystick.
    std::unique_ptr<Controller> mControllers[kControllerSlots];
    // The loaded module, and two copies of it for the game and the title.
    MusicModule* mMenuMusic = nullptr;
    MusicModule* mGameMusic = nullptr;
    MusicModule* mTitleMusic = nullptr;
    Texture* mShadowTexture = nullptr;
    Sprite* mSpriteZklogo = nullptr;
    // Made by the loading screen, kept for the menus.
    Sprite* mSpriteLoader = nullptr;
    Sprite* mSpriteLoaderbkg = nullptr;

    // --- fonts ---
    Font* mFontShowcardgothic28 = nullptr;
    Font* mFontArialnarrow12bold = nullptr;
    Font* mFontShowcardgothic14 = nullptr;
    Font* mFontShowcardgothic72 = nullptr;
    Font* mFontShowcardgothic16 = nullptr;

    // --- textures (held by Graphics) ---
    // The course meshes find the sign and the arrow by name, so they use the
    // first of each (shared); the mode starts give it the normal or the
    // mirrored image.
    Texture* mTextureSignBewarethetar = nullptr;
    Texture* mTextureSignBewarethetarNormal = nullptr;
    Texture* mTextureSignBewarethetarMirrored = nullptr;
    Texture* mTextureGoal = nullptr;
    Texture* mTextureGoalNormal = nullptr;
    Texture* mTextureGoalLit = nullptr;
    Texture* mTextureGoalMirrored = nullptr;
    Texture* mTextureGoalLitMirrored = nullptr;
    Texture* mTextureLocktile = nullptr;
    Texture* mTextureLocktileNormal = nullptr;
    Texture* mTextureLocktile2 = nullptr;
    Texture* mTextureGoalRound = nullptr;
    Texture* mTextureGoalRoundNormal = nullptr;
    Texture* mTextureGoalRoundLit = nullptr;
    Texture* mTextureGoalRoundMirrored = nullptr;
    Texture* mTextureGoalRoundLitMirrored = nullptr;
    Texture* mTextureArrow1 = nullptr;
    Texture* mTextureArrow1Normal = nullptr;
    Texture* mTextureArrow1Mirrored = nullptr;
    Texture* mFloorTextures[kFloorTextureCount] = {};

    // --- sprites ---
    Sprite* mSpriteTitletextLeft = nullptr;
    Sprite* mSpriteTitletextRight = nullptr;
    Sprite* mSpriteWumby1 = nullptr;
    Sprite* mSpriteWumby2 = nullptr;
    Sprite* mSpriteWumby3 = nullptr;
    Sprite* mSpriteBlueblot = nullptr;
    Sprite* mSpriteBlueblot2 = nullptr;
    Sprite* mSpriteBluecircle = nullptr;
    Sprite* mSpriteWeaselbox = nullptr;
    Sprite* mSpriteBallborder = nullptr;
    Sprite* mSpriteBallburner = nullptr;
    Sprite* mSpriteSweat = nullptr;
    Sprite* mSpriteQuillvanelogo = nullptr;
    Sprite* mSpriteStar = nullptr;
    Sprite* mSpriteDust = nullptr;
    Sprite* mSpriteTimerblot = nullptr;
    Sprite* mSpriteSafecircle = nullptr;
    Sprite* mSpriteChrome = nullptr;
    Sprite* mSpriteChromeshadow = nullptr;
    // "lock.png" is loaded twice: the pickers' and the hub's.
    Sprite* mSpriteLock = nullptr;
    Sprite* mSpriteLock2 = nullptr;
    Sprite* mSpriteBronzeSmall = nullptr;
    Sprite* mSpriteSilverSmall = nullptr;
    Sprite* mSpriteGoldSmall = nullptr;
    Sprite* mSpriteGoldenweasel = nullptr;
    Sprite* mSpriteBronzeIcon = nullptr;
    Sprite* mSpriteSilverIcon = nullptr;
    Sprite* mSpriteGoldIcon = nullptr;
    Sprite* mSpriteGoldenweaselIcon = nullptr;
    Sprite* mSpriteScrollmore = nullptr;
    // The course pictures, in race order ("tourney-beginner.png" first).
    Sprite* mSpriteTourney[kCourseCount] = {};
    Sprite* mSpriteTournament = nullptr;
    Sprite* mSpriteTimetrials = nullptr;
    Sprite* mSpritePartyrace = nullptr;
    Sprite* mSpriteRodentrumble = nullptr;
    Sprite* mSpriteMirror = nullptr;
    Sprite* mSpriteBurst = nullptr;
    Sprite* mSpriteLost = nullptr;
    Sprite* mSpriteWinner = nullptr;
    Sprite* mSpriteWinner2p = nullptr;
    Sprite* mSpriteTitle1 = nullptr;
    Sprite* mSpriteTitle2 = nullptr;
    Sprite* mSpriteTitle3 = nullptr;
    Sprite* mSpriteTitle4 = nullptr;
    Sprite* mSpriteUnlock = nullptr;
    Sprite* mSpriteScoreball = nullptr;
    Sprite* mSpriteReadytext = nullptr;
    Sprite* mSpriteSettext = nullptr;
    Sprite* mSpriteGotext = nullptr;

    // --- meshes ---
    Mesh* mMeshSphere = nullptr;
    Mesh* mMeshSphereBreak1 = nullptr;
    Mesh* mMeshSphereBreak2 = nullptr;
    Mesh* mMeshRBGlare = nullptr;
    Mesh* mMeshSphereTar = nullptr;
    // Waiting, then the three running frames.
    Mesh* mMeshWumbler[kWumblerPoses] = {};
    Mesh* mMesh8Ball = nullptr;
    Mesh* mMeshFunBall = nullptr;
    Mesh* mMeshBell = nullptr;
    Mesh* mMeshDizzy = nullptr;
    Mesh* mMeshTarbubble = nullptr;
    Mesh* mMeshFanblades = nullptr;
    Mesh* mMeshFanbody = nullptr;
    Mesh* mMeshSawblade = nullptr;
    Mesh* mMeshDawgshoe = nullptr;
    Mesh* mMeshDawgshoe2 = nullptr;
    Mesh* mMeshDawgshadow = nullptr;
    Mesh* mMeshSawface = nullptr;
    Mesh* mMeshSawface2 = nullptr;
    Mesh* mMeshMousetrapshadow = nullptr;
    Mesh* mMeshGlassBonus = nullptr;
    Mesh* mMeshGlassBonusSmashed = nullptr;

    // --- mesh worlds and the collision worlds built from them ---
    MeshWorld* mWorldMouseTrap = nullptr;
    MeshWorld* mWorldSecret = nullptr;
    MeshWorld* mWorldSecretUnlock = nullptr;
    MeshWorld* mWorldLevel4Trapdoor1 = nullptr;
    MeshWorld* mWorldLevel4Trapdoor2 = nullptr;
    MeshWorld* mWorldPopupSign = nullptr;
    MeshWorld* mWorldLevel6Lifter = nullptr;
    MeshCollision* mCollisionMouseTrap = nullptr;
    MeshCollision* mCollisionLevel4Trapdoor1 = nullptr;
    MeshCollision* mCollisionLevel4Trapdoor2 = nullptr;
    MeshCollision* mCollisionPopupSign = nullptr;

    // --- sounds (held by the sound system) ---
    Sound* mSoundCollide = nullptr;
    Sound* mSoundRoll = nullptr;
    Sound* mSoundWhistle = nullptr;
    Sound* mSoundBumper = nullptr;
    Sound* mSoundBallbreak = nullptr;
    Sound* mSoundBallbreaksmall = nullptr;
    Sound* mSoundThwomp = nullptr;
    Sound* mSoundSnap = nullptr;
    Sound* mSoundPopup = nullptr;
    Sound* mSoundDropin = nullptr;
    Sound* mSoundDropinshort = nullptr;
    Sound* mSoundPopout = nullptr;
    Sound* mSoundPipebump1 = nullptr;
    Sound* mSoundPipebump2 = nullptr;
    Sound* mSoundPipebump3 = nullptr;
    Sound* mSoundGearclank = nullptr;
    Sound* mSoundBridgeslam = nullptr;
    Sound* mSoundPlatformtick = nullptr;
    Sound* mSoundGluestuck = nullptr;
    Sound* mSoundBubble1 = nullptr;
    Sound* mSoundBubble2 = nullptr;
    Sound* mSoundWheelcreak = nullptr;
    Sound* mSoundCatapult = nullptr;
    Sound* mSoundTrapdoor = nullptr;
    Sound* mSoundFwing = nullptr;
    Sound* mSoundClink = nullptr;
    Sound* mSoundWhoosh = nullptr;
    Sound* mSoundChomp = nullptr;
    Sound* mSoundFanStart = nullptr;
    Sound* mSoundFanBlow = nullptr;
    Sound* mSoundCrack = nullptr;
    Sound* mSoundCrumble = nullptr;
    Sound* mSoundSawstartup = nullptr;
    Sound* mSoundSawcut = nullptr;
    Sound* mSoundMinipop = nullptr;
    Sound* mSoundBell = nullptr;
    Sound* mSoundZip = nullptr;
    Sound* mSoundTing = nullptr;
    Sound* mSoundShrink = nullptr;
    Sound* mSoundGrow = nullptr;
    Sound* mSoundTweet = nullptr;
    Sound* mSoundCreakyplatform = nullptr;
    Sound* mSoundWubba = nullptr;
    Sound* mSoundSaw = nullptr;
    Sound* mSoundSawspeedy = nullptr;
    Sound* mSoundDawgstep1 = nullptr;
    Sound* mSoundDawgstep2 = nullptr;
    Sound* mSoundDawgsmash = nullptr;
    Sound* mSoundSizzle = nullptr;
    Sound* mSoundExplode = nullptr;
    Sound* mSoundVacOSux = nullptr;
    Sound* mSoundSpeedcylinder = nullptr;
    Sound* mSoundBonuspop = nullptr;
    Sound* mSoundBuzzbonus = nullptr;
    Sound* mSoundBreakbridge = nullptr;
    Sound* mSoundUnlock = nullptr;
    Sound* mSoundNeonRide = nullptr;
    Sound* mSoundNeonFlicker = nullptr;
    Sound* mSoundZoopDown = nullptr;
    Sound* mSoundLightsOff = nullptr;
    Sound* mSoundGlassBonus = nullptr;

    // --- input reaches the gadgets through these ---
    void KeyUp(int virtualKey) override;
    void KeyChar(int character) override;
    void MouseDown(int x, int y, int button) override;
    void MouseUp(int x, int y, int button) override;
    void MouseWheel(int delta) override;

private:
    // Marks a stretch in which gadgets run; the switches asked for in it
    // are carried out when the outermost stretch ends.
    class GadgetPass {
    public:
        explicit GadgetPass(GameApp* game);
        ~GadgetPass();
        GadgetPass(const GadgetPass&) = delete;
        GadgetPass& operator=(const GadgetPass&) = delete;

    private:
        GameApp* mGame;
    };
    // Runs a switch now, or queues it while gadgets run.
    void Switch(std::function<void()> action);
    void RunPendingSwitches();

    // The switches themselves, carried out at once.
    void DoEndGame(bool stopMenuMusic);
    void DoStartTournament();
    void DoLoadTournament();
    void DoStartTimeTrial(int raceIndex);
    void DoStartRumble(int arenaNumber);
    void DoShowTitle(bool withIntro);
    void DoShowMainMenu();
    // Mirror on or off for the next course: culling and the sign images.
    void SetUpMirror(bool on);
    // Player 1 always plays; the others as the mode says.
    void SetPlayersTakingPart(bool player2, bool player3, bool player4);
    void DeleteGhosts();

    void MakeDataFolder();
    void LoadHighScores();
    void LoadMusic();
    void MakeControllers();
    // Every gadget goes before the shared assets it may still point at.
    void DeleteGadgets();
    void DeleteAssets();

    bool mSettingsSaved = false;
    int32_t mBusyDepth = 0;
    std::deque<std::function<void()>> mPendingSwitches;
};

// The game's one application object; null while there is none.
extern GameApp* Game;
