/*
 * Holds a snapshot of the key states, the names shown for scan codes and the player's key
 * bindings. Poll replaces the snapshot, and KeyDown, AnyKeyDown and ActionHeld only look at it, so
 * their answers stay the same until the next Poll. The bindings are loaded in the constructor and
 * written back in the destructor, both through the InputManager, which must still reach its
 * settings when the keyboard goes.
 */
#include "framework/input/Keyboard.h"

#include <array>
#include <cstring>

#include "framework/input/InputManager.h"
#include "framework/util/Registry.h"

namespace {

constexpr const char* kUnnamed = "???";

struct NamedKey {
    int code;
    const char* name;
};

// Names are not unique: 162 and 197 both read PAUSE, so a name cannot be turned back into a scan
// code. If a code were listed twice, the later entry would win.
constexpr NamedKey kNamedKeys[] = {
    {1, "ESC"}, {2, "1"}, {3, "2"}, {4, "3"}, {5, "4"}, {6, "5"}, {7, "6"}, {8, "7"},
    {9, "8"}, {10, "9"}, {11, "0"}, {12, "-"}, {13, "="}, {14, "BACKSPACE"}, {15, "TAB"},
    {16, "Q"}, {17, "W"}, {18, "E"}, {19, "R"}, {20, "T"}, {21, "Y"}, {22, "U"}, {23, "I"},
    {24, "O"}, {25, "P"}, {26, "["}, {27, "]"}, {28, "ENTER"}, {29, "LEFT CTRL"},
    {30, "A"}, {31, "S"}, {32, "D"}, {33, "F"}, {34, "G"}, {35, "H"}, {36, "J"}, {37, "K"},
    {38, "L"}, {39, ";"}, {40, "'"}, {41, "`"}, {42, "LEFT SHIFT"}, {43, "\\"},
    {44, "Z"}, {45, "X"}, {46, "C"}, {47, "V"}, {48, "B"}, {49, "N"}, {50, "M"},
    {51, ","}, {52, "."}, {53, "/"}, {54, "RIGHT SHIFT"}, {55, "* (KEYPAD)"},
    {56, "LEFT ALT"}, {57, "SPACE"}, {58, "CAPS LOCK"},
    {59, "F1"}, {60, "F2"}, {61, "F3"}, {62, "F4"}, {63, "F5"}, {64, "F6"}, {65, "F7"},
    {66, "F8"}, {67, "F9"}, {68, "F10"}, {69, "NUMLOCK"}, {70, "SCROLL LOCK"},
    {71, "7 (KEYPAD)"}, {72, "8 (KEYPAD)"}, {73, "9 (KEYPAD)"}, {74, "- (KEYPAD)"},
    {75, "4 (KEYPAD)"}, {76, "5 (KEYPAD)"}, {77, "6 (KEYPAD)"}, {78, "+ (KEYPAD)"},
    {79, "1 (KEYPAD)"}, {80, "2 (KEYPAD)"}, {81, "3 (KEYPAD)"}, {82, "0 (KEYPAD)"},
    {83, ". (KEYPAD)"}, {87, "F11"}, {88, "F12"}, {100, "F13"}, {101, "F14"}, {102, "F15"},
    {141, "= (KEYPAD)"}, {144, "PREVIOUS"}, {153, "NEXT TRACK"}, {156, "ENTER (KEYPAD)"},
    {157, "RIGHT CTRL"}, {160, "MUTE"}, {161, "CALCULATOR"}, {162, "PAUSE"},
    {164, "MEDIA STOP"}, {174, "VOLUME DOWN"}, {176, "VOLUME UP"}, {178, "WEB HOME"},
    {179, ", (KEYPAD)"}, {181, "/ (KEYPAD)"}, {184, "RIGHT ALT"}, {197, "PAUSE"},
    {199, "HOME"}, {200, "UP ARROW"}, {201, "PAGE UP"}, {203, "LEFT ARROW"},
    {205, "RIGHT ARROW"}, {207, "END"}, {208, "DOWN ARROW"}, {209, "PAGE DOWN"},
    {210, "INSERT"}, {211, "DELETE"}, {219, "LEFT WIN"}, {220, "RIGHT WIN"},
    {221, "APPLICATION"}, {222, "POWER"}, {223, "SLEEP"}, {227, "WAKE"},
    {229, "WEB SEARCH"}, {230, "FAVORITES"}, {231, "WEB REFRESH"}, {232, "WEB STOP"},
    {233, "WEB FORWARD"}, {234, "WEB BACK"}, {235, "MY COMPUTER"}, {236, "MAIL"},
    {237, "MEDIA SELECT"},
};

constexpr std::array<const char*, Keyboard::kKeyCount> BuildNames() {
    std::array<const char*, Keyboard::kKeyCount> names{};
    names.fill(kUnnamed);
    for (const NamedKey& key : kNamedKeys) names[size_t(key.code)] = key.name;
    return names;
}

// Built at compile time, so a table code outside the array stops the build instead of writing out
// of bounds.
constexpr std::array<const char*, Keyboard::kKeyCount> kKeyNames = BuildNames();

bool InRange(int scanCode) { return scanCode >= 0 && scanCode < Keyboard::kKeyCount; }

}  // namespace

Keyboard::Keyboard(InputManager* input) : mInput(input) {
    if (mInput) mInput->Devices().AcquireKeyboard();
    // The copy is sized by mKeyNames, so the shared table needs at least as many entries.
    std::memcpy(mKeyNames, kKeyNames.data(), sizeof mKeyNames);
    LoadBindings();
}

Keyboard::~Keyboard() { SaveBindings(); }

void Keyboard::Poll() {
    if (!mInput) return;
    platform::InputDevices& devices = mInput->Devices();
    if (devices.ReadKeyboard(mKeyState) == platform::InputResult::Ok) return;
    // The keyboard is acquired again but not read again in this step, so keys can return at the
    // next Poll at the earliest. Clearing the snapshot keeps keys held before the failure from
    // appearing stuck.
    devices.AcquireKeyboard();
    std::memset(mKeyState, 0, sizeof mKeyState);
}

bool Keyboard::KeyDown(int scanCode) const {
    // The top bit of a key's byte means down. The range test runs first, so a code outside the
    // array is simply not down.
    return InRange(scanCode) && (mKeyState[scanCode] & 0x80) != 0;
}

bool Keyboard::AnyKeyDown() const {
    // Looks at every entry of the snapshot, including keys that have no name.
    for (uint8_t key : mKeyState)
        if (key & 0x80) return true;
    return false;
}

bool Keyboard::ActionHeld() const {
    return KeyDown(mKeyBindings[kBindAction1]) || KeyDown(mKeyBindings[kBindAction2]);
}

const char* Keyboard::KeyName(int scanCode) const {
    return InRange(scanCode) ? mKeyNames[scanCode] : kUnnamed;
}

const char* Keyboard::NameOfKey(int scanCode) {
    // Reads the shared table, where KeyName reads this object's copy.
    return InRange(scanCode) ? kKeyNames[size_t(scanCode)] : kUnnamed;
}

void Keyboard::LoadBindings() {
    // The defaults go in first, so they stand when there are no settings, when a value is missing
    // or when it is rejected. A stored -1, for example, leaves that binding at its default.
    std::memcpy(mKeyBindings, kDefaultBindings, sizeof mKeyBindings);
    Registry* settings = mInput ? mInput->Settings() : nullptr;
    if (!settings) return;
    settings->Open();
    for (int i = 0; i < kBindingCount; ++i) {
        if (!settings->Exists(kBindingValues[i])) continue;
        const int32_t code = settings->ReadInt(kBindingValues[i]);
        // Only a scan code can be a binding; anything else in the settings
        // file would leave a key that can never be pressed.
        if (InRange(code)) mKeyBindings[i] = code;
    }
    settings->Close();
}

void Keyboard::SaveBindings() const {
    Registry* settings = mInput ? mInput->Settings() : nullptr;
    if (!settings) return;
    settings->Open();
    // All bindings are written, changed or not, so defaults become stored values and a rejected
    // value is replaced by the binding in use.
    for (int i = 0; i < kBindingCount; ++i) settings->WriteInt(kBindingValues[i], mKeyBindings[i]);
    settings->Close();
}
