/*
 * Checks how the shared audio device is opened, counted and closed, first on the headless backend
 * and then on SDL. The device is one static object with a user count, so each test that acquires
 * it also releases it, or the next would start with it open. The SDL tests also change the process
 * environment and the chosen backend, which their fixture puts back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/AudioDevice.h"
#include "platform/AudioMixer.h"
#include "platform/Backend.h"
#include "platform/Clock.h"

namespace {

using platform::AudioDevice;
namespace headlessaudio = platform::headlessaudio;

TEST(AudioDeviceTest, OneDeviceIsSharedUntilItsLastUserLetsGo) {
    ASSERT_TRUE(AudioDevice::Acquire());
    ASSERT_TRUE(AudioDevice::Acquire());
    EXPECT_EQ(AudioDevice::DriverName(), "headless");
    AudioDevice::Release();
    EXPECT_TRUE(AudioDevice::IsOpen());
    AudioDevice::Release();
    EXPECT_FALSE(AudioDevice::IsOpen());
    EXPECT_EQ(AudioDevice::DriverName(), "");
    AudioDevice::Release();  // one too many does no harm
    EXPECT_FALSE(AudioDevice::IsOpen());
}

// One Release closes the device after the retry, so the failed Acquire cannot have left a count
// behind.
TEST(AudioDeviceTest, AFailedOpenTakesNoReferenceAndTheNextTryMayWork) {
    headlessaudio::SetOpenFails(true);
    EXPECT_FALSE(AudioDevice::Acquire());
    EXPECT_FALSE(AudioDevice::IsOpen());
    headlessaudio::SetOpenFails(false);
    EXPECT_TRUE(AudioDevice::Acquire());
    AudioDevice::Release();
    EXPECT_FALSE(AudioDevice::IsOpen());
}

TEST(AudioDeviceTest, RenderingWithoutADeviceDoesNothing) {
    // Capture is on before rendering, so an empty result means that nothing was rendered.
    headlessaudio::StartCapture();
    headlessaudio::Render(100);
    EXPECT_TRUE(headlessaudio::Captured().empty());
    headlessaudio::StopCapture();
}

// The real backend on SDL: the configured driver first, then "dummy".
class SdlAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        // Kept apart from the text, so that a variable that was unset is removed again and not
        // left as an empty string.
        mHadDriver = driver != nullptr;
        if (driver) mDriver = driver;
        platform::SelectBackend(platform::Backend::Real);
    }
    void TearDown() override {
        platform::SelectBackend(platform::Backend::Headless);
        if (mHadDriver)
            setenv("SDL_AUDIODRIVER", mDriver.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
    bool mHadDriver = false;
    std::string mDriver;
};

TEST_F(SdlAudioDeviceTest, OpensTheConfiguredDriver) {
    // Set before Acquire, since the driver is chosen when the device opens.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(AudioDevice::Acquire());
    EXPECT_EQ(AudioDevice::DriverName(), "dummy");
    AudioDevice::Release();
    EXPECT_FALSE(AudioDevice::IsOpen());
}

TEST_F(SdlAudioDeviceTest, FallsBackToTheDummyDriverWhenTheConfiguredOneFails) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ASSERT_TRUE(AudioDevice::Acquire());
    EXPECT_EQ(AudioDevice::DriverName(), "dummy");
    AudioDevice::Release();
    // Opens again after a close.
    ASSERT_TRUE(AudioDevice::Acquire());
    AudioDevice::Release();
}

TEST_F(SdlAudioDeviceTest, TheDevicesThreadPlaysTheVoices) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(AudioDevice::Acquire());
    // 400 bytes are 200 mono samples of 16 bits, about 4.5 ms at 44100 Hz.
    const uint8_t silence[400] = {};
    auto buffer = platform::SoundBuffer::Create({1, 44100, 16}, silence, sizeof silence);
    ASSERT_NE(buffer, nullptr);
    buffer->Play(false);
    // The dummy driver pulls blocks in real time; wait (up to five seconds)
    // until one has played the short buffer to its end.
    for (int i = 0; i < 500 && buffer->IsPlaying(); ++i) platform::Sleep(10);
    EXPECT_FALSE(buffer->IsPlaying());
    // A voice that has played out is back at its start.
    EXPECT_EQ(buffer->Position(), 0u);
    // The buffer goes before the device it played on.
    buffer.reset();
    AudioDevice::Release();
}

}  // namespace
