// Regions inside a gadget: the cursor over them, presses, and the slider's
// drag through the mouse interceptor.
#include <vector>

#include "AppFixture.h"
#include "framework/app/Region.h"

namespace {

// Drives the app's mouse entry points and checks which region of a gadget answers, in which
// coordinates and with which cursor. CountingRegion keeps the last press and a count of presses,
// and stores a release or drag as x, y, button. RegionTest hands one gadget to the app's manager;
// SliderTest enlarges it and adds a slider. The tests move the pointer before the first press,
// because a press goes to the region that the last move left hovered. A pressed slider takes the
// app's mouse interceptor, so later drags reach it wherever the pointer is.
class CountingRegion : public RectRegion {
public:
    using RectRegion::RectRegion;
    void MouseDown(int x, int y, int button) override {
        lastX = x;
        lastY = y;
        lastButton = button;
        ++downs;
    }
    void MouseUp(int x, int y, int button) override {
        up = {x, y, button};
    }
    void MouseDrag(int x, int y, int button) override {
        drag = {x, y, button};
    }
    int lastX = 0, lastY = 0, lastButton = -1, downs = 0;
    // Both stay empty until their event comes, so comparing them with three numbers also proves
    // that it arrived.
    std::vector<int> up, drag;
};

class RegionTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        mApp.CreateMainWindow();
        mGadget = new Gadget(&mApp);
        mGadget->w = 640;
        mGadget->h = 480;
        mApp.mGadgetManager->Add(mGadget);
    }
    App mApp;
    Gadget* mGadget = nullptr;
};

TEST_F(RegionTest, ShapesContainTheirPoints) {
    // Left and top edges are in, right and bottom are out: x runs 10..39 and y 20..59.
    RectRegion rect(10, 20, 30, 40);
    EXPECT_TRUE(rect.Contains(10, 20));
    EXPECT_TRUE(rect.Contains(39, 59));
    EXPECT_FALSE(rect.Contains(40, 20));
    EXPECT_FALSE(rect.Contains(10, 60));
    CircleRegion circle(100, 100, 5.0f);
    EXPECT_TRUE(circle.Contains(100, 100));
    EXPECT_TRUE(circle.Contains(104, 100));
    EXPECT_TRUE(circle.Contains(103, 103));  // 4.24 from the centre
    EXPECT_FALSE(circle.Contains(105, 100));  // exactly on the radius is out
    // 4 across and 4 down is about 5.66 from the centre, beyond the radius of 5.
    EXPECT_FALSE(circle.Contains(104, 104));
}

TEST_F(RegionTest, TheLastEnabledRegionUnderThePointerPicksTheCursor) {
    RectRegion button(0, 0, 100, 100);
    RectRegion text(50, 50, 100, 100);
    text.mHand = false;
    text.mText = true;
    // Added last and covering both others, this one would win at (10, 10) and (60, 60) if disabled
    // regions counted.
    RectRegion off(0, 0, 200, 200);
    off.mEnabled = false;
    mGadget->AddRegion(&button);
    mGadget->AddRegion(&text);
    mGadget->AddRegion(&off);
    mApp.MouseMove(10, 10);
    EXPECT_EQ(platform::windowscript::Cursor(), platform::CursorShape::Hand);
    EXPECT_EQ(mGadget->mHoveredRegion, &button);
    // Both enabled regions hold (60, 60); the text one was added later and wins.
    mApp.MouseMove(60, 60);
    EXPECT_EQ(platform::windowscript::Cursor(), platform::CursorShape::IBeam);
    EXPECT_EQ(mGadget->mHoveredRegion, &text);
    mApp.MouseMove(300, 300);
    EXPECT_EQ(platform::windowscript::Cursor(), platform::CursorShape::Arrow);
    EXPECT_EQ(mGadget->mHoveredRegion, nullptr);
    // A gadget's own cursor shows outside its regions.
    mGadget->mCursor = CursorKind::Blank;
    mApp.MouseMove(300, 301);
    EXPECT_EQ(platform::windowscript::Cursor(), platform::CursorShape::Blank);
}

TEST_F(RegionTest, APressReachesTheHoveredRegionInItsOwnCoordinates) {
    CountingRegion region(100, 50, 40, 40);
    mGadget->AddRegion(&region);
    mApp.MouseMove(110, 60);
    mApp.MouseDown(110, 60, 2);
    mApp.MouseUp(110, 60, 2);
    EXPECT_EQ(region.downs, 1);
    // 110 - 100 and 60 - 50: the press is given relative to the region's corner.
    EXPECT_EQ(region.lastX, 10);
    EXPECT_EQ(region.lastY, 10);
    EXPECT_EQ(region.lastButton, 2);
    // A release and a drag get the gadget's own coordinates.
    EXPECT_EQ(region.up, (std::vector<int>{110, 60, 2}));
    // No move is needed first, since the pointer still hovers the region. MouseDrag takes no
    // button, so the 0 the region sees comes from this press.
    mApp.MouseDown(120, 70, 0);
    mApp.MouseDrag(125, 72);
    EXPECT_EQ(region.drag, (std::vector<int>{125, 72, 0}));
    mApp.MouseUp(125, 72, 0);
    // Off the region, presses go nowhere.
    mApp.MouseMove(10, 10);
    mApp.MouseDown(10, 10, 0);
    // Still the two presses made on the region; the third added nothing.
    EXPECT_EQ(region.downs, 2);
}

class SliderTest : public RegionTest {
protected:
    void SetUp() override {
        // Must run first: it creates the gadget that is resized below.
        RegionTest::SetUp();
        // An 800x600 virtual screen in a 1600x1200 window: 2 pixels a unit.
        mApp.mWidth = 1600;
        mApp.mHeight = 1200;
        mApp.SetMouseScale(800, 600);
        mGadget->w = 800;
        mGadget->h = 600;
        mSlider.x = 100;
        mSlider.y = 300;
        mSlider.w = 220;
        mSlider.h = 20;
        // The knob's centre can travel 220 - 20 = 200 units.
        mSlider.mKnobWidth = 20;
        mSlider.mValue = 0.5f;
        mSlider.mApp = &mApp;
        mGadget->AddRegion(&mSlider);
    }
    // Destroyed before the base fixture's mApp, which the slider's mApp pointer needs.
    SliderRegion mSlider;
};

TEST_F(SliderTest, OnlyTheKnobAnswersThePointer) {
    // Knob centre 200 * 0.5 + 10 = 110 from the left: 100..120 along.
    EXPECT_FLOAT_EQ(mSlider.KnobCentre(), 110.0f);
    EXPECT_TRUE(mSlider.Contains(200, 305));
    // The knob's right edge counts as inside, unlike that of a RectRegion.
    EXPECT_TRUE(mSlider.Contains(220, 305));
    EXPECT_FALSE(mSlider.Contains(221, 305));
    EXPECT_FALSE(mSlider.Contains(199, 305));
    EXPECT_FALSE(mSlider.Contains(210, 320));
}

TEST_F(SliderTest, DraggingTheKnobFollowsThePointerWithinZeroToOne) {
    // Grab the knob 5 units right of its centre (window pixels 430, 610).
    mApp.MouseMove(430, 610);
    ASSERT_EQ(mGadget->mHoveredRegion, &mSlider);
    mApp.MouseDown(430, 610, 0);
    // Pixel 430 is unit 215, or 115 along the slider, 5 past the centre at 110. The offset is kept
    // as a share of the 200 units of travel.
    EXPECT_FLOAT_EQ(mSlider.mGrabOffset, 5.0f / 200.0f);
    EXPECT_EQ(mApp.mMouseInterceptor, &mSlider.mInterceptor);
    // Window x 530: (530 - 110 * 2) / (2 * 200) - 0.025 = 0.75.
    mApp.WindowProc([] {
        platform::WindowEvent e;
        e.type = platform::WindowEventType::MouseMove;
        e.x = 530;
        e.y = 610;
        return e;
    }());
    EXPECT_FLOAT_EQ(mSlider.mValue, 0.75f);
    EXPECT_TRUE(mSlider.mChanged);
    // Cleared so that the next check shows the drag itself setting it again.
    mSlider.mChanged = false;
    // Unclamped this would give (5000 - 220) / 400 - 0.025 = 11.925, and the drag to -400 would
    // give -1.575.
    mApp.MouseDrag(5000, 610);
    EXPECT_FLOAT_EQ(mSlider.mValue, 1.0f);
    EXPECT_TRUE(mSlider.mChanged);
    mApp.MouseDrag(-400, 610);
    EXPECT_FLOAT_EQ(mSlider.mValue, 0.0f);
    mApp.MouseUp(-400, 610, 0);
    EXPECT_EQ(mApp.mMouseInterceptor, nullptr);
}

TEST_F(SliderTest, AKnobAsWideAsItsTrackCannotMove) {
    // No travel is left, so working out a value from the pointer would divide by zero; the old
    // value has to survive the drag.
    mSlider.mKnobWidth = mSlider.w;
    mSlider.mValue = 0.3f;
    mSlider.MouseDown(50, 5, 0);
    mApp.MouseDrag(900, 610);
    EXPECT_FLOAT_EQ(mSlider.mValue, 0.3f);
    mApp.MouseUp(900, 610, 0);
}

TEST_F(SliderTest, ASliderThatGoesMidDragLetsGoOfTheMouse) {
    // Never added to the gadget, so the test owns it and presses it directly.
    auto* slider = new SliderRegion;
    slider->mApp = &mApp;
    slider->w = 100;
    slider->mKnobWidth = 10;
    slider->MouseDown(5, 0, 0);
    EXPECT_EQ(mApp.mMouseInterceptor, &slider->mInterceptor);
    // The interceptor is a member of the slider, so the app would keep a dangling pointer if the
    // destructor did not clear it.
    delete slider;
    EXPECT_EQ(mApp.mMouseInterceptor, nullptr);
}

}  // namespace
