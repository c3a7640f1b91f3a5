#include "game/screens/RollbackDialog.h"

#include "game/core/GameApp.h"
#include "game/screens/SimpleMenu.h"

namespace {

constexpr const char* kTitle = "REALLY ROLL BACK?";
constexpr const char* const kLines[5] = {
    "YOU CAN ROLL BACK A RACE TO UNDO YOUR",
    "MISTAKES.  HOWEVER, ROLLING BACK WILL RESET",
    "YOUR SCORE TO ZERO AND DISQUALIFIES YOU FROM",
    "POSTING HIGH SCORES WHEN YOU WIN OR LOSE THE",
    "TOURNAMENT!",
};

}  // namespace

RollbackDialog::RollbackDialog(GameApp* game, SimpleMenu* owner) : QuitDialog(game), mOwner(owner) {
    Place(113.0f, 150.0f, 575.0f, 350.0f, 259.0f);
}

void RollbackDialog::Draw(Graphics* graphics) {
    if (graphics) DrawSmallPrint(graphics, kTitle, kLines);
}

void RollbackDialog::OnYes() {
    Kill();
}
