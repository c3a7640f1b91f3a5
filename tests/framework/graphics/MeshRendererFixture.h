#pragma once
// A Graphics on the recording headless device with the world renderer over
// it, the log cleared of the setup's own calls.

#include <gtest/gtest.h>

#include <memory>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MeshWorldRenderer.h"
#include "platform/headless/HeadlessRenderDevice.h"

namespace graphicstest {

class MeshRendererFixture : public testing::Test {
protected:
    void SetUp() override {
        auto owned = std::make_unique<platform::HeadlessRenderDevice>();
        device = owned.get();
        graphics = std::make_unique<Graphics>(nullptr, true, std::move(owned));
        graphics->InitializeNative(nullptr, 800, 600, false);
        ASSERT_FALSE(graphics->mFailed);
        renderer = std::make_unique<MeshWorldRenderer>(graphics.get());
        device->ClearLog();
    }
    void TearDown() override {
        renderer.reset();
        graphics.reset();
    }

    platform::HeadlessRenderDevice* device = nullptr;
    std::unique_ptr<Graphics> graphics;
    std::unique_ptr<MeshWorldRenderer> renderer;
};

}  // namespace graphicstest
