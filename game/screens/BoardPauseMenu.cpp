/*
 * Sorts the pause menu's button ids into resuming, opening the options or a choice for the derived
 * menu, and closes the menu before the next screen takes over.
 */
#include "game/screens/BoardPauseMenu.h"

#include <cstring>

#include "framework/app/GadgetManager.h"
#include "game/core/GameApp.h"
#include "game/screens/OptionsMenu.h"

BoardPauseMenu::BoardPauseMenu(GameApp* game, Gadget* board, const char* optionsReturnId)
    : SimpleMenu(game), mBoard(board), mOptionsReturnId(optionsReturnId) {}

void BoardPauseMenu::OnButton(const char* id) {
    if (!id || !mGame || !mGame->mGadgetManager) return;
    if (std::strcmp(id, "RESUME") == 0) {
        Resume();
    } else if (std::strcmp(id, "OP") == 0) {
        Kill();
        // The board stays paused and is handed on to the options menu.
        mGame->mGadgetManager->Add(new OptionsMenu(mGame, mOptionsReturnId, mBoard));
    } else {
        OnChoice(id);
    }
}

void BoardPauseMenu::Resume() {
    Kill();
    if (mBoard) mBoard->mPaused = false;
}

void BoardPauseMenu::QuitToPicker(void (*open)(GameApp* game)) {
    Kill();
    mGame->EndGame(true);
    mGame->ShowTitle(false);
    // The picker opens over the new title, after the switch.
    GameApp* game = mGame;
    // The callback captures the game and not this menu, which has been killed and may be gone by
    // the time it runs.
    game->RunAfterGadgetPass([game, open] {
        if (game->mGadgetManager) open(game);
    });
}
