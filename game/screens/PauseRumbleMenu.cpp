/*
 * Fills the pause list of an arena fight, with its own options return id, and answers "BACK" by
 * replacing the paused fight with a new RumbleMenu.
 */
#include "game/screens/PauseRumbleMenu.h"

#include <cstring>

#include "framework/app/GadgetManager.h"
#include "game/core/GameApp.h"
#include "game/screens/RumbleMenu.h"

PauseRumbleMenu::PauseRumbleMenu(GameApp* game, Gadget* board) : BoardPauseMenu(game, board, kOptionsReturnId) {
    mDebugName = kDebugName;
    AddItem("RESUME", "RESUME", Color(0.75f, 1.0f, 0.75f, 1.0f));
    AddItem("OPTIONS", "OP", Color(1.0f, 1.0f, 1.0f, 1.0f));
    AddSpacer(10);
    AddItem("QUIT THIS FIGHT", "BACK", Color(1.0f, 0.75f, 0.75f, 1.0f));
}

// The function passed on captures nothing, so it does not depend on this menu still existing.
void PauseRumbleMenu::OnChoice(const char* id) {
    if (std::strcmp(id, "BACK") == 0)
        QuitToPicker([](GameApp* game) { game->mGadgetManager->Add(new RumbleMenu(game)); });
}
