#include "framework/app/AppGraphics.h"

#include "framework/geometry/Matrix.h"
#include "framework/graphics/Graphics.h"

namespace appgraphics {

Graphics* Create(App* app, bool wantsStencil) { return new Graphics(app, wantsStencil); }

void Destroy(Graphics* graphics) { delete graphics; }

bool Initialize(Graphics* graphics, platform::Window* window, int32_t width, int32_t height, bool fullscreen) {
    if (!graphics) return true;
    graphics->Initialize(window, width, height, fullscreen);
    return !graphics->mFailed;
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
    if (graphics) graphics->Reset(window, width, height, fullscreen);
}

void ResetDevice(Graphics* graphics) {
    if (graphics) graphics->ResetDevice();
}

void SetTextureDirectory(Graphics* graphics, const char* directory) {
    if (graphics) graphics->SetTextureDirectory(directory);
}

}  // namespace appgraphics
