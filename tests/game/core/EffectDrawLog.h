#pragma once
// Reads the recording render device's log as a list of draws, each with the
// state that was in force when it was made: what a test of drawing code
// wants to compare, without caring in which order the states were set.

#include <cstdint>
#include <vector>

#include "platform/RenderDevice.h"
#include "platform/headless/HeadlessRenderDevice.h"

namespace effecttest {

struct DrawnWith {
    const platform::RecordedCall* draw = nullptr;
    platform::DeviceMaterial material;
    platform::TextureHandle texture = 0;
    platform::DeviceMatrix world;
    // The vertex buffer of a draw from buffers: which mesh it came from.
    platform::BufferHandle stream = 0;
    uint32_t state[platform::kRenderStateCount] = {};

    uint32_t State(platform::RenderState s) const { return state[int(s)]; }
    bool DepthWrite() const { return State(platform::RenderState::ZWriteEnable) != 0; }
    bool Blending() const { return State(platform::RenderState::AlphaBlendEnable) != 0; }
    // The draw's translation: where a mesh drawn at one point was put.
    float X() const { return world.m[12]; }
    float Y() const { return world.m[13]; }
    float Z() const { return world.m[14]; }
};

// The draws logged so far, with `start` as the state before the first of
// them (the device's starting state by default).
inline std::vector<DrawnWith> DrawsOf(const platform::HeadlessRenderDevice& device,
                                      const DrawnWith& start = DrawnWith()) {
    std::vector<DrawnWith> draws;
    DrawnWith now = start;
    for (const platform::RecordedCall& call : device.Log()) {
        switch (call.call) {
        case platform::DeviceCall::SetRenderState:
            if (call.index >= 0 && call.index < platform::kRenderStateCount) now.state[call.index] = call.value;
            break;
        case platform::DeviceCall::SetMaterial:
            now.material = call.material;
            break;
        case platform::DeviceCall::SetTexture:
            if (call.index == 0) now.texture = platform::TextureHandle(call.value);
            break;
        case platform::DeviceCall::SetStreamSource:
            now.stream = platform::BufferHandle(call.value);
            break;
        case platform::DeviceCall::SetTransform:
            if (call.index == int(platform::TransformKind::World)) now.world = call.matrix;
            break;
        case platform::DeviceCall::DrawPrimitiveUP:
        case platform::DeviceCall::DrawIndexedPrimitiveUP:
        case platform::DeviceCall::DrawPrimitive:
        case platform::DeviceCall::DrawIndexedPrimitive:
            now.draw = &call;
            draws.push_back(now);
            break;
        default:
            break;
        }
    }
    return draws;
}

// The device's state now, as the start of the draws logged from here on.
inline DrawnWith StateOf(const platform::RenderDevice& device) {
    DrawnWith now;
    const platform::DeviceState& state = device.State();
    for (int k = 0; k < platform::kRenderStateCount; ++k) now.state[k] = state.renderStates[k];
    now.material = state.material;
    now.texture = state.textures[0];
    now.world = state.world;
    now.stream = state.streamSource;
    return now;
}

// Starts a fresh log: the draws made from here on, read with DrawsFrom.
struct DrawRecorder {
    explicit DrawRecorder(platform::HeadlessRenderDevice& device) : mDevice(device) { Restart(); }
    void Restart() {
        mStart = StateOf(mDevice);
        mDevice.ClearLog();
    }
    std::vector<DrawnWith> Draws() const { return DrawsOf(mDevice, mStart); }

    platform::HeadlessRenderDevice& mDevice;
    DrawnWith mStart;
};

}  // namespace effecttest
