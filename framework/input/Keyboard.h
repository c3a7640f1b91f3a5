#pragma once
// The system keyboard as the game polls it: 256 bytes of key state indexed
// by scan code (a byte with its high bit set is a key held down), the names
// of the keys for the remapping screen, and the six remappable keys, which
// are kept in the settings between runs.

#include <cstdint>

class InputManager;

// The six remappable keys, in the order they are kept and saved.
enum KeyBinding : int {
    kBindUp = 0,
    kBindDown,
    kBindLeft,
    kBindRight,
    kBindAction1,
    kBindAction2,
    kBindingCount
};

class Keyboard {
public:
    static constexpr int kKeyCount = 256;
    static constexpr int kSpaceKey = 57;
    static constexpr int32_t kDefaultBindings[kBindingCount] = {200, 208, 203, 205, 28, 57};
    // The settings value of each binding (int32 scan codes).
    static constexpr const char* kBindingValues[kBindingCount] = {
        "KeyUp", "KeyDown", "KeyLeft", "KeyRight", "KeyAction1", "KeyAction2"};

    // Prepares and acquires the keyboard, clears the state, sets the names,
    // and takes the bindings from the settings where they are stored.
    explicit Keyboard(InputManager* input);
    // Saves the six bindings to the settings.
    virtual ~Keyboard();

    // Reads the state of this step. A keyboard that cannot be read (lost, or
    // the window in the background) is acquired again and reads as no key
    // down for the step.
    void Poll();

    // Scan codes outside 0..255 are never down and are named "???".
    bool KeyDown(int scanCode) const;
    bool AnyKeyDown() const;
    // The Action1 or the Action2 key is down.
    bool ActionHeld() const;
    const char* KeyName(int scanCode) const;
    // The name of every scan code: "???" where the key has none.
    static const char* NameOfKey(int scanCode);

    void LoadBindings();
    void SaveBindings() const;

    InputManager* mInput = nullptr;
    uint8_t mKeyState[kKeyCount] = {};
    const char* mKeyNames[kKeyCount] = {};
    int32_t mKeyBindings[kBindingCount] = {};
};
