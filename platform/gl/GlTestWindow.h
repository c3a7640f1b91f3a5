#pragma once
// A window for tests of the OpenGL device: made on whatever video driver is
// configured (tests use SDL's offscreen driver, which needs no X server),
// with the attributes the device needs. Tests that cannot get one skip.

#include <string>

namespace platform {

// Under CI=true a test that finds no OpenGL window or no built content
// fails instead of skipping, so a broken offscreen driver or content build
// cannot pass as green. Tests write:
//   if (!window.Ok()) {
//       if (platform::MissingIsFailure()) FAIL() << window.Error();
//       GTEST_SKIP() << window.Error();
//   }
bool MissingIsFailure();

class GlTestWindow {
public:
    GlTestWindow(int width, int height);
    ~GlTestWindow();
    GlTestWindow(const GlTestWindow&) = delete;
    GlTestWindow& operator=(const GlTestWindow&) = delete;

    bool Ok() const { return mWindow != nullptr; }
    // The SDL window, as PresentParameters::window takes it.
    void* NativeHandle() const { return mWindow; }
    const std::string& Error() const { return mError; }

private:
    void* mWindow = nullptr;
    bool mStartedVideo = false;
    std::string mError;
};

}  // namespace platform
