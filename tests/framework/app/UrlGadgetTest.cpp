// The web-address gadget: it opens its address when added and goes when the
// browser takes the focus or its countdown runs out.
#include "AppFixture.h"
#include "framework/app/UrlGadget.h"

namespace {

// Adds web-address gadgets to the app's manager and steps it until they are gone, checking how
// soon that happens and which hook ran. The subclass counts OnLeave and OnExpire through
// references to the fixture's integers, so the counts can still be read once the gadget has gone.
// What the gadget asked to open is read back from platform::urlscript, which can also be told to
// report failure.
class CountingUrlGadget : public UrlGadget {
public:
    CountingUrlGadget(App* app, const char* url, int32_t countdown, int& left, int& expired)
        : UrlGadget(app, url, countdown), mLeft(left), mExpired(expired) {}
    void OnLeave() override { ++mLeft; }
    void OnExpire() override { ++mExpired; }

private:
    int& mLeft;
    int& mExpired;
};

class UrlGadgetTest : public AppFixture {
protected:
    // Update steps until the gadget is gone (at most `limit`).
    int StepsUntilGone(int limit) {
        // Counting from 1 makes the result the number of updates run; -1 means the gadget
        // outlasted the limit.
        for (int k = 1; k <= limit; ++k) {
            mApp.mGadgetManager->Update();
            if (mApp.mGadgetManager->Count() == 0) return k;
        }
        return -1;
    }
    App mApp;
    int mLeft = 0;
    int mExpired = 0;
};

TEST_F(UrlGadgetTest, OpensItsAddressOffScreen) {
    auto* g = new UrlGadget(&mApp, "https://example.org/scores");
    EXPECT_EQ(g->mCountdown, 1000);
    // The qualified call asks the plain rectangle, whatever the gadget's own classes do with
    // Contains.
    EXPECT_FALSE(g->Rect::Contains(0, 0));
    mApp.mGadgetManager->Add(g);
    ASSERT_EQ(platform::urlscript::Requested().size(), 1u);
    EXPECT_EQ(platform::urlscript::Requested()[0], "https://example.org/scores");
}

TEST_F(UrlGadgetTest, GoesWhenTheCountdownRunsOut) {
    mApp.mGadgetManager->Add(new CountingUrlGadget(&mApp, "http://example.org", 3, mLeft, mExpired));
    EXPECT_EQ(StepsUntilGone(10), 3);
    EXPECT_EQ(mExpired, 1);
    EXPECT_EQ(mLeft, 0);
}

TEST_F(UrlGadgetTest, AnAddressThatCannotBeOpenedGoesAtTheNextUpdate) {
    // Has to be set before Add, which is when the address is opened.
    platform::urlscript::SetOpenResult(false);
    mApp.mGadgetManager->Add(new CountingUrlGadget(&mApp, "http://example.org", 1000, mLeft, mExpired));
    // With a countdown of 1000, going at step 1 can only come from the failed open.
    EXPECT_EQ(StepsUntilGone(10), 1);
    EXPECT_EQ(mExpired, 1);
}

TEST_F(UrlGadgetTest, OnlyWebAddressesAreOpened) {
    mApp.mGadgetManager->Add(new CountingUrlGadget(&mApp, "file:///etc/passwd", 1000, mLeft, mExpired));
    EXPECT_EQ(StepsUntilGone(10), 1);
    // The manager is empty again here, so the second count concerns this gadget alone.
    mApp.mGadgetManager->Add(new CountingUrlGadget(&mApp, "--help", 1000, mLeft, mExpired));
    EXPECT_EQ(StepsUntilGone(10), 1);
}

TEST_F(UrlGadgetTest, GoesWhenTheBrowserTakesTheFocus) {
    mApp.CreateMainWindow();
    mApp.mGadgetManager->Add(new CountingUrlGadget(&mApp, "http://example.org", 1000, mLeft, mExpired));
    platform::WindowEvent lost;
    lost.type = platform::WindowEventType::ActivateApp;
    lost.window = mApp.mWindow;
    lost.active = false;
    mApp.WindowProc(lost);
    // The hook runs while the event is handled; the gadget itself goes at the next update, without
    // expiring.
    EXPECT_EQ(mLeft, 1);
    EXPECT_EQ(StepsUntilGone(1), 1);
    EXPECT_EQ(mExpired, 0);
}

}  // namespace
