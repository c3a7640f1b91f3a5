/*
 * Builds the three-entry pause list and hands BoardPauseMenu the return id for the options screen;
 * OnChoice here acts on "BACK" alone.
 */
#include "game/screens/PauseMenu.h"

#include <cstring>

#include "framework/app/GadgetManager.h"
#include "game/core/GameApp.h"
#include "game/screens/AbortRaceDialog.h"

PauseMenu::PauseMenu(GameApp* game, Gadget* board) : BoardPauseMenu(game, board, kOptionsReturnId) {
    mDebugName = kDebugName;
    AddItem("RESUME", "RESUME", Color(0.75f, 1.0f, 0.75f, 1.0f));
    AddItem("OPTIONS", "OP", Color(1.0f, 1.0f, 1.0f, 1.0f));
    AddSpacer(10);
    AddItem("ABORT RACE", "BACK", Color(1.0f, 0.75f, 0.75f, 1.0f));
}

// The id goes straight to strcmp, so it must not be null.
void PauseMenu::OnChoice(const char* id) {
    // The menu stays under the question until a yes closes both.
    if (std::strcmp(id, "BACK") == 0) mGame->mGadgetManager->Add(new AbortRaceDialog(mGame, this));
}
