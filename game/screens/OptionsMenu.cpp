/*
 * Edits display and input settings in two ways. Resolution, fullscreen, colour mode, safe mode and
 * the right button pause are changed in pending copies, shown by RefreshLabels and written to the
 * game by Apply on BACK. The three sliders instead mark themselves changed, and ApplySliders puts
 * their values into effect at the next Update. Layout places the sliders from the live settings.
 * On BACK the return id decides which screen is opened, and a paused board is passed back to its
 * pause menu.
 */
#include "game/screens/OptionsMenu.h"

#include <strings.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "framework/app/GadgetManager.h"
#include "framework/audio/MusicSystem.h"
#include "framework/audio/SoundSystem.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/input/Controller.h"
#include "game/core/GameApp.h"
#include "game/screens/PauseMenu.h"
#include "game/screens/PauseRumbleMenu.h"
#include "game/screens/RemapMenu.h"
#include "game/screens/TimeTrialPauseMenu.h"

namespace {

const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Color kBackColour(0.75f, 1.0f, 0.75f, 1.0f);
const Color kKnobColour(0.0f, 0.0f, 1.0f, 1.0f);

// Ignores case and accepts a null id, which matches nothing.
bool Is(const char* id, const char* name) { return id && strcasecmp(id, name) == 0; }

const char* YesNo(bool on) { return on ? "Yes" : "No"; }

// The settings file is the player's to edit: a value that is not a number
// shows as the default, one out of range as its nearest end.
float Clamp01(float value, float fallback) {
    // This test must come first: a NaN fails both comparisons below and would be returned as it
    // is. Otherwise 1.7 becomes 1 and -0.2 becomes 0.
    if (std::isnan(value)) return fallback;
    if (value < 0.0f) return 0.0f;
    if (value > 1.0f) return 1.0f;
    return value;
}

struct Resolution {
    int32_t width;
    int32_t height;
};

}  // namespace

// The return id is kept as a pointer, not copied, so the string must outlive the menu; a literal
// or a constant will do. The paused board is only passed on and is not deleted here.
OptionsMenu::OptionsMenu(GameApp* game, const char* returnId, Gadget* pausedBoard)
    : SimpleMenu(game), mReturnId(returnId), mPausedBoard(pausedBoard) {
    mDebugName = kDebugName;
    mTitle = kTitleText;
    mFont = mGame ? mGame->mFontShowcardgothic16 : nullptr;
    mMinimumWidth = 350;
    mRegionOffset = 1;
    // The values in these texts are only placeholders, replaced by RefreshLabels at the end of the
    // constructor. The ids are what the rest of the class relies on.
    AddItem("RESOLUTION: 1024 X 768", "REZ", kWhite);
    AddItem("FULLSCREEN: YES", "FS", kWhite);
    AddItem("COLOR QUALITY: MEDIUM", "CM", kWhite);
    AddItem("SAFE MODE: OFF", "SM", kWhite);
    AddSpacer(10);
    AddItem("SOUND VOLUME:", "SV", kWhite);
    AddItem("MUSIC VOLUME:", "MV", kWhite);
    AddSpacer(10);
    AddItem("REMAP KEYBOARD CONTROLS", "REMAP", kWhite);
    AddSpacer(10);
    AddItem("MOUSE SENSITIVITY:", "MS", kWhite);
    AddItem("PAUSE W/RIGHT BUTTON: YES", "PWRB", kWhite);
    AddSpacer(10);
    AddItem("BACK", "BACK", kBackColour);
    for (SliderRegion* slider : {&mSoundSlider, &mMusicSlider, &mMouseSlider}) {
        slider->mApp = mGame;
        slider->mKnobWidth = kKnobWidth;
    }
    // The pending copies start from the live settings, so leaving without a change gives Apply
    // nothing to reset. Without a game they keep their defaults.
    if (mGame) {
        mPendingFullscreen = mGame->mFullscreen;
        mPendingWidth = mGame->mWidth;
        mPendingHeight = mGame->mHeight;
        mPendingRightButtonPause = mGame->mRightButtonPause;
        if (const Graphics* graphics = mGame->mGraphics) {
            mPendingColorMode = graphics->mColorMode;
            mPendingSafeMode = graphics->mSafeMode;
        }
    }
    RefreshLabels();
    SetItemColour("MS", kWhite);
}

// A slider still held by a drag must not outlive the menu in the App.
OptionsMenu::~OptionsMenu() {
    if (!mGame) return;
    // The interceptor is a member of the slider and is destroyed with it, so a pointer left in the
    // game would dangle. One that belongs to something else is left alone.
    for (SliderRegion* slider : {&mSoundSlider, &mMusicSlider, &mMouseSlider})
        if (mGame->mMouseInterceptor == &slider->mInterceptor) mGame->mMouseInterceptor = nullptr;
}

// Shows the pending choices, which can differ from the running settings until BACK is pressed.
void OptionsMenu::RefreshLabels() {
    char text[64];
    std::snprintf(text, sizeof text, "Resolution: %d x %d", int(mPendingWidth), int(mPendingHeight));
    SetItemText(text, "REZ");
    std::snprintf(text, sizeof text, "FULLSCREEN: %s", YesNo(mPendingFullscreen));
    SetItemText(text, "FS");
    std::snprintf(text, sizeof text, "COLOR QUALITY: %s", mPendingColorMode ? "16-Bit" : "32-Bit");
    SetItemText(text, "CM");
    std::snprintf(text, sizeof text, "SAFE MODE: %s", mPendingSafeMode ? "ON" : "OFF");
    SetItemText(text, "SM");
    std::snprintf(text, sizeof text, "PAUSE W/RIGHT BUTTON: %s", YesNo(mPendingRightButtonPause));
    SetItemText(text, "PWRB");
}

// Each mode steps to the next larger one the display offers; past the
// largest, or from a mode not in the list, back to 640 x 480.
void OptionsMenu::StepResolution() {
    const Graphics* graphics = mGame ? mGame->mGraphics : nullptr;
    const bool has800 = graphics && graphics->m800x600;
    const bool has1024 = graphics && graphics->m1024x768;
    const bool has1280 = graphics && graphics->m1280x1024;
    // This start value is also the way round: with 800 x 600 and 1024 x 768 offered but not 1280 x
    // 1024, presses go 640, 800, 1024 and back to 640. Without graphics no mode counts as offered,
    // so the result is always 640 x 480.
    Resolution next{640, 480};
    if (mPendingWidth == 640 && mPendingHeight == 480 && has800) next = {800, 600};
    else if (mPendingWidth == 800 && mPendingHeight == 600 && has1024) next = {1024, 768};
    else if (mPendingWidth == 1024 && mPendingHeight == 768 && has1280) next = {1280, 1024};
    mPendingWidth = next.width;
    mPendingHeight = next.height;
}

void OptionsMenu::OnButton(const char* id) {
    if (!id) return;
    if (Is(id, "BACK")) {
        // Settings are applied before the next screen is made, so that screen is built under the
        // new ones.
        Apply();
        Kill();
        if (!mGame || !mGame->mGadgetManager || !mReturnId) return;
        GadgetManager* manager = mGame->mGadgetManager;
        // An id that matches none of these opens nothing; the menu just closes. Unlike the entry
        // ids, these are compared with case.
        if (std::strcmp(mReturnId, "MAIN") == 0)
            mGame->ShowMainMenu();
        else if (std::strcmp(mReturnId, PauseMenu::kOptionsReturnId) == 0)
            manager->Add(new PauseMenu(mGame, mPausedBoard));
        else if (std::strcmp(mReturnId, TimeTrialPauseMenu::kOptionsReturnId) == 0)
            manager->Add(new TimeTrialPauseMenu(mGame, mPausedBoard));
        else if (std::strcmp(mReturnId, PauseRumbleMenu::kOptionsReturnId) == 0)
            manager->Add(new PauseRumbleMenu(mGame, mPausedBoard));
    } else if (Is(id, "REZ")) {
        StepResolution();
    } else if (Is(id, "CM")) {
        mPendingColorMode = !mPendingColorMode;
    } else if (Is(id, "SM")) {
        mPendingSafeMode = !mPendingSafeMode;
    } else if (Is(id, "FS")) {
        mPendingFullscreen = !mPendingFullscreen;
    } else if (Is(id, "PWRB")) {
        mPendingRightButtonPause = !mPendingRightButtonPause;
    } else if (Is(id, "REMAP")) {
        if (!mGame || !mGame->mGadgetManager) return;
        GadgetManager* manager = mGame->mGadgetManager;
        // The remapping screen gets a pointer to this menu, which is hidden and not killed. The
        // pending choices therefore survive the visit.
        RemapMenu* remap = new RemapMenu(mGame, this);
        manager->Add(remap);
        // A modal options menu would keep the pointer from the screen over it.
        if (manager->mModal == this) manager->mModal = remap;
        mHidden = true;
    }
    RefreshLabels();
}

// Moves one slider by delta steps and stops at either end. Only the slider changes here; the
// changed mark makes ApplySliders pass the value on. Ids without a slider are ignored.
void OptionsMenu::OnAdjust(const char* id, int delta) {
    SliderRegion* slider = nullptr;
    if (Is(id, "SV")) slider = &mSoundSlider;
    else if (Is(id, "MV")) slider = &mMusicSlider;
    else if (Is(id, "MS")) slider = &mMouseSlider;
    if (!slider) return;
    slider->mValue = Clamp01(slider->mValue + kSliderStep * float(delta), 0.0f);
    slider->mChanged = true;
}

// Copies the pending choices into the game and resets the display at most once, however many of
// them changed. The pause setting needs no reset and is simply stored.
void OptionsMenu::Apply() {
    if (!mGame) return;
    bool reset = false;
    if (mPendingWidth != mGame->mWidth || mPendingHeight != mGame->mHeight) {
        mGame->mWidth = mPendingWidth;
        mGame->mHeight = mPendingHeight;
        reset = true;
    }
    if (mPendingFullscreen != mGame->mFullscreen) {
        mGame->mFullscreen = mPendingFullscreen;
        reset = true;
    }
    mGame->mRightButtonPause = mPendingRightButtonPause;
    if (Graphics* graphics = mGame->mGraphics) {
        if (mPendingColorMode != graphics->mColorMode) {
            graphics->mColorMode = mPendingColorMode;
            reset = true;
        }
        if (mPendingSafeMode != graphics->mSafeMode) {
            graphics->mSafeMode = mPendingSafeMode;
            // The bounds themselves do not change; the fog is set again because the mode has just
            // been switched.
            graphics->SetFogRange(graphics->mFogStart, graphics->mFogEnd);
            reset = true;
        }
    }
    // This call carries out the reset, so it is made even if fullscreen itself did not change, for
    // example after a new resolution alone.
    if (reset) mGame->SetFullscreen(mGame->mFullscreen);
}

void OptionsMenu::Layout() {
    // The base layout has to run first, since the sliders are placed from the item rectangles it
    // works out.
    SimpleMenu::Layout();
    const float sound = mGame && mGame->mSound ? mGame->mSound->mMasterVolume : 1.0f;
    const float music = mGame && mGame->mMusic ? mGame->mMusic->mVolume : 0.8f;
    const float mouse = mGame ? mGame->mMouseSensitivity : 0.5f;
    // Each fallback equals the value used when the sound, the music or the game is absent.
    PlaceSlider(mSoundSlider, "SV", Clamp01(sound, 1.0f));
    PlaceSlider(mMusicSlider, "MV", Clamp01(music, 0.8f));
    PlaceSlider(mMouseSlider, "MS", Clamp01(mouse, 0.5f));
}

// The slider fills the entry's row right of its label.
void OptionsMenu::PlaceSlider(SliderRegion& slider, const char* id, float value) {
    const Rect r = GetItemRect(id);
    const Rect t = GetItemTextRect(id);
    // With a row from 100 to 450 and a label from 110 to 250, the slider starts at 255 and is 195
    // wide. A longer label leaves a shorter slider.
    slider.x = t.x + t.w + 5.0f;
    slider.y = r.y;
    slider.w = r.x + r.w - slider.x;
    slider.h = r.h - 2.0f;
    slider.mKnobWidth = kKnobWidth;
    slider.mValue = value;
    // Layout runs again whenever the menu is dirty, so the region is taken out first and is not
    // registered twice.
    mRegions.Remove(&slider);
    AddRegion(&slider);
}

// Passes on only the sliders marked as changed, so the volume setters are not called at every
// step. The mark is cleared even if the sound or the music is absent, which drops that change.
void OptionsMenu::ApplySliders() {
    if (!mGame) return;
    if (mSoundSlider.mChanged) {
        mSoundSlider.mChanged = false;
        if (mGame->mSound) mGame->mSound->SetVolume(mSoundSlider.mValue);
    }
    if (mMusicSlider.mChanged) {
        mMusicSlider.mChanged = false;
        if (mGame->mMusic) mGame->mMusic->SetVolume(mMusicSlider.mValue);
    }
    if (mMouseSlider.mChanged) {
        mMouseSlider.mChanged = false;
        mGame->mMouseSensitivity = mMouseSlider.mValue;
    }
}

// The menu never scrolls; the sliders apply even while the remapping
// screen has the focus.
void OptionsMenu::Update() {
    // Layout comes first so that the sliders and the selection work with current item positions.
    if (mDirty) Layout();
    ApplySliders();
    if (!HasFocus() || !mGame) return;
    // The selected item's own id is used, so a controller press takes the same path as any other
    // press on that entry.
    if (mGame->ButtonPressed(2) && mSelection) OnButton(mSelection->id.c_str());
    NavigateBothAxes();
}

// As the menu's own navigation, with left and right as well: a purely
// vertical push moves the selection, a purely horizontal one adjusts it.
void OptionsMenu::NavigateBothAxes() {
    // Directions are read for all controllers before any is acted on, because the repeat delay is
    // shared: it starts afresh only when none of them is pushed. Mice are left out, and their
    // entries stay zero. The caller must have checked mGame.
    float dx[GameApp::kControllerSlots] = {};
    float dy[GameApp::kControllerSlots] = {};
    bool held = false;
    for (int i = 0; i < GameApp::kControllerSlots; ++i) {
        Controller* controller = mGame->mControllers[i].get();
        if (!controller || controller->mType == kControllerMouse) continue;
        controller->Direction(dx[i], dy[i]);
        if (dx[i] != 0.0f || dy[i] != 0.0f) held = true;
    }
    // Letting go clears the delay, so the next push acts at once. While a push is held, a counter
    // of 3 goes to 2, 1 and 0, and the move repeats on the third step.
    if (mRepeatCounter != 0 && !held) mRepeatCounter = 0;
    if (--mRepeatCounter > 0) return;
    mRepeatCounter = 0;
    for (int i = 0; i < GameApp::kControllerSlots; ++i) {
        // A diagonal push matches neither branch, so it does not move the selection and change a
        // value at the same time. Positive y means down.
        if (dx[i] == 0.0f && dy[i] != 0.0f) {
            mRepeatCounter = kRepeatDelay;
            KeyDown(dy[i] > 0.0f ? kKeyDown : kKeyUp);
        } else if (dy[i] == 0.0f && dx[i] != 0.0f) {
            mRepeatCounter = kHorizontalRepeatDelay;
            KeyDown(dx[i] > 0.0f ? kKeyRight : kKeyLeft);
        }
    }
}

const char* OptionsMenu::SliderWord(float value) {
    // The exact comparisons work because Clamp01 returns exactly 1 or 0 at the ends. They must
    // come before the ranges, or a full slider would read "HIGH" and an empty one "LOW". Both 0.2
    // and 0.8 read "MEDIUM".
    if (value == 1.0f) return "MAX";
    if (value == 0.0f) return "OFF";
    if (value > 0.8f) return "HIGH";
    if (value < 0.2f) return "LOW";
    return "MEDIUM";
}

void OptionsMenu::Draw(Graphics* graphics) {
    // While hidden, the menu still updates but draws nothing, so the remapping screen is not drawn
    // over it.
    if (mHidden || !graphics) return;
    SimpleMenu::Draw(graphics);
    for (const SliderRegion* slider : {&mSoundSlider, &mMusicSlider, &mMouseSlider}) DrawSlider(graphics, *slider);
}

void OptionsMenu::DrawSlider(Graphics* graphics, const SliderRegion& slider) {
    const int x = int(slider.x);
    const int y = int(slider.y);
    const int w = int(slider.w);
    const int h = int(slider.h);
    const int knob = int(slider.mKnobWidth);
    // The knob's centre is measured from the slider's left edge, so x is added wherever it is
    // drawn.
    const int k = int(slider.KnobCentre());
    graphics->FillRect(x, y, w, h, kWhite);
    // A white block 2 larger on each side goes under the blue knob and forms its outline. With x =
    // 255, k = 50 and a knob of 10, the outline runs from 298 to 312 and the knob from 300 to 310.
    graphics->FillRect(k - knob / 2 + x - 2, y - 2, knob + 4, h + 4, kWhite);
    graphics->FillRect(k - knob / 2 + x, y, knob, h, kKnobColour);
    if (Font* font = mGame ? mGame->mFontShowcardgothic14 : nullptr)
        font->DrawCentered(SliderWord(slider.mValue), k + x, y - 4, kWhite);
}
