#pragma once
// A started headless game with just the pictures, meshes and sounds the
// effects draw and play, loaded straight from the content set (the rest of
// the loading queue is not needed), and a recorder of what gets drawn.

#include <memory>

#include "../GameHarness.h"
#include "EffectDrawLog.h"
#include "framework/audio/Sound.h"
#include "framework/geometry/Mesh.h"
#include "framework/graphics/Camera.h"
#include "framework/graphics/Sprite.h"
#include "framework/audio/SoundSystem.h"
#include "platform/AudioMixer.h"

namespace effecttest {

class EffectFixture : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Graphics* graphics = mGame->mGraphics;
        ASSERT_NE(graphics, nullptr);
        mGame->mSpriteStar = new Sprite(graphics, "star.png");
        mGame->mSpriteDust = new Sprite(graphics, "dust.png");
        mGame->mSpriteBallburner = new Sprite(graphics, "ballburner.png");
        mGame->mMeshTarbubble = new Mesh(graphics, "Meshes\\tarbubble");
        mGame->mSoundBubble1 = LoadSound("sounds\\bubble1");
        mGame->mSoundBubble2 = LoadSound("sounds\\bubble2");
        // Looking at the origin from above and behind, so meshes there are in view.
        mCamera.SetPosition(0.0f, 300.0f, -800.0f);
        mCamera.SetTarget(0.0f, 0.0f, 0.0f);
        mCamera.Update();
        graphics->SetCamera(&mCamera);
        mRecorder = std::make_unique<DrawRecorder>(*Device());
    }

    // Held by the game's sound system, as the loading screen's sounds are.
    Sound* LoadSound(const char* name) { return mGame->mSound->LoadSound(name, 5); }

    // How many channels of the sound are playing.
    static int Playing(const Sound* sound) {
        int playing = 0;
        for (size_t k = 0; k < sound->ChannelCount(); ++k)
            if (sound->Channel(k)->Buffer() && sound->Channel(k)->Buffer()->IsPlaying()) ++playing;
        return playing;
    }

    Graphics& Gfx() { return *mGame->mGraphics; }

    void TearDown() override {
        if (mGame && mGame->mGraphics) mGame->mGraphics->SetCamera(nullptr);
        GameFixture::TearDown();
    }

    Camera mCamera;
    std::unique_ptr<DrawRecorder> mRecorder;
};

}  // namespace effecttest
