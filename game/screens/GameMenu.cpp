/*
 * Offers the kinds of game and opens the screen that belongs to the chosen one. Most choices kill
 * this menu and add the next screen to the gadget manager. A tournament takes a detour when a
 * usable save exists: ChooseTournament then adds a dialog and keeps this menu alive, and OnAnswer
 * finishes the job by resuming the save or asking for a difficulty.
 */
#include "game/screens/GameMenu.h"

#include <cstring>
#include <string>
#include <vector>

#include "framework/app/GadgetManager.h"
#include "game/core/GameApp.h"
#include "game/core/PlayerRecord.h"
#include "game/core/Tournament.h"
#include "game/screens/ContinueTourneyDialog.h"
#include "game/screens/DifficultyMenu.h"
#include "game/screens/MPMenu.h"
#include "game/screens/MainMenu.h"
#include "game/screens/OkayDialog.h"
#include "game/screens/TimeTrialMenu.h"
#include "platform/Paths.h"

namespace {

constexpr const char* kLockedTitle = "NOT UNLOCKED!";
constexpr const char* kLockedText =
    "THE MIRROR TOURNAMENT ISN'T UNLOCKED YET!  TO UNLOCK THE MIRROR TOURNAMENT, YOU NEED TO WIN A "
    "TOURNAMENT AT NORMAL OR FRENZIED DIFFICULTY!";
constexpr int kLockedWrap = 600;
// The first unlock flag is the mirror tournament's.
constexpr int kMirrorUnlock = 0;

// A save the run would refuse to load counts as none: the player is not
// asked to continue a tournament that cannot be continued.
bool SaveExists() {
    // An unresolved path, an unreadable file and data that DecodeSave rejects all give false. The
    // decoded run is thrown away; only the verdict matters here.
    const std::string path =
        platform::PathResolver::ResolveBelow(platform::PathResolver::Instance().UserRoot(), GameMenu::kSaveFile);
    std::vector<uint8_t> bytes;
    if (path.empty() || !platform::ReadWholeFile(path, bytes)) return false;
    Tournament::SavedRun run;
    return Tournament::DecodeSave(bytes.data(), bytes.size(), run);
}

}  // namespace

GameMenu::GameMenu(GameApp* game) : SimpleMenu(game) {
    mDebugName = kDebugName;
    mTitle = kTitleText;
    const Color go(0.75f, 1.0f, 0.75f, 1.0f);
    AddItem("TOURNAMENT", "1PT", go);
    AddItem("TIME TRIALS", "1PTT", go);
    // The lock is expressed through the id: "LOCKED" leads OnButton to a message, "1PMT" to the
    // tournament. Without a game the item is locked too.
    if (mGame && mGame->mUnlockFlags[kMirrorUnlock])
        AddItem("MIRROR TOURNAMENT", "1PMT", go);
    else
        AddItem("MIRROR TOURNAMENT", "LOCKED", Color(0.65f, 0.65f, 0.65f, 1.0f), mGame ? mGame->mSpriteLock : nullptr);
    AddSpacer(10);
    AddItem("PARTY GAMES", "PARTY", Color(1.0f, 1.0f, 0.75f, 1.0f));
    AddItem("PREVIOUS", "BACK", Color(1.0f, 0.75f, 0.75f, 1.0f));
}

void GameMenu::OnButton(const char* id) {
    if (!mGame) return;
    // Cleared for whatever button was pressed, even before the id is checked.
    mGame->mTwoPlayer = false;
    if (!id || !mGame->mGadgetManager) return;
    GadgetManager* manager = mGame->mGadgetManager;
    if (std::strcmp(id, "BACK") == 0) {
        Kill();
        MainMenu* menu = new MainMenu(mGame);
        mGame->mMenu = menu;
        manager->Add(menu);
        manager->mModal = menu;
    } else if (std::strcmp(id, "LOCKED") == 0) {
        // No Kill here: the menu stays under the message.
        manager->Add(new OkayDialog(mGame, kLockedTitle, kLockedText, kLockedWrap));
    } else if (std::strcmp(id, "1PT") == 0) {
        ChooseTournament(false);
    } else if (std::strcmp(id, "1PMT") == 0) {
        ChooseTournament(true);
    } else if (std::strcmp(id, "1PTT") == 0) {
        Kill();
        manager->Add(new TimeTrialMenu(mGame));
    } else if (std::strcmp(id, "PARTY") == 0) {
        Kill();
        manager->Add(new MPMenu(mGame));
    }
}

void GameMenu::ChooseTournament(bool mirror) {
    if (PlayerRecord* player = mGame->Record(0)) player->mInactive = false;
    // Set before either path is taken, because DifficultyMenu reads it while drawing.
    mGame->mMirror = mirror;
    if (SaveExists()) {
        // The dialog is handed this menu to answer to, so the menu must not be killed until
        // OnAnswer runs.
        mGame->mGadgetManager->Add(new ContinueTourneyDialog(mGame, this));
        return;
    }
    Kill();
    mGame->mGadgetManager->Add(new DifficultyMenu(mGame));
}

// Only "NO" leads to the difficulty menu; a null id counts as resuming. Both ways end this menu.
void GameMenu::OnAnswer(const char* id) {
    if (!mGame) return;
    if (id && std::strcmp(id, "NO") == 0) {
        if (mGame->mGadgetManager) mGame->mGadgetManager->Add(new DifficultyMenu(mGame));
    } else {
        mGame->LoadTournament();
    }
    Kill();
}
