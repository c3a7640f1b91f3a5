// A player's first minute: the game starts, loads everything behind its
// loading screen one resource per drawn frame, waits for a key and shows
// its title with the title song playing. Runs on the generated content.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/app/Gadget.h"
#include "framework/app/LoaderItem.h"
#include "framework/audio/MusicModule.h"
#include "framework/graphics/Sprite.h"
#include "framework/graphics/Texture.h"
#include "framework/input/Controller.h"
#include "game/core/GameAssetTable.h"
#include "game/screens/Demo.h"
#include "../GameHarness.h"

namespace {

using gametest::GameFixture;

constexpr int kEnterKey = 28;

struct QueuedItem {
    std::string kind;
    std::string file;
    bool own = false;
    int copies = 0;
    bool operator==(const QueuedItem&) const = default;
};

std::ostream& operator<<(std::ostream& out, const QueuedItem& item) {
    return out << item.kind << " " << item.file << (item.own ? " own" : "") << " " << item.copies;
}

// The load order the game's tables give: kind by kind in the loader's
// order, each kind as the tables list it. Collision items name no file.
std::vector<QueuedItem> ExpectedLoadOrder(GameApp& game) {
    std::vector<QueuedItem> order;
    gameassets::ForEachFont(game, [&](auto&, const char* file) { order.push_back({"FONT", file}); });
    gameassets::ForEachWorld(game, [&](auto&, const char* file) { order.push_back({"WMESH", file}); });
    gameassets::ForEachSprite(game, [&](auto&, const char* file) { order.push_back({"SPRITE", file}); });
    gameassets::ForEachMesh(game, [&](auto&, const char* file) { order.push_back({"MESH", file}); });
    gameassets::ForEachTexture(game, [&](auto&, const char* file, bool own) {
        order.push_back({"TEX", file, own});
    });
    gameassets::ForEachCollision(game, [&](auto&, auto&) { order.push_back({"BCMESH", ""}); });
    gameassets::ForEachSound(game, [&](auto&, const char* file, int copies) {
        order.push_back({"SOUND", file, false, copies});
    });
    return order;
}

std::vector<QueuedItem> LoadOrderOf(const LoaderGadget& loader) {
    std::vector<QueuedItem> order;
    for (int32_t i = 0; i < loader.ItemCount(); ++i) {
        const LoaderItem* item = loader.ItemAt(i);
        order.push_back({item->KindName(), item->mFile, item->mOwn, item->mCopies});
    }
    return order;
}

class StartupTest : public GameFixture {};

TEST_F(StartupTest, StartsIntoTheLoadingScreenAlone) {
    EXPECT_STREQ(App::mCurrentStep, "Initialize(26)");
    ASSERT_NE(Loader(), nullptr);
    EXPECT_EQ(mGame->mGadgetManager->Count(), 1);
    EXPECT_EQ(mGame->mGadgetManager->Get(0), Loader());
    EXPECT_STREQ(Loader()->mDebugName, "LoadingScreen Gadget");
    EXPECT_NE(mGame->mShadowTexture, nullptr);
    EXPECT_NE(mGame->mSpriteZklogo, nullptr);
    EXPECT_NE(mGame->mMenuMusic, nullptr);
    EXPECT_NE(mGame->mGameMusic, nullptr);
    EXPECT_NE(mGame->mTitleMusic, nullptr);
    EXPECT_NE(mGame->mGameMusic, mGame->mMenuMusic);
    EXPECT_NE(mGame->mTitleMusic, mGame->mGameMusic);
    for (const auto& controller : mGame->mControllers) EXPECT_NE(controller, nullptr);
    EXPECT_FLOAT_EQ(mGame->mMouseScaleX, 1.0f);
    EXPECT_EQ(mGame->mVirtualWidth, 800);
    EXPECT_TRUE(mGame->mGraphics->mCaching);
}

TEST_F(StartupTest, QueuesTwoHundredAndFourItemsGroupedByKind) {
    const std::vector<QueuedItem> order = LoadOrderOf(*Loader());
    ASSERT_EQ(order.size(), 204u);
    EXPECT_EQ(order, ExpectedLoadOrder(*mGame));
    int counts[7] = {};
    const char* kinds[7] = {"FONT", "WMESH", "SPRITE", "MESH", "TEX", "BCMESH", "SOUND"};
    for (const QueuedItem& item : order)
        for (int k = 0; k < 7; ++k)
            if (item.kind == kinds[k]) ++counts[k];
    EXPECT_EQ(std::vector<int>(counts, counts + 7), (std::vector<int>{5, 7, 63, 25, 39, 4, 61}));
    EXPECT_EQ(order.front(), (QueuedItem{"FONT", "fonts\\showcardgothic28"}));
    EXPECT_EQ(order.back(), (QueuedItem{"SOUND", "sounds\\GlassBonus", false, 2}));
}

// However the steps and draws fall, each drawn frame creates one item and
// the bar's share follows.
TEST_F(StartupTest, CreatesOneItemPerDrawnFrame) {
    LoadingScreenGadget* loader = Loader();
    const uint32_t drawnAtStart = mGame->Stats().framesDrawn;
    while (!loader->mLoaded) {
        RunFor(40);
        const int32_t drawn = int32_t(mGame->Stats().framesDrawn - drawnAtStart);
        ASSERT_EQ(loader->mNext, loader->mFrames > 204 ? 204 : loader->mFrames);
        ASSERT_LE(loader->mFrames, drawn);
        ASSERT_FLOAT_EQ(loader->mProgress, float(loader->mNext) / 204.0f);
        ASSERT_LT(drawn, 2000) << "loading never finished";
    }
    EXPECT_EQ(loader->mNext, 204);
    EXPECT_FLOAT_EQ(loader->mProgress, 1.0f);
}

TEST_F(StartupTest, EveryFieldHoldsItsResourceOnceLoaded) {
    LoadEverything();
    int missing = 0;
    auto check = [&](auto*& field, auto&&...) {
        if (!field) ++missing;
    };
    gameassets::ForEachFont(*mGame, check);
    gameassets::ForEachTexture(*mGame, check);
    gameassets::ForEachSprite(*mGame, check);
    gameassets::ForEachMesh(*mGame, check);
    gameassets::ForEachWorld(*mGame, check);
    gameassets::ForEachCollision(*mGame, check);
    gameassets::ForEachSound(*mGame, check);
    EXPECT_EQ(missing, 0);
    EXPECT_TRUE(platform::RecordedMessageBoxes().empty())
        << platform::RecordedMessageBoxes().front().title << ": " << platform::RecordedMessageBoxes().front().text;
}

// The course meshes find the sign by name and get the first texture of
// that name; the game keeps a second one of its own for the normal image.
TEST_F(StartupTest, SharedTexturesAreReusedAndOwnOnesAreNot) {
    LoadEverything();
    EXPECT_NE(mGame->mTextureSignBewarethetar, mGame->mTextureSignBewarethetarNormal);
    EXPECT_NE(mGame->mTextureGoal, mGame->mTextureGoalNormal);
    EXPECT_EQ(mGame->mGraphics->LoadTexture("sign-bewarethetar.png", true), mGame->mTextureSignBewarethetar);
    mGame->mGraphics->ReleaseTexture(mGame->mTextureSignBewarethetar);
    EXPECT_NE(mGame->mSpriteLock, mGame->mSpriteLock2);
}

TEST_F(StartupTest, AKeyBeforeLoadingIsDoneDoesNothing) {
    ASSERT_TRUE(RunUntil([this] { return Loader()->mNext >= 20; }));
    TapKey(kEnterKey);
    ASSERT_NE(Loader(), nullptr);
    EXPECT_FALSE(Loader()->mKill);
    EXPECT_EQ(CountGadgets(Demo::kDebugName), 0);
    LoadEverything();
    // Loading done, the screen waits.
    RunFor(500);
    ASSERT_NE(Loader(), nullptr);
    EXPECT_EQ(CountGadgets(Demo::kDebugName), 0);
}

TEST_F(StartupTest, AKeyOnceLoadedGoesOnToTheTitleWithItsSong) {
    LoadEverything();
    TapKey(kEnterKey);
    EXPECT_EQ(Loader(), nullptr);
    EXPECT_EQ(CountGadgets(LoadingScreenGadget::kDebugName), 0);
    ASSERT_EQ(CountGadgets(Demo::kDebugName), 1);
    ASSERT_NE(mGame->mTitleBackdrop, nullptr);
    EXPECT_STREQ(App::mCurrentStep, "FinishLoad(OK)");
    for (Texture* floor : mGame->mFloorTextures) EXPECT_TRUE(floor->mPointFilter);

    MusicModule* title = mGame->mTitleMusic;
    ASSERT_NE(title->Player(), nullptr);
    EXPECT_TRUE(title->Player()->IsPlaying());
    EXPECT_TRUE(title->Player()->IsLooping());
    int32_t mainTheme = -1;
    for (const Song& song : title->Songs())
        if (song.mName == "Main Theme") mainTheme = song.mOrder;
    ASSERT_GE(mainTheme, 0) << "the song list has no \"Main Theme\"";
    EXPECT_GE(title->Player()->CurrentOrder(), mainTheme);
    EXPECT_FLOAT_EQ(title->mLevel, 1.0f);
    // The loading song fades out with its screen.
    EXPECT_TRUE(mGame->mMenuMusic->mFadingOut || mGame->mMenuMusic->mLevel == 0.0f);
}

// At exit the screens still showing go before the pictures they draw with.
class AssetWatcher : public Gadget {
public:
    AssetWatcher(App* app, bool* sawAssets) : Gadget(app), mSawAssets(sawAssets) {}
    ~AssetWatcher() override { *mSawAssets = Game && Game->mSpriteStar && Game->mFontShowcardgothic28; }
    bool* mSawAssets;
};

TEST_F(StartupTest, GadgetsGoBeforeTheSharedAssetsAtExit) {
    LoadEverything();
    bool sawAssets = false;
    mGame->mGadgetManager->Add(new AssetWatcher(mGame.get(), &sawAssets));
    mGame.reset();
    EXPECT_TRUE(sawAssets);
    EXPECT_FALSE(UserFile("DATA\\HS.CFG").empty());
}

TEST_F(StartupTest, QuittingDuringLoadingLeavesNothingBehind) {
    ASSERT_TRUE(RunUntil([this] { return Loader()->mNext >= 50; }));
    mGame.reset();
    EXPECT_EQ(Game, nullptr);
    EXPECT_EQ(App::Instance, nullptr);
}

TEST_F(StartupTest, ControllerPressesCountOncePerPress) {
    LoadEverything();
    platform::inputscript::SetKey(kEnterKey, true);
    // The loading screen takes the first press; held, it gives no second one.
    RunFor(50);
    EXPECT_FALSE(mGame->ButtonPressedNoMouse());
    EXPECT_FALSE(mGame->ButtonPressed(0));
    platform::inputscript::SetKey(kEnterKey, false);
    RunFor(50);
    // With no menu showing, nothing else takes the next press.
    if (mGame->mMenu) mGame->mMenu->Kill();
    RunFor(5);
    platform::inputscript::SetKey(kEnterKey, true);
    RunFor(20);
    EXPECT_TRUE(mGame->ButtonPressed(2));
    EXPECT_FALSE(mGame->ButtonPressed(2));
    platform::inputscript::SetKey(kEnterKey, false);
}

// The controllers as the screens read them: a press counts once, however
// long the button is held.
class PressLatchTest : public gametest::PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        platform::inputscript::AddJoystick("Test Pad");
        mGame = std::make_unique<GameApp>();
        ASSERT_TRUE(mGame->Initialize(nullptr, nullptr));
        ASSERT_NE(mGame->mControllers[2]->mType, kControllerNone);
    }
    void TearDown() override {
        mGame.reset();
        PlatformFixture::TearDown();
    }
    // One update step; the loading screen, still loading, takes no press.
    void Step() { mGame->Update(); }
    std::unique_ptr<GameApp> mGame;
};

TEST_F(PressLatchTest, AHeldJoystickButtonCountsOnceUntilLetGo) {
    platform::inputscript::SetJoystickButton(0, 1, true);
    Step();
    EXPECT_TRUE(mGame->ButtonPressedNoMouse());
    for (int i = 0; i < 5; ++i) {
        Step();
        EXPECT_FALSE(mGame->ButtonPressedNoMouse()) << "held, step " << i;
    }
    platform::inputscript::SetJoystickButton(0, 1, false);
    Step();
    EXPECT_FALSE(mGame->ButtonPressedNoMouse());
    platform::inputscript::SetJoystickButton(0, 1, true);
    Step();
    EXPECT_TRUE(mGame->ButtonPressedNoMouse());
}

TEST_F(PressLatchTest, TheKeyboardsActionKeysShareItsLatch) {
    platform::inputscript::SetKey(kEnterKey, true);
    Step();
    EXPECT_TRUE(mGame->ButtonPressed(2));
    // Controller 0 took it: neither the action keys nor the keyboard as a
    // controller give another press while the key is held.
    EXPECT_FALSE(mGame->ButtonPressed(2));
    EXPECT_FALSE(mGame->ButtonPressed(0));
    platform::inputscript::SetKey(kEnterKey, false);
    Step();
    platform::inputscript::SetKey(kEnterKey, true);
    Step();
    EXPECT_TRUE(mGame->ButtonPressed(0));
    EXPECT_FALSE(mGame->ButtonPressed(2));
}

TEST_F(PressLatchTest, OnlyTheMouseIsLeftOutWithoutIt) {
    mGame->MouseDown(400, 300, 0);
    Step();
    EXPECT_FALSE(mGame->ButtonPressedNoMouse());
    EXPECT_FALSE(mGame->ButtonPressed(2));  // from the first joystick on
    EXPECT_TRUE(mGame->ButtonPressed(1));
    EXPECT_FALSE(mGame->ButtonPressed(0));
}

}  // namespace
