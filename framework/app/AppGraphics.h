#pragma once
// The App's calls into its Graphics object, in one place. Every call accepts
// a null object (a run without a graphics device) and then does nothing.

#include <cstdint>

class App;
class Graphics;

namespace platform {
class Window;
}

namespace appgraphics {

Graphics* Create(App* app, bool wantsStencil);
void Destroy(Graphics* graphics);
// False when the device could not be made (the reason has been shown).
bool Initialize(Graphics* graphics, platform::Window* window, int32_t width, int32_t height, bool fullscreen);
void SetWorldIdentity(Graphics* graphics);
// Begins the scene and clears it to the colour the Graphics object keeps.
void BeginFrame(Graphics* graphics);
void EndScene(Graphics* graphics);
void Present(Graphics* graphics);
void Reset(Graphics* graphics, platform::Window* window, int32_t width, int32_t height, bool fullscreen);
void ResetDevice(Graphics* graphics);
void SetTextureDirectory(Graphics* graphics, const char* directory);

}  // namespace appgraphics
