// A loading screen on the headless backend: a queue of every kind of
// resource, written into the test's own folder, loads one item per drawn
// frame behind a progress bar, and the screen goes once it is done.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/app/App.h"
#include "framework/app/GadgetManager.h"
#include "framework/app/LoaderGadget.h"
#include "framework/audio/Sound.h"
#include "framework/audio/SoundSystem.h"
#include "framework/geometry/Mesh.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshFileReader.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Sprite.h"
#include "tests/framework/graphics/SpriteTestSupport.h"

using namespace spritetest;

namespace {

class LoadingApp : public App {
public:
    void FinishLoad() override { ++finishLoads; }
    int finishLoads = 0;
};

// The smallest loading screen: a bar along the bottom as wide as the share
// loaded, and a note of the share at every drawn frame.
class ProgressScreen : public LoaderGadget {
public:
    ProgressScreen(App* app, std::vector<float>& seen) : LoaderGadget(app), mSeen(seen) {
        mDebugName = "Progress Screen";
    }
    void Draw(Graphics* graphics) override {
        mSeen.push_back(mProgress);
        if (graphics) graphics->FillRect(0, 590, int(mProgress * 800.0f), 10, Color(1, 1, 1, 1));
        LoaderGadget::Draw(graphics);
    }

private:
    std::vector<float>& mSeen;
};

std::vector<uint8_t> Wav16Mono(int samples) {
    std::vector<uint8_t> b;
    auto text = [&](const char* s) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(s[i]));
    };
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
    };
    const uint32_t dataBytes = uint32_t(samples) * 2;
    text("RIFF");
    u32(36 + dataBytes);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(44100);
    u16(2);
    u16(16);
    text("data");
    u32(dataBytes);
    for (int i = 0; i < samples; ++i) u16(uint16_t((i % 50) * 300));
    return b;
}

MeshVertex Corner(float x, float z, float u, float v) {
    MeshVertex m;
    m.x = x;
    m.z = z;
    m.ny = 1.0f;
    m.u = u;
    m.v = v;
    return m;
}

void WriteWhiteMaterial(MeshFileWriter& w) {
    const float white[4] = {1, 1, 1, 1};
    const float black[4] = {0, 0, 0, 1};
    w.WriteFloats(white, 4);  // ambient
    w.WriteFloats(white, 4);  // diffuse
    w.WriteFloats(black, 4);  // specular
    w.WriteFloats(black, 4);  // emissive
    w.WriteFloat(0.0f);       // power
    w.WriteInt32(0);          // stencil
    w.WriteInt32(0);          // no texture
}

// One part of one strip of two triangles: a 100 x 100 floor.
std::vector<uint8_t> FloorMesh() {
    MeshFileWriter w;
    w.WriteInt32(1);
    w.WriteInt32(0);  // no name
    const float pivot[3] = {0, 0, 0};
    w.WriteFloats(pivot, 3);
    WriteWhiteMaterial(w);
    w.WriteInt32(1);
    w.WriteInt32(2);
    w.WriteVertex(Corner(0, 0, 0, 0));
    w.WriteVertex(Corner(100, 0, 1, 0));
    w.WriteVertex(Corner(0, 100, 0, 1));
    w.WriteVertex(Corner(100, 100, 1, 1));
    const float bounds[6] = {0, 0, 0, 100, 0, 100};
    w.WriteFloats(bounds, 6);
    return w.Bytes();
}

// A world of one leaf holding the same floor as one strip.
std::vector<uint8_t> FloorWorld() {
    MeshFileWriter w;
    w.WriteInt32(0);  // named points
    w.WriteInt32(0);  // paths
    w.WriteInt32(0);  // lights
    const float box[6] = {0, 0, 0, 100, 0, 100};
    w.WriteFloats(box, 6);
    w.WriteInt32(4);
    w.WriteVertex(Corner(0, 0, 0, 0));
    w.WriteVertex(Corner(100, 0, 1, 0));
    w.WriteVertex(Corner(0, 100, 0, 1));
    w.WriteVertex(Corner(100, 100, 1, 1));
    w.WriteFloats(box, 6);  // the root node
    w.WriteInt32(0);        // no children
    w.WriteInt32(1);        // one part
    w.WriteText("floor");
    WriteWhiteMaterial(w);
    w.WriteInt32(1);  // one strip
    w.WriteInt32(2);  // of two triangles
    w.WriteInt32(0);  // from vertex 0
    return w.Bytes();
}

}  // namespace

TEST(LoaderHeadlessTest, MixedResourcesLoadBehindAProgressScreen) {
    ASSERT_TRUE(WriteGeneratedFont("fonts\\loadfont", {{'A', 10, 0xFFFF0000u}}, 16, 4));
    ASSERT_TRUE(WritePng("textures\\bar.png", 32, 8, 0xFF0000FFu));
    ASSERT_TRUE(WriteGameFile("sounds\\beep.wav", Wav16Mono(2000)));
    ASSERT_TRUE(WriteGameFile("meshes\\floor.mesh", FloorMesh()));
    ASSERT_TRUE(WriteGameFile("levels\\floor.meshworld", FloorWorld()));

    LoadingApp app;
    app.mWidth = 800;
    app.mHeight = 600;
    app.SetMouseScale(800, 600);
    HeadlessGraphics g;
    app.mGraphics = g.graphics.get();
    app.mSound = new SoundSystem(&app);

    Font* font = nullptr;
    Sprite* sprite = nullptr;
    Texture* shared = nullptr;
    Texture* own = nullptr;
    Sound* sound = nullptr;
    Mesh* mesh = nullptr;
    MeshWorld* world = nullptr;
    MeshCollision* collision = nullptr;

    std::vector<float> seen;
    auto* screen = new ProgressScreen(&app, seen);
    screen->AddSound(&sound, "sounds\\beep", 2);
    screen->AddCollisionMesh(&collision, &world);
    screen->AddTexture(&shared, "textures\\bar.png", false);
    screen->AddTexture(&own, "textures\\bar.png", true);
    screen->AddMesh(&mesh, "meshes\\floor");
    screen->AddSprite(&sprite, "textures\\bar.png");
    screen->AddWorldMesh(&world, "levels\\floor");
    screen->AddFont(&font, "fonts\\loadfont");
    screen->MergeQueues();
    const int items = screen->ItemCount();
    ASSERT_EQ(items, 8);
    app.mGadgetManager->Add(screen);

    int frames = 0;
    while (app.finishLoads == 0 && frames < 50) {
        app.mGadgetManager->Update();
        g.graphics->BeginScene();
        app.mGadgetManager->Draw(g.graphics.get());
        g.graphics->EndScene();
        g.graphics->Present();
        ++frames;
    }

    // One item per drawn frame, and the bar grew by one share each frame.
    EXPECT_EQ(app.finishLoads, 1);
    ASSERT_EQ(seen.size(), size_t(items));
    for (int i = 0; i < items; ++i) EXPECT_FLOAT_EQ(seen[size_t(i)], float(i) / float(items)) << i;
    // The finished screen was killed and deleted by the manager.
    EXPECT_EQ(app.mGadgetManager->Count(), 0);
    EXPECT_STREQ(App::mCurrentStep, "LoaderGadget::OK");

    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->GlyphOf('A').sprite);
    EXPECT_EQ(font->TextWidth("A A"), 24);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->mWidth, 32);
    EXPECT_EQ(shared, sprite->GetTexture());  // the sprite loaded first and shares it
    EXPECT_EQ(shared->mCount, 2);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->mWidth, 32);
    ASSERT_NE(sound, nullptr);
    if (app.mSound->HasDevice()) {
        EXPECT_EQ(sound->ChannelCount(), 3u);
    }
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->Loaded());
    ASSERT_NE(world, nullptr);
    EXPECT_TRUE(world->Loaded());
    ASSERT_NE(collision, nullptr);
    EXPECT_EQ(collision->mRoot, world);

    delete collision;
    delete world;
    delete mesh;
    delete sprite;
    delete font;
    g.graphics->ReleaseTexture(shared);
    g.graphics->ReleaseTexture(own);
    EXPECT_TRUE(g.graphics->mTextures.empty());
    app.mGraphics = nullptr;
}
