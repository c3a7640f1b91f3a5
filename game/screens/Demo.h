#pragma once
// The title backdrop: the title picture behind the main menu and the other
// front-end menus, with the title music playing while it is there.

#include "framework/app/Gadget.h"

class GameApp;

class Demo : public Gadget {
public:
    static constexpr const char* kDebugName = "Demo";
    static constexpr const char* kSongWithIntro = "Main Theme";
    static constexpr const char* kSongWithoutIntro = "Main Theme - No Intro";

    // Starts the title song: from its introduction at full volume, or
    // without it, fading in.
    Demo(GameApp* game, bool withIntro);
    // Fades the title song out.
    ~Demo() override;

    void Update() override;
    void Draw(Graphics* graphics) override;

    GameApp* mGame;
};
