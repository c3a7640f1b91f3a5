#pragma once
// The running game taken to its main menu, with the look-ups the screen
// tests share: the live gadget of a class, the selected entry, a held key.

#include <cstdint>
#include <string>

#include "game/screens/MainMenu.h"
#include "game/screens/SimpleMenu.h"
#include "../GameHarness.h"

namespace gametest {

class MenuFixture : public GameFixture {
protected:
    static constexpr int kScanEnterKey = 28;

    // Loaded, and past the loading screen with a key.
    void ToMainMenu() {
        LoadEverything();
        TapKey(kScanEnterKey);
        ASSERT_NE(Main(), nullptr);
    }

    MainMenu* Main() const { return dynamic_cast<MainMenu*>(mGame->mMenu); }

    void Hold(int scanCode, uint32_t ms) {
        platform::inputscript::SetKey(scanCode, true);
        RunFor(ms);
        platform::inputscript::SetKey(scanCode, false);
        RunFor(50);
    }

    static std::string Selected(const SimpleMenu* menu) {
        return menu && menu->SelectedId() ? menu->SelectedId() : "";
    }
};

}  // namespace gametest
