/*
 * Maps each entry of the title menu to the screen it opens. OnButton closes this menu before
 * adding the next screen, except for the quit question, which lies over it. The screens opened
 * here come back by making a new main menu, not by reviving this one.
 */
#include "game/screens/MainMenu.h"

#include <cstring>

#include "framework/app/GadgetManager.h"
#include "game/core/GameApp.h"
#include "game/screens/CreditsGadget.h"
#include "game/screens/GameMenu.h"
#include "game/screens/HighScoreMenu.h"
#include "game/screens/OptionsMenu.h"
#include "game/screens/QuitDialog.h"

MainMenu::MainMenu(GameApp* game) : SimpleMenu(game) {
    mDebugName = kDebugName;
    AddItem("LET'S PLAY!", "PLAY", Color(0.75f, 1.0f, 0.75f, 1.0f));
    AddSpacer(10);
    AddItem("HIGH SCORES", "HS", Color(1.0f, 1.0f, 1.0f, 1.0f));
    AddItem("OPTIONS", "OP", Color(1.0f, 1.0f, 1.0f, 1.0f));
    AddItem("CREDITS", "CR", Color(1.0f, 1.0f, 1.0f, 1.0f));
    AddSpacer(10);
    AddItem("EXIT TO DESKTOP", "EXIT", Color(1.0f, 0.75f, 0.75f, 1.0f));
}

// A newer main menu may already be the current one.
MainMenu::~MainMenu() {
    if (mGame && mGame->mMenu == this) mGame->mMenu = nullptr;
}

void MainMenu::OnButton(const char* id) {
    if (!id || !mGame || !mGame->mGadgetManager) return;
    GadgetManager* manager = mGame->mGadgetManager;
    if (std::strcmp(id, "EXIT") == 0) {
        // No Kill here: the menu has to be there still if the player decides to stay.
        manager->Add(new QuitDialog(mGame));
    } else if (std::strcmp(id, "PLAY") == 0) {
        Kill();
        GameMenu* menu = new GameMenu(mGame);
        manager->Add(menu);
        // Adding alone does not make the game menu modal here, so it is set by hand.
        manager->mModal = menu;
    } else if (std::strcmp(id, "OP") == 0) {
        Kill();
        // "MAIN" is the return id that makes the options menu's BACK show the main menu again.
        manager->Add(new OptionsMenu(mGame, "MAIN"));
    } else if (std::strcmp(id, "CR") == 0) {
        Kill();
        manager->Add(new CreditsGadget(mGame));
    } else if (std::strcmp(id, "HS") == 0) {
        Kill();
        manager->Add(new HighScoreMenu(mGame, false));
    }
}
