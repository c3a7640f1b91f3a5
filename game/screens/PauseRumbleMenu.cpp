#include "game/screens/PauseRumbleMenu.h"

#include <cstring>

#include "framework/app/GadgetManager.h"
#include "game/core/GameApp.h"
#include "game/screens/OptionsMenu.h"
#include "game/screens/RumbleMenu.h"

PauseRumbleMenu::PauseRumbleMenu(GameApp* game, Gadget* board) : SimpleMenu(game), mBoard(board) {
    mDebugName = kDebugName;
    AddItem("RESUME", "RESUME", Color(0.75f, 1.0f, 0.75f, 1.0f));
    AddItem("OPTIONS", "OP", Color(1.0f, 1.0f, 1.0f, 1.0f));
    AddSpacer(10);
    AddItem("QUIT THIS FIGHT", "BACK", Color(1.0f, 0.75f, 0.75f, 1.0f));
}

void PauseRumbleMenu::OnButton(const char* id) {
    if (!id || !mGame || !mGame->mGadgetManager) return;
    GadgetManager* manager = mGame->mGadgetManager;
    if (std::strcmp(id, "RESUME") == 0) {
        Kill();
        if (mBoard) mBoard->mPaused = false;
    } else if (std::strcmp(id, "BACK") == 0) {
        Kill();
        mGame->EndGame(true);
        mGame->ShowTitle(false);
        // The picker opens over the new title, after the switch.
        GameApp* game = mGame;
        game->RunAfterGadgetPass([game] {
            if (game->mGadgetManager) game->mGadgetManager->Add(new RumbleMenu(game));
        });
    } else if (std::strcmp(id, "OP") == 0) {
        Kill();
        manager->Add(new OptionsMenu(mGame, kOptionsReturnId, mBoard));
    }
}
