#include "game/screens/AbortRaceDialog.h"

#include "framework/app/GadgetManager.h"
#include "framework/audio/MusicModule.h"
#include "game/core/GameApp.h"
#include "game/screens/RollbackDialog.h"
#include "game/screens/SimpleMenu.h"
#include "game/screens/TourneyMenu.h"

namespace {

constexpr const char* kTitle = "REALLY ABORT?";
constexpr const char* const kLines[5] = {
    "BY ABORTING THIS RACE, YOU WILL GO BACK TO",
    "THE TOURNAMENT SCREEN.  HOWEVER, ABORTING A",
    "RACE WILL RESET YOUR SCORE TO ZERO, AND",
    "DISQUALIFIES YOU FROM POSTING A HIGH SCORE",
    "AFTER YOU WIN OR LOSE A TOURNAMENT!",
};

}  // namespace

AbortRaceDialog::AbortRaceDialog(GameApp* game, SimpleMenu* owner) : SmallPrintDialog(game, owner, kTitle, kLines) {}

// The aborted board is left paused beneath the hub; the run kills it when
// it moves on to the next race or ends.
void AbortRaceDialog::OnYes() {
    Kill();
    if (mOwner) mOwner->Kill();
    if (!mGame) return;
    if (mGame->mMenuMusic) mGame->mMenuMusic->FadeOut(1.0f);
    if (mGame->mGameMusic) mGame->mGameMusic->FadeOut(0.5f);
    if (!mGame->mRun) return;
    // One hub, opened on the run as it stands after the abort: a hub opened
    // first at the aborted race would read past the last race's texts,
    // unlock the next race's time trial and save the old score.
    RollbackDialog::UndoRace(mGame, 0);
    if (mGame->mGadgetManager) mGame->mGadgetManager->Add(new TourneyMenu(mGame, true));
}
