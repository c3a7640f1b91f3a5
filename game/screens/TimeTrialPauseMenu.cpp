/*
 * Offers the pause choices for a single race and handles restarting and quitting in OnChoice. Two
 * modes share it, so mTwoPlayer decides which picker follows a quit.
 */
#include "game/screens/TimeTrialPauseMenu.h"

#include <cstring>

#include "framework/app/GadgetManager.h"
#include "game/core/GameApp.h"
#include "game/core/Tournament.h"
#include "game/screens/PartyRaceMenu.h"
#include "game/screens/TimeTrialMenu.h"

TimeTrialPauseMenu::TimeTrialPauseMenu(GameApp* game, Gadget* board)
    : BoardPauseMenu(game, board, kOptionsReturnId) {
    mDebugName = kDebugName;
    const Color go(0.75f, 1.0f, 0.75f, 1.0f);
    AddItem("RESUME", "RESUME", go);
    AddItem("RESTART RACE", "RESTART", go);
    AddItem("OPTIONS", "OP", Color(1.0f, 1.0f, 1.0f, 1.0f));
    AddSpacer(10);
    AddItem("QUIT THIS RACE", "BACK", Color(1.0f, 0.75f, 0.75f, 1.0f));
}

void TimeTrialPauseMenu::OnChoice(const char* id) {
    if (std::strcmp(id, "RESTART") == 0) {
        // The pause ends before the new race is started, and without a run it simply ends.
        Resume();
        // A restarted party race runs unmirrored whatever the picker chose.
        mGame->mMirror = false;
        // The run's race number is one above the index StartTimeTrial takes: number 4 restarts
        // index 3.
        if (mGame->mRun) mGame->StartTimeTrial(mGame->mRun->mRaceNumber - 1);
    } else if (std::strcmp(id, "BACK") == 0) {
        QuitToPicker([](GameApp* game) {
            if (game->mTwoPlayer)
                game->mGadgetManager->Add(new PartyRaceMenu(game));
            else
                game->mGadgetManager->Add(new TimeTrialMenu(game));
        });
    }
}
