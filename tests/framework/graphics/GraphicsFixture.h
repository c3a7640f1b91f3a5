#pragma once
// A Graphics on the headless device, made the way the App makes it, with
// the device's log at hand.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "framework/graphics/Graphics.h"
#include "platform/MessageBox.h"
#include "platform/headless/HeadlessRenderDevice.h"

namespace graphicstest {

// Textures a test loaded and never released: a Graphics going away only
// drops them from its list.
inline void DeleteListedTextures(Graphics& g) {
    std::vector<Texture*> listed;
    listed.swap(g.mTextures);
    for (Texture* t : listed) delete t;
}

struct Made {
    Made() = default;
    Made(Made&&) = default;
    Made& operator=(Made&& other) {
        if (graphics) DeleteListedTextures(*graphics);
        device = other.device;
        graphics = std::move(other.graphics);
        return *this;
    }
    ~Made() {
        if (graphics) DeleteListedTextures(*graphics);
    }

    platform::HeadlessRenderDevice* device = nullptr;
    std::unique_ptr<Graphics> graphics;
};

inline Made MakeGraphics(int width = 800, int height = 600, bool wantsStencil = true,
                         const std::function<void(platform::HeadlessRenderConfig&)>& configure = {},
                         bool fullscreen = false) {
    auto device = std::make_unique<platform::HeadlessRenderDevice>();
    Made made;
    made.device = device.get();
    if (configure) configure(device->Config());
    made.graphics = std::make_unique<Graphics>(nullptr, wantsStencil, std::move(device));
    made.graphics->InitializeNative(nullptr, width, height, fullscreen);
    return made;
}

class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ClearRecordedMessageBoxes();
        mMade = MakeGraphics();
        ASSERT_FALSE(g().mFailed);
        device().ClearLog();
    }

    Graphics& g() { return *mMade.graphics; }
    platform::HeadlessRenderDevice& device() { return *mMade.device; }

    // The render states sent since the log was last cleared, in order.
    std::vector<platform::RenderState> StatesSent() const {
        std::vector<platform::RenderState> out;
        for (const auto* c : mMade.device->Calls(platform::DeviceCall::SetRenderState))
            out.push_back(platform::RenderState(c->index));
        return out;
    }
    uint32_t State(platform::RenderState s) { return device().GetRenderState(s); }
    uint32_t Stage(platform::StageState s) { return device().GetTextureStageState(0, s); }

    Made mMade;
};

}  // namespace graphicstest
