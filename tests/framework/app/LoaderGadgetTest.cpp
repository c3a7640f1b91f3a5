/*
 * Tests the loader that creates queued resources one per drawn frame. Add calls fill a queue for
 * each kind, MergeQueues joins them into one load order, and after that each Draw followed by an
 * Update takes the next item. Once the last item is done, Finish marks the loader for killing and,
 * unless notification is off, calls the App's FinishLoad. A recording subclass notes the items
 * instead of creating them, so order, progress and finishing can be checked without graphics or
 * sound.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/App.h"
#include "framework/app/LoaderGadget.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshWorld.h"

namespace {

// An App that counts the FinishLoad calls it gets.
class CountingApp : public App {
public:
    // Does not call the base version. The step is copied into a string because mCurrentStep is a
    // shared pointer that later steps will change.
    void FinishLoad() override {
        ++finishLoads;
        stepAtFinishLoad = mCurrentStep;
    }
    int finishLoads = 0;
    std::string stepAtFinishLoad;
};

// Records what it is asked to create, as "KIND file", and creates nothing
// except the fakes a test asks for: empty worlds for world-mesh items, with
// collision meshes then built by the loader itself.
class RecordingLoader : public LoaderGadget {
public:
    explicit RecordingLoader(App* app) : LoaderGadget(app) {}
    // The loader owns the fake worlds, so collision meshes built from them must be deleted by the
    // test while the loader is still alive.
    ~RecordingLoader() override {
        for (MeshWorld* w : fakeWorlds) delete w;
    }
    // Records the item first, whatever happens next. With both flags off nothing is created;
    // passThrough hands the item on to the real loading, except for world items already answered
    // with a fake.
    void LoadItem(LoaderItem& item) override {
        loaded.push_back(std::string(item.KindName()) + " " + item.mFile);
        if (item.mKind == LoaderKind::WorldMesh && fakeWorldsForWorldItems) {
            // The base LoadItem is skipped on this path, so the step text has to be set here.
            App::mCurrentStep = item.mFile.c_str();
            auto* world = new MeshWorld(static_cast<Graphics*>(nullptr));
            fakeWorlds.push_back(world);
            if (item.mWorld) *item.mWorld = world;
            return;
        }
        if (passThrough) LoaderGadget::LoadItem(item);
    }
    void Finish() override {
        ++finishCalls;
        LoaderGadget::Finish();
    }

    // Draws and updates once: one frame of the loading screen.
    void Frame() {
        // Draw must come first, since an Update with no draw since the last one creates nothing.
        Draw(nullptr);
        Update();
    }

    std::vector<std::string> loaded;
    std::vector<MeshWorld*> fakeWorlds;
    bool fakeWorldsForWorldItems = false;
    bool passThrough = false;
    int finishCalls = 0;
};

// Typed fields for the queues to fill; the tests never dereference them.
struct Fields {
    Texture* t1 = nullptr;
    Texture* t2 = nullptr;
    Mesh* m1 = nullptr;
    MeshWorld* w1 = nullptr;
    MeshWorld* w2 = nullptr;
    MeshCollision* c1 = nullptr;
    MeshCollision* c2 = nullptr;
    Sprite* p1 = nullptr;
    Font* f1 = nullptr;
    Font* f2 = nullptr;
    Sound* s1 = nullptr;
    Sound* s2 = nullptr;
};

// The App is a member, so it outlives the loaders the tests create. Those are never given to a
// gadget manager, so a loader marked for killing stays around to be checked.
class LoaderGadgetTest : public ::testing::Test {
protected:
    CountingApp app;
    Fields fields;
};

}  // namespace

TEST_F(LoaderGadgetTest, InterleavedQueueingLoadsKindByKindInQueueOrder) {
    RecordingLoader loader(&app);
    loader.AddSound(&fields.s1, "sounds\\roll", 2);
    loader.AddTexture(&fields.t1, "textures\\a.png", false);
    loader.AddFont(&fields.f1, "fonts\\big");
    loader.AddCollisionMesh(&fields.c1, &fields.w1);
    loader.AddSprite(&fields.p1, "star.png");
    loader.AddWorldMesh(&fields.w1, "levels\\level1");
    loader.AddMesh(&fields.m1, "meshes\\ball");
    loader.AddTexture(&fields.t2, "textures\\b.png", true);
    loader.AddFont(&fields.f2, "fonts\\small");
    loader.AddSound(&fields.s2, "sounds\\bonk", 1);
    loader.MergeQueues();

    // The kinds load as fonts, worlds, sprites, meshes, textures, collision meshes and sounds, in
    // queue order within a kind. A collision mesh has no file name, which leaves only the space
    // after "BCMESH".
    const std::vector<std::string> expected = {
        "FONT fonts\\big",       "FONT fonts\\small",      "WMESH levels\\level1",
        "SPRITE star.png",       "MESH meshes\\ball",      "TEX textures\\a.png",
        "TEX textures\\b.png",   "BCMESH ",                "SOUND sounds\\roll",
        "SOUND sounds\\bonk",
    };
    ASSERT_EQ(loader.ItemCount(), int32_t(expected.size()));
    EXPECT_EQ(loader.ItemAt(-1), nullptr);
    EXPECT_EQ(loader.ItemAt(loader.ItemCount()), nullptr);
    EXPECT_TRUE(loader.ItemAt(6)->mOwn);
    EXPECT_EQ(loader.ItemAt(8)->mCopies, 2);
    // The item keeps the address of the world field, not its value, which is still null while
    // queueing. The world is looked up when the item loads.
    EXPECT_EQ(loader.ItemAt(7)->mSource, &fields.w1);

    for (size_t i = 0; i < expected.size(); ++i) loader.Frame();
    EXPECT_EQ(loader.loaded, expected);
}

TEST_F(LoaderGadgetTest, OnlyDrawnFramesCreateItems) {
    RecordingLoader loader(&app);
    for (int i = 0; i < 3; ++i) loader.AddTexture(nullptr, "t.png", false);
    loader.MergeQueues();
    loader.Update();
    loader.Update();
    EXPECT_TRUE(loader.loaded.empty());
    EXPECT_EQ(loader.mFrames, 0);
    loader.Draw(nullptr);
    loader.Update();
    loader.Update();  // two steps after one draw: still one item
    EXPECT_EQ(loader.loaded.size(), 1u);
    EXPECT_EQ(loader.mNext, 1);
    // Four updates have run but only one followed a draw, and that is the only one counted as a
    // frame.
    EXPECT_EQ(loader.mFrames, 1);
    loader.Draw(nullptr);
    loader.Draw(nullptr);  // two draws before a step count once
    loader.Update();
    EXPECT_EQ(loader.loaded.size(), 2u);
}

TEST_F(LoaderGadgetTest, ProgressRisesOneItemAtATimeAndFinishesOnceInTheLastStep) {
    RecordingLoader loader(&app);
    for (int i = 0; i < 4; ++i) loader.AddSprite(nullptr, "s.png");
    loader.MergeQueues();
    EXPECT_EQ(loader.mProgress, 0.0f);
    // Progress is the number of items done over the total, so four items rise in steps of 1 / 4.
    const float expected[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        loader.Frame();
        EXPECT_FLOAT_EQ(loader.mProgress, expected[i]) << i;
        EXPECT_EQ(loader.mKill, i == 3) << i;
        EXPECT_EQ(app.finishLoads, i == 3 ? 1 : 0) << i;
    }
    EXPECT_EQ(app.stepAtFinishLoad, "LoaderGadget::OK");
    // Further frames must neither finish again nor move mNext past the 4 items.
    for (int i = 0; i < 3; ++i) loader.Frame();
    EXPECT_EQ(loader.finishCalls, 1);
    EXPECT_EQ(app.finishLoads, 1);
    EXPECT_EQ(loader.mNext, 4);
    EXPECT_FLOAT_EQ(loader.mProgress, 1.0f);
}

// The game's loading screen puts finishing off until the player continues,
// and keeps being updated and drawn meanwhile.
TEST_F(LoaderGadgetTest, AFinishPutOffByASubclassIsNotCalledAgain) {
    class WaitingLoader : public RecordingLoader {
    public:
        using RecordingLoader::RecordingLoader;
        // Leaves out the base call, so the loader is neither marked for killing nor reported to
        // the App.
        void Finish() override { ++finishCalls; }
    };
    WaitingLoader loader(&app);
    loader.AddFont(nullptr, "fonts\\x");
    loader.MergeQueues();
    for (int i = 0; i < 5; ++i) loader.Frame();
    EXPECT_EQ(loader.finishCalls, 1);
    EXPECT_FLOAT_EQ(loader.mProgress, 1.0f);
    EXPECT_FALSE(loader.mKill);
    // The qualified name bypasses the override and runs the real finishing, as a subclass would do
    // later on.
    loader.LoaderGadget::Finish();
    EXPECT_TRUE(loader.mKill);
    EXPECT_EQ(app.finishLoads, 1);
}

TEST_F(LoaderGadgetTest, WithoutNotifyFinishingOnlyKills) {
    RecordingLoader loader(&app);
    loader.AddTexture(nullptr, "t.png", false);
    loader.MergeQueues();
    // Turns off only the FinishLoad call; the final step text and the kill mark are still set.
    loader.mNotify = false;
    loader.Frame();
    EXPECT_TRUE(loader.mKill);
    EXPECT_EQ(app.finishLoads, 0);
    EXPECT_STREQ(App::mCurrentStep, "LoaderGadget::OK");
}

TEST_F(LoaderGadgetTest, AnEmptyLoadOrderFinishesOnTheFirstFrame) {
    RecordingLoader loader(&app);
    loader.MergeQueues();
    loader.Update();
    EXPECT_EQ(app.finishLoads, 0);  // nothing before a frame is drawn
    loader.Frame();
    EXPECT_EQ(app.finishLoads, 1);
    EXPECT_TRUE(loader.mKill);
    // With no items, done over total would be 0 / 0, so an empty order has to count as complete.
    EXPECT_FLOAT_EQ(loader.mProgress, 1.0f);
    loader.Frame();
    EXPECT_EQ(loader.finishCalls, 1);
}

// Worlds load before collision meshes whatever the order of queueing, so a
// collision mesh is built from the world its world item created.
TEST_F(LoaderGadgetTest, ACollisionMeshIsBuiltFromTheWorldLoadedBeforeIt) {
    RecordingLoader loader(&app);
    // Both flags are needed: worlds are answered with fakes, while collision items go through to
    // the real loader.
    loader.fakeWorldsForWorldItems = true;
    loader.passThrough = true;
    loader.AddCollisionMesh(&fields.c1, &fields.w1);
    loader.AddCollisionMesh(&fields.c2, &fields.w2);
    loader.AddWorldMesh(&fields.w1, "levels\\level1");
    loader.AddWorldMesh(&fields.w2, "levels\\level2");
    loader.MergeQueues();
    // Four items take four frames: two worlds, then the two collision meshes built from them.
    for (int i = 0; i < 4; ++i) loader.Frame();
    ASSERT_NE(fields.w1, nullptr);
    ASSERT_NE(fields.w2, nullptr);
    ASSERT_NE(fields.c1, nullptr);
    ASSERT_NE(fields.c2, nullptr);
    EXPECT_EQ(fields.c1->mRoot, fields.w1);
    EXPECT_EQ(fields.c2->mRoot, fields.w2);
    EXPECT_EQ(fields.c1->mTransform, fields.w1->mTransform);
    // The loader does not delete what it stores in the fields, so the test does, before the worlds
    // go with the loader.
    delete fields.c1;
    delete fields.c2;
}

TEST_F(LoaderGadgetTest, ACollisionMeshOfAWorldNeverLoadedIsNone) {
    RecordingLoader loader(&app);
    loader.passThrough = true;
    fields.c1 = reinterpret_cast<MeshCollision*>(&fields);  // stale: must be overwritten
    loader.AddCollisionMesh(&fields.c1, &fields.w1);
    // The second way to have no world: here there is no field to read at all, while c1 has a field
    // that is still null.
    loader.AddCollisionMesh(&fields.c2, nullptr);
    loader.MergeQueues();
    loader.Frame();
    loader.Frame();
    EXPECT_EQ(fields.c1, nullptr);
    EXPECT_EQ(fields.c2, nullptr);
    EXPECT_EQ(app.finishLoads, 1);
}

TEST_F(LoaderGadgetTest, DelaysUseUpAFrameInTheQueueUsedLast) {
    RecordingLoader loader(&app);
    // With no queue used yet the delay lands ahead of the font, at the front of the load order.
    // The later one follows the sound, because that was the queue used last.
    loader.AddDelay();  // nothing queued yet: it still takes its frame
    loader.AddSound(nullptr, "sounds\\a", 1);
    loader.AddDelay();
    loader.AddFont(nullptr, "fonts\\f");
    loader.MergeQueues();
    const std::vector<std::string> expected = {"DELAY ", "FONT fonts\\f", "SOUND sounds\\a",
                                               "DELAY "};
    for (int i = 0; i < 4; ++i) loader.Frame();
    EXPECT_EQ(loader.loaded, expected);
    EXPECT_EQ(app.finishLoads, 1);
}

// The step is the item's file name, so an item without one (a delay, a
// collision mesh) leaves it empty.
TEST_F(LoaderGadgetTest, TheStepNamesTheFileBeingLoaded) {
    RecordingLoader loader(&app);
    loader.passThrough = true;
    loader.AddTexture(&fields.t1, "textures\\a.png", false);
    loader.AddDelay();
    loader.AddSound(nullptr, "sounds\\s", 1);
    loader.AddCollisionMesh(nullptr, nullptr);
    loader.AddSound(nullptr, "sounds\\t", 1);
    loader.MergeQueues();
    // In load order these are the texture, the delay queued behind it, the collision mesh and the
    // first sound. The second sound is left for the frame below, where finishing overwrites its
    // step.
    const char* expected[] = {"textures\\a.png", "", "", "sounds\\s"};
    for (const char* step : expected) {
        loader.Frame();
        EXPECT_STREQ(App::mCurrentStep, step);
    }
    EXPECT_EQ(fields.t1, nullptr);  // an App without graphics loads no texture
    loader.Frame();
    EXPECT_STREQ(App::mCurrentStep, "LoaderGadget::OK");
}

TEST_F(LoaderGadgetTest, ALoaderDeletedMidLoadLeavesNoDanglingStep) {
    auto loader = std::make_unique<RecordingLoader>(&app);
    loader->passThrough = true;
    loader->AddSound(nullptr, "sounds\\first", 1);
    loader->AddSound(nullptr, "sounds\\second", 1);
    loader->MergeQueues();
    loader->Frame();
    ASSERT_STREQ(App::mCurrentStep, "sounds\\first");
    // The step points into the file name held by the loader's item, which is freed here, so the
    // destructor has to reset the text first.
    loader.reset();
    EXPECT_STREQ(App::mCurrentStep, "(none)");
}
