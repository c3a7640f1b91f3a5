// The cost of menu text: one 40-character line drawn through Graphics on the
// headless device (the device records every draw, so this is an upper
// bound of the framework's own work), and the measuring and wrapping of a
// paragraph. "states/line" is the device state changes a line costs: the
// glyphs of one page share every state, so it stays at the first glyph's.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchGame.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "platform/Paths.h"
#include "platform/headless/HeadlessRenderDevice.h"
#include "tests/framework/graphics/SpriteTestSupport.h"

namespace {

const char* const kLine = "HIGH SCORES: 1. WUMBLER 123456 TIME 1:23";
const char* const kParagraph =
    "Roll the ball along the raised course and keep the wumbler inside it safe from the "
    "mousetraps, the saws and the hammers. Every second left on the clock at the goal adds "
    "to the score, and a run under the par time adds a bonus on top. Falling off the course "
    "costs time: the ball comes back at the last safe spot it passed.";

struct BenchFont {
    BenchFont() {
        auto& resolver = platform::PathResolver::Instance();
        oldRoot = resolver.UserRoot();
        char tmpl[] = "/tmp/trundlebowl-bench-XXXXXX";
        if (const char* dir = mkdtemp(tmpl)) {
            folder = dir;
            resolver.SetUserRoot(folder);
        }
        std::vector<spritetest::GeneratedGlyph> glyphs;
        for (int c = 'A'; c <= 'T'; ++c) glyphs.push_back({uint8_t(c), 12, 0xFFFFFFFFu});
        spritetest::WriteGeneratedFont("fonts\\bench", glyphs, 20, 6);
        benchsupport::BenchGame::End();  // its graphics would be this one's owner
        graphics = std::make_unique<Graphics>(nullptr, true, platform::CreateHeadlessRenderDevice());
        graphics->InitializeNative(nullptr, 800, 600, false);
        font = std::make_unique<Font>(graphics.get(), "fonts\\bench");
        // Every other character the texts use, cut from the same page.
        for (int c = '!'; c <= 'z'; ++c)
            if (!font->GlyphOf(uint8_t(c)).present) font->AddGlyph(c, 0, 12, 0, 11, 19, 12, 0, 0);
    }
    ~BenchFont() {
        font.reset();
        graphics.reset();
        platform::PathResolver::Instance().SetUserRoot(oldRoot);
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }
    std::string oldRoot;
    std::string folder;
    std::unique_ptr<Graphics> graphics;
    std::unique_ptr<Font> font;
};

void BM_FontDrawLine(benchmark::State& state) {
    BenchFont bench;
    auto* device = static_cast<platform::HeadlessRenderDevice*>(bench.graphics->Device());
    device->SetRecording(false);
    bench.font->mScale = state.range(0) == 100 ? 1.0f : float(state.range(0)) / 100.0f;
    bench.font->Draw(kLine, 0, 0, Color(1, 1, 1, 1));  // the first line sets the states
    const int statesBefore = bench.graphics->mStateChanges;
    for (auto _ : state) bench.font->Draw(kLine, 10, 10, Color(1, 1, 1, 1));
    state.counters["states/line"] =
        double(bench.graphics->mStateChanges - statesBefore) / double(state.iterations());
    state.counters["glyphs/s"] =
        benchmark::Counter(double(state.iterations()) * 40.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FontDrawLine)->Arg(100)->Arg(50);

void BM_FontWordWrap(benchmark::State& state) {
    BenchFont bench;
    for (auto _ : state) {
        std::string wrapped = bench.font->WordWrap(kParagraph, 300);
        benchmark::DoNotOptimize(wrapped);
    }
}
BENCHMARK(BM_FontWordWrap);

void BM_FontTextWidth(benchmark::State& state) {
    BenchFont bench;
    for (auto _ : state) benchmark::DoNotOptimize(bench.font->TextWidth(kParagraph));
}
BENCHMARK(BM_FontTextWidth);

}  // namespace
