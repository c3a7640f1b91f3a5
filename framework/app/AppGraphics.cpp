#include "framework/app/AppGraphics.h"

#include <memory>

#include "framework/crash/CrashReporter.h"
#include "framework/geometry/Matrix.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MeshWorldRenderer.h"

namespace appgraphics {

namespace {
// Meshes and worlds draw through the renderer of the App's device. It lives
// as long as the Graphics object: made once the device exists, gone just
// before it, after the game has let go of its meshes.
std::unique_ptr<MeshWorldRenderer> gMeshRenderer;
// The crash report cannot ask the device from inside a fault, so it is told
// the display facts whenever they change.
void NoteDisplayForCrashReport(const Graphics& graphics, bool fullscreen) {
    const platform::PixelFormat format = fullscreen ? graphics.mFullscreenFormat : graphics.mDesktopMode.format;
    CrashReporter::NoteDisplay(Graphics::FormatName(format), graphics.mColorMode, graphics.mSafeMode);
}
}  // namespace

Graphics* Create(App* app, bool wantsStencil) { return new Graphics(app, wantsStencil); }

void Destroy(Graphics* graphics) {
    if (gMeshRenderer && gMeshRenderer->GraphicsDevice() == graphics) gMeshRenderer.reset();
    delete graphics;
}

bool Initialize(Graphics* graphics, platform::Window* window, int32_t width, int32_t height, bool fullscreen) {
    if (!graphics) return true;
    graphics->Initialize(window, width, height, fullscreen);
    if (graphics->mFailed) return false;
    NoteDisplayForCrashReport(*graphics, fullscreen);
    if (!gMeshRenderer || gMeshRenderer->GraphicsDevice() != graphics) {
        gMeshRenderer.reset();
        gMeshRenderer = std::make_unique<MeshWorldRenderer>(graphics);
    }
    return true;
}

void SetWorldIdentity(Graphics* graphics) {
    if (!graphics) return;
    const Matrix identity;
    graphics->SetWorld(identity);
}

void BeginFrame(Graphics* graphics) {
    if (!graphics) return;
    graphics->BeginScene();
    graphics->Clear(graphics->ClearColor());
}

void EndScene(Graphics* graphics) {
    if (graphics) graphics->EndScene();
}

void Present(Graphics* graphics) {
    if (graphics) graphics->Present();
}

void Reset(Graphics* graphics, platform::Window* window, int32_t width, int32_t height, bool fullscreen) {
    if (!graphics) return;
    graphics->Reset(window, width, height, fullscreen);
    NoteDisplayForCrashReport(*graphics, fullscreen);
}

void ResetDevice(Graphics* graphics) {
    if (graphics) graphics->ResetDevice();
}

void SetTextureDirectory(Graphics* graphics, const char* directory) {
    if (graphics) graphics->SetTextureDirectory(directory);
}

}  // namespace appgraphics
