#pragma once
// The settings screen, reached from the main menu and the pause menus. The
// volumes and the mouse sensitivity are sliders that take effect at once;
// the display settings are collected and applied together when the player
// leaves, with a single graphics reset. Leaving re-creates the screen named
// by the return id the creator gave.

#include "framework/app/Region.h"
#include "game/screens/SimpleMenu.h"

class OptionsMenu : public SimpleMenu {
public:
    static constexpr const char* kDebugName = "Options Menu";
    static constexpr const char* kTitleText = "OPTIONS";
    // A held vertical push repeats as in every menu; a horizontal one
    // (a slider) a little faster.
    static constexpr int32_t kHorizontalRepeatDelay = 10;
    static constexpr float kSliderStep = 0.1f;
    static constexpr float kKnobWidth = 80.0f;

    // returnId is one of "MAIN", "PAUSETOURNEY", "PAUSETT" or "PAUSERR",
    // a text that outlives the menu. A pause menu hands over its paused
    // board, which the pause menu made on leaving resumes.
    OptionsMenu(GameApp* game, const char* returnId, Gadget* pausedBoard = nullptr);
    ~OptionsMenu() override;

    void Update() override;
    void Draw(Graphics* graphics) override;
    void Layout() override;
    void OnButton(const char* id) override;
    void OnAdjust(const char* id, int delta) override;

    // Stores the pending display values, resetting the graphics once when
    // any of them needs it.
    void Apply();

    // The word shown on a slider's knob.
    static const char* SliderWord(float value);

    const char* mReturnId;
    Gadget* mPausedBoard;
    bool mPendingRightButtonPause = true;
    bool mPendingFullscreen = false;
    int32_t mPendingWidth = 640;
    int32_t mPendingHeight = 480;
    // The graphics' colour mode: true is 16-bit.
    bool mPendingColorMode = true;
    bool mPendingSafeMode = false;
    SliderRegion mSoundSlider;
    SliderRegion mMusicSlider;
    SliderRegion mMouseSlider;
    // While the remapping screen is open over this menu.
    bool mHidden = false;

private:
    void StepResolution();
    void RefreshLabels();
    void PlaceSlider(SliderRegion& slider, const char* id, float value);
    void ApplySliders();
    void NavigateBothAxes();
    void DrawSlider(Graphics* graphics, const SliderRegion& slider);
};
