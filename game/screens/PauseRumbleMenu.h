#pragma once
// The pause menu of an arena fight: resume, open the options, or quit to
// the arena picker.

#include "game/screens/SimpleMenu.h"

class PauseRumbleMenu : public SimpleMenu {
public:
    static constexpr const char* kDebugName = "Pause Rumble Menu";
    static constexpr const char* kOptionsReturnId = "PAUSERR";

    PauseRumbleMenu(GameApp* game, Gadget* board);

    void OnButton(const char* id) override;

    Gadget* mBoard;
};
