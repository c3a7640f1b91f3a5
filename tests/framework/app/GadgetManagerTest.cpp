// The gadget manager: update, kill and delete in one pass, drawing order,
// hit tests with and without a modal gadget, hover and the focus stack.
#include "AppFixture.h"

namespace {

using Log = std::vector<std::string>;

// The App is never initialized: the tests drive its gadget manager directly and pass null to Draw,
// which is enough for probes that log their calls.
class GadgetManagerTest : public AppFixture {
protected:
    // Makes a gadget that no manager knows yet. The caller must hand it on or delete it.
    ProbeGadget* Make(const char* name, float x = 0, float y = 0, float w = 100, float h = 100) {
        return new ProbeGadget(&mApp, mLog, name, x, y, w, h);
    }
    // Makes a gadget and hands it over; from here on the manager deletes it, unless the test
    // removes it first.
    ProbeGadget* Add(const char* name, float x = 0, float y = 0, float w = 100, float h = 100) {
        ProbeGadget* g = Make(name, x, y, w, h);
        Manager().Add(g);
        return g;
    }
    GadgetManager& Manager() { return *mApp.mGadgetManager; }
    // The pointer is far away, so adding gadgets does not hover them.
    void SetUp() override {
        AppFixture::SetUp();
        mApp.mMouseX = -1000;
        mApp.mMouseY = -1000;
    }

    App mApp;
};

TEST_F(GadgetManagerTest, UpdateKillAndDeleteInOnePass) {
    ProbeGadget* a = Add("a");
    ProbeGadget* b = Add("b");
    ProbeGadget* c = Add("c");
    ProbeGadget* paused = Add("p");
    paused->mPaused = true;
    b->mKillInUpdate = true;
    ProbeGadget* late = Make("late");
    // c adds this gadget while the manager is walking its list, so the walk must cope with the
    // list growing under it.
    c->mAddInUpdate = late;
    Take();
    Manager().Update();
    // The gadget added during the pass is updated in it; the one that
    // killed itself is deleted at the end of the same pass.
    EXPECT_EQ(Take(), (Log{"a:update", "b:update", "c:update", "late:update", "b:deleted"}));
    // Five gadgets were listed, a, b, c, p and late; with b deleted, four remain. The paused one
    // skips updates but is still drawn below.
    EXPECT_EQ(Manager().Count(), 4);
    EXPECT_FALSE(Manager().Contains(b));
    Manager().Draw(nullptr);
    EXPECT_EQ(Take(), (Log{"a:draw", "c:draw", "p:draw", "late:draw"}));
    (void)a;
}

TEST_F(GadgetManagerTest, KilledGadgetsAreNotDrawnAndNotUpdatedAgain) {
    ProbeGadget* a = Add("a");
    Add("b");
    a->Kill();
    Take();
    Manager().Draw(nullptr);
    EXPECT_EQ(Take(), (Log{"b:draw"}));
    // a was killed before this pass, so it gets no update, yet it is deleted only after b has had
    // its own.
    Manager().Update();
    EXPECT_EQ(Take(), (Log{"b:update", "a:deleted"}));
}

TEST_F(GadgetManagerTest, DeletingAKilledGadgetClearsEveryReferenceToIt) {
    ProbeGadget* back = Add("back", 0, 0, 800, 600);
    ProbeGadget* dialog = Add("dialog", 100, 100, 200, 200);
    // From here to the press, the dialog becomes modal, focused, hovered and captured in turn, so
    // the pass that deletes it has all four pointers to clear.
    Manager().mModal = dialog;
    back->SetFocus(true);
    dialog->SetFocus(true);
    mApp.MouseMove(150, 150);
    mApp.MouseDown(150, 150, 0);
    EXPECT_EQ(Manager().mHovered, dialog);
    EXPECT_EQ(mApp.mCapturedGadget, dialog);
    dialog->Kill();
    Take();
    Manager().Update();
    EXPECT_EQ(Manager().mModal, nullptr);
    EXPECT_EQ(mApp.mCapturedGadget, nullptr);
    EXPECT_EQ(mApp.mCaptureCount, 0);
    EXPECT_EQ(Manager().mFocused, back);
    // Only the dialog is ruled out; what is hovered afterwards is left open.
    EXPECT_NE(Manager().mHovered, dialog);
    const Log log = Take();
    // Clearing the hover and dropping the capture both concern the same gadget, yet it must hear
    // exactly one leave, and hear it before it is deleted.
    EXPECT_EQ(std::count(log.begin(), log.end(), "dialog:leave"), 1);
    EXPECT_EQ(log.back(), "dialog:deleted");
    EXPECT_STREQ(App::mCurrentOperation, "Update");
}

TEST_F(GadgetManagerTest, HitTestTheLastAddedWinsKilledAndPausedIncluded) {
    ProbeGadget* a = Add("a", 0, 0, 100, 100);
    ProbeGadget* b = Add("b", 50, 50, 100, 100);
    // (60, 60) lies in both squares, since a covers 0 to 100 and b covers 50 to 150, so the order
    // of adding decides.
    EXPECT_EQ(Manager().HitTest(60, 60), b);
    EXPECT_EQ(Manager().HitTest(10, 10), a);
    EXPECT_EQ(Manager().HitTest(149.9f, 149.9f), b);
    EXPECT_EQ(Manager().HitTest(150, 150), nullptr);  // right and bottom edges are out
    b->Kill();
    EXPECT_EQ(Manager().HitTest(60, 60), b);
    b->mPaused = true;
    EXPECT_EQ(Manager().HitTest(60, 60), b);
}

TEST_F(GadgetManagerTest, AModalGadgetTakesAllPointerInput) {
    Add("back", 0, 0, 800, 600);
    ProbeGadget* dialog = Add("dialog", 300, 200, 200, 100);
    Add("later", 0, 0, 800, 600);  // added after, still beneath the dialog's rule
    Manager().mModal = dialog;
    EXPECT_EQ(Manager().HitTest(350, 250), dialog);
    // Both full-screen gadgets cover this point, but a miss on the modal gadget gives null rather
    // than falling through to them.
    EXPECT_EQ(Manager().HitTest(10, 10), nullptr);
    Take();
    mApp.MouseDown(10, 10, 0);
    EXPECT_TRUE(Take().empty());
}

TEST_F(GadgetManagerTest, HoverFollowsThePointer) {
    ProbeGadget* a = Add("a", 0, 0, 100, 100);
    ProbeGadget* b = Add("b", 200, 0, 100, 100);
    Take();
    EXPECT_EQ(Manager().UpdateHover(10, 10), a);
    // Still inside a, so neither enter nor leave is logged: the two are sent only when the hovered
    // gadget changes.
    EXPECT_EQ(Manager().UpdateHover(20, 10), a);
    EXPECT_EQ(Manager().UpdateHover(210, 10), b);
    EXPECT_EQ(Manager().UpdateHover(500, 500), nullptr);
    EXPECT_EQ(Take(), (Log{"a:enter", "a:leave", "b:enter", "b:leave"}));
    Manager().UpdateHover(10, 10);
    Manager().ClearHover();
    EXPECT_EQ(Manager().mHovered, nullptr);
    EXPECT_EQ(Take(), (Log{"a:enter", "a:leave"}));
}

TEST_F(GadgetManagerTest, FocusStack) {
    ProbeGadget* a = Add("a");
    ProbeGadget* b = Add("b");
    ProbeGadget* c = Add("c");
    a->SetFocus(true);
    b->SetFocus(true);
    // Each new focus puts the previous holder on the stack: c is focused now, with a and then b
    // beneath it.
    c->SetFocus(true);
    EXPECT_EQ(Manager().mFocused, c);
    // Turning off the focus of a gadget that does not have it does nothing.
    a->SetFocus(false);
    EXPECT_EQ(Manager().mFocused, c);
    c->SetFocus(false);
    EXPECT_EQ(Manager().mFocused, b);
    // Focused twice needs two offs.
    b->SetFocus(true);
    b->SetFocus(false);
    EXPECT_EQ(Manager().mFocused, b);
    b->SetFocus(false);
    EXPECT_EQ(Manager().mFocused, a);
}

TEST_F(GadgetManagerTest, KillingTheFocusedGadgetReturnsTheFocus) {
    ProbeGadget* menu = Add("menu");
    ProbeGadget* dialog = Add("dialog");
    menu->SetFocus(true);
    dialog->SetFocus(true);
    dialog->Kill();
    // A killed gadget keeps the keys until it is deleted.
    Manager().KeyDown(13);
    Manager().Update();
    Manager().KeyDown(27);
    const Log log = Take();
    // Only the ends of the log are compared, because the update and delete entries of the pass lie
    // between the two keys.
    EXPECT_EQ(log.front(), "dialog:keydown 13");
    EXPECT_EQ(log.back(), "menu:keydown 27");
    EXPECT_EQ(Manager().mFocused, menu);
}

TEST_F(GadgetManagerTest, RemovingTakesAGadgetOutWithoutDeletingIt) {
    ProbeGadget* a = Add("a");
    ProbeGadget* b = Add("b");
    a->SetFocus(true);
    b->SetFocus(true);
    // The stack now holds a and b, with a focused as well. Removal must take a out of both places,
    // which leaves b focused.
    a->SetFocus(true);  // a is on the stack and focused
    Manager().mModal = a;
    Manager().Remove(a);
    EXPECT_EQ(a->mManager, nullptr);
    EXPECT_FALSE(Manager().Contains(a));
    EXPECT_EQ(Manager().mFocused, b);
    EXPECT_FALSE(Manager().mFocusStack.Contains(a));
    EXPECT_EQ(Manager().mModal, nullptr);
    // Adding twice does nothing; removing what is not there only clears.
    Manager().Add(b);
    EXPECT_EQ(Manager().Count(), 1);
    Manager().Remove(a);
    EXPECT_EQ(Manager().Count(), 1);
    Take();
    // After Remove the gadget belongs to the test again, so nothing else will delete it.
    delete a;
    EXPECT_EQ(Take(), (Log{"a:deleted"}));
}

TEST_F(GadgetManagerTest, ChildrenEnterAndLeaveWithTheirParent) {
    ProbeGadget* parent = Make("parent");
    ProbeGadget* child = Make("child");
    parent->AddChild(child);
    Manager().Add(parent);
    EXPECT_TRUE(Manager().Contains(child));
    // Adding the parent listed the child right after it: the parent is at index 0, the child at
    // index 1.
    EXPECT_EQ(Manager().Get(1), child);
    Manager().Remove(parent);
    EXPECT_FALSE(Manager().Contains(child));
    delete child;
    delete parent;
}

TEST_F(GadgetManagerTest, AGadgetDeletedWhileListedLeavesTheList) {
    ProbeGadget* parent = Add("parent");
    ProbeGadget* child = Add("child");
    child->SetFocus(true);
    // Deleted without Remove: the destructor has to take the gadget off the list and out of the
    // focus, or the manager would keep a dangling pointer.
    delete child;
    EXPECT_EQ(Manager().Count(), 1);
    EXPECT_EQ(Manager().mFocused, nullptr);
    (void)parent;
}

}  // namespace
