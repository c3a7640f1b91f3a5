// The built content loaded by name through the game's own loaders and drawn
// with the world renderer: on the recording headless device the parts in
// view are drawn with their pictures and the rest are not; on real OpenGL
// the start pad shows.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BuiltContent.h"
#include "framework/geometry/Mesh.h"
#include "framework/geometry/MeshPart.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/graphics/Camera.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MeshWorldRenderer.h"
#include "framework/graphics/Texture.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/gl/GlTestWindow.h"
#include "platform/headless/HeadlessRenderDevice.h"
#include "tools/content/Models.h"
#include "tests/support/Missing.h"

using platform::DeviceCall;
using platform::RecordedCall;

namespace {

// The race camera: 1100 from its target, along (sin 135, 0.9, cos 135),
// looking 150 below the ball; the board's depth range at the lowest view
// distance.
void RaceCamera(Graphics& graphics, Camera& camera, Vec3 ball) {
    camera.SetTarget(ball.x, ball.y - 150.0f, ball.z);
    camera.PlaceAtDistance(Vec3(std::sin(135.0f * 3.14159265f / 180.0f), 0.9f, std::cos(135.0f * 3.14159265f / 180.0f)),
                           1100.0f);
    camera.Update();
    graphics.SetCamera(&camera);
    graphics.SetDepthRange(20.0f, 2 * 1100.0f + 1900.0f);
}

std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Points the game's files at the built set for one test.
class ContentRoot {
public:
    ContentRoot() {
        auto& r = platform::PathResolver::Instance();
        mOld = r.ContentRoot();
        r.SetContentRoot(readback::Folder());
        r.InvalidateCache();
    }
    ~ContentRoot() {
        auto& r = platform::PathResolver::Instance();
        r.SetContentRoot(mOld);
        r.InvalidateCache();
    }
    ContentRoot(const ContentRoot&) = delete;
    ContentRoot& operator=(const ContentRoot&) = delete;

private:
    std::string mOld;
};

// Textures the renderer loaded and nothing released: a Graphics going away
// only drops them from its list.
void DeleteListedTextures(Graphics& g) {
    std::vector<Texture*> listed;
    listed.swap(g.mTextures);
    for (Texture* t : listed) delete t;
}

class ContentDraw : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(readback::Built().result.ok);
        platform::ClearRecordedMessageBoxes();
        auto owned = std::make_unique<platform::HeadlessRenderDevice>();
        mDevice = owned.get();
        mGraphics = std::make_unique<Graphics>(nullptr, true, std::move(owned));
        mGraphics->InitializeNative(nullptr, 800, 600, false);
        ASSERT_FALSE(mGraphics->mFailed);
        mRenderer = std::make_unique<MeshWorldRenderer>(mGraphics.get());
    }
    void TearDown() override {
        mWorld.reset();
        mRenderer.reset();
        if (mGraphics) DeleteListedTextures(*mGraphics);
        mGraphics.reset();
    }

    void LoadCourse() {
        mWorld = std::make_unique<MeshWorld>(mGraphics.get(), "levels\\level1");
        ASSERT_TRUE(mWorld->Loaded());
        EXPECT_TRUE(platform::RecordedMessageBoxes().empty())
            << platform::RecordedMessageBoxes()[0].title << ": " << platform::RecordedMessageBoxes()[0].text;
        mWorld->ApplyLights();
    }

    // One frame of the course from the race camera over the ball.
    void DrawFrom(Vec3 ball) {
        Camera camera;
        RaceCamera(*mGraphics, camera, ball);
        mDevice->ClearLog();
        mGraphics->BeginScene();
        mWorld->Draw(true, 1);
        mGraphics->EndScene();
        mGraphics->SetCamera(nullptr);
    }

    // The part of that name in the leaf over (x, z), drawn this frame.
    bool Drawn(const char* name, float x, float z) {
        bool found = false, drawn = false;
        mWorld->ForEachNode([&](MeshWorld& node) {
            if (node.mHasChildren || !node.mData) return;
            const BoundingBox& b = node.mData->mBounds;
            if (x < b.mMin.x || x > b.mMax.x || z < b.mMin.z || z > b.mMax.z) return;
            for (auto& part : node.mData->mParts)
                if (part->Name() && std::string(part->Name()) == name) {
                    found = true;
                    drawn = drawn || part->mFrameStamp == mGraphics->mFrameNumber;
                }
        });
        EXPECT_TRUE(found) << "no part " << name << " over (" << x << ", " << z << ")";
        return drawn;
    }

    platform::TextureHandle TextureNamed(const std::string& name) {
        for (Texture* t : mGraphics->mTextures)
            if (Lower(t->mName) == Lower(name)) return t->Handle();
        return 0;
    }

    // Draws made this frame with the picture of that name.
    int DrawsWith(const std::string& texture) {
        const platform::TextureHandle handle = TextureNamed(texture);
        EXPECT_NE(handle, 0u) << texture << " was not loaded";
        int n = 0;
        for (const RecordedCall* c : mDevice->Draws())
            if (handle && c->texture == handle && c->primitiveCount > 0) ++n;
        return n;
    }

    Vec3 Point(const char* name) {
        bool found = false;
        Vec3 p = mWorld->FindPoint(name, &found);
        EXPECT_TRUE(found) << name;
        return p;
    }

    ContentRoot mRoot;
    platform::HeadlessRenderDevice* mDevice = nullptr;
    std::unique_ptr<Graphics> mGraphics;
    std::unique_ptr<MeshWorldRenderer> mRenderer;
    std::unique_ptr<MeshWorld> mWorld;
};

}  // namespace

TEST_F(ContentDraw, TheCourseLoadsWithEveryPictureItNames) {
    LoadCourse();
    for (const char* picture : {"pinkchecker.bmp", "purplebrick.png", "arrow1.png", "goal.png"}) {
        const platform::TextureHandle handle = TextureNamed(picture);
        ASSERT_NE(handle, 0u) << picture;
        const platform::HeadlessTexture* t = mDevice->Texture(handle);
        ASSERT_NE(t, nullptr);
        EXPECT_GT(t->width, 0u);
        EXPECT_TRUE(t->uploaded.at(0)) << picture;
    }
    // Every light the course holds is on.
    EXPECT_TRUE(mDevice->IsLightEnabled(0));
    EXPECT_TRUE(mDevice->IsLightEnabled(1));
}

TEST_F(ContentDraw, AtTheStartTheStartPadIsDrawnAndTheGoalIsNot) {
    LoadCourse();
    const Vec3 start = Point("START1-1") + Vec3(0, 26, 0);
    DrawFrom(start);
    EXPECT_GT(mDevice->Draws().size(), 0u);
    EXPECT_GT(mGraphics->mDrawCalls, 0);
    EXPECT_TRUE(Drawn("floor", start.x, start.z));
    EXPECT_TRUE(Drawn("wall", start.x, start.z));
    EXPECT_GT(DrawsWith("pinkchecker.bmp"), 0);
    EXPECT_GT(DrawsWith("arrow1.png"), 0) << "the arrow on the first straight";
    // Far up the course and out of the picture.
    const Vec3 goal = Point("FLAG01");
    EXPECT_FALSE(Drawn("N:GOAL", -2500, 2560));
    EXPECT_FALSE(Drawn("floor", goal.x + 100, goal.z + 100));
    EXPECT_EQ(DrawsWith("goal.png"), 0);
    // The kill zone is never drawn.
    EXPECT_FALSE(Drawn("E:LIMIT", start.x, start.z));
}

TEST_F(ContentDraw, AtTheGoalTheGoalIsDrawnWithItsPicture) {
    LoadCourse();
    DrawFrom(Vec3(-2350, 26, 2560));
    EXPECT_TRUE(Drawn("N:GOAL", -2500, 2560));
    EXPECT_GT(DrawsWith("goal.png"), 0);
    EXPECT_FALSE(Drawn("floor", 0, 0)) << "the start pad is far behind";
    EXPECT_FALSE(Drawn("E:LIMIT", -2500, 2560));
}

TEST_F(ContentDraw, BallMeshesDrawEveryTriangleOfEveryPart) {
    for (const content::MeshModel& model : content::BuildMeshes()) {
        if (model.name != "Meshes\\Sphere" && model.name != "Meshes\\Wumbler-Waiting") continue;
        SCOPED_TRACE(model.name);
        platform::ClearRecordedMessageBoxes();
        Mesh mesh(mGraphics.get(), model.name.c_str());
        ASSERT_TRUE(mesh.Loaded());
        EXPECT_TRUE(platform::RecordedMessageBoxes().empty());
        mGraphics->SetView(Matrix::LookAtLH(Vec3(0, 40, -150), Vec3(0, 0, 0), Vec3(0, 1, 0)));
        mDevice->ClearLog();
        mesh.Draw();
        uint32_t triangles = 0;
        for (const RecordedCall* c : mDevice->Draws()) triangles += c->primitiveCount;
        uint32_t expected = 0;
        for (const content::Part& part : model.parts) expected += uint32_t(part.TriangleCount());
        EXPECT_EQ(mDevice->Draws().size(), model.parts.size());
        EXPECT_EQ(triangles, expected);
    }
}

TEST(ContentDrawGl, TheStartPadShowsOnTheRealDevice) {
    ASSERT_TRUE(readback::Built().result.ok);
    constexpr int kW = 64, kH = 48;
    platform::GlTestWindow window(kW, kH);
    if (!window.Ok()) TB_MISSING() << window.Error();
    ContentRoot root;
    Graphics graphics(nullptr, true, platform::CreateGlRenderDevice());
    graphics.InitializeNative(window.NativeHandle(), kW, kH, false);
    ASSERT_FALSE(graphics.mFailed);
    std::vector<uint32_t> pixels;
    {
        MeshWorldRenderer renderer(&graphics);
        MeshWorld world(&graphics, "levels\\level1");
        ASSERT_TRUE(world.Loaded());
        world.ApplyLights();
        Camera camera;
        // Looking at the middle of the start pad, clear of its flags.
        RaceCamera(graphics, camera, Vec3(0, 150, 100));
        graphics.BeginScene();
        graphics.Clear(0xFF00FF00u);  // green: nothing of the start pad is
        world.Draw(true, 1);
        ASSERT_TRUE(graphics.Device()->ReadPixels(kW / 2, kH / 2, 1, 1, pixels));
        graphics.EndScene();
        graphics.SetCamera(nullptr);
    }
    DeleteListedTextures(graphics);
    ASSERT_EQ(pixels.size(), 1u);
    // One of the two squares of the pink checker floor, as lit by the
    // course's daylight.
    const int r = int((pixels[0] >> 16) & 0xFF), g = int((pixels[0] >> 8) & 0xFF), b = int(pixels[0] & 0xFF);
    auto near = [&](int cr, int cg, int cb) {
        return std::abs(r - cr) < 60 && std::abs(g - cg) < 60 && std::abs(b - cb) < 60;
    };
    EXPECT_TRUE(near(250, 150, 220) || near(255, 235, 250)) << std::hex << pixels[0];
}
