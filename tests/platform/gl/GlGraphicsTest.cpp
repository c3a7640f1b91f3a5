// A lit, fogged, textured scene with 2D sprites and fills drawn through
// Graphics on real OpenGL, read back; and the same drawing code on the
// headless device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "framework/graphics/Camera.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Light.h"
#include "platform/Paths.h"
#include "platform/gl/GlTestWindow.h"
#include "platform/headless/HeadlessRenderDevice.h"
#include "tests/platform/ImageFixtures.h"

namespace {

using namespace platform;

// The 2D code works on a virtual screen of 800 by 600, so one window pixel stands for five virtual
// units each way.
constexpr int kW = 160;
constexpr int kH = 120;
// As 0xAARRGGBB this is (32, 64, 128), a colour that neither texture nor the fill has, so fogged
// pixels are easy to tell.
constexpr uint32_t kFog = 0xFF204080u;
constexpr uint32_t kGrid = 0xFFC89664u;  // (200, 150, 100)

int R(uint32_t p) { return int((p >> 16) & 0xFF); }
int G(uint32_t p) { return int((p >> 8) & 0xFF); }
int B(uint32_t p) { return int(p & 0xFF); }

::testing::AssertionResult Near(uint32_t got, int r, int g, int b, int tolerance = 4) {
    // Each channel may be off by a few steps, since drivers round lighting and blending
    // differently. Alpha is not compared.
    if (std::abs(R(got) - r) <= tolerance && std::abs(G(got) - g) <= tolerance &&
        std::abs(B(got) - b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << R(got) << ", " << G(got) << ", " << B(got)
                                         << "), want (" << r << ", " << g << ", " << b << ")";
}

// A square facing the camera at -z, clockwise on screen.
void Square(Graphics& g, float cx, float cy, float z, float s) {
    // Each vertex is a position, a normal and texture coordinates. The normal points to -z,
    // towards the camera, and s is half the side, so 3 makes a square 6 wide. The corners go top
    // left, top right, bottom left, bottom right, which a strip needs for two triangles without a
    // gap.
    const MeshVertex q[4] = {{cx - s, cy + s, z, 0, 0, -1, 0, 0},
                             {cx + s, cy + s, z, 0, 0, -1, 1, 0},
                             {cx - s, cy - s, z, 0, 0, -1, 0, 1},
                             {cx + s, cy - s, z, 0, 0, -1, 1, 1}};
    g.DrawPrimitiveUP(Primitive::TriangleStrip, 2, q, sizeof(MeshVertex));
}

// A sprite in the virtual screen, as the 2D drawing code makes it.
void Sprite(Graphics& g, const Material& m, float x, float y, float w, float h) {
    g.Begin2D(false);
    g.SetMaterial(m);
    // Both edges are scaled, not the width, so sprites that share a virtual edge also share it on
    // screen. In a window 160 wide, x = 100 becomes 20.
    const float l = g.ScreenX(x), t = g.ScreenY(y), r = g.ScreenX(x + w), b = g.ScreenY(y + h);
    const ScreenVertex q[4] = {{l, t, 1, 1, 0xFFFFFFFFu, 0, 0},
                               {r, t, 1, 1, 0xFFFFFFFFu, 1, 0},
                               {l, b, 1, 1, 0xFFFFFFFFu, 0, 1},
                               {r, b, 1, 1, 0xFFFFFFFFu, 1, 1}};
    g.DrawPrimitiveUP(Primitive::TriangleStrip, 2, q, sizeof(ScreenVertex));
}

// The scene: a lit textured square near the camera, a far one lost in the
// fog, a translucent sprite in the top-left corner and a fill at the
// bottom right.
struct Scene {
    // Graphics is given the addresses of the light and the camera in Draw, so they are members and
    // stay in place while the scene is drawn.
    explicit Scene(Graphics& g) : graphics(g), light(&g) {}

    void Draw() {
        Graphics& g = graphics;
        g.SetFogColor(kFog);
        // From the camera at z = -10 the near square is 10 away, before the fog starts at 50. The
        // far one is 410 away, well past its end at 150, and shows nothing but the fog colour.
        g.SetFogRange(50, 150);
        g.SetFogEnable(true, true);
        // Without ambient light the near square gets its brightness from light 0 alone. That
        // shines along +z straight onto the normals, so the texture should come out at its full
        // colour.
        g.SetAmbient(0u);
        light.SetPosition(0, 0, 0);
        light.SetTarget(0, 0, 1);
        g.SetLight(0, &light);
        camera.SetPosition(0, 0, -10);
        camera.SetTarget(0, 0, 0);
        g.SetCamera(&camera);

        g.BeginScene();
        g.Clear(0xFF000000u);
        g.Begin3D();
        Material lit;
        lit.mDiffuse = Color(1, 1, 1, 1);
        lit.mTexture = grid;
        g.SetMaterial(lit);
        g.SetWorld(nullptr);
        Square(g, 0, 0, 0, 3);
        // Drawn after the near square and large enough to fill the view, so the depth test has to
        // keep it from covering the middle.
        Square(g, 0, 0, 400, 2000);

        Material spriteMaterial;
        spriteMaterial.mDiffuse = Color(1, 1, 1, 1);
        spriteMaterial.mTexture = sprite;
        // The 2D parts come last because the sprite is blended with what is already there.
        Sprite(g, spriteMaterial, 0, 0, 100, 100);
        g.FillRect(700, 500, 100, 100, Color(0, 1, 0, 1));
        g.EndScene();
    }

    Graphics& graphics;
    Light light;
    Camera camera;
    // The scene does not own its textures. A test sets them from LoadTexture before Draw, and they
    // are deleted in the fixture's TearDown.
    Texture* grid = nullptr;
    Texture* sprite = nullptr;
};

// Gives each test its own content folder with two small textures, and leaves it to the test to
// create Graphics on OpenGL or on the headless device.
class GlGraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& paths = PathResolver::Instance();
        // The path resolver is shared by the process, so the old root is kept here and put back in
        // TearDown.
        mOldContent = paths.ContentRoot();
        const std::string root = std::string(std::getenv("TRUNDLEBOWL_HOME")) + "/gl-graphics";
        ASSERT_TRUE(fixtures::WriteFile(root + "/textures/grid.png",
                                        fixtures::PngBytes(fixtures::Solid(8, 8, kGrid))));
        // An alpha of 0x80 is about one half, so over the fog the red becomes roughly (255 + 32) /
        // 2 = 143, with green and blue halved to 32 and 64.
        ASSERT_TRUE(fixtures::WriteFile(
            root + "/textures/sprite.png",
            fixtures::PngBytes(fixtures::Solid(4, 4, 0x80FF0000u, true))));
        paths.SetContentRoot(root);
        // Paths remembered under the previous root must not answer for this one.
        paths.InvalidateCache();
    }
    void TearDown() override {
        // TearDown also runs when setting up stopped early, and then there may be no Graphics.
        if (mGraphics) {
            // Unreleased textures are only dropped by Graphics.
            std::vector<Texture*> listed;
            // Swapping the list out first means that deleting a texture cannot disturb the loop,
            // and that Graphics holds no pointers to deleted textures when it is destroyed below.
            listed.swap(mGraphics->mTextures);
            for (Texture* t : listed) delete t;
        }
        // Graphics goes before the window, because its device still needs the window's OpenGL
        // context to release what it made.
        mGraphics.reset();
        mWindow.reset();
        PathResolver::Instance().SetContentRoot(mOldContent);
        PathResolver::Instance().InvalidateCache();
    }

    void MakeOnGl() {
        // The window comes first, since the OpenGL device needs a context by the time Graphics is
        // initialized.
        mWindow = std::make_unique<GlTestWindow>(kW, kH);
        ASSERT_TRUE(mWindow->Ok()) << mWindow->Error();
        mGraphics = std::make_unique<Graphics>(nullptr, true, CreateGlRenderDevice());
        mGraphics->InitializeNative(mWindow->NativeHandle(), kW, kH, false);
        ASSERT_FALSE(mGraphics->mFailed);
    }

    // Reads one pixel counted from the top left. A failed read is reported as a test failure and
    // gives 0, so the caller can go on without indexing an empty vector.
    uint32_t Pixel(int x, int y) {
        std::vector<uint32_t> out;
        EXPECT_TRUE(mGraphics->Device()->ReadPixels(x, y, 1, 1, out));
        return out.empty() ? 0 : out[0];
    }

    std::unique_ptr<GlTestWindow> mWindow;
    std::unique_ptr<Graphics> mGraphics;
    std::string mOldContent;
};

TEST_F(GlGraphicsTest, LitFoggedTexturedSceneWithSprites) {
    MakeOnGl();
    Scene scene(*mGraphics);
    scene.grid = mGraphics->LoadTexture("grid.png");
    scene.sprite = mGraphics->LoadTexture("sprite.png");
    // Checked before drawing, so that a texture which did not load is reported as such and not as
    // a wrong colour.
    ASSERT_TRUE(scene.grid->HasImage());
    ASSERT_TRUE(scene.sprite->mHasAlpha);
    scene.Draw();
    // The near square: its texture, fully lit, no fog yet.
    EXPECT_TRUE(Near(Pixel(kW / 2, kH / 2), 200, 150, 100));
    // The far square: all fog.
    EXPECT_TRUE(Near(Pixel(kW - 30, 10), 0x20, 0x40, 0x80));
    // The sprite: half-transparent red over the fog.
    EXPECT_TRUE(Near(Pixel(5, 5), (255 + 0x20) / 2, 0x40 / 2, 0x80 / 2));
    EXPECT_TRUE(Near(Pixel(25, 5), 0x20, 0x40, 0x80));  // beyond its 20 pixels
    // The fill: scaled to the window, opaque.
    EXPECT_TRUE(Near(Pixel(150, 110), 0, 255, 0));
    // The fill starts at 700 / 5 = 140, so 135 is still fog and 150 lies inside.
    EXPECT_TRUE(Near(Pixel(135, 110), 0x20, 0x40, 0x80));
    mGraphics->Present();
    EXPECT_EQ(mGraphics->mFrameNumber, 1);
}

TEST_F(GlGraphicsTest, TheMirrorSwapsSidesAndKeepsFrontFaces) {
    MakeOnGl();
    Graphics& g = *mGraphics;
    Light light(&g);
    light.SetTarget(0, 0, 1);
    g.SetLight(0, &light);
    Camera camera;
    camera.SetPosition(0, 0, -10);
    camera.SetTarget(0, 0, 0);
    Material white;
    white.mDiffuse = Color(1, 1, 1, 1);
    // A front face on the camera's right and a back face on its left.
    const MeshVertex front[3] = {{1, 1, 0, 0, 0, -1, 0, 0}, {3, 1, 0, 0, 0, -1, 0, 0},
                                 {1, -1, 0, 0, 0, -1, 0, 0}};
    // The same triangle with x negated, which reverses its winding and makes it a back face.
    const MeshVertex back[3] = {{-1, 1, 0, 0, 0, -1, 0, 0}, {-3, 1, 0, 0, 0, -1, 0, 0},
                                {-1, -1, 0, 0, 0, -1, 0, 0}};
    for (bool mirror : {false, true}) {
        g.mMirror = mirror;
        // A mirrored view reverses the winding on screen. The cull mode therefore has to be worked
        // out again after mMirror changes, or the front face would vanish and the back face
        // appear. The camera is set again for the same reason, so that the view takes the mirror
        // in.
        g.RefreshCullMode();
        g.SetCamera(&camera);
        g.Clear(0xFF000000u);
        g.Begin3D();
        g.SetMaterial(white);
        g.SetWorld(nullptr);
        g.DrawPrimitiveUP(Primitive::TriangleList, 1, front, sizeof(MeshVertex));
        g.DrawPrimitiveUP(Primitive::TriangleList, 1, back, sizeof(MeshVertex));
        // Counts the bright pixels on each side of the middle. Against the black background those
        // belong to a white triangle, and 100 is a low bar that leaves room for differences at the
        // edges.
        int right = 0, left = 0;
        std::vector<uint32_t> pixels;
        ASSERT_TRUE(g.Device()->ReadPixels(0, 0, kW, kH, pixels));
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (R(pixels[size_t(y) * kW + x]) > 200) (x < kW / 2 ? left : right)++;
        if (mirror) {
            // The front face has moved to the left and is still drawn, while the back face, now on
            // the right, is still culled.
            EXPECT_GT(left, 100);
            EXPECT_EQ(right, 0);
        } else {
            EXPECT_GT(right, 100);
            EXPECT_EQ(left, 0);
        }
    }
}

TEST_F(GlGraphicsTest, TheSameSceneRunsOnTheHeadlessDevice) {
    auto owned = std::make_unique<HeadlessRenderDevice>();
    // Graphics takes over the device, so this pointer is good for as long as mGraphics lives.
    HeadlessRenderDevice* device = owned.get();
    mGraphics = std::make_unique<Graphics>(nullptr, true, std::move(owned));
    mGraphics->InitializeNative(nullptr, kW, kH, false);
    Scene scene(*mGraphics);
    scene.grid = mGraphics->LoadTexture("grid.png");
    scene.sprite = mGraphics->LoadTexture("sprite.png");
    // Drops what initializing and loading have logged, so that the indexes below count from the
    // first draw of the scene.
    device->ClearLog();
    scene.Draw();
    const auto draws = device->Draws();
    // The near square, the far square, the sprite and the fill, in the order Draw makes them.
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws[0]->format, VertexFormat::Mesh);
    EXPECT_EQ(draws[0]->texture, scene.grid->Handle());
    EXPECT_EQ(draws[2]->format, VertexFormat::Screen);
    EXPECT_EQ(draws[2]->texture, scene.sprite->Handle());
    // Vertex 3 is the sprite's bottom right corner, 100 / 5 = 20. The fill's left edge is at 700 /
    // 5 = 140, the same places the pixel test relies on.
    EXPECT_FLOAT_EQ(draws[2]->VertexAt<ScreenVertex>(3).x, 20.0f);
    EXPECT_FLOAT_EQ(draws[3]->VertexAt<ScreenVertex>(0).x, 140.0f);
    EXPECT_EQ(device->GetRenderState(RenderState::FogColor), kFog);
    EXPECT_TRUE(device->IsLightEnabled(0));
    EXPECT_EQ(mGraphics->mDrawCalls, 4);
}

}  // namespace
