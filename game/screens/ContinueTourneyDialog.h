#pragma once
// "CONTINUE TOURNAMENT?": asked when a tournament is chosen while a saved
// one exists. Yes resumes the saved run; no (or Escape) deletes the save.
// Either way the menu that asked gets the answer.

#include "game/screens/QuitDialog.h"

class SimpleMenu;

class ContinueTourneyDialog : public QuitDialog {
public:

    ContinueTourneyDialog(GameApp* game, SimpleMenu* owner);

    void Draw(Graphics* graphics) override;
    void OnYes() override;
    void OnNo() override;

    SimpleMenu* mOwner;
};
