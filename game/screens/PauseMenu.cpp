#include "game/screens/PauseMenu.h"

#include <cstring>

#include "framework/app/GadgetManager.h"
#include "game/core/GameApp.h"
#include "game/screens/AbortRaceDialog.h"
#include "game/screens/OptionsMenu.h"

PauseMenu::PauseMenu(GameApp* game, Gadget* board) : SimpleMenu(game), mBoard(board) {
    mDebugName = kDebugName;
    AddItem("RESUME", "RESUME", Color(0.75f, 1.0f, 0.75f, 1.0f));
    AddItem("OPTIONS", "OP", Color(1.0f, 1.0f, 1.0f, 1.0f));
    AddSpacer(10);
    AddItem("ABORT RACE", "BACK", Color(1.0f, 0.75f, 0.75f, 1.0f));
}

void PauseMenu::OnButton(const char* id) {
    if (!id || !mGame || !mGame->mGadgetManager) return;
    GadgetManager* manager = mGame->mGadgetManager;
    if (std::strcmp(id, "RESUME") == 0) {
        Kill();
        if (mBoard) mBoard->mPaused = false;
    } else if (std::strcmp(id, "BACK") == 0) {
        // The menu stays under the question until a yes closes both.
        manager->Add(new AbortRaceDialog(mGame, this));
    } else if (std::strcmp(id, "OP") == 0) {
        Kill();
        manager->Add(new OptionsMenu(mGame, kOptionsReturnId, mBoard));
    }
}
