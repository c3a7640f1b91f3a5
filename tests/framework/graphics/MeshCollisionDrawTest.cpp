// The collision debug view drawn through Graphics on the recording headless
// device: which triangles reach the device, in which colour, under which
// transform and state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MeshWorldRenderer.h"
#include "platform/headless/HeadlessRenderDevice.h"
#include "tests/framework/graphics/MeshRendererFixture.h"
#include "tests/framework/geometry/CollisionFixtures.h"

using fixtures::NodeLayout;
using fixtures::PartLayout;
using fixtures::Tri;
using platform::DeviceCall;
using platform::RecordedCall;
using platform::RenderState;

namespace {

// Draws the collision view of small worlds built from NodeLayout and checks what reaches the
// device: plain parts in red, N: and E: parts in green, NOCOLLIDE parts left out. The fixture's
// Draw clears the log, runs MeshCollision::Draw and replays the recorded calls, pairing each draw
// with the material, world transform and states in force at that moment. Tests then compare those
// records with the triangles in the layout. The recorded calls stay in the device's log, so
// results have to be read before the next Draw.
const platform::ColorValue kRed{1, 0, 0, 1};
const platform::ColorValue kGreen{0, 1, 0, 1};
const platform::ColorValue kNone{0, 0, 0, 0};

// One draw with the device state it was made under.
struct SeenDraw {
    // Points into the device's log and is good only until the log is next cleared.
    const RecordedCall* call;
    platform::DeviceMaterial material;
    platform::DeviceMatrix world;
    uint32_t lighting;
    uint32_t stencilRef;
};

class MeshCollisionDrawTest : public graphicstest::MeshRendererFixture {
protected:
    // Replays the log from the state the device had when it was cleared.
    std::vector<SeenDraw> Draw(MeshCollision& world, bool top) {
        // Read before the log is cleared. A state that already has the right value may not be sent
        // again, and the replay would then have no value for it.
        SeenDraw state{nullptr, device->GetMaterial(),
                       device->GetTransform(platform::TransformKind::World),
                       device->GetRenderState(RenderState::Lighting),
                       device->GetRenderState(RenderState::StencilRef)};
        device->ClearLog();
        world.Draw(top, 1);
        std::vector<SeenDraw> out;
        for (const RecordedCall& c : device->Log()) {
            if (c.call == DeviceCall::SetMaterial) state.material = c.material;
            if (c.call == DeviceCall::SetTransform && c.index == int(platform::TransformKind::World))
                state.world = c.matrix;
            if (c.call == DeviceCall::SetRenderState && c.index == int(RenderState::Lighting))
                state.lighting = c.value;
            if (c.call == DeviceCall::SetRenderState && c.index == int(RenderState::StencilRef))
                state.stencilRef = c.value;
            // Each kind of draw call is collected, so geometry sent by an unexpected route still
            // shows up in the count.
            if (c.call == DeviceCall::DrawPrimitiveUP || c.call == DeviceCall::DrawPrimitive ||
                c.call == DeviceCall::DrawIndexedPrimitive || c.call == DeviceCall::DrawIndexedPrimitiveUP) {
                state.call = &c;
                out.push_back(state);
            }
        }
        return out;
    }
};

// Lies in the plane x = 0; the cross product of its edges, (0, 1, 0) and (0, 0, 1), is (1, 0, 0).
const Tri kWall{{0, 0, 0}, {0, 1, 0}, {0, 0, 1}};

// Two leaves: a floor, and a leaf with every kind of part.
NodeLayout Course() {
    return NodeLayout{{},
                    {NodeLayout{{PartLayout{"FLOOR", fixtures::Floor(10)}}, {}},
                     NodeLayout{{PartLayout{"N:GOAL", {kWall}}, PartLayout{"RAIL(NOCOLLIDE)", {kWall}},
                               PartLayout{"E:LIMIT", fixtures::Floor(2, 4)}, PartLayout{"", {kWall}}},
                              {}}}};
}

platform::DeviceMatrix DeviceMatrixOf(const Matrix& m) {
    platform::DeviceMatrix out;
    for (int i = 0; i < 16; ++i) out.m[i] = m.m[i];
    return out;
}

TEST_F(MeshCollisionDrawTest, EveryTriangleIsAStripInItsPartsColour) {
    auto visual = fixtures::VisualWorld(Course());
    ASSERT_TRUE(visual);
    // Moves the world so its transform is not identity. The corners are still expected in the
    // world's own coordinates, with the move carried by the device's world matrix.
    visual->MultiplyTransform(Matrix::Translation(5, 0, -2));
    MeshCollision collision(*visual);
    // Starts in 2D so that drawing at the top has to switch to 3D, and turn lighting on, by
    // itself.
    graphics->Begin2D(false);
    const std::vector<SeenDraw> draws = Draw(collision, true);

    // In tree order, the rail left out; hidden triggers are shown too.
    struct Expect {
        Tri tri;
        platform::ColorValue color;
    };
    const std::vector<Tri> floor = fixtures::Floor(10), limit = fixtures::Floor(2, 4);
    const std::vector<Expect> expected = {{floor[0], kRed},  {floor[1], kRed},   {kWall, kGreen},
                                          {limit[0], kGreen}, {limit[1], kGreen}, {kWall, kRed}};
    // Six draws: two floor triangles, the goal wall, two limit triangles and the unnamed wall.
    ASSERT_EQ(draws.size(), expected.size());
    const platform::DeviceMatrix world = DeviceMatrixOf(*visual->mTransform);
    for (size_t i = 0; i < draws.size(); ++i) {
        SCOPED_TRACE(i);
        const SeenDraw& d = draws[i];
        EXPECT_EQ(d.call->call, DeviceCall::DrawPrimitiveUP);
        EXPECT_EQ(d.call->primitive, platform::Primitive::TriangleStrip);
        EXPECT_EQ(d.call->primitiveCount, 1u);
        EXPECT_EQ(d.call->format, platform::VertexFormat::Mesh);
        EXPECT_EQ(d.call->texture, 0u);
        ASSERT_EQ(d.call->VertexCount(), 3u);
        const Vec3* corners[3] = {&expected[i].tri.a, &expected[i].tri.b, &expected[i].tri.c};
        for (uint32_t k = 0; k < 3; ++k) {
            const auto v = d.call->VertexAt<platform::MeshVertex>(k);
            EXPECT_EQ(Vec3(v.x, v.y, v.z), *corners[k]) << "corner " << k;
        }
        // Diffuse and ambient alike, nothing else.
        EXPECT_EQ(d.material.diffuse, expected[i].color);
        EXPECT_EQ(d.material.ambient, expected[i].color);
        EXPECT_EQ(d.material.specular, kNone);
        EXPECT_EQ(d.material.emissive, kNone);
        EXPECT_EQ(d.world, world);
        EXPECT_EQ(d.lighting, 1u);
    }
    // The corners carry the stored face normal: up for a floor, the wall's
    // (1, 0, 0) with x negated.
    EXPECT_EQ(draws[0].call->VertexAt<platform::MeshVertex>(0).ny, 1.0f);
    EXPECT_EQ(draws[2].call->VertexAt<platform::MeshVertex>(0).nx, -1.0f);
    EXPECT_EQ(graphics->mMode, Graphics::Mode::Mode3D);

    // Below the top the mode in force stays.
    graphics->Begin2D(false);
    // This clears the log that the earlier draws point into, so from here on just the count is
    // compared.
    EXPECT_EQ(Draw(collision, false).size(), expected.size());
    EXPECT_EQ(graphics->mMode, Graphics::Mode::Mode2D);
}

TEST_F(MeshCollisionDrawTest, TintAndOverrideLeaveTheDebugColoursAlone) {
    auto collision = fixtures::CollisionWorld(
        NodeLayout{{PartLayout{"FLOOR", fixtures::Floor(10)}, PartLayout{"N:PAD", {kWall}}}, {}});
    ASSERT_TRUE(collision);
    Material override;
    override.mDiffuse = Color(0, 0, 1, 1);
    // Stencil is set on the override so that its use would show as a reference of 1 as well as in
    // blue.
    override.mStencil = true;
    graphics->SetOverrideMaterial(&override);
    graphics->SetTint(Color(0.5f, 0.5f, 0.5f, 0.5f));
    const std::vector<SeenDraw> draws = Draw(*collision, true);
    ASSERT_EQ(draws.size(), 3u);
    const platform::ColorValue colors[] = {kRed, kRed, kGreen};
    for (size_t i = 0; i < draws.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(draws[i].material.diffuse, colors[i]);
        EXPECT_EQ(draws[i].material.ambient, colors[i]);
        // The debug view has to set both the override and the tint aside while it draws. A tint of
        // one half would otherwise darken the red and green.
        EXPECT_EQ(draws[i].stencilRef, 0u);
    }
    // The frame's own settings are back for what is drawn next.
    EXPECT_EQ(graphics->mOverrideMaterial, &override);
    EXPECT_TRUE(graphics->mTint);
    // Graphics holds a pointer to this local material, so it is dropped before the test returns.
    graphics->SetOverrideMaterial(nullptr);
    graphics->ClearTint();
}

}  // namespace
