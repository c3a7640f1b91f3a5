// The game's settings and progress in the settings store, presses from the
// controllers, the score factor, and the game-mode entry points.
#include <cstdio>

#include "framework/app/Gadget.h"
#include "framework/audio/MusicModule.h"
#include "framework/audio/SoundSystem.h"
#include "framework/graphics/Graphics.h"
#include "framework/input/Controller.h"
#include "framework/util/Registry.h"
#include "game/core/GameApp.h"
#include "game/screens/Demo.h"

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

}  // namespace

void GameApp::LoadSettings() {
    App::LoadSettings();
    Registry& settings = *mRegistry;
    settings.Open();
    if (settings.Exists("MouseSensitivity")) mMouseSensitivity = settings.ReadFloat("MouseSensitivity");
    for (int i = 0; i < kUnlockFlagCount; ++i) mUnlockFlags[i] = settings.ReadBool(kUnlockNames[i]);
    if (settings.Exists("RightButtonPause")) mRightButtonPause = settings.ReadBool("RightButtonPause");
    uint8_t bytes[kRecordBytes];
    if (settings.Exists("BestTime") && settings.ReadData("BestTime", bytes, sizeof bytes) == Registry::kOk) {
        for (int i = 0; i < kCourseRecordSlots; ++i) mBestTime[i] = ReadLittleInt(bytes + i * 4);
    }
    if (settings.Exists("Medals") && settings.ReadData("Medals", bytes, sizeof bytes) == Registry::kOk) {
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

void GameApp::EndGame(bool stopMenuMusic) {
    if (mSound) mSound->StopAll();
    if (mGraphics) {
        mGraphics->mMirror = false;
        mGraphics->SetCullMode(platform::CullMode::CounterClockwise, true);
    }
    if (mTitleBackdrop) mTitleBackdrop->Kill();
    mTitleBackdrop = nullptr;
    if (mMenu) mMenu->Kill();
    mMenu = nullptr;
    // The run (and with it its board) goes here once tournaments exist.
    if (stopMenuMusic && mMenuMusic) mMenuMusic->FadeOut(1.0f);
    if (mGameMusic) mGameMusic->FadeOut(0.5f);
}

// The runs that these open come with the tournament and its boards; until
// then choosing a mode leaves the front end as it is.
void GameApp::StartTournament() {}
void GameApp::LoadTournament() {}
void GameApp::StartTimeTrial(int raceIndex) { (void)raceIndex; }
void GameApp::StartRumble(int arenaNumber) { (void)arenaNumber; }
