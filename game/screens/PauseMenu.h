#pragma once
// The pause menu of a tournament race, over the frozen course: resume the
// race, open the options (which come back to a new pause menu), or abort
// the race after the abort question.

#include "game/screens/BoardPauseMenu.h"

class PauseMenu : public BoardPauseMenu {
public:
    static constexpr const char* kDebugName = "Pause Menu";
    // The options menu's return id for this menu.
    static constexpr const char* kOptionsReturnId = "PAUSETOURNEY";

    PauseMenu(GameApp* game, Gadget* board);

protected:
    void OnChoice(const char* id) override;
};
