#include "game/screens/Demo.h"

#include "framework/audio/MusicModule.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Sprite.h"
#include "game/core/GameApp.h"

namespace {

constexpr float kSongFadeIn = 2.0f;
constexpr float kSongFadeOut = 1.0f;

void DrawSprite(Sprite* sprite, float x, float y, float w, float h) {
    if (sprite) sprite->DrawInRect(Rect(x, y, w, h), Color(1.0f, 1.0f, 1.0f, 1.0f));
}

}  // namespace

Demo::Demo(GameApp* game, bool withIntro) : Gadget(game), mGame(game) {
    mDebugName = kDebugName;
    MusicModule* music = mGame ? mGame->mTitleMusic : nullptr;
    if (!music) return;
    if (withIntro)
        music->PlaySong(kSongWithIntro, true);
    else
        music->FadeInSong(kSongWithoutIntro, kSongFadeIn, true);
}

// A backdrop that replaced this one already plays the title song: fading
// it out now would silence the new backdrop.
Demo::~Demo() {
    if (!mGame) return;
    const bool replaced = mGame->mTitleBackdrop && mGame->mTitleBackdrop != this;
    if (mGame->mTitleBackdrop == this) mGame->mTitleBackdrop = nullptr;
    if (!replaced && mGame->mTitleMusic) mGame->mTitleMusic->FadeOut(kSongFadeOut);
}

void Demo::Update() {}

void Demo::Draw(Graphics* graphics) {
    if (!graphics || !mGame) return;
    graphics->FillRect(0, 0, 800, 600, Color(0.0f, 0.0f, 0.25f, 1.0f));
    if (graphics->PointFilter()) graphics->SetPointFilter(false);
    graphics->SetTextureClamp();
    // The quadrants meet at the middle of the screen without a gap.
    DrawSprite(mGame->mSpriteTitle1, 0, 0, 400, 300);
    DrawSprite(mGame->mSpriteTitle2, 400, 0, 400, 300);
    DrawSprite(mGame->mSpriteTitle3, 0, 300, 400, 300);
    DrawSprite(mGame->mSpriteTitle4, 400, 300, 400, 300);
    // The halves overlap by one unit, and the right one sits a little lower.
    DrawSprite(mGame->mSpriteTitletextLeft, 130, 45, 256, 256);
    DrawSprite(mGame->mSpriteTitletextRight, 385, 48, 256, 256);
    graphics->SetTextureWrap();
    graphics->SetPointFilter(true);
    if (Font* font = mGame->Font22()) {
        font->DrawShadowed(mGame->mVersionText.c_str(), 525, 265, 3, 3, Color(0.0f, 1.0f, 0.0f, 1.0f),
                           Color(0.0f, 0.0f, 0.0f, 1.0f));
    }
}
