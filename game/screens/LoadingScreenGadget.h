#pragma once
// The first screen of the game: the loader works through the game's
// resource queue, one item per drawn frame, while this shows a backdrop,
// the title, a progress bar that fills from the bottom and a spinning
// swirl. Once everything is loaded the swirl gives way to "CLICK HERE TO
// PLAY!"; a click on it, or a key or controller button while nothing else
// is on the screen, goes on to the title.

#include <memory>
#include <vector>

#include "framework/app/LoaderGadget.h"
#include "framework/app/Region.h"

class GameApp;
class Sprite;

class LoadingScreenGadget : public LoaderGadget {
public:
    static constexpr const char* kDebugName = "LoadingScreen Gadget";
    static constexpr const char* kContinueText = "CLICK HERE TO PLAY!";
    static constexpr const char* kSong = "Loading";
    // The maker's home page, opened by a click on its logo.
    static constexpr const char* kMakerAddress = "https://www.quillvane.example/";

    // Where the coloured bar's bottom edge lies; it fills upwards.
    static constexpr float kBarLeft = 336.0f;
    static constexpr float kBarTop = 386.0f;
    static constexpr float kBarBottom = 514.0f;

    struct Logo {
        int x;
        int y;
        std::unique_ptr<Sprite> sprite;
    };

    explicit LoadingScreenGadget(GameApp* game);
    // Fades the music out; the bar and backdrop sprites stay with the game.
    ~LoadingScreenGadget() override;

    void Update() override;
    void Draw(Graphics* graphics) override;
    void MouseDown(int x, int y, int button) override;
    // Loading completes without going on: the player decides when.
    void Finish() override;
    // Goes on to the title (once).
    void Continue();

    GameApp* mGame;
    Sprite* mBar = nullptr;
    std::unique_ptr<Sprite> mGreyBar;
    std::unique_ptr<Sprite> mSwirl;
    Sprite* mBackdrop = nullptr;
    float mSwirlAngle = 0.0f;
    bool mLoaded = false;
    bool mContinued = false;
    RectRegion mContinueButton{290.0f, 560.0f, 220.0f, 30.0f};
    CircleRegion mLogoLink{736, 536, 64.0f};
    std::vector<Logo> mLogos;

private:
    void DrawTitle(Graphics* graphics);
    void DrawProgress();
    void DrawContinueText(Graphics* graphics);
};
