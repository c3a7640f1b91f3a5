// The game's settings and progress in the settings store, presses from the
// controllers, the score factor, and the game-mode entry points.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "framework/app/Gadget.h"
#include "framework/app/GadgetManager.h"
#include "framework/audio/MusicModule.h"
#include "framework/audio/SoundSystem.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Texture.h"
#include "framework/input/Controller.h"
#include "framework/util/DebugLog.h"
#include "framework/util/Registry.h"
#include "game/core/GameApp.h"
#include "game/core/GhostRecorder.h"
#include "game/core/PlayerRecord.h"
#include "game/core/Tournament.h"
#include "game/screens/Demo.h"
#include "game/screens/DifficultyMenu.h"

namespace {

constexpr const char* kUnlockNames[GameApp::kUnlockFlagCount] = {
    "MirrorTournament", "DizzyRace",  "TowerRace",  "UpRace",        "ExpertRace",
    "OddRace",          "ToobRace",   "WobblyRace", "SkyRace",       "MasterRace",
    "DizzyArena",       "TowerArena", "UpArena",    "ExpertArena",   "OddArena",
    "ToobArena",        "WobblyArena", "SkyArena",  "MasterArena",   "NeonRace",
    "GlassRace",        "ImpossibleRace", "NeonArena", "GlassArena", "ImpossibleArena",
};

constexpr size_t kRecordBytes = GameApp::kCourseRecordSlots * 4;

// Codes that name something the game has: a controller slot, the computer
// or nobody. Anything else in the settings would index past the slots.
bool ValidControllerCode(int32_t code) {
    return (code >= 0 && code < GameApp::kControllerSlots) || code == GameApp::kComputerPlayer ||
           code == GameApp::kPlayerOff;
}

void ControllerValueName(char (&name)[32], int player) {
    std::snprintf(name, sizeof name, "2PController%d", player + 1);
}

int32_t ReadLittleInt(const uint8_t* p) {
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

void WriteLittleInt(uint8_t* p, int32_t value) {
    const uint32_t v = uint32_t(value);
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

// A course table is taken only when it is exactly its 80 bytes: a shorter
// one would leave the later courses holding the bytes of the defaults.
bool ReadCourseTable(Registry& settings, const char* name, uint8_t (&bytes)[kRecordBytes]) {
    uint8_t probe[kRecordBytes - 1];
    return settings.Exists(name) && settings.ReadData(name, bytes, sizeof bytes) == Registry::kOk &&
           settings.ReadData(name, probe, sizeof probe) == Registry::kErrorMoreData;
}

}  // namespace

void GameApp::LoadSettings() {
    App::LoadSettings();
    Registry& settings = *mRegistry;
    settings.Open();
    if (settings.Exists("MouseSensitivity")) {
        const float sensitivity = settings.ReadFloat("MouseSensitivity");
        // Not a number keeps the default; anything else is held to 0..1.
        if (sensitivity == sensitivity) mMouseSensitivity = std::clamp(sensitivity, 0.0f, 1.0f);
    }
    for (int i = 0; i < kUnlockFlagCount; ++i) mUnlockFlags[i] = settings.ReadBool(kUnlockNames[i]);
    if (settings.Exists("RightButtonPause")) mRightButtonPause = settings.ReadBool("RightButtonPause");
    uint8_t bytes[kRecordBytes];
    if (ReadCourseTable(settings, "BestTime", bytes)) {
        for (int i = 0; i < kCourseRecordSlots; ++i) mBestTime[i] = ReadLittleInt(bytes + i * 4);
    }
    if (ReadCourseTable(settings, "Medals", bytes)) {
        for (int i = 0; i < kCourseRecordSlots; ++i)
            mMedals[i] = MedalRecord{bytes[i * 4], bytes[i * 4 + 1], bytes[i * 4 + 2], bytes[i * 4 + 3]};
    }
    for (int player = 0; player < kControllerSlots; ++player) {
        char name[32];
        ControllerValueName(name, player);
        if (!settings.Exists(name)) continue;
        const int32_t code = settings.ReadInt(name);
        if (ValidControllerCode(code)) mControllerCode[player] = code;
    }
    settings.Close();
}

void GameApp::SaveSettings() {
    App::SaveSettings();
    Registry& settings = *mRegistry;
    settings.Open();
    settings.WriteFloat("MouseSensitivity", mMouseSensitivity);
    for (int i = 0; i < kUnlockFlagCount; ++i) settings.WriteBool(kUnlockNames[i], mUnlockFlags[i]);
    settings.WriteBool("RightButtonPause", mRightButtonPause);
    uint8_t bytes[kRecordBytes];
    for (int i = 0; i < kCourseRecordSlots; ++i) WriteLittleInt(bytes + i * 4, mBestTime[i]);
    settings.WriteData("BestTime", bytes, sizeof bytes);
    for (int i = 0; i < kCourseRecordSlots; ++i) {
        bytes[i * 4] = mMedals[i].bronze;
        bytes[i * 4 + 1] = mMedals[i].silver;
        bytes[i * 4 + 2] = mMedals[i].gold;
        bytes[i * 4 + 3] = mMedals[i].weasel;
    }
    settings.WriteData("Medals", bytes, sizeof bytes);
    for (int player = 0; player < kControllerSlots; ++player) {
        char name[32];
        ControllerValueName(name, player);
        settings.WriteInt(name, mControllerCode[player]);
    }
    settings.Close();
}

// A held button counts as one press: its latch clears only once every
// button of that controller is up.
void GameApp::Update() {
    GadgetPass pass(this);
    App::Update();
    for (int i = 0; i < kControllerSlots; ++i) {
        if (!mControllers[i] || !mControllers[i]->Button(-1)) mPauseLatch[i] = 0;
    }
}

namespace {

bool TakePress(Controller* controller, int32_t& latch) {
    if (!controller || latch != 0 || !controller->Button(-1)) return false;
    latch = GameApp::kPauseLatch;
    return true;
}

}  // namespace

bool GameApp::ButtonPressed(int first) {
    if (first == 2 && mControllers[0] && mPauseLatch[0] == 0 && mControllers[0]->Button(1)) {
        mPauseLatch[0] = kPauseLatch;
        return true;
    }
    for (int i = first < 0 ? 0 : first; i < kControllerSlots; ++i) {
        if (TakePress(mControllers[i].get(), mPauseLatch[i])) return true;
    }
    return false;
}

bool GameApp::ButtonPressedNoMouse() {
    for (int i : {0, 2, 3}) {
        if (TakePress(mControllers[i].get(), mPauseLatch[i])) return true;
    }
    return false;
}

float GameApp::ScoreScale(float x) const {
    switch (mDifficulty) {
        case kPipsqueak: return x * 0.5f;
        case kNormal: return x;
        case kFrenzied: return x * 2.0f;
        default: return 0.0f;
    }
}

// ---------------------------------------------------------------------------
// Mode switches

GameApp::GadgetPass::GadgetPass(GameApp* game) : mGame(game) { ++mGame->mBusyDepth; }

GameApp::GadgetPass::~GadgetPass() {
    if (--mGame->mBusyDepth == 0) mGame->RunPendingSwitches();
}

void GameApp::RunAfterGadgetPass(std::function<void()> action) {
    if (action) mPendingSwitches.push_back(std::move(action));
}

void GameApp::Switch(std::function<void()> action) {
    if (!action) return;
    if (mBusyDepth > 0) {
        mPendingSwitches.push_back(std::move(action));
        return;
    }
    GadgetPass pass(this);
    action();
}

// Each switch runs as a pass of its own, so one that asks for another (a
// course that cannot be built sends the player back to the menus) finishes
// before the next begins.
void GameApp::RunPendingSwitches() {
    while (!mPendingSwitches.empty()) {
        std::function<void()> action = std::move(mPendingSwitches.front());
        mPendingSwitches.pop_front();
        ++mBusyDepth;
        action();
        --mBusyDepth;
    }
}

void GameApp::EndGame(bool stopMenuMusic) {
    Switch([this, stopMenuMusic] { DoEndGame(stopMenuMusic); });
}
void GameApp::StartTournament() {
    Switch([this] { DoStartTournament(); });
}
void GameApp::LoadTournament() {
    Switch([this] { DoLoadTournament(); });
}
void GameApp::StartTimeTrial(int raceIndex) {
    Switch([this, raceIndex] { DoStartTimeTrial(raceIndex); });
}
void GameApp::StartRumble(int arenaNumber) {
    Switch([this, arenaNumber] { DoStartRumble(arenaNumber); });
}
void GameApp::ShowTitle(bool withIntro) {
    Switch([this, withIntro] { DoShowTitle(withIntro); });
}
void GameApp::ShowMainMenu() {
    Switch([this] { DoShowMainMenu(); });
}

void GameApp::DoEndGame(bool stopMenuMusic) {
    if (mSound) mSound->StopAll();
    SetUpMirror(false);
    if (mTitleBackdrop) mTitleBackdrop->Kill();
    mTitleBackdrop = nullptr;
    if (mMenu) mMenu->Kill();
    mMenu = nullptr;
    delete mRun;
    mRun = nullptr;
    if (stopMenuMusic && mMenuMusic) mMenuMusic->FadeOut(1.0f);
    if (mGameMusic) mGameMusic->FadeOut(0.5f);
}

// The course meshes find the sign and the arrow by name: they show the
// mirrored pictures on a mirrored course, so the writing reads right.
void GameApp::SetUpMirror(bool on) {
    if (mGraphics) {
        mGraphics->mMirror = on;
        mGraphics->RefreshCullMode();
    }
    if (mTextureSignBewarethetar)
        mTextureSignBewarethetar->ShowImageOf(on ? mTextureSignBewarethetarMirrored : mTextureSignBewarethetarNormal);
    if (mTextureArrow1) mTextureArrow1->ShowImageOf(on ? mTextureArrow1Mirrored : mTextureArrow1Normal);
}

void GameApp::SetPlayersTakingPart(bool player2, bool player3, bool player4) {
    const bool playing[PlayerRecord::kPlayerCount] = {true, player2, player3, player4};
    for (int i = 0; i < kPlayerCount; ++i) mPlayers[i]->mInactive = !playing[i];
}

void GameApp::DeleteGhosts() {
    delete mCurrentGhost;
    mCurrentGhost = nullptr;
    delete mBestGhost;
    mBestGhost = nullptr;
}

void GameApp::DoStartTournament() {
    DoEndGame(true);
    mRumble = false;
    SetPlayersTakingPart(mTwoPlayer, false, false);
    SetUpMirror(mMirror);
    mRun = new Tournament(this, mTwoPlayer);
    mRun->NextRace(true);
    DeleteGhosts();
}

// A save that cannot be read, or that is refused, is no save: the player
// chooses the difficulty of a new tournament, with the mirror as chosen.
void GameApp::DoLoadTournament() {
    DoEndGame(true);
    mRumble = false;
    SetPlayersTakingPart(false, false, false);
    mRun = new Tournament(this, false);
    if (!mRun->Load(Tournament::kSaveFile)) {
        delete mRun;
        mRun = nullptr;
        gDebugLog.Print("GameApp: no saved tournament could be read; a new one begins");
        mGadgetManager->Add(new DifficultyMenu(this));
        return;
    }
    SetUpMirror(mMirror);
    DeleteGhosts();
}

void GameApp::DoStartTimeTrial(int raceIndex) {
    mRumble = false;
    DoEndGame(true);
    // A one-player time trial is never mirrored.
    SetUpMirror(mTwoPlayer && mMirror);
    // The ghost of the last run races again if it beat the one before; a
    // fresh recording starts, and a best ghost of another course is dropped
    // before the board is built, so no ghost of the wrong course appears.
    GhostRecorder::StartTimeTrial(mCurrentGhost, mBestGhost, Tournament::RaceTitleOf(raceIndex));
    SetPlayersTakingPart(mTwoPlayer, false, false);
    mDifficulty = kNormal;
    mRun = new Tournament(this, mTwoPlayer);
    mRun->mRaceNumber = raceIndex;
    mRun->mTimeTrial = true;
    mRun->NextRace(false);
    // The recording is named after the board it records.
    if (mRun->mBoard) {
        mCurrentGhost->SetRaceName(Tournament::BoardTitle(mRun->mBoard));
        if (mBestGhost && std::strcmp(mBestGhost->mRaceName, mCurrentGhost->mRaceName) != 0) {
            delete mBestGhost;
            mBestGhost = nullptr;
        }
    }
}

void GameApp::DoStartRumble(int arenaNumber) {
    DoEndGame(true);
    mRumble = true;
    mTwoPlayer = true;
    SetPlayersTakingPart(mControllerCode[1] != kPlayerOff, mControllerCode[2] != kPlayerOff,
                         mControllerCode[3] != kPlayerOff);
    SetUpMirror(false);
    mRun = new Tournament(this, true);
    mRun->mRaceNumber = arenaNumber;
    mRun->mTimeTrial = true;
    mRun->NextRace(false);
}
