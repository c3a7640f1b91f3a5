// One frame of 2D drawing through Graphics: 2,000 sprites, switching
// between two sprite sheets 100 times, on the headless device and on
// OpenGL (Mesa's software renderer on SDL's offscreen driver). Each
// iteration is one frame.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchGame.h"
#include "framework/graphics/Graphics.h"
#include "platform/Image.h"
#include "platform/Paths.h"
#include "platform/gl/GlTestWindow.h"
#include "platform/headless/HeadlessRenderDevice.h"

namespace {

constexpr int kSprites = 2000;
// Gives runs of kSprites / kSwitches = 20 sprites on one sheet: 0 to 19 draw from sheet 0, 20 to
// 39 from sheet 1, and so on.
constexpr int kSwitches = 100;
constexpr int kWidth = 800;
constexpr int kHeight = 600;

// Stays empty until WriteSheets has made its folder, which keeps RemoveSheets from deleting
// anything before then.
std::string gSheetFolder;

void RemoveSheets() {
    std::error_code ignored;
    if (!gSheetFolder.empty()) std::filesystem::remove_all(gSheetFolder, ignored);
}

// Two sprite sheets in a folder of their own, removed at exit.
void WriteSheets() {
    // Set only at the end, so a call that could not make the folder leaves the next one free to
    // try again.
    static bool written = false;
    if (written) return;
    // mkdtemp writes the unique name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/trundlebowl-bench-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    if (!dir) return;
    const std::string root = dir;
    gSheetFolder = root;
    std::atexit(RemoveSheets);
    platform::MakeDirectories(root + "/textures");
    for (int i = 0; i < 2; ++i) {
        platform::Image img;
        img.width = img.height = 64;
        // The sheets differ in alpha as well as colour: the first is opaque, the second has 0x80
        // in the top byte of every pixel.
        img.hasAlpha = i == 1;
        img.pixels.assign(64 * 64, i == 0 ? 0xFF8040C0u : 0x80FFFFFFu);
        std::vector<uint8_t> png;
        platform::EncodePng(img, png);
        const std::string path = root + "/textures/sheet" + std::to_string(i) + ".png";
        platform::WriteFileAtomic(path, png.data(), png.size());
    }
    written = true;
}

void DrawFrame(Graphics& g, const Material sheets[2]) {
    g.BeginScene();
    g.Clear(g.ClearColor());
    for (int i = 0; i < kSprites; ++i) {
        const Material& m = sheets[(i / (kSprites / kSwitches)) & 1];
        g.Begin2D(false);
        g.SetMaterial(m);
        // The remainders scatter the sprites yet keep them in the frame: x is at most 759 and y at
        // most 559, so with 32 added they end by 791 of 800 and 591 of 600.
        const float x = g.ScreenX(float((i * 37) % 760)), y = g.ScreenY(float((i * 53) % 560));
        const platform::ScreenVertex q[4] = {{x, y, 1, 1, 0xFFFFFFFFu, 0, 0},
                                             {x + 32, y, 1, 1, 0xFFFFFFFFu, 1, 0},
                                             {x, y + 32, 1, 1, 0xFFFFFFFFu, 0, 1},
                                             {x + 32, y + 32, 1, 1, 0xFFFFFFFFu, 1, 1}};
        // Four corners make two triangles, as the second reuses the edge from top right to bottom
        // left.
        g.DrawPrimitiveUP(platform::Primitive::TriangleStrip, 2, q, sizeof(q[0]));
    }
    g.EndScene();
    g.Present();
}

void RunFrames(benchmark::State& state, Graphics& g) {
    WriteSheets();
    auto& paths = platform::PathResolver::Instance();
    const std::string oldRoot = paths.ContentRoot();
    // The root points at the sheets only while they load. The resolver's cache is dropped after
    // both switches, so that no path found under one root answers for the other.
    paths.SetContentRoot(gSheetFolder);
    paths.InvalidateCache();
    Material sheets[2];
    for (int i = 0; i < 2; ++i) {
        sheets[i].mDiffuse = Color(1, 1, 1, 1);
        sheets[i].mTexture = g.LoadTexture(("sheet" + std::to_string(i) + ".png").c_str());
    }
    paths.SetContentRoot(oldRoot);
    paths.InvalidateCache();
    int stateChanges = 0;
    for (auto _ : state) {
        DrawFrame(g, sheets);
        stateChanges = g.mStateChanges;
    }
    // The textures go back while g is still alive; the caller destroys it after this returns.
    for (Material& m : sheets) g.ReleaseTexture(m.mTexture);
    state.counters["sprites"] = kSprites;
    state.counters["state_changes"] = stateChanges;
    state.SetLabel("per frame");
}

void BM_GraphicsSpritesHeadless(benchmark::State& state) {
    benchsupport::BenchGame::End();  // its graphics would be this one's owner
    auto owned = std::make_unique<platform::HeadlessRenderDevice>();
    // Has to come before the move below, which leaves `owned` empty.
    owned->SetRecording(false);  // counts only: the log would grow every frame
    Graphics g(nullptr, true, std::move(owned));
    g.InitializeNative(nullptr, kWidth, kHeight, false);
    RunFrames(state, g);
}
BENCHMARK(BM_GraphicsSpritesHeadless)->Unit(benchmark::kMicrosecond);

void BM_GraphicsSpritesMesa(benchmark::State& state) {
    // The window's OpenGL context takes the game's place as the current one.
    benchsupport::BenchGame::End();
    // The final 0 keeps a driver already set in the environment; the window comes after, so that
    // SDL sees the choice.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::GlTestWindow window(kWidth, kHeight);
    if (!window.Ok()) {
        state.SkipWithError(("no OpenGL window: " + window.Error()).c_str());
        return;
    }
    // Declared after the window and so destroyed before it: the device goes while its OpenGL
    // context still exists.
    Graphics g(nullptr, true, platform::CreateGlRenderDevice());
    g.InitializeNative(window.NativeHandle(), kWidth, kHeight, false);
    if (g.mFailed) {
        state.SkipWithError("no OpenGL device");
        return;
    }
    RunFrames(state, g);
}
BENCHMARK(BM_GraphicsSpritesMesa)->Unit(benchmark::kMillisecond);

}  // namespace
