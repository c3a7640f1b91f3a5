#pragma once
// "YOUR TOURNAMENT GAME HAS BEEN SAVED...": the notice shown when the hub is
// left for the main menu. Its OKAY closes it and tells the hub to leave.

#include "game/screens/OkayDialog.h"

class SimpleMenu;

class SaveTourneyDialog : public OkayDialog {
public:
    static constexpr const char* kDebugName = "SaveTourneyDialog";

    SaveTourneyDialog(GameApp* game, const char* title, const char* text, SimpleMenu* owner, int wrapWidth);
    ~SaveTourneyDialog() override;

    void OnOkay() override;

    SimpleMenu* mOwner;
};
