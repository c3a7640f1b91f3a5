#include "game/screens/AbortRaceDialog.h"

#include "framework/audio/MusicModule.h"
#include "game/core/GameApp.h"
#include "game/screens/SimpleMenu.h"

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

AbortRaceDialog::AbortRaceDialog(GameApp* game, SimpleMenu* owner) : QuitDialog(game), mOwner(owner) {
    Place(113.0f, 150.0f, 575.0f, 350.0f, 259.0f);
}

void AbortRaceDialog::Draw(Graphics* graphics) {
    if (graphics) DrawSmallPrint(graphics, kTitle, kLines);
}

// The aborted board is left paused beneath the hub; the run kills it when
// it moves on to the next race or ends.
void AbortRaceDialog::OnYes() {
    Kill();
    if (mOwner) mOwner->Kill();
    if (!mGame) return;
    if (mGame->mMenuMusic) mGame->mMenuMusic->FadeOut(1.0f);
    if (mGame->mGameMusic) mGame->mGameMusic->FadeOut(0.5f);
}
