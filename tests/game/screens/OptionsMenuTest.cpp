// The options screen in the running game: the display values wait for
// "BACK" and then cost at most one graphics reset, the sliders change the
// volumes and the mouse at once and reach the settings file, and leaving
// opens the screen the menu came from.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/audio/MusicSystem.h"
#include "framework/audio/SoundSystem.h"
#include "framework/util/Registry.h"
#include "game/screens/MainMenu.h"
#include "game/screens/OptionsMenu.h"
#include "game/screens/RemapMenu.h"
#include "../GameHarness.h"

namespace {

constexpr int kScanUp = 200;
constexpr int kScanDown = 208;
constexpr int kScanLeft = 203;
constexpr int kScanRight = 205;
constexpr int kScanEnter = 28;

// The menu under test is handed to the game's gadget manager and driven either by scripted keys or
// by direct calls to its handlers; the checks read its fields and the game's live values.
class OptionsMenuTest : public gametest::GameFixture {
protected:
    // The options opened from the main menu, laid out and focused.
    OptionsMenu* OpenOptions() {
        LoadEverything();
        TapKey(kScanEnter);
        Gadget* main = mGame->mMenu;
        // ASSERT_NE can't be used here because the function returns a value, so the failure is
        // recorded and the next line guards the pointer itself.
        EXPECT_NE(main, nullptr);
        if (main) main->Kill();
        // "MAIN" names the screen to go back to, which is why the "BACK" test expects a main menu
        // afterwards.
        auto* menu = new OptionsMenu(mGame.get(), "MAIN");
        mGame->mGadgetManager->Add(menu);
        RunFor(50);
        return menu;
    }

    // Returns the first live gadget of type T in the manager's order, or null. A gadget already
    // marked with mKill counts as gone even while the manager still lists it.
    template <class T>
    T* Find() const {
        for (int32_t i = 0; i < mGame->mGadgetManager->Count(); ++i) {
            Gadget* gadget = mGame->mGadgetManager->Get(i);
            if (T* found = dynamic_cast<T*>(gadget); found && !gadget->mKill) return found;
        }
        return nullptr;
    }

    // Down from the first entry until the id is selected.
    void SelectByKeys(OptionsMenu* menu, const char* id) {
        // Ten entries need at most nine presses, so the limit of 12 only ends the loop when the id
        // can't be reached. The assert then fails, but it leaves just this helper, not the calling
        // test.
        for (int i = 0; i < 12 && std::string(menu->SelectedId()) != id; ++i) TapKey(kScanDown);
        ASSERT_STREQ(menu->SelectedId(), id);
    }

    // The id must match exactly, case included; an unknown id gives an empty label.
    std::string Label(const SimpleMenu* menu, const char* id) const {
        for (const auto& item : menu->mEntries)
            if (item->id == id) return item->label;
        return "";
    }

    // Counts since the last ResetCounts, so a test clears the counts just before the action it
    // measures.
    int Resets() const { return Device()->CountOf(platform::DeviceCall::Reset); }
};

TEST_F(OptionsMenuTest, ShowsTheEntriesWithThePendingValuesAndStartsOnTheResolution) {
    // Set before the menu is built, because the "PWRB" label below is expected to read "No" from
    // the start.
    mGame->mRightButtonPause = false;
    OptionsMenu* menu = OpenOptions();
    std::vector<std::string> ids;
    // Spacers are left out, so this checks the order of the entries and not where the gaps are.
    for (const auto& item : menu->mEntries)
        if (!item->IsSpacer()) ids.push_back(item->id);
    EXPECT_EQ(ids, (std::vector<std::string>{"REZ", "FS", "CM", "SM", "SV", "MV", "REMAP", "MS", "PWRB", "BACK"}));
    EXPECT_EQ(menu->mTitle, "OPTIONS");
    EXPECT_STREQ(menu->mDebugName, "Options Menu");
    char rez[64];
    std::snprintf(rez, sizeof rez, "Resolution: %d x %d", int(mGame->mWidth), int(mGame->mHeight));
    EXPECT_EQ(Label(menu, "REZ"), rez);
    EXPECT_EQ(Label(menu, "FS"), mGame->mFullscreen ? "FULLSCREEN: Yes" : "FULLSCREEN: No");
    EXPECT_EQ(Label(menu, "CM"), mGame->mGraphics->mColorMode ? "COLOR QUALITY: 16-Bit" : "COLOR QUALITY: 32-Bit");
    EXPECT_EQ(Label(menu, "SM"), "SAFE MODE: OFF");
    EXPECT_EQ(Label(menu, "PWRB"), "PAUSE W/RIGHT BUTTON: No");
    EXPECT_EQ(Label(menu, "SV"), "SOUND VOLUME:");
    EXPECT_STREQ(menu->SelectedId(), "REZ");
    EXPECT_EQ(mGame->mGadgetManager->mFocused, menu);
}

TEST_F(OptionsMenuTest, TheResolutionStepsThroughTheModesTheDisplayOffers) {
    OptionsMenu* menu = OpenOptions();
    struct Case {
        bool has1024;
        std::vector<int> widths;
    };
    // Without 1024x768 the step from 800 goes back to 640, even though 1280x1024 is on offer. Both
    // rows end at 640 after four presses, which the label check after the loop relies on.
    const std::vector<Case> cases = {
        {true, {800, 1024, 1280, 640}},
        {false, {800, 640, 800, 640}},
    };
    for (const Case& c : cases) {
        // The menu is already open when these flags change, so the modes on offer have to be
        // looked up at each press.
        mGame->mGraphics->m800x600 = true;
        mGame->mGraphics->m1024x768 = c.has1024;
        mGame->mGraphics->m1280x1024 = true;
        menu->mPendingWidth = 640;
        menu->mPendingHeight = 480;
        for (int width : c.widths) {
            // Lower case on purpose: the button ids are matched without regard to case.
            menu->OnButton("rez");
            EXPECT_EQ(menu->mPendingWidth, width) << c.has1024;
        }
        EXPECT_EQ(Label(menu, "REZ"), "Resolution: 640 x 480");
    }
    // A mode the list does not know goes back to the smallest.
    menu->mPendingWidth = 1600;
    menu->mPendingHeight = 1200;
    menu->OnButton("REZ");
    EXPECT_EQ(menu->mPendingWidth, 640);
    EXPECT_EQ(menu->mPendingHeight, 480);
}

TEST_F(OptionsMenuTest, SlidersMoveInTenthsClampedAndApplyAtOnce) {
    OptionsMenu* menu = OpenOptions();
    struct Case {
        const char* id;
        float start;
        int delta;
        float expected;
        const char* word;
    };
    // A step is 0.1, so 0.95 up would be 1.05 and is held at 1.0, and 0.05 down is held at 0.0.
    // The rows also cover each of the five words a slider value can show.
    const std::vector<Case> cases = {
        {"MV", 0.95f, +1, 1.0f, "MAX"},
        {"sv", 0.05f, -1, 0.0f, "OFF"},
        {"MS", 0.5f, +1, 0.6f, "MEDIUM"},
        {"SV", 0.85f, +1, 0.95f, "HIGH"},
        {"MV", 0.25f, -1, 0.15f, "LOW"},
    };
    for (const Case& c : cases) {
        // Comparing through std::string compares the text, not the pointers. Both "sv" and "SV"
        // fall through to the sound slider.
        SliderRegion* slider = std::string("MV") == c.id ? &menu->mMusicSlider
                               : std::string("MS") == c.id ? &menu->mMouseSlider
                                                           : &menu->mSoundSlider;
        slider->mValue = c.start;
        menu->OnAdjust(c.id, c.delta);
        EXPECT_FLOAT_EQ(slider->mValue, c.expected) << c.id;
        EXPECT_STREQ(OptionsMenu::SliderWord(slider->mValue), c.word) << c.id;
        // Lets the menu update, after which the changed flag must be down again.
        RunFor(25);
        EXPECT_FALSE(slider->mChanged);
    }
    // The sound and music sliders each appear in two rows, so the later row decides: 0.15 for
    // music and 0.95 for sound.
    EXPECT_FLOAT_EQ(mGame->mMusic->mVolume, 0.15f);
    EXPECT_FLOAT_EQ(mGame->mSound->mMasterVolume, 0.95f);
    EXPECT_FLOAT_EQ(mGame->mMouseSensitivity, 0.6f);
    // Entries that are not sliders ignore left and right.
    menu->OnAdjust("REZ", +1);
    menu->OnAdjust("BACK", -1);
    EXPECT_FLOAT_EQ(mGame->mMouseSensitivity, 0.6f);
}

TEST_F(OptionsMenuTest, TheArrowKeysAdjustTheSelectedSliderAndTheValuesReachTheSettings) {
    OptionsMenu* menu = OpenOptions();
    SelectByKeys(menu, "MS");
    const float before = mGame->mMouseSensitivity;
    TapKey(kScanRight);
    // The starting sensitivity is whatever the game loaded, so the expected value is capped at 1.0
    // like the slider.
    EXPECT_NEAR(mGame->mMouseSensitivity, std::fmin(before + 0.1f, 1.0f), 1e-5f);
    EXPECT_STREQ(menu->SelectedId(), "MS");
    // Upwards from "MS" come "REMAP" and then "MV", so two presses are needed; one more reaches
    // "SV" below.
    TapKey(kScanUp);
    TapKey(kScanUp);
    ASSERT_STREQ(menu->SelectedId(), "MV");
    // A known start makes the result independent of the stored volume: one push left gives 0.4,
    // and two on the sound slider give 0.3.
    menu->mMusicSlider.mValue = 0.5f;
    TapKey(kScanLeft);
    EXPECT_NEAR(mGame->mMusic->mVolume, 0.4f, 1e-5f);
    TapKey(kScanUp);
    menu->mSoundSlider.mValue = 0.5f;
    TapKey(kScanLeft);
    TapKey(kScanLeft);
    EXPECT_NEAR(mGame->mSound->mMasterVolume, 0.3f, 1e-5f);
    const float mouse = mGame->mMouseSensitivity;
    // Leaving the game saves its settings; the audio owners write theirs
    // as they go.
    mGame->SaveSettings();
    mGame->mRegistry->Open();
    EXPECT_NEAR(mGame->mRegistry->ReadFloat("MouseSensitivity"), mouse, 1e-5f);
    mGame->mRegistry->Close();
    // Copied out first, because the game that holds the key is destroyed on the next line. The
    // volumes are then read through a separate Registry, so they can only come from what was
    // stored.
    const std::string path = mGame->mRegistrySubKey;
    mGame.reset();
    Registry settings;
    settings.SetPath(path.c_str());
    settings.Open();
    EXPECT_NEAR(settings.ReadFloat("Music Volume"), 0.4f, 1e-5f);
    EXPECT_NEAR(settings.ReadFloat("Sound Volume"), 0.3f, 1e-5f);
    settings.Close();
}

TEST_F(OptionsMenuTest, AHeldSidewaysPushRepeatsFasterThanAnUpOrDownOne) {
    OptionsMenu* menu = OpenOptions();
    SelectByKeys(menu, "MS");
    // Starting from zero makes the final value a count of the moves, at 0.1 each.
    menu->mMouseSlider.mValue = 0.0f;
    platform::inputscript::SetKey(kScanRight, true);
    // One step for the push, then one every 10 steps: 4 moves in 35 steps.
    RunFor(35 * 10 + 5);
    platform::inputscript::SetKey(kScanRight, false);
    RunFor(30);
    // Moves on steps 1, 11, 21 and 31 give 0.4; the tolerance leaves room for one move more or
    // less.
    EXPECT_NEAR(mGame->mMouseSensitivity, 0.4f, 0.11f);
    EXPECT_GT(mGame->mMouseSensitivity, 0.25f);
}

TEST_F(OptionsMenuTest, LeavingResetsTheGraphicsOnlyWhenADisplayValueChanged) {
    // Here resets is a yes or no: 1 when applying must reset the graphics, 0 when it must not.
    struct Case {
        const char* name;
        std::vector<const char*> presses;
        int resets;
    };
    // Pressing "FS" twice brings the pending value back to the current one, so nothing differs and
    // no reset is due. The right button setting is not a display value and costs none either.
    const std::vector<Case> cases = {
        {"nothing", {}, 0},
        {"full screen twice", {"FS", "FS"}, 0},
        {"right button", {"PWRB"}, 0},
        {"colour", {"CM"}, 1},
        {"safe mode", {"SM"}, 1},
        {"colour and resolution", {"CM", "REZ"}, 1},
    };
    OptionsMenu* menu = OpenOptions();
    for (const Case& c : cases) {
        ASSERT_NE(menu, nullptr);
        // Taken afresh for each row, since the same menu is used throughout and what one row
        // applies is the starting state of the next.
        const bool colour = mGame->mGraphics->mColorMode;
        const bool safe = mGame->mGraphics->mSafeMode;
        const bool right = mGame->mRightButtonPause;
        for (const char* id : c.presses) menu->OnButton(id);
        // Cleared after the presses, so only resets made by Apply are counted.
        Device()->ResetCounts();
        menu->Apply();
        EXPECT_EQ(Resets() > 0 ? 1 : 0, c.resets) << c.name;
        // Besides the toggled value, the checks below make sure that the settings a row did not
        // touch stay as they were.
        const bool toggledColour = c.name == std::string("colour") || c.name == std::string("colour and resolution");
        EXPECT_EQ(mGame->mGraphics->mColorMode, toggledColour ? !colour : colour) << c.name;
        EXPECT_EQ(mGame->mGraphics->mSafeMode, c.name == std::string("safe mode") ? !safe : safe) << c.name;
        EXPECT_EQ(mGame->mRightButtonPause, c.name == std::string("right button") ? !right : right) << c.name;
    }
    mGame->SaveSettings();
    mGame->mGraphics->SaveSettings();
    Registry* settings = mGame->mRegistry;
    settings->Open();
    // Compared with the live values rather than constants: by now colour has been toggled twice,
    // and safe mode and the right button once each.
    EXPECT_EQ(settings->ReadBool("RightButtonPause"), mGame->mRightButtonPause);
    EXPECT_EQ(settings->ReadBool("ColorMode"), mGame->mGraphics->mColorMode);
    EXPECT_EQ(settings->ReadBool("SafeMode"), mGame->mGraphics->mSafeMode);
    EXPECT_EQ(settings->ReadInt("Screen Width"), mGame->mWidth);
    settings->Close();
}

TEST_F(OptionsMenuTest, BackAppliesAndReturnsToTheMainMenuWithoutTakingThePressAgain) {
    OptionsMenu* menu = OpenOptions();
    menu->OnButton("FS");
    // Kept in a local because the menu is gone by the time the result is checked.
    const bool fullscreen = menu->mPendingFullscreen;
    // Up from the first entry wraps to "BACK".
    TapKey(kScanUp);
    ASSERT_STREQ(menu->SelectedId(), "BACK");
    // Held for 300 rather than tapped, so that Enter is still down when the main menu opens.
    platform::inputscript::SetKey(kScanEnter, true);
    RunFor(300);
    platform::inputscript::SetKey(kScanEnter, false);
    RunFor(50);
    EXPECT_EQ(Find<OptionsMenu>(), nullptr);
    MainMenu* main = Find<MainMenu>();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(mGame->mMenu, main);
    EXPECT_EQ(mGame->mFullscreen, fullscreen);
    // The held Enter did not go on to choose "LET'S PLAY!".
    EXPECT_EQ(CountGadgets(MainMenu::kDebugName), 1);
    EXPECT_EQ(mGame->mGadgetManager->mFocused, main);
}

TEST_F(OptionsMenuTest, RemapHidesTheMenuWhichStillAppliesItsSliders) {
    OptionsMenu* menu = OpenOptions();
    menu->OnButton("REMAP");
    EXPECT_TRUE(menu->mHidden);
    RunFor(50);
    RemapMenu* remap = Find<RemapMenu>();
    ASSERT_NE(remap, nullptr);
    EXPECT_EQ(mGame->mGadgetManager->mFocused, remap);
    // Deaf: a push moves the remap menu's selection, not the options'.
    TapKey(kScanDown);
    EXPECT_STREQ(menu->SelectedId(), "REZ");
    EXPECT_STREQ(remap->SelectedId(), "DOWN");
    menu->mSoundSlider.mValue = 0.2f;
    // Writing mValue directly bypasses the slider's own handling, so the flag is raised by hand
    // for the next update to pass the value on.
    menu->mSoundSlider.mChanged = true;
    RunFor(25);
    EXPECT_NEAR(mGame->mSound->mMasterVolume, 0.2f, 1e-5f);
    // Hidden: the options menu draws nothing while the remap menu shows.
    Device()->ResetCounts();
    // Drawn by a direct call, so the count holds this menu's draw calls and not those of the remap
    // menu.
    menu->Draw(mGame->mGraphics);
    EXPECT_EQ(Device()->CountOf(platform::DeviceCall::DrawPrimitiveUP), 0);
    // The same call with the flag cleared does draw, which shows that the zero above came from
    // mHidden.
    menu->mHidden = false;
    menu->Draw(mGame->mGraphics);
    EXPECT_GT(Device()->CountOf(platform::DeviceCall::DrawPrimitiveUP), 0);
}

}  // namespace
