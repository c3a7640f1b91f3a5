/*
 * Runs the start-up splash as a state machine counted in update steps. Update moves mPhase on and
 * changes the alphas and the logo's scale; Draw only reads them, so the timing does not depend on
 * drawing. Without the brand file the run starts at the logo phase. Its last step kills the gadget
 * and then tells the App.
 */
#include "framework/app/SplashGadget.h"

#include "framework/graphics/Color.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Sprite.h"
#include "platform/Paths.h"

namespace {
constexpr float kBrandFadeInStep = 0.008f;
constexpr float kBrandFadeOutStep = 0.08f;
constexpr int32_t kBrandHoldSteps = 150;
constexpr float kLogoShrink = 0.9f;
constexpr float kTextFadeStep = 0.005f;
// Steps the finished logo stays before the splash ends.
constexpr int32_t kLogoHoldSteps = 100;
// The maker's name is spaced out wide; the line below it less so.
constexpr int kNameSpaceWidth = 25;
constexpr int kPresentsSpaceWidth = 12;
constexpr int kNameBelowCentre = 150;
constexpr int kPresentsBelowCentre = 180;
}  // namespace

SplashGadget::SplashGadget(App* app) : Gadget(app) {
    mDebugName = "SplashGadget";
    // Looked up even without graphics, so the phases and their length do not depend on whether
    // sprites can be made.
    mHasBrand = !platform::PathResolver::Instance().ResolveRead(kBrandFile).empty();
    mPhase = mHasBrand ? kBrandWait : kLogo;
    Graphics* graphics = app ? app->mGraphics : nullptr;
    if (!graphics) return;
    mLogo = std::make_unique<Sprite>(graphics, kLogoFile);
    if (mHasBrand) mBrand = std::make_unique<Sprite>(graphics, kBrandFile);
    mFont = std::make_unique<Font>(graphics, kFontFile);
}

SplashGadget::~SplashGadget() = default;

void SplashGadget::Update() {
    switch (mPhase) {
        case kBrandWait:
            // The timer is tested before it is lowered: from 50, the fiftieth step sees 1 and
            // moves on.
            if (mBrandTimer-- <= 1) mPhase = kBrandFadeIn;
            break;
        case kBrandFadeIn:
            mBrandAlpha += kBrandFadeInStep;
            if (mBrandAlpha > 1.0f) {
                mBrandAlpha = 1.0f;
                mPhase = kBrandHold;
                mBrandTimer = kBrandHoldSteps;
            }
            break;
        case kBrandHold:
            if (mBrandTimer-- <= 1) mPhase = kBrandFadeOut;
            break;
        case kBrandFadeOut:
            // From 1 the alpha is about 0.04 after twelve steps; the thirteenth takes it below 0
            // and ends the brand.
            mBrandAlpha -= kBrandFadeOutStep;
            if (mBrandAlpha < 0.0f) {
                mBrandAlpha = 0.0f;
                mPhase = kLogo;
            }
            break;
        default: UpdateLogo(); break;
    }
}

void SplashGadget::UpdateLogo() {
    mLogoScale *= kLogoShrink;
    // From 100, losing a tenth a step, the scale first falls below 1 on step 44. Later steps
    // shrink the clamped 1 to 0.9 and clamp it again, which lets the text fade go on.
    if (mLogoScale >= 1.0f) return;
    mLogoScale = 1.0f;
    mTextAlpha += kTextFadeStep;
    if (mTextAlpha <= 1.0f) return;
    mTextAlpha = 1.0f;
    // The first 100 steps at full text return here; the 101st ends the splash.
    if (++mHoldCounter <= kLogoHoldSteps) return;
    Kill();
    if (mApp) mApp->SplashDone();
}

void SplashGadget::Draw(Graphics* graphics) {
    if (!graphics || !mApp) return;
    const Color white(1.0f, 1.0f, 1.0f, 1.0f);
    graphics->FillRect(0, 0, mApp->mWidth, mApp->mHeight, Color(0.0f, 0.0f, 0.0f, 1.0f));
    const int midX = mApp->mVirtualWidth / 2;
    const int midY = mApp->mVirtualHeight / 2;
    // While the brand shows at all, neither the logo nor the text is drawn.
    if (mBrandAlpha > 0.0f) {
        if (mBrand) mBrand->DrawCentered(float(midX), float(midY), Color(1.0f, 1.0f, 1.0f, mBrandAlpha));
        return;
    }
    if (mLogo) mLogo->DrawRotated(float(midX), float(midY), 0.0f, mLogoScale, white);
    if (!mFont) return;
    const Color text(1.0f, 1.0f, 1.0f, mTextAlpha);
    mFont->mSpaceWidth = kNameSpaceWidth;
    mFont->DrawCentered("Q U I L L V A N E", midX, midY + kNameBelowCentre, text);
    mFont->mSpaceWidth = kPresentsSpaceWidth;
    mFont->DrawCentered("P R E S E N T S", midX, midY + kPresentsBelowCentre, text);
}
