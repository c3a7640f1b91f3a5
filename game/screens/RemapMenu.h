#pragma once
// Rebinding the six keyboard keys of the game. It opens over the options
// menu, which hides meanwhile. Choosing a key's entry starts a capture: the
// menu waits until every key is up, then the next key pressed (the lowest
// scan code when several go down together) becomes the binding. Any key is
// accepted, Escape and keys already bound included.

#include "game/screens/SimpleMenu.h"

class Keyboard;
class OptionsMenu;

class RemapMenu : public SimpleMenu {
public:
    static constexpr const char* kDebugName = "Remap Menu";
    static constexpr const char* kTitleText = "Remap Keyboard";

    RemapMenu(GameApp* game, OptionsMenu* owner);

    void Update() override;
    void OnButton(const char* id) override;
    void KeyDown(int code) override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int button) override;

    // Each key entry shows the name of the key bound to it.
    void RefreshKeyItems();

    OptionsMenu* mOwner;
    bool mCapturing = false;
    // The binding (KeyBinding) the next key sets; -1 for none.
    int mTarget = -1;
    bool mWaitingForRelease = false;

private:
    Keyboard* GetKeyboard() const;
    void Capture();
};
