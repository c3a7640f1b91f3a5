// Drawing meshes and worlds through Graphics on the recording headless
// device: the passes and their states, attached objects, culled parts, the
// lights and the ball shadows; and one world on real OpenGL.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/geometry/Mesh.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Light.h"
#include "framework/graphics/Material.h"
#include "framework/graphics/MaterialList.h"
#include "framework/graphics/MeshWorldRenderer.h"
#include "platform/gl/GlTestWindow.h"
#include "platform/headless/HeadlessRenderDevice.h"
#include "tests/framework/graphics/MeshRendererFixture.h"
#include "tests/framework/geometry/MeshFixtures.h"

using namespace meshtest;
using platform::DeviceCall;
using platform::RecordedCall;
using platform::RenderState;

namespace {

// A single-leaf world: part i is one triangle at x = 10 i.
std::unique_ptr<MeshWorld> LeafWorld(const std::vector<std::string>& names, float x0 = 0.0f,
                                     std::vector<MeshVertex> vertices = {}) {
    // With no vertices given, each name gets one floor triangle, shifted by x0. A caller's own
    // list has to hold three vertices per name, in the order of the names, and is not shifted.
    if (vertices.empty()) {
        vertices = FloorTriangles(int(names.size()));
        for (MeshVertex& v : vertices) v.x += x0;
    }
    std::vector<LeafPart> parts;
    // The second number is the strip's first vertex, so part i starts at 3 * i.
    for (size_t i = 0; i < names.size(); ++i) parts.push_back({names[i], {{1, int32_t(3 * i)}}, {}});
    MeshFileWriter w;
    WriteBareHeader(w, vertices);
    // The bounds are a fixed box about x0, not computed from the vertices; some shadow tests pass
    // triangles that reach well beyond it.
    WriteLeaf(w, parts, x0 - 100, -200, -100, x0 + 1000, 200, 100);
    auto world = std::make_unique<MeshWorld>(nullptr);
    EXPECT_TRUE(world->ReadBytes(w.Bytes(), "test"));
    world->BuildBuffers(nullptr);
    // The world was built without a Graphics, so it is handed to the current renderer here, if
    // there is one, to get its device buffers.
    if (MeshRenderer* r = MeshRenderer::Current()) r->UploadWorld(*world);
    return world;
}

// Turns recorded draws back into part numbers, which works because LeafWorld places its parts 10
// apart in x. A test can then compare the order of passes as a short list of words.
class MeshDrawTest : public graphicstest::MeshRendererFixture {
protected:
    // Lowest x a draw touched, over 10: the part's number in LeafWorld.
    static int PartOf(const RecordedCall& c) {
        float lo = 1e30f;
        for (uint32_t i = 0; i < c.VertexCount(); ++i) lo = std::min(lo, c.VertexAt<platform::MeshVertex>(i).x);
        // A lowest x of 20 gives part 2. An attached world built at x0 = 1000 gives 100, so it
        // can't be mistaken for a part of the main one.
        return int(lo / 10.0f);
    }

    // The log as tokens: depth writes, stencil pass, projection changes and
    // the parts drawn.
    std::vector<std::string> Tokens() const {
        // The log is walked in order and other calls are skipped, so a token says what changed
        // between two draws, not the full state of each.
        std::vector<std::string> out;
        for (const RecordedCall& c : device->Log()) {
            if (c.call == DeviceCall::SetRenderState && c.index == int(RenderState::ZWriteEnable)) {
                out.push_back(c.value ? "z1" : "z0");
            } else if (c.call == DeviceCall::SetRenderState && c.index == int(RenderState::StencilPass)) {
                out.push_back(c.value == uint32_t(platform::StencilOp::Keep) ? "keep" : "replace");
            } else if (c.call == DeviceCall::SetTransform && c.index == int(platform::TransformKind::Projection)) {
                out.push_back("proj");
            } else if (c.call == DeviceCall::DrawIndexedPrimitive || c.call == DeviceCall::DrawPrimitiveUP) {
                out.push_back("d" + std::to_string(PartOf(c)));
            }
        }
        return out;
    }
};

TEST_F(MeshDrawTest, PassesRunInOrderWithTheirStates) {
    auto world = LeafWorld({"floor", "N:GLASS1", "T:water", "T:ice(WANTZ)", "O:sky", "E:trigger"});
    auto attached = LeafWorld({"thing"}, 1000.0f);
    // The world keeps a bare pointer, so the attached world has to stay alive while it is drawn.
    world->mWorldData->mAttached.push_back(attached.get());
    world->Draw(true, 1);
    // The plain part comes first, then the glass with depth writes off. The T: parts follow under
    // a changed projection and with stencil writes held back; the WANTZ one has depth writes
    // switched on just for its own draw. States are put back before the attached object is drawn.
    // The sky is absent because it waits for DrawOverlays.
    const std::vector<std::string> expected = {"d0",   "z0", "d1", "z1", "proj", "z0",    "keep", "d2",
                                               "z1",   "d3", "z0", "replace", "z1", "proj", "d100"};
    EXPECT_EQ(Tokens(), expected);
    // Drawing stamps a part with the frame number, which DrawPartList later uses to tell what was
    // seen in this frame.
    EXPECT_EQ(world->mData->mParts[0]->mFrameStamp, graphics->mFrameNumber);
    EXPECT_EQ(world->mData->mParts[5]->mFrameStamp, -1);  // hidden: never drawn

    device->ClearLog();
    world->DrawOverlays();
    EXPECT_EQ(Tokens(), (std::vector<std::string>{"proj", "z0", "keep", "d4", "replace", "z1", "proj"}));
    // The overlay pass changes the projection around its draw. The near plane has to be back
    // afterwards, or the next frame would start from the wrong depth range.
    EXPECT_EQ(graphics->mNear, Graphics::kDefaultNear);
}

TEST_F(MeshDrawTest, APartFadedToNothingIsNeitherDrawnNorCounted) {
    auto world = LeafWorld({"floor", "wall"});
    graphics->BeginScene();
    world->Draw(true, 1);
    EXPECT_EQ(graphics->mDrawCalls, 2);
    graphics->SetTintAlpha(0.0f);
    // BeginScene restarts the draw count, so the 0 below belongs to the faded frame and is not
    // left over from the 2 before it.
    graphics->BeginScene();
    world->Draw(true, 1);
    EXPECT_EQ(graphics->mDrawCalls, 0);
    graphics->ClearTint();
}

TEST_F(MeshDrawTest, PartListRedrawsOnlyPartsDrawnThisFrame) {
    // Two leaves: one in front of the camera, one behind it.
    MeshFileWriter w;
    std::vector<MeshVertex> vertices = FloorTriangles(1);
    // The same triangle again, 2000 further back, as vertices 3 to 5. The second leaf's strip
    // therefore starts at 3.
    for (MeshVertex v : FloorTriangles(1)) {
        v.z -= 2000.0f;
        vertices.push_back(v);
    }
    WriteBareHeader(w, vertices);
    WriteBox(w, -100, -10, -3000, 100, 10, 100);
    w.WriteInt32(2);
    WriteLeaf(w, {{"bumper1", {{1, 0}}, {}}}, -10, -10, -10, 20, 10, 20);
    WriteLeaf(w, {{"bumper2", {{1, 3}}, {}}}, -10, -10, -2010, 20, 10, -1990);
    MeshWorld world(nullptr);
    ASSERT_TRUE(world.ReadBytes(w.Bytes(), "arena"));
    world.BuildBuffers(nullptr);
    // The camera stands at z = -300 and looks towards +z, so the leaf near z = -2000 is behind it
    // and gets culled.
    graphics->SetView(Matrix::LookAtLH(Vec3(0, 50, -300), Vec3(0, 0, 0), Vec3(0, 1, 0)));
    world.Draw(true, 1);
    MeshPart* front = world.mChildren[0]->mData->mParts[0].get();
    MeshPart* back = world.mChildren[1]->mData->mParts[0].get();
    EXPECT_EQ(front->mFrameStamp, graphics->mFrameNumber);
    EXPECT_EQ(back->mFrameStamp, -1);

    Material flash;
    flash.mDiffuse = Color(1, 1, 1, 0.5f);
    graphics->SetOverrideMaterial(&flash);
    device->ClearLog();
    // Both parts are asked for, but the one behind the camera has no stamp for this frame and is
    // skipped. No new scene may begin between the two calls, or the front part's stamp would be
    // out of date as well.
    world.DrawPartList({front, back});
    graphics->SetOverrideMaterial(nullptr);
    const auto draws = device->Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->VertexAt<platform::MeshVertex>(0).z < -1000.0f, false);
    // The redraw goes through SetMaterial, so the override's half alpha is what reaches the
    // device.
    EXPECT_EQ(device->GetMaterial().diffuse.a, 0.5f);

    // Mode 2 draws every child, seen or not.
    device->ClearLog();
    world.Draw(true, 2);
    EXPECT_EQ(device->Draws().size(), 2u);
}

TEST_F(MeshDrawTest, LightsFillTheSlotsInFileOrder) {
    MeshFileWriter w;
    w.WriteInt32(0);
    w.WriteInt32(0);
    w.WriteInt32(2);
    for (int i = 0; i < 2; ++i) {
        w.WriteInt32(0);
        // Position, target and colour, three floats each. The first light shines from (0, 10, 0)
        // straight down and the second is aimed one unit along z.
        const float light[9] = {0, 10, 0, 0, 0, float(i), 1, 0.5f, 0.25f};
        w.WriteFloats(light, 9);
    }
    WriteBox(w, 0, 0, 0, 1, 1, 1);
    w.WriteInt32(0);
    WriteLeaf(w, {});
    MeshWorld world(nullptr);
    ASSERT_TRUE(world.ReadBytes(w.Bytes(), "lit"));
    Light stray(graphics.get());
    // Occupies a slot that the file's two lights don't reach. ApplyLights has to empty it, or a
    // light from elsewhere would go on shining in this world.
    graphics->SetLight(5, &stray);
    world.ApplyLights();
    EXPECT_EQ(graphics->mLights[5], nullptr);
    EXPECT_FALSE(device->IsLightEnabled(5));
    ASSERT_NE(graphics->mLights[0], nullptr);
    ASSERT_NE(graphics->mLights[1], nullptr);
    EXPECT_EQ(graphics->mLights[2], nullptr);
    platform::DeviceLight light;
    ASSERT_TRUE(device->GetLight(0, light));
    EXPECT_TRUE(device->IsLightEnabled(0));
    EXPECT_EQ(light.type, platform::LightType::Directional);
    EXPECT_EQ(light.diffuse.g, 0.5f);
    // Ambient is not in the file; it comes out as three quarters of the light's colour, here 0.75
    // for a red of 1.
    EXPECT_EQ(light.ambient.r, 0.75f);
    EXPECT_EQ(light.specular.r, 0.0f);
    EXPECT_EQ(light.direction.y, -1.0f);
    ASSERT_TRUE(device->GetLight(1, light));
    // The direction is normalised: (0, -10, 1) has length about 10.05, so z is 1 / 10.05.
    EXPECT_NEAR(light.direction.z, 0.0995f, 1e-3f);
}

// --- shadows ---------------------------------------------------------------------

struct ShadowVertex {
    float x, z;
    // The top byte of the vertex colour, 0 to 255; this is the shadow's strength at the corner.
    int alpha;
    float u, v;
};

// Builds floors to cast on and reads the shadow back. Shadow draws are picked out by their Colored
// vertex format, so other draws in the log are ignored, and each one counts as a batch.
class ShadowTest : public MeshDrawTest {
protected:
    // A world whose triangle i is (x, y, z), (x, y, z + 100), (x + 100, y, z)
    // for each given (x, y, z, ny).
    std::unique_ptr<MeshWorld> Floor(const std::vector<std::array<float, 4>>& tris) {
        std::vector<MeshVertex> vertices;
        std::vector<std::string> names;
        for (const auto& t : tris) {
            // The last value of each entry becomes the normal's y, and -1 makes the triangle face
            // down without changing its winding.
            vertices.push_back(V(t[0], t[1], t[2], 0, 0, t[3]));
            vertices.push_back(V(t[0], t[1], t[2] + 100, 0, 0, t[3]));
            vertices.push_back(V(t[0] + 100, t[1], t[2], 0, 0, t[3]));
            names.push_back("floor");
        }
        return LeafWorld(names, 0.0f, vertices);
    }
    std::vector<std::vector<ShadowVertex>> Batches() const {
        std::vector<std::vector<ShadowVertex>> out;
        for (const RecordedCall* c : device->Draws()) {
            if (c->format != platform::VertexFormat::Colored) continue;
            std::vector<ShadowVertex> batch;
            for (uint32_t i = 0; i < c->VertexCount(); ++i) {
                const auto v = c->VertexAt<platform::ColoredVertex>(i);
                batch.push_back({v.x, v.z, int(v.color >> 24), v.u, v.v});
                // Colour has to stay white, so that nothing but alpha carries the fade.
                EXPECT_EQ(v.color & 0xFFFFFFu, 0xFFFFFFu);
            }
            out.push_back(batch);
        }
        return out;
    }
};

TEST_F(ShadowTest, FadesWithHeightAndCoversTheBallsSquare) {
    // The ball at (0, 200, 0), radius 50: its square is -50..50.
    auto world = Floor({{-50, 200, -50, 1}, {-50, 135, -50, 1}, {-50, 100, -50, 1}, {-50, 60, -50, 1},
                        {-50, 210, -50, 1}, {-50, 150, -50, -1}, {60, 150, -50, 1}});
    world->DrawShadow(0, 200, 0, 50, nullptr, 1.0f, true);
    const auto batches = Batches();
    ASSERT_EQ(batches.size(), 1u);
    const std::vector<ShadowVertex>& b = batches[0];
    ASSERT_EQ(b.size(), 12u);  // above the ball, facing down, or beside it: not taken
    // The fade starts 65 below the ball and is complete at 140. At y = 135 the drop is exactly 65
    // and alpha is full. At y = 100 it is 100, leaving 40 / 75 of 255, which lands just under 136
    // in float and truncates to 135. At y = 60 alpha is 0, yet the triangle still goes into the
    // batch.
    const int alphas[4] = {255, 255, 135, 0};
    for (int t = 0; t < 4; ++t) EXPECT_EQ(b[size_t(3 * t)].alpha, alphas[t]) << t;
    // The picture spans the ball's square: u is (x + 50) / 100 and v is (z + 50) / 100.
    EXPECT_EQ(b[0].u, 0.0f);
    EXPECT_EQ(b[0].v, 0.0f);
    EXPECT_EQ(b[1].v, 1.0f);  // (-50, 50)
    EXPECT_EQ(b[2].u, 1.0f);  // (50, -50)
    // Depth writes and vertex colours have to be back at their usual values, or the meshes drawn
    // after the shadow would inherit its settings.
    EXPECT_EQ(device->GetRenderState(RenderState::ZWriteEnable), 1u);
    EXPECT_EQ(device->GetRenderState(RenderState::ColorVertex), 0u);
    EXPECT_EQ(renderer->ShadowBatchesDrawn(), 1);
}

TEST_F(ShadowTest, IntensityAndTintScaleTheAlpha) {
    // The floor is level with the ball's centre, so there is no fade and the alpha starts from
    // 255.
    auto world = Floor({{-50, 200, -50, 1}});
    graphics->SetTintAlpha(0.5f);
    world->DrawShadow(0, 200, 0, 50, nullptr, 0.5f, true);
    graphics->ClearTint();
    const auto batches = Batches();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0][0].alpha, 63);  // 255 x 0.5 x 0.5, truncated
}

TEST_F(ShadowTest, ABigFloorIsDrawnInFullBatchesWithoutOverrun) {
    // Each triangle already fits inside the ball's square, so none is cut and the total stays at
    // 3000 x 3 = 9000 vertices.
    std::vector<std::array<float, 4>> tris(3000, {-50, 190, -50, 1});
    auto world = Floor(tris);
    world->DrawShadow(0, 200, 0, 50, nullptr, 1.0f, true);
    const auto batches = Batches();
    ASSERT_EQ(batches.size(), 2u);
    // The first batch has to be filled to its limit before it is sent, with the rest in the
    // second. The sum shows that no triangle was lost or repeated where they meet.
    EXPECT_EQ(batches[0].size(), size_t(MeshWorldRenderer::kShadowBatchVertices));
    EXPECT_EQ(batches[0].size() + batches[1].size(), 9000u);
}

// A floor triangle larger than the ball's square is cut down to the square,
// where the shadow picture has anything to show: the pieces cover exactly
// the overlap, wind the same way as the floor, and are as dark at each
// corner as the whole triangle was at that point.
TEST_F(ShadowTest, LargeFloorTrianglesAreCutToTheBallsSquare) {
    struct Case {
        const char* name;
        MeshVertex a, b, c;
        float overlap;  // of the triangle and the square -50..50
    };
    // The overlaps follow from the shapes. A corner at the origin covers one quarter, 50 x 50 =
    // 2500, and the diagonal x + z = 0 cuts the square in half, 5000. The sloping case gives each
    // corner a different height, and so a different alpha to carry over to the cut points.
    const Case cases[] = {
        {"covers the square", V(-1000, 150, -1000), V(-1000, 150, 3000), V(3000, 150, -1000), 10000.0f},
        {"covers it sloping", V(-1000, 60, -1000), V(-1000, 190, 3000), V(3000, 120, -1000), 10000.0f},
        {"one corner inside", V(0, 150, 0), V(0, 150, 400), V(400, 150, 0), 2500.0f},
        {"half the square", V(-100, 150, -100), V(-100, 150, 100), V(100, 150, -100), 5000.0f},
        {"wound the other way", V(-1000, 150, -1000), V(3000, 150, -1000), V(-1000, 150, 3000), 10000.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        device->ClearLog();
        auto world = LeafWorld({"floor"}, 0.0f, {k.a, k.b, k.c});
        world->DrawShadow(0, 200, 0, 50, nullptr, 1.0f, true);
        const auto batches = Batches();
        ASSERT_EQ(batches.size(), 1u);
        const std::vector<ShadowVertex>& b = batches[0];
        ASSERT_EQ(b.size() % 3, 0u);
        ASSERT_GE(b.size(), 3u);
        // Signed area in x-z, and the shadow's alpha at a point of the floor.
        auto cross = [](float ax, float az, float bx, float bz, float cx, float cz) {
            return (bx - ax) * (cz - az) - (bz - az) * (cx - ax);
        };
        // Twice the triangle's area, with a sign that tells its winding: -16,000,000 for the first
        // case and positive for the one wound the other way.
        const float whole = cross(k.a.x, k.a.z, k.b.x, k.b.z, k.c.x, k.c.z);
        auto alphaAt = [&](float x, float z) {
            const MeshVertex* v[3] = {&k.a, &k.b, &k.c};
            float sum = 0.0f;
            for (int i = 0; i < 3; ++i) {
                const MeshVertex& p = *v[(i + 1) % 3];
                const MeshVertex& q = *v[(i + 2) % 3];
                // The weight of a corner is the area of the triangle formed by the point and the
                // other two corners, over the whole. Both areas carry the winding's sign, so it
                // cancels and either winding works.
                const float weight = cross(x, z, p.x, p.z, q.x, q.z) / whole;
                float fade = std::clamp((200.0f - v[i]->y - 65.0f) / 75.0f, 0.0f, 1.0f);
                // Alpha is truncated at the corners first and blended afterwards, as it would be
                // across the uncut triangle. In the sloping case the corners come to 0, 255 and
                // about 204.
                sum += weight * float(int((1.0f - fade) * 255.0f));
            }
            return sum;
        };
        float covered = 0.0f;
        for (size_t t = 0; t < b.size(); t += 3) {
            const float area = cross(b[t].x, b[t].z, b[t + 1].x, b[t + 1].z, b[t + 2].x, b[t + 2].z);
            // The product is negative when a piece is wound against the floor. Zero is allowed,
            // since a cut can leave a sliver without area.
            EXPECT_GE(area * whole, 0.0f) << "piece " << t / 3 << " turned round";
            covered += std::fabs(area) / 2.0f;
        }
        // Together with the bounds checked below, the total shows that the pieces neither overlap
        // nor leave gaps: a double or missing piece would move the sum away from the overlap.
        EXPECT_NEAR(covered, k.overlap, 0.5f);
        for (const ShadowVertex& v : b) {
            EXPECT_GE(v.x, -50.0f);
            EXPECT_LE(v.x, 50.0f);
            EXPECT_GE(v.z, -50.0f);
            EXPECT_LE(v.z, 50.0f);
            EXPECT_NEAR(v.u, (v.x + 50.0f) / 100.0f, 1e-6f);
            EXPECT_NEAR(v.v, (v.z + 50.0f) / 100.0f, 1e-6f);
            // Alpha at a cut point is a whole number, so it may differ by up to one step from the
            // exact blend.
            EXPECT_NEAR(float(v.alpha), alphaAt(v.x, v.z), 1.0f) << v.x << ", " << v.z;
        }
    }
}

// Two floor triangles sharing an edge that crosses the square are cut at
// the very same points, so no seam of double or missing shadow opens
// between them.
TEST_F(ShadowTest, NeighbouringTrianglesAreCutAtTheSamePoints) {
    auto world = LeafWorld({"left", "right"}, 0.0f,
                           {V(-400, 150, -300), V(-380, 150, 500), V(357, 150, -333),  // shares the edge
                            V(357, 150, -333), V(-380, 150, 500), V(411, 150, 420)});  // from (-380, 500)
    // The ball is off centre, so its square runs from -43 to 57 in x and from -47 to 53 in z, and
    // the shared edge crosses it at points that are not round numbers.
    world->DrawShadow(7, 200, 3, 50, nullptr, 1.0f, true);
    const auto batches = Batches();
    ASSERT_EQ(batches.size(), 1u);
    // The corners of each triangle's pieces that lie on the shared edge.
    auto onEdge = [](const ShadowVertex& v) {
        const float ex = 357.0f + 380.0f, ez = -333.0f - 500.0f;
        // The cross product is the distance from the edge times the edge's length, so this accepts
        // points within 0.01 units of it.
        return std::fabs((v.x + 380.0f) * ez - (v.z - 500.0f) * ex) < 1e-2f * std::hypot(ex, ez);
    };
    // Holds the coordinates as they are, without rounding, so two cuts match only if their floats
    // are equal.
    std::set<std::pair<float, float>> shared[2];
    const size_t pieces = batches[0].size() / 3;
    for (size_t t = 0; t < pieces; ++t) {
        float sx = 0.0f, sz = 0.0f;
        for (size_t i = 3 * t; i < 3 * t + 3; ++i) {
            sx += batches[0][i].x;
            sz += batches[0][i].z;
        }
        // Which side of the shared edge the piece lies on.
        const float ex = 357.0f + 380.0f, ez = -333.0f - 500.0f;
        // The centre of the piece is tested rather than its corners, because corners on the shared
        // edge have no clear side.
        const int side = (sx / 3.0f + 380.0f) * ez - (sz / 3.0f - 500.0f) * ex > 0.0f ? 1 : 0;
        for (size_t i = 3 * t; i < 3 * t + 3; ++i)
            if (onEdge(batches[0][i])) shared[side].insert({batches[0][i].x, batches[0][i].z});
    }
    // Two points on the edge, one where it enters the square and one where it leaves.
    ASSERT_EQ(shared[0].size(), 2u);
    EXPECT_EQ(shared[0], shared[1]);
}

TEST_F(ShadowTest, NoShadowWorldsAskNothingOfTheirObjects) {
    auto world = Floor({{-50, 190, -50, 1}});
    auto object = Floor({{-50, 100, -50, 1}});
    world->mWorldData->mAttached.push_back(object.get());
    world->DrawShadow(0, 200, 0, 50, nullptr, 1.0f, true);
    auto batches = Batches();
    ASSERT_EQ(batches.size(), 2u);
    // The object lies at y = 100, a drop of 100, which gives 135. The world's own floor is 10
    // below the ball and gets the full 255, so the two batches can be told apart.
    EXPECT_EQ(batches[0][0].alpha, 135);  // the object's own batch first
    EXPECT_EQ(batches[1][0].alpha, 255);
    device->ClearLog();
    // The flag on the world also silences what is attached to it, although the object carries no
    // such flag.
    world->mWorldData->mNoShadow = true;
    world->DrawShadow(0, 200, 0, 50, nullptr, 1.0f, true);
    EXPECT_TRUE(Batches().empty());
    world->mWorldData->mNoShadow = false;
    world->DrawShadow(0, 200, 0, 0.0f, nullptr, 1.0f, true);  // no radius, no shadow
    EXPECT_TRUE(Batches().empty());
}

// A world's own file marks the parts that take no shadow; a scene import
// leaves out only its hidden parts.
TEST_F(ShadowTest, OnlyAWorldFileMarksPartsWithoutShadow) {
    for (bool imported : {false, true}) {
        SCOPED_TRACE(imported);
        device->ClearLog();
        std::vector<MeshVertex> vertices = FloorTriangles(3);
        for (MeshVertex& v : vertices) v.y = 190.0f;
        auto world = LeafWorld({"floor", "E:trigger", "rail(NOSHADOW)"}, 0.0f, vertices);
        // Set after reading, since it is looked at when the shadow is drawn.
        world->mImported = imported;
        world->DrawShadow(10, 200, 0, 50, nullptr, 1.0f, true);
        const auto batches = Batches();
        ASSERT_EQ(batches.size(), 1u);
        // Three vertices per part taken. The hidden trigger is left out both times; the NOSHADOW
        // rail is left out for a world file but taken for an import, which makes 6.
        EXPECT_EQ(batches[0].size(), imported ? 6u : 3u);
    }
}

// The shadow's material goes through SetMaterial like every other, so an
// override in force is what the batch is drawn with.
TEST_F(ShadowTest, TheShadowMaterialIsSetLikeAnyOther) {
    auto world = Floor({{-50, 190, -50, 1}});
    Material override;
    override.mDiffuse = Color(0.25f, 0.5f, 0.75f, 1.0f);
    // Assigned directly and cleared right after the draw, because it points to a local.
    graphics->mOverrideMaterial = &override;
    world->DrawShadow(0, 200, 0, 50, nullptr, 1.0f, true);
    graphics->mOverrideMaterial = nullptr;
    ASSERT_EQ(Batches().size(), 1u);
    const auto materials = device->Calls(DeviceCall::SetMaterial);
    ASSERT_FALSE(materials.empty());
    // The last material sent belongs to the shadow batch, and it has to be the override's full
    // record, not just its colour.
    EXPECT_TRUE(materials.back()->material == override.DeviceRecord());
}

// --- meshes --------------------------------------------------------------------------

TEST_F(MeshDrawTest, MeshesDrawPartByPartAndGiveTheirBuffersBack) {
    // Taken before anything is uploaded, to be compared once the mesh has been destroyed at the
    // end of the inner block.
    const int buffersBefore = device->LiveBufferCount();
    {
        Mesh mesh(nullptr);
        auto* data = new MeshData();
        // The true hands the data over to the mesh, so nothing here deletes it.
        mesh.SetData(data, true);
        data->mMaterials.resize(2);
        data->mMaterials[1].diffuse = {0, 1, 0, 1};
        for (int p = 0; p < 2; ++p) {
            auto part = std::make_unique<MeshPart>();
            part->mMaterialIndex = p;
            MeshTriangle t;
            t.v[0] = V(float(10 * p), 0, 0);
            t.v[1] = V(float(10 * p), 0, 10);
            t.v[2] = V(float(10 * p + 10), 0, 0);
            part->mTriangles.push_back(t);
            data->mParts.push_back(std::move(part));
        }
        // Built part by part, as a scene import is: each part draws its own mesh.
        mesh.BuildMeshes();
        renderer->Upload(*data);
        EXPECT_GT(device->LiveBufferCount(), buffersBefore);
        MaterialList list;
        Material red;
        red.mDiffuse = Color(1, 0, 0, 1);
        // One entry for two parts: index 1 is past the end of the list, and that part has to fall
        // back to the mesh's own material.
        list.Add(red);
        mesh.Draw(&list);
        const auto draws = device->Draws();
        ASSERT_EQ(draws.size(), 2u);
        EXPECT_EQ(PartOf(*draws[0]), 0);
        EXPECT_EQ(PartOf(*draws[1]), 1);
        // The list's one entry served the first part; the second kept its own.
        EXPECT_EQ(device->GetMaterial().diffuse.g, 1.0f);
    }
    EXPECT_EQ(device->LiveBufferCount(), buffersBefore);
    // An equal count alone would not reveal a buffer released twice, so bad releases are counted
    // as well.
    EXPECT_EQ(device->BadReleaseCount(), 0);
}

// Data that was never gathered or built draws with its own materials, and
// there the texture's alpha alone decides blending: a translucent colour
// does not blend, nor does an untextured part.
TEST_F(MeshDrawTest, UnbuiltDataBlendsByTheTexturesAlphaAlone) {
    struct Case {
        const char* what;
        bool textured, texAlpha, translucent;
        bool blend;
    };
    const Case cases[] = {
        {"alpha texture", true, true, false, true},
        {"translucent over an opaque texture", true, false, true, false},
        {"translucent untextured", false, false, true, false},
        {"alpha texture, translucent", true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A texture without an image; the mesh's data lets go of it.
        Texture* tex = graphics->LoadTexture("no-such-texture.png", false);
        tex->mHasAlpha = c.texAlpha;
        Mesh mesh(nullptr);
        auto* data = new MeshData();
        mesh.SetData(data, true);
        data->mMaterials.resize(1);
        data->mMaterials[0].diffuse = {1, 1, 1, c.translucent ? 0.5f : 1.0f};
        // The flag is derived from the colour's alpha, so it is updated after the colour is set.
        // The draw has to ignore it all the same.
        data->mMaterials[0].UpdateTranslucent();
        data->mMaterials[0].texture = c.textured ? tex : nullptr;
        // An untextured case keeps the texture out of the data, so it lets go of it here.
        if (!c.textured) graphics->ReleaseTexture(tex);
        auto part = std::make_unique<MeshPart>();
        MeshTriangle t;
        t.v[0] = V(0, 0, 0);
        t.v[1] = V(0, 0, 10);
        t.v[2] = V(10, 0, 0);
        part->mTriangles.push_back(t);
        data->mParts.push_back(std::move(part));
        // Starts from the opposite of what is expected, so the draw has to change the state and
        // cannot pass on what was left there.
        graphics->SetBlending(!c.blend);
        device->ClearLog();
        mesh.Draw(nullptr);
        ASSERT_EQ(device->Draws().size(), 1u);
        EXPECT_EQ(device->GetRenderState(RenderState::AlphaBlendEnable), c.blend ? 1u : 0u);
    }
}

TEST_F(MeshDrawTest, MeshFilesDrawThroughTheirWeldedMesh) {
    ScratchRoots roots("drawmesh");
    MeshFileWriter w;
    w.WriteInt32(1);
    w.WriteText("body");
    for (int i = 0; i < 3 + 16 + 1; ++i) w.WriteFloat(1.0f);
    w.WriteInt32(0);
    w.WriteInt32(0);
    w.WriteInt32(1);
    // A strip of two triangles, which takes the four vertices written next.
    w.WriteInt32(2);
    // Integer division and remainder walk the square in strip order: (0, 0), (0, 10), (10, 0),
    // (10, 10).
    for (int k = 0; k < 4; ++k) w.WriteVertex(V(float(k / 2) * 10, 0, float(k % 2) * 10));
    WriteBox(w, 0, 0, 0, 10, 0, 10);
    WriteContent("meshes/tile.mesh", w.Bytes());
    // The name differs from the stored path in case and slash and has no extension, so loading
    // also depends on the name being resolved.
    Mesh mesh(graphics.get(), "Meshes\\Tile");
    ASSERT_TRUE(mesh.Loaded());
    graphics->SetView(Matrix::LookAtLH(Vec3(5, 50, -100), Vec3(5, 0, 5), Vec3(0, 1, 0)));
    device->ClearLog();
    mesh.Draw();
    auto draws = device->Draws();
    ASSERT_EQ(draws.size(), 1u);
    // The whole mesh is drawn from indexed buffers in one call, whereas DrawPart below sends the
    // part as a strip.
    EXPECT_EQ(draws[0]->call, DeviceCall::DrawIndexedPrimitive);
    EXPECT_EQ(draws[0]->primitiveCount, 2u);
    device->ClearLog();
    mesh.DrawPart(mesh.mData->mParts[0].get());
    draws = device->Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->primitive, platform::Primitive::TriangleStrip);
    // Out of view, nothing is drawn.
    device->ClearLog();
    // The camera stays where it was but looks the other way, so the tile is behind it.
    graphics->SetView(Matrix::LookAtLH(Vec3(5, 50, -100), Vec3(5, 50, -200), Vec3(0, 1, 0)));
    mesh.Draw();
    EXPECT_TRUE(device->Draws().empty());
}

// --- real OpenGL -------------------------------------------------------------------------

TEST(MeshWorldGlTest, ACourseFloorShowsOnTheRealDevice) {
    constexpr int kW = 64, kH = 48;
    platform::GlTestWindow window(kW, kH);
    if (!window.Ok()) {
        // Where a missing display counts as a failure the test fails, and elsewhere it is skipped.
        // Both leave the test here, before any device is created.
        if (platform::MissingIsFailure()) FAIL() << window.Error();
        GTEST_SKIP() << window.Error();
    }
    Graphics graphics(nullptr, true, platform::CreateGlRenderDevice());
    graphics.InitializeNative(window.NativeHandle(), kW, kH, false);
    ASSERT_FALSE(graphics.mFailed);
    {
        // The inner block ends the renderer and the world, with their buffers, while the Graphics
        // they draw through still exists.
        MeshWorldRenderer renderer(&graphics);
        // A big floor of two triangles facing up, lit only by its own glow.
        std::vector<MeshVertex> vertices = {V(-500, 0, -500), V(-500, 0, 500), V(500, 0, -500),
                                            V(500, 0, -500), V(-500, 0, 500), V(500, 0, 500)};
        MeshFileWriter w;
        WriteBareHeader(w, vertices);
        WriteBox(w, -500, -1, -500, 500, 1, 500);
        w.WriteInt32(0);
        w.WriteInt32(1);
        w.WriteText("floor");
        // Black in the first three colours, so no light can add to the result and the emissive red
        // is all that shows.
        w.WriteRgba({0, 0, 0, 1});
        w.WriteRgba({0, 0, 0, 1});
        w.WriteRgba({0, 0, 0, 1});
        w.WriteRgba({1, 0, 0, 1});  // emissive red
        w.WriteFloat(0);
        w.WriteInt32(0);
        w.WriteInt32(0);
        // Two strips of one triangle each, starting at vertices 0 and 3.
        w.WriteInt32(2);
        w.WriteInt32(1);
        w.WriteInt32(0);
        w.WriteInt32(1);
        w.WriteInt32(3);
        MeshWorld world(&graphics);
        ASSERT_TRUE(world.ReadBytes(w.Bytes(), "glfloor"));
        world.BuildBuffers(nullptr);
        renderer.UploadWorld(world);
        // The camera looks at the origin from above, so the middle pixel falls well inside the
        // floor, which reaches 500 each way.
        graphics.SetView(Matrix::LookAtLH(Vec3(0, 200, -200), Vec3(0, 0, 0), Vec3(0, 1, 0)));
        graphics.BeginScene();
        // Opaque black behind the scene: a red pixel can then come only from the floor.
        graphics.Clear(0xFF000000u);
        world.Draw(true, 1);
        std::vector<uint32_t> pixels;
        ASSERT_TRUE(graphics.Device()->ReadPixels(kW / 2, kH / 2, 1, 1, pixels));
        graphics.EndScene();
        // Red sits in bits 16 to 23 and green in 8 to 15. The limits are loose, so small
        // differences between drivers do not matter.
        EXPECT_GT(int((pixels[0] >> 16) & 0xFF), 200);
        EXPECT_LT(int((pixels[0] >> 8) & 0xFF), 40);
    }
}

}  // namespace
