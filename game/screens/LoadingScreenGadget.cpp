/*
 * Shows how far loading has come and holds the player at the end until a press. Update watches the
 * inherited mProgress; at 1 it sets mLoaded and enables the continue region, and from then on a
 * click or a key can call Continue. Finish is overridden to do nothing, so within this class only
 * Continue reaches the base Finish. Sprites can still be absent while the queue runs, so the
 * drawing tests each one before use.
 */
#include "game/screens/LoadingScreenGadget.h"

#include "framework/app/GadgetManager.h"
#include "framework/app/UrlGadget.h"
#include "framework/audio/MusicModule.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Sprite.h"
#include "framework/util/Random.h"
#include "game/core/GameApp.h"
#include "platform/Clock.h"

namespace {

constexpr float kSongFadeIn = 2.0f;
constexpr float kSongFadeOut = 1.0f;
// The swirl turns a degree every 200 ms.
constexpr uint32_t kSwirlMsPerDegree = 200;

const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Color kBlue(0.0f, 0.0f, 1.0f, 1.0f);
const Color kDarkBlue(0.0f, 0.0f, 0.5f, 1.0f);

// Gives null without a game or its graphics. The caller owns the new sprite.
Sprite* MakeSprite(GameApp* game, const char* file) {
    return game && game->mGraphics ? new Sprite(game->mGraphics, file) : nullptr;
}

}  // namespace

LoadingScreenGadget::LoadingScreenGadget(GameApp* game) : LoaderGadget(game), mGame(game) {
    mDebugName = kDebugName;
    if (mGame) {
        // Made only if the game has none yet. The game holds these two, while this screen keeps
        // plain pointers and must not delete them.
        if (!mGame->mSpriteLoader) mGame->mSpriteLoader = MakeSprite(mGame, "Loader.png");
        if (!mGame->mSpriteLoaderbkg) mGame->mSpriteLoaderbkg = MakeSprite(mGame, "loaderbkg.png");
        mBar = mGame->mSpriteLoader;
        mBackdrop = mGame->mSpriteLoaderbkg;
    }
    mGreyBar.reset(MakeSprite(mGame, "Loader(Grey).png"));
    mSwirl.reset(MakeSprite(mGame, "Loadingswirl.png"));
    // The link circle follows from this place: its centre 736, 536 lies one radius of 64 right of
    // and below 672, 472. Move both together.
    mLogos.push_back(Logo{672, 472, std::unique_ptr<Sprite>(MakeSprite(mGame, "textures\\quillvanelogo.png"))});
    x = 0.0f;
    y = 0.0f;
    w = 800.0f;
    h = 600.0f;
    if (mGame && mGame->mMenuMusic) mGame->mMenuMusic->FadeInSong(kSong, kSongFadeIn, true);
    mSwirlAngle = float(gRandom.Next(360));
    mContinueButton.mEnabled = false;
    AddRegion(&mContinueButton);
    AddRegion(&mLogoLink);
}

LoadingScreenGadget::~LoadingScreenGadget() {
    if (!mGame) return;
    if (mGame->mMenuMusic) mGame->mMenuMusic->FadeOut(kSongFadeOut);
    // Another loading screen may have been registered since, so the pointer is cleared only if it
    // still names this one.
    if (mGame->mLoadingScreen == this) mGame->mLoadingScreen = nullptr;
}

void LoadingScreenGadget::Finish() {}

void LoadingScreenGadget::Continue() {
    if (mContinued) return;
    // A click and a key can both get here; the flag makes the base Finish run once.
    mContinued = true;
    LoaderGadget::Finish();
}

void LoadingScreenGadget::Update() {
    LoaderGadget::Update();
    // Taken from the clock in whole degrees, so the speed does not depend on the frame rate: a
    // full turn takes 72 seconds.
    mSwirlAngle = float(platform::Ticks() / kSwirlMsPerDegree);
    if (mProgress < 1.0f) return;
    mProgress = 1.0f;
    mLoaded = true;
    mContinueButton.mEnabled = true;
    // A key goes on only from the bare loading screen; with a dialog or a
    // browser link open the press is theirs.
    GadgetManager* manager = mGame ? mGame->mGadgetManager : nullptr;
    if (manager && manager->Count() == 1 && mGame->ButtonPressedNoMouse()) Continue();
}

// Presses are taken where they land, so a click needs no move before it.
void LoadingScreenGadget::MouseDown(int px, int py, int button) {
    (void)button;
    // The early return keeps one press from also opening the logo's link. The gadget lies at 0, 0,
    // so region positions here equal screen positions.
    if (mLoaded && mContinueButton.mEnabled && mContinueButton.Contains(px, py)) {
        Continue();
        return;
    }
    if (mLogoLink.mEnabled && mLogoLink.Contains(px, py) && mGame && mGame->mGadgetManager)
        mGame->mGadgetManager->Add(new UrlGadget(mGame, kMakerAddress, UrlGadget::kDefaultCountdown));
}

void LoadingScreenGadget::Draw(Graphics* graphics) {
    // Called before the null check, so the loader gets its turn even without graphics, and before
    // the clear, so whatever it paints is covered by white.
    LoaderGadget::Draw(graphics);
    if (!graphics) return;
    graphics->Clear(0xFFFFFFFFu);
    // Clamping keeps filtering at a picture's border from mixing in the opposite border. Wrap is
    // put back afterwards for whatever draws next.
    graphics->SetTextureClamp();
    if (mBackdrop) mBackdrop->DrawInRect(Rect(100, 0, 600, 600), Color(1.0f, 1.0f, 1.0f, 0.5f));
    graphics->SetTextureWrap();
    DrawTitle(graphics);
    graphics->SetTextureClamp();
    DrawProgress();
    if (mLoaded) DrawContinueText(graphics);
    for (const Logo& logo : mLogos)
        if (logo.sprite) logo.sprite->Draw(float(logo.x), float(logo.y), kWhite);
    if (graphics->TextureAddressing() != Graphics::Addressing::Wrap) graphics->SetTextureWrap();
    if (mGame && mGame->mSpriteZklogo) mGame->mSpriteZklogo->DrawInRect(Rect(-10, 420, 200, 200), kWhite);
}

// The title halves load early in the queue; until then the screen has none.
void LoadingScreenGadget::DrawTitle(Graphics* graphics) {
    if (!mGame || !mGame->mSpriteTitletextLeft || !mGame->mSpriteTitletextRight) return;
    const Color faded(1.0f, 1.0f, 1.0f, 0.85f);
    graphics->SetPointFilter(false);
    graphics->SetTextureClamp();
    // The halves meet at x = 386 (130 + 256), where a wrapped border would show as a seam.
    mGame->mSpriteTitletextLeft->DrawInRect(Rect(130, 40, 256, 256), faded);
    mGame->mSpriteTitletextRight->DrawInRect(Rect(386, 43, 256, 256), faded);
    graphics->SetTextureWrap();
    graphics->SetPointFilter(true);
}

// The colour rises from the bar's bottom edge: the texture rows from 1 - p
// down to the last, drawn from 514 - h p to 514.
void LoadingScreenGadget::DrawProgress() {
    if (mGreyBar) mGreyBar->Draw(kBarLeft, kBarTop, kWhite);
    const float p = mProgress < 0.0f ? 0.0f : (mProgress > 1.0f ? 1.0f : mProgress);
    if (mBar) {
        // With a bar 128 high and p = 0.25, barH is 32 and the colour covers 482 to 514. The
        // bottom edge stays fixed and only the top moves.
        const float barW = float(mBar->mWidth);
        const float barH = float(mBar->mHeight) * p;
        mBar->DrawStretched(Rect(kBarLeft, kBarBottom - barH, barW, barH), Rect(0.0f, 1.0f - p, 1.0f, 1.0f),
                            kWhite);
    }
    if (p < 1.0f && mSwirl) mSwirl->DrawRotated(400.0f, 450.0f, mSwirlAngle, 1.0f, kWhite);
}

void LoadingScreenGadget::DrawContinueText(Graphics* graphics) {
    Font* font = mGame ? mGame->Font22() : nullptr;
    if (!font) return;
    const Color& color = mHoveredRegion == &mContinueButton ? kDarkBlue : kBlue;
    font->DrawCentered(kContinueText, 400, 560, color);
    // The underline is as wide as the text and centred with it: a width of 200 gives 300 to 500.
    const int width = font->TextWidth(kContinueText);
    graphics->FillRect(400 - width / 2, 585, width, 3, color);
}
