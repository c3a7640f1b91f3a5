#pragma once
// The pause menu of a time trial or a party race: resume, restart the race
// from its start, open the options, or quit to the race picker.

#include "game/screens/BoardPauseMenu.h"

class TimeTrialPauseMenu : public BoardPauseMenu {
public:
    static constexpr const char* kDebugName = "Pause Menu";
    static constexpr const char* kOptionsReturnId = "PAUSETT";

    TimeTrialPauseMenu(GameApp* game, Gadget* board);

protected:
    void OnChoice(const char* id) override;
};
