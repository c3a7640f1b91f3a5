#pragma once
// The pause menu of a tournament race, over the frozen course: resume the
// race, open the options (which come back to a new pause menu), or abort
// the race after the abort question.
//
// The board that paused opens it and hands itself over; the menu resumes
// exactly that board.

#include "game/screens/SimpleMenu.h"

class PauseMenu : public SimpleMenu {
public:
    static constexpr const char* kDebugName = "Pause Menu";
    // The options menu's return id for this menu.
    static constexpr const char* kOptionsReturnId = "PAUSETOURNEY";

    PauseMenu(GameApp* game, Gadget* board);

    void OnButton(const char* id) override;

    // The paused board; it outlives the menu.
    Gadget* mBoard;
};
