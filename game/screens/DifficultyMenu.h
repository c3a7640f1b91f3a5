#pragma once
// "CHOOSE A DIFFICULTY!": the tournament's three difficulties, over a
// full-screen page that describes them. Choosing one starts the tournament.

#include "game/screens/SimpleMenu.h"

class DifficultyMenu : public SimpleMenu {
public:
    static constexpr const char* kTitleText = "CHOOSE A DIFFICULTY!";

    explicit DifficultyMenu(GameApp* game);

    void Draw(Graphics* graphics) override;
    void OnButton(const char* id) override;

private:
    void DrawPictures(Graphics* graphics);
    void DrawDescriptions();
};
