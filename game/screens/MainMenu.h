#pragma once
// The title's menu: play, high scores, options, credits and leaving the
// game. The game keeps the open main menu as its current menu.

#include "game/screens/SimpleMenu.h"

class MainMenu : public SimpleMenu {
public:
    static constexpr const char* kDebugName = "Main Menu";

    explicit MainMenu(GameApp* game);
    ~MainMenu() override;

    void OnButton(const char* id) override;
};
