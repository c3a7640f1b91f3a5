#pragma once
// The pause menu of a time trial or a party race: resume, restart the race
// from its start, open the options, or quit to the race picker.

#include "game/screens/SimpleMenu.h"

class TimeTrialPauseMenu : public SimpleMenu {
public:
    static constexpr const char* kDebugName = "Pause Menu";
    static constexpr const char* kOptionsReturnId = "PAUSETT";

    TimeTrialPauseMenu(GameApp* game, Gadget* board);

    void OnButton(const char* id) override;

    Gadget* mBoard;
};
