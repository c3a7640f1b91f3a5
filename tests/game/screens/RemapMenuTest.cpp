// Rebinding the keys in the running game: the capture waits until every
// key is up, takes the lowest key pressed, and a new binding steers the
// menus at once without the freshly bound action key confirming anything.
#include <gtest/gtest.h>

#include <string>

#include "framework/input/InputManager.h"
#include "framework/input/Keyboard.h"
#include "game/screens/OptionsMenu.h"
#include "game/screens/RemapMenu.h"
#include "../GameHarness.h"

namespace {

constexpr int kScanDown = 208;
constexpr int kScanEnter = 28;
// The codes of A and S are neighbours, 30 and 31, which the test with two keys at once relies on.
constexpr int kScanA = 30;
constexpr int kScanS = 31;
constexpr int kScanQ = 16;

class RemapMenuTest : public gametest::GameFixture {
protected:
    // The remap menu over the options, both laid out.
    void OpenRemap() {
        LoadEverything();
        TapKey(kScanEnter);
        // The menu already on screen is removed first, so that it can't compete with the options
        // for the keys.
        if (mGame->mMenu) mGame->mMenu->Kill();
        mOptions = new OptionsMenu(mGame.get(), "MAIN");
        mGame->mGadgetManager->Add(mOptions);
        RunFor(50);
        mOptions->OnButton("REMAP");
        RunFor(50);
        // The options menu creates the remap menu itself, so the test has no pointer to it and has
        // to search the manager's gadgets by type.
        for (int32_t i = 0; i < mGame->mGadgetManager->Count(); ++i)
            if (auto* remap = dynamic_cast<RemapMenu*>(mGame->mGadgetManager->Get(i))) mRemap = remap;
        ASSERT_NE(mRemap, nullptr);
    }

    Keyboard* Keys() const { return mGame->mInput->GetKeyboard(); }

    // The id must match exactly. An unknown id gives an empty string, which fails a comparison
    // with any real label.
    std::string Label(const char* id) const {
        for (const auto& item : mRemap->mEntries)
            if (item->id == id) return item->label;
        return "";
    }

    OptionsMenu* mOptions = nullptr;
    RemapMenu* mRemap = nullptr;
};

TEST_F(RemapMenuTest, ShowsEachKeyNameInItsLabel) {
    OpenRemap();
    EXPECT_EQ(mRemap->mTitle, "Remap Keyboard");
    const Keyboard* keys = Keys();
    // The runs of spaces differ from label to label and are part of the expected text. The key
    // names come from the current bindings, so the test does not depend on which keys are the
    // defaults.
    const std::pair<const char*, std::string> labels[] = {
        {"UP", std::string("Key Up:           ") + keys->KeyName(keys->mKeyBindings[kBindUp])},
        {"DOWN", std::string("Key Down:  ") + keys->KeyName(keys->mKeyBindings[kBindDown])},
        {"LEFT", std::string("Key Left:       ") + keys->KeyName(keys->mKeyBindings[kBindLeft])},
        {"RIGHT", std::string("Key Right:   ") + keys->KeyName(keys->mKeyBindings[kBindRight])},
        {"ACTION1", std::string("Key Action1:    ") + keys->KeyName(keys->mKeyBindings[kBindAction1])},
        {"ACTION2", std::string("Key Action2:   ") + keys->KeyName(keys->mKeyBindings[kBindAction2])},
    };
    for (const auto& [id, label] : labels) EXPECT_EQ(Label(id), label);
    EXPECT_STREQ(mRemap->SelectedId(), "UP");
}

TEST_F(RemapMenuTest, TheCaptureWaitsForTheConfirmKeyToBeLetGoThenTakesTheNextKey) {
    OpenRemap();
    // SetKey leaves the key down, where TapKey would let it go again. Enter confirms the selected
    // entry, UP, and so is still held when the capture begins.
    platform::inputscript::SetKey(kScanEnter, true);
    RunFor(50);
    ASSERT_TRUE(mRemap->mCapturing);
    EXPECT_EQ(Label("UP"), "Key Up:           ...PRESS KEY...");
    // Still held: not taken as the binding.
    RunFor(200);
    EXPECT_TRUE(mRemap->mCapturing);
    // The binding from before the capture: Enter has code 28 and would show here if the held key
    // had been taken.
    EXPECT_EQ(Keys()->mKeyBindings[kBindUp], 200);
    // Letting go only arms the capture. It goes on waiting until a key is pressed anew, which the
    // tap of Q then does.
    platform::inputscript::SetKey(kScanEnter, false);
    RunFor(50);
    EXPECT_TRUE(mRemap->mCapturing);
    TapKey(kScanQ);
    EXPECT_FALSE(mRemap->mCapturing);
    EXPECT_EQ(Keys()->mKeyBindings[kBindUp], kScanQ);
    EXPECT_EQ(Label("UP"), std::string("Key Up:           ") + Keys()->KeyName(kScanQ));
}

TEST_F(RemapMenuTest, TwoKeysTogetherBindTheLowerScanCode) {
    OpenRemap();
    // The entry's id is "LEFT"; the menu takes ids in either case.
    mRemap->OnButton("left");
    RunFor(25);
    // Both keys go down before any time passes, so the capture sees them together. S is set first
    // and A still wins, because the code decides and not the order: 30 is below 31.
    platform::inputscript::SetKey(kScanS, true);
    platform::inputscript::SetKey(kScanA, true);
    RunFor(50);
    platform::inputscript::ReleaseAllKeys();
    RunFor(50);
    EXPECT_EQ(Keys()->mKeyBindings[kBindLeft], kScanA);
}

TEST_F(RemapMenuTest, AFreshlyBoundActionKeyDoesNotConfirmWhileHeldAndANewDownKeySteersAtOnce) {
    OpenRemap();
    mRemap->OnButton("ACTION1");
    RunFor(25);
    // Bind "A" as Action1 and keep holding it.
    platform::inputscript::SetKey(kScanA, true);
    // Held well past the binding. If the key counted as a fresh Action1 press, it would confirm
    // the selected entry and start another capture, and a label would show the prompt again.
    RunFor(400);
    EXPECT_EQ(Keys()->mKeyBindings[kBindAction1], kScanA);
    EXPECT_FALSE(mRemap->mCapturing);
    EXPECT_EQ(Label("ACTION1").find("PRESS KEY"), std::string::npos);
    platform::inputscript::SetKey(kScanA, false);
    RunFor(50);
    EXPECT_FALSE(mRemap->mCapturing);
    // Rebind "Down" to "S" and steer with it.
    mRemap->OnButton("DOWN");
    RunFor(25);
    TapKey(kScanS);
    ASSERT_EQ(Keys()->mKeyBindings[kBindDown], kScanS);
    // Copied into a string so that the comparison after the tap is between texts and not between
    // pointers.
    const std::string before = mRemap->SelectedId();
    TapKey(kScanS);
    EXPECT_NE(std::string(mRemap->SelectedId()), before);
    // The new Action1 confirms: "A" now chooses the selected entry.
    mRemap->mSelection = nullptr;
    // Selects RIGHT directly instead of steering there. The selection was cleared first, so a
    // missing entry would leave nothing selected rather than the old choice.
    for (const auto& item : mRemap->mEntries)
        if (item->id == "RIGHT") mRemap->mSelection = item.get();
    TapKey(kScanA);
    EXPECT_TRUE(mRemap->mCapturing);
}

TEST_F(RemapMenuTest, BackShowsTheOptionsAgainWithTheirPendingChanges) {
    OpenRemap();
    // Set on the options menu while the remap menu is open. It would be lost if BACK built new
    // options instead of showing the same ones again.
    mOptions->mPendingSafeMode = true;
    mRemap->OnButton("BACK");
    RunFor(50);
    EXPECT_FALSE(mOptions->mHidden);
    // Being visible is not enough: the options also need the focus, or the key tapped below would
    // not reach them.
    EXPECT_EQ(mGame->mGadgetManager->mFocused, mOptions);
    EXPECT_TRUE(mOptions->mPendingSafeMode);
    for (int32_t i = 0; i < mGame->mGadgetManager->Count(); ++i)
        EXPECT_EQ(dynamic_cast<RemapMenu*>(mGame->mGadgetManager->Get(i)), nullptr);
    // The options take the keys again.
    TapKey(kScanDown);
    EXPECT_STREQ(mOptions->SelectedId(), "FS");
}

}  // namespace
