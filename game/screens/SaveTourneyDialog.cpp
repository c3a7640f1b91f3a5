#include "game/screens/SaveTourneyDialog.h"

#include "game/screens/SimpleMenu.h"

SaveTourneyDialog::SaveTourneyDialog(GameApp* game, const char* title, const char* text, SimpleMenu* owner,
                                     int wrapWidth)
    : OkayDialog(game, title, text, wrapWidth), mOwner(owner) {
    mDebugName = kDebugName;
}

SaveTourneyDialog::~SaveTourneyDialog() = default;

// The latches go on before the hub leaves, so the new screens do not take
// the press.
void SaveTourneyDialog::OnOkay() {
    OkayDialog::OnOkay();
    if (mOwner) mOwner->OnAnswer(nullptr);
}
