#pragma once
// The start-up logo: an optional brand picture fades in, holds and fades
// out, then the maker's logo shrinks into place and its name fades in below
// it; after a short hold the splash kills itself and tells the App.

#include <cstdint>
#include <memory>

#include "framework/app/Gadget.h"

class Sprite;
class Font;

class SplashGadget : public Gadget {
public:
    static constexpr const char* kLogoFile = "textures\\quillvanelogo.png";
    static constexpr const char* kBrandFile = "textures\\brand.png";
    static constexpr const char* kFontFile = "fonts\\showcardgothic16";

    // The phases, in the order they run.
    static constexpr int32_t kBrandWait = 0;
    static constexpr int32_t kBrandFadeIn = 1;
    static constexpr int32_t kBrandHold = 2;
    static constexpr int32_t kBrandFadeOut = 3;
    static constexpr int32_t kLogo = -1;

    explicit SplashGadget(App* app);
    ~SplashGadget() override;

    void Update() override;
    void Draw(Graphics* graphics) override;

    bool HasBrand() const { return mHasBrand; }

    // Made when the App has a graphics device; the splash keeps its time
    // without them.
    std::unique_ptr<Sprite> mLogo;
    std::unique_ptr<Sprite> mBrand;
    bool mHasBrand = false;
    int32_t mPhase = kLogo;
    float mBrandAlpha = 0.0f;
    int32_t mBrandTimer = 50;
    float mLogoScale = 100.0f;
    float mTextAlpha = 0.0f;
    int32_t mHoldCounter = 0;
    std::unique_ptr<Font> mFont;

private:
    void UpdateLogo();
};
