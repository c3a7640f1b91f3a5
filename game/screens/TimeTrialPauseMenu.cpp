#include "game/screens/TimeTrialPauseMenu.h"

#include <cstring>

#include "framework/app/GadgetManager.h"
#include "game/core/GameApp.h"
#include "game/core/Tournament.h"
#include "game/screens/OptionsMenu.h"
#include "game/screens/PartyRaceMenu.h"
#include "game/screens/TimeTrialMenu.h"

TimeTrialPauseMenu::TimeTrialPauseMenu(GameApp* game, Gadget* board) : SimpleMenu(game), mBoard(board) {
    mDebugName = kDebugName;
    const Color go(0.75f, 1.0f, 0.75f, 1.0f);
    AddItem("RESUME", "RESUME", go);
    AddItem("RESTART RACE", "RESTART", go);
    AddItem("OPTIONS", "OP", Color(1.0f, 1.0f, 1.0f, 1.0f));
    AddSpacer(10);
    AddItem("QUIT THIS RACE", "BACK", Color(1.0f, 0.75f, 0.75f, 1.0f));
}

void TimeTrialPauseMenu::OnButton(const char* id) {
    if (!id || !mGame || !mGame->mGadgetManager) return;
    GadgetManager* manager = mGame->mGadgetManager;
    if (std::strcmp(id, "RESUME") == 0) {
        Kill();
        if (mBoard) mBoard->mPaused = false;
    } else if (std::strcmp(id, "RESTART") == 0) {
        Kill();
        if (mBoard) mBoard->mPaused = false;
        // A restarted party race runs unmirrored whatever the picker chose.
        mGame->mMirror = false;
        if (mGame->mRun) mGame->StartTimeTrial(mGame->mRun->mRaceNumber - 1);
    } else if (std::strcmp(id, "BACK") == 0) {
        Kill();
        mGame->EndGame(true);
        mGame->ShowTitle(false);
        // The picker opens over the new title, after the switch.
        GameApp* game = mGame;
        game->RunAfterGadgetPass([game] {
            if (!game->mGadgetManager) return;
            if (game->mTwoPlayer)
                game->mGadgetManager->Add(new PartyRaceMenu(game));
            else
                game->mGadgetManager->Add(new TimeTrialMenu(game));
        });
    } else if (std::strcmp(id, "OP") == 0) {
        Kill();
        manager->Add(new OptionsMenu(mGame, kOptionsReturnId, mBoard));
    }
}
