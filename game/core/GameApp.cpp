#include "game/core/GameApp.h"

#include <string>

#include "framework/app/AppGraphics.h"
#include "framework/app/GadgetManager.h"
#include "framework/audio/MusicModule.h"
#include "framework/audio/MusicSystem.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Sprite.h"
#include "framework/input/Controller.h"
#include "framework/util/HighScoreTable.h"
#include "game/core/GhostRecorder.h"
#include "game/core/PlayerRecord.h"
#include "game/core/Tournament.h"
#include "game/screens/LoadingScreenGadget.h"
#include "platform/Paths.h"

GameApp* Game = nullptr;

namespace {

// The table a first run shows, best first.
struct BuiltInScore {
    const char* name;
    int32_t score;
};
constexpr BuiltInScore kBuiltInScores[GameApp::kHighScorePlaces] = {
    {"ROLLO", 70045}, {"NUTMEG", 45322}, {"BISCUIT", 26424}, {"PEBBLE", 16877}, {"DOZY", 18},
};

constexpr int32_t kSlotTypes[GameApp::kControllerSlots] = {
    kControllerKeyboard, kControllerMouse, kControllerJoystick1, kControllerJoystick2,
};

// Two steps per slot: making the controller, then giving it its device.
constexpr const char* kControllerSteps[GameApp::kControllerSlots * 2] = {
    "Initialize(15)", "Initialize(16)", "Initialize(17)", "Initialize(18)",
    "Initialize(19)", "Initialize(20)", "Initialize(21)", "Initialize(22)",
};

}  // namespace

GameApp::GameApp() {
    Game = this;
    mCurrentStep = "Startup(2)";
    mTitle = kTitle;
    MakeDataFolder();
    mVersionText = kVersionText;
    mVersionNumber = kVersionNumber;
    mRegistrySubKey = std::string("Quillvane\\") + kTitle;
    mFullscreen = true;
    mWidth = 800;
    mHeight = 600;
    mUpdateRate = 88;
    mDrawRate = 75;
    for (int i = 0; i < kPlayerCount; ++i) mPlayers[i] = std::make_unique<PlayerRecord>(i);
    for (int32_t& best : mBestTime) best = kNoBestTime;
    LoadHighScores();
    mCurrentStep = "Startup(Constructor OK)";
}

GameApp::~GameApp() {
    // The run goes with the gadgets: its board must not outlive the assets.
    mPendingSwitches.clear();
    delete mRun;
    mRun = nullptr;
    DeleteGhosts();
    DeleteGadgets();
    if (mHighScores) mHighScores->Save(kHighScoreFile);
    DeleteAssets();
    mHighScores.reset();
    for (auto& controller : mControllers) controller.reset();
    if (Game == this) Game = nullptr;
}

// The game writes under "DATA"; the folder is made the first time. Names
// resolve without regard to case, so "Data" and "DATA" are one folder.
void GameApp::MakeDataFolder() {
    platform::PathResolver& paths = platform::PathResolver::Instance();
    if (!platform::PathResolver::ResolveBelow(paths.UserRoot(), "DATA").empty()) return;
    const std::string folder = paths.ResolveWrite("Data");
    if (!folder.empty()) platform::MakeDirectories(folder);
}

// The built-in scores stay unless the file holds at least one whole record.
void GameApp::LoadHighScores() {
    mCurrentStep = "Startup(8)";
    mHighScores = std::make_unique<HighScoreTable>(kHighScorePlaces);
    for (const BuiltInScore& entry : kBuiltInScores) mHighScores->Insert(entry.name, entry.score);
    mCurrentStep = "Startup(9)";
    mHighScores->Load(kHighScoreFile);
}

bool GameApp::Initialize(void* instance, const char* commandLine) {
    mCurrentStep = "Initialize(1)";
    if (!App::Initialize(instance, commandLine)) return false;
    if (mGraphics) mGraphics->mCaching = true;
    mCurrentStep = "Initialize(3)";
    mBlankCursor = CursorKind::Blank;
    mCurrentStep = "Initialize(4)";
    SetMouseScale(800, 600);
    mCurrentStep = "Initialize(5)";
    if (!mGraphics) {
        mCurrentStep = "** No Graphics **";
    } else {
        if (!mGraphics->HasDevice()) mCurrentStep = "** No Graphics Device **";
        // Graphics turns the winding around itself while the view is mirrored.
        mGraphics->SetCullMode(platform::CullMode::CounterClockwise, true);
    }
    mCurrentStep = "Initialize(6)";
    if (mGraphics) {
        mShadowTexture = mGraphics->LoadTexture("shadow.png", true);
        mSpriteZklogo = new Sprite(mGraphics, "zklogo.png");
    }
    mCurrentStep = "Initialize(7)";
    LoadMusic();
    MakeControllers();
    mCurrentStep = "Initialize(25)";
    LoadResources();
    mCurrentStep = "Initialize(26)";
    return true;
}

// One module plays three songs at once: the menu's, the title's and the
// game's. Without it every music field stays null.
void GameApp::LoadMusic() {
    mMenuMusic = mMusic ? mMusic->LoadModule("music\\music.mo3") : nullptr;
    mCurrentStep = "Initialize(8)";
    if (!mMenuMusic) return;
    mMenuMusic->ReadSongTable("jukebox.xml");
    mCurrentStep = "Initialize(9)";
    mGameMusic = mMenuMusic->Clone();
    mCurrentStep = "Initialize(10)";
    mTitleMusic = mMenuMusic->Clone();
    mCurrentStep = "Initialize(11)";
}

void GameApp::MakeControllers() {
    for (int i = 0; i < kControllerSlots; ++i) {
        mCurrentStep = kControllerSteps[i * 2];
        mControllers[i] = std::make_unique<Controller>(mInput);
        mCurrentStep = kControllerSteps[i * 2 + 1];
        mControllers[i]->SetType(kSlotTypes[i]);
    }
}

// The game needs the stencil buffer (the balls' shadows use it).
void GameApp::CreateGraphics() { mGraphics = appgraphics::Create(this, true); }

void GameApp::SplashDone() {
    if (mLoadingScreen) mLoadingScreen->mPaused = false;
}

void GameApp::KeyDown(int virtualKey) {
    GadgetPass pass(this);
    if (mGadgetManager && mGadgetManager->mFocused) mGadgetManager->mFocused->KeyDown(virtualKey);
}

// A gadget answering a key or a click may switch modes; the switch waits
// until it has returned.
void GameApp::KeyUp(int virtualKey) {
    GadgetPass pass(this);
    App::KeyUp(virtualKey);
}

void GameApp::KeyChar(int character) {
    GadgetPass pass(this);
    App::KeyChar(character);
}

void GameApp::MouseDown(int x, int y, int button) {
    GadgetPass pass(this);
    App::MouseDown(x, y, button);
}

void GameApp::MouseUp(int x, int y, int button) {
    GadgetPass pass(this);
    App::MouseUp(x, y, button);
}

void GameApp::MouseWheel(int delta) {
    GadgetPass pass(this);
    App::MouseWheel(delta);
}

void GameApp::Quit() {
    mQuit = true;
    if (mSettingsSaved) return;
    mSettingsSaved = true;
    App::Quit();
}

void GameApp::GraphicsRestored() {
    if (!mGraphics) return;
    mGraphics->mMirror = mMirror;
    mGraphics->RefreshCullMode();
}

// A board or an overlay deleted after the assets would still draw with
// them, so the gadgets go first; the App then deletes an empty manager.
void GameApp::DeleteGadgets() {
    mTitleBackdrop = nullptr;
    mMenu = nullptr;
    mLoadingScreen = nullptr;
    delete mGadgetManager;
    mGadgetManager = new GadgetManager(this);
}
