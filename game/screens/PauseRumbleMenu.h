#pragma once
// The pause menu of an arena fight: resume, open the options, or quit to
// the arena picker.

#include "game/screens/BoardPauseMenu.h"

class PauseRumbleMenu : public BoardPauseMenu {
public:
    static constexpr const char* kDebugName = "Pause Rumble Menu";
    static constexpr const char* kOptionsReturnId = "PAUSERR";

    PauseRumbleMenu(GameApp* game, Gadget* board);

protected:
    void OnChoice(const char* id) override;
};
