#pragma once
// "CHOOSE A TIME TRIAL RACE!": one player against the time-trial ghost on
// any open course, with the medals won on each shown after its name.

#include "game/screens/PracticeMenu.h"

class TimeTrialMenu : public PracticeMenu {
public:
    static constexpr const char* kDebugName = "Time Trial Menu";
    static constexpr const char* kTitleText = "CHOOSE A TIME TRIAL RACE!";

    explicit TimeTrialMenu(GameApp* game);

    void OnButton(const char* id) override;

protected:
    void DrawPictures(Graphics* graphics) override;
};
