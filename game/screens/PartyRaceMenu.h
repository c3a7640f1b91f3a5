#pragma once
// "CHOOSE A PARTY RACE!": players 1 and 2 race each other on any open
// course; the page shows how many races each has won since the party began.

#include "game/screens/PracticeMenu.h"

class PartyRaceMenu : public PracticeMenu {
public:
    // Both race pickers go by one name.
    static constexpr const char* kDebugName = "Time Trial Menu";
    static constexpr const char* kTitleText = "CHOOSE A PARTY RACE!";

    explicit PartyRaceMenu(GameApp* game);

    void OnButton(const char* id) override;

protected:
    void DrawPictures(Graphics* graphics) override;
};
