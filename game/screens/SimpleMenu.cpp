/*
 * Keeps a list of labelled entries and spacers in a box at the lower right of the screen, and
 * turns keys, controllers and the mouse into a selection and calls to OnButton and OnAdjust.
 * Adding entries marks the menu dirty; the next Update lays out the regions and selects the first
 * labelled entry. Regions hold unscrolled positions, so mScrollOffset is added for drawing and
 * subtracted from the mouse. The selection also drives scrolling: moving it near an edge starts a
 * scroll that brings it into view.
 */
#include "game/screens/SimpleMenu.h"

#include <strings.h>

#include <algorithm>

#include "framework/app/GadgetManager.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Sprite.h"
#include "framework/input/Controller.h"
#include "game/core/GameApp.h"

namespace {

// The box's right and bottom edges on the screen.
constexpr float kRight = 790.0f;
// Layout, Draw and DrawEntries each work out positions from these edges, so a change to one of
// those formulas must be matched in the others.
constexpr float kBottom = 590.0f;
constexpr int32_t kScrollStep = 5;
// An entry closer to the screen's edges than these scrolls into view.
constexpr float kScrollLow = 570.0f;
constexpr float kScrollHigh = 50.0f;

const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Color kBlack(0.0f, 0.0f, 0.0f, 1.0f);
const Color kBoxColour(0.0f, 0.0f, 1.0f, 0.75f);
const Color kTitleBarColour(0.5f, 0.5f, 1.0f, 0.75f);
const Color kTitleColour(1.0f, 1.0f, 1.0f, 0.65f);
const Color kHighlight(0.5f, 0.5f, 1.0f, 0.95f);

// Ignores case, and a null id matches no entry.
bool SameId(const std::string& a, const char* b) { return b && strcasecmp(a.c_str(), b) == 0; }

// A missing font measures 0, so a menu without fonts can still be laid out.
int LineHeight(const Font* font) { return font ? font->mLineHeight : 0; }

void PlaceArrow(RectRegion& arrow, float left, float top) {
    arrow.x = left;
    arrow.y = top;
    arrow.w = 41.0f;
    arrow.h = 114.0f;
}

int TextWidth(const Font* font, const std::string& text) { return font ? font->TextWidth(text.c_str()) : 0; }

}  // namespace

SimpleMenu::SimpleMenu(GameApp* game) : Gadget(game), mGame(game) {
    mDebugName = kDebugName;
    mFont = mGame ? mGame->mFontShowcardgothic28 : nullptr;
    x = 0.0f;
    y = 0.0f;
    w = 800.0f;
    h = 600.0f;
}

// The regions belong to the entries, which go with the menu.
SimpleMenu::~SimpleMenu() = default;

Font* SimpleMenu::FontOf(const MenuItem& item) const { return item.secondFont ? mSecondFont : mFont; }

// Does nothing here; subclasses override it to act on the chosen entry's id.
void SimpleMenu::OnButton(const char* id) { (void)id; }

void SimpleMenu::OnAdjust(const char* id, int delta) {
    (void)id;
    (void)delta;
}

// Dialogs opened over a menu report back through this, and the id may be null, as it is from
// SaveTourneyDialog.
void SimpleMenu::OnAnswer(const char* id) { (void)id; }

bool SimpleMenu::HasFocus() const { return mManager && mManager->mFocused == this; }

void SimpleMenu::AddItem(const char* label, const char* id, const Color& colour, Sprite* image) {
    AddLabelledItem(label, id, colour, image, false);
}

void SimpleMenu::AddSecondFontItem(const char* label, const char* id, const Color& colour, Sprite* image) {
    AddLabelledItem(label, id, colour, image, true);
}

// Gives the entry its own region and adds its height to the running total. A row takes 80 percent
// of the font's line height, or the image's height if that is more: a line of 40 gives 32, and an
// image of 48 raises it to 48.
void SimpleMenu::AddLabelledItem(const char* label, const char* id, const Color& colour, Sprite* image,
                                 bool secondFont) {
    auto item = std::make_unique<MenuItem>();
    item->label = label ? label : "";
    item->id = id ? id : "";
    item->colour = colour;
    item->image = image;
    item->secondFont = secondFont;
    item->region = std::make_unique<RectRegion>();
    AddRegion(item->region.get());
    const Font* font = FontOf(*item);
    item->height = int32_t(0.8f * float(LineHeight(font)));
    if (image) item->height = std::max(item->height, int32_t(image->mHeight));
    // Layout uses this total but does not rebuild it, so a height changed after this point would
    // have to be corrected here too.
    mTotalHeight += item->height;
    int32_t width = TextWidth(font, item->label) + 2;
    if (image) width += image->mWidth + 5;
    mWidth = std::max({mMinimumWidth, mWidth, width});
    // Entries are held by pointer, so mSelection and the region addresses stay valid while the
    // list grows.
    mEntries.push_back(std::move(item));
    mDirty = true;
}

// A spacer gets a height but no region, label or id, so loops test IsSpacer before they touch a
// region.
void SimpleMenu::AddSpacer(int32_t height) {
    auto item = std::make_unique<MenuItem>();
    item->height = height;
    mTotalHeight += height;
    mEntries.push_back(std::move(item));
    mDirty = true;
}

// Changes the label without marking the menu dirty: the column keeps its width, and the selection
// is not reset as a layout would do.
void SimpleMenu::SetItemText(const char* text, const char* id) {
    for (auto& item : mEntries)
        if (!item->IsSpacer() && SameId(item->id, id)) item->label = text ? text : "";
}

void SimpleMenu::SetItemColour(const char* id, const Color& colour) {
    for (auto& item : mEntries)
        if (!item->IsSpacer() && SameId(item->id, id)) item->colour = colour;
}

MenuItem* SimpleMenu::FindItem(const char* id) const {
    for (const auto& item : mEntries)
        if (!item->IsSpacer() && SameId(item->id, id)) return item.get();
    return nullptr;
}

// The rectangle is in unscrolled coordinates, so mScrollOffset must be added to get the place on
// the screen. An unknown id gives a default Rect.
Rect SimpleMenu::GetItemRect(const char* id) const {
    const MenuItem* item = FindItem(id);
    if (!item) return Rect();
    const RectRegion& r = *item->region;
    return Rect(r.x, r.y, r.w, r.h);
}

Rect SimpleMenu::GetItemTextRect(const char* id) const {
    const MenuItem* item = FindItem(id);
    if (!item) return Rect();
    const RectRegion& r = *item->region;
    // The width covers the label alone, without image or icons.
    return Rect(r.x, r.y, float(TextWidth(FontOf(*item), item->label)), r.h);
}

void SimpleMenu::AddItemIcon(const char* id, Sprite* icon) {
    for (auto& item : mEntries)
        if (!item->IsSpacer() && SameId(item->id, id)) item->icons.push_back(icon);
    // Icons widen the row, so the column has to be measured again.
    mDirty = true;
}

// A text of 100 gives 102; an image 32 wide makes it 139, and two icons of 16 bring it to 176.
// Null icons count as 0.
int32_t SimpleMenu::MeasureItem(const MenuItem& item) const {
    int32_t width = TextWidth(FontOf(item), item.label) + 2;
    if (item.image) width += item.image->mWidth + 5;
    if (!item.icons.empty()) {
        width += 5;
        for (const Sprite* icon : item.icons) width += icon ? icon->mWidth : 0;
    }
    return width;
}

// Rebuilds the regions from the entries. It also puts the selection back on the first labelled
// entry and takes the focus, so marking a menu dirty while it is in use moves the player's
// selection.
void SimpleMenu::Layout() {
    mDirty = false;
    mRegions.Clear();
    // The old hover pointer goes along with the cleared region list; the next mouse move finds a
    // new one.
    mHoveredRegion = nullptr;
    // Starting from 0 lets the column shrink again when a label has become shorter, down to
    // mMinimumWidth.
    mWidth = 0;
    for (const auto& item : mEntries)
        if (!item->IsSpacer()) mWidth = std::max({mMinimumWidth, mWidth, MeasureItem(*item)});
    // A width of 350 gives 790 - 360 = 430; a total height of 300 gives a top of 590 - 310 - 5 =
    // 275.
    const float left = float(int32_t(kRight - float(mWidth + 10)));
    const float top = float(int32_t(kBottom - float(mTotalHeight + 10) - 5.0f));
    // Every menu starts with a labelled entry; should one not, the first
    // labelled one is taken rather than a spacer that has no id.
    mSelection = nullptr;
    for (const auto& item : mEntries) {
        if (item->IsSpacer()) continue;
        mSelection = item.get();
        break;
    }
    float row = top;
    for (const auto& item : mEntries) {
        if (!item->IsSpacer()) {
            const float line = float(LineHeight(FontOf(*item)));
            RectRegion& r = *item->region;
            r.x = left;
            // The region hugs the letters rather than the full line: for a line of 40 it starts
            // 9.2 below the row and is 30 high.
            r.y = row + float(mRegionOffset) + 0.23f * line;
            r.w = float(mWidth);
            r.h = 0.75f * line;
            AddRegion(&r);
        }
        row += float(item->height);
    }
    // The arrows keep fixed screen positions and are not added to the region list; MouseMove tests
    // them itself.
    PlaceArrow(mUpperArrow, left - 55.0f, 8.0f);
    PlaceArrow(mLowerArrow, left - 55.0f, 475.0f);
    SetFocus(true);
}

void SimpleMenu::Update() {
    Scroll();
    // Layout comes before input, because it sets the selection and the focus that the lines below
    // test.
    if (mDirty) Layout();
    if (!HasFocus() || !mGame) return;
    if (mGame->ButtonPressed(2) && mSelection) OnButton(mSelection->id.c_str());
    // Runs even if OnButton has called Kill, so the menu object must outlive that call.
    Navigate();
}

// A scroll once started runs to its limit, whatever the selection does;
// it ends on the step after the one that reaches the limit.
void SimpleMenu::Scroll() {
    if (mScrollable && mSelection) {
        const RectRegion& r = *mSelection->region;
        // A region ending at 480 with an offset of 100 reaches 580, past 570, so the list starts
        // moving up.
        if (r.y + r.h + float(mScrollOffset) > kScrollLow) mScrollingToMinimum = 1;
        if (r.y + float(mScrollOffset) < kScrollHigh) mScrollingToMaximum = 1;
    }
    if (mScrollingToMinimum) {
        // If both directions were asked for, this one wins, because it clears the other flag.
        mScrollingToMaximum = 0;
        mScrollOffset -= kScrollStep;
        // An offset of 3 with a minimum of 0 steps to -2 and is set back to 0, which ends the
        // scroll.
        if (mScrollOffset < mMinimumScroll) {
            mScrollOffset = mMinimumScroll;
            mScrollingToMinimum = 0;
        }
    }
    if (mScrollingToMaximum) {
        mScrollingToMinimum = 0;
        mScrollOffset += kScrollStep;
        if (mScrollOffset > mMaximumScroll) {
            mScrollOffset = mMaximumScroll;
            mScrollingToMaximum = 0;
        }
    }
}

// A fresh push moves at once; a held one moves again every kRepeatDelay
// steps. Each controller pushed sends its own move.
void SimpleMenu::Navigate() {
    float dy[GameApp::kControllerSlots] = {};
    bool held = false;
    for (int i = 0; i < GameApp::kControllerSlots; ++i) {
        Controller* controller = mGame->mControllers[i].get();
        if (!controller || controller->mType == kControllerMouse) continue;
        float dx = 0.0f;
        controller->Direction(dx, dy[i]);
        // A push with a sideways part does not move the selection, so a diagonal counts as no
        // vertical move.
        if (dx != 0.0f) dy[i] = 0.0f;
        if (dy[i] != 0.0f) held = true;
    }
    if (mRepeatCounter != 0 && !held) mRepeatCounter = 0;
    // After a release the counter is 0 and drops to -1, so a fresh push goes straight through.
    // With a delay of 10, a held push waits while it counts 9 to 1 and moves again at 0.
    if (--mRepeatCounter > 0) return;
    mRepeatCounter = 0;
    for (float step : dy) {
        if (step == 0.0f) continue;
        // The move may close the menu; the counter is the menu's own still.
        mRepeatCounter = kRepeatDelay;
        // Goes through the virtual KeyDown, so a subclass that filters keys filters controller
        // moves as well.
        KeyDown(step > 0.0f ? kKeyDown : kKeyUp);
    }
}

void SimpleMenu::KeyDown(int code) {
    switch (code) {
        case kKeyDown: StepSelection(+1); break;
        case kKeyUp: StepSelection(-1); break;
        case kKeyLeft:
        case kKeyRight:
            // Left and right leave the selection where it is and offer the entry a change of -1 or
            // +1.
            if (mSelection) OnAdjust(mSelection->id.c_str(), code == kKeyLeft ? -1 : +1);
            break;
        default: break;
    }
}

// Spacers are stepped over; the list wraps at both ends.
void SimpleMenu::StepSelection(int step) {
    const int count = int(mEntries.size());
    if (count == 0) return;
    int index = -1;
    for (int i = 0; i < count; ++i)
        if (mEntries[size_t(i)].get() == mSelection) index = i;
    if (index < 0) {
        mSelection = mEntries.front().get();
        return;
    }
    // Stops after one full round, so a list made only of spacers does not loop forever.
    for (int n = 0; n < count; ++n) {
        // Adding count keeps the remainder from going negative: from index 0 of 5, a step of -1
        // gives 4.
        index = (index + step + count) % count;
        if (!mEntries[size_t(index)]->IsSpacer()) {
            mSelection = mEntries[size_t(index)].get();
            return;
        }
    }
}

// Entries are found by their region: other regions a subclass adds (links,
// sliders) belong to no entry and leave the selection alone.
MenuItem* SimpleMenu::ItemOfRegion(const Region* region) const {
    if (!region) return nullptr;
    for (const auto& item : mEntries)
        if (item->region.get() == region) return item.get();
    return nullptr;
}

void SimpleMenu::MouseMove(int px, int py) {
    // The base class compares against unscrolled regions: with an offset of 100, a pointer at y
    // 300 is looked up at 200.
    Gadget::MouseMove(px, py - mScrollOffset);
    // Moving over empty space keeps the last selection, so the keyboard can carry on from it.
    if (MenuItem* item = ItemOfRegion(mHoveredRegion)) mSelection = item;
    if (!mScrollable) return;
    // Tested after the entries and with the raw pointer, so an arrow wins over an entry beneath
    // it. At the scroll limit the arrow does not react.
    if (mLowerArrow.Contains(px, py) && mScrollOffset != mMinimumScroll) {
        if (mApp) mApp->SetMouseCursor(CursorKind::Hand);
        mHoveredRegion = &mLowerArrow;
    }
    if (mUpperArrow.Contains(px, py) && mScrollOffset != mMaximumScroll) {
        if (mApp) mApp->SetMouseCursor(CursorKind::Hand);
        mHoveredRegion = &mUpperArrow;
    }
}

void SimpleMenu::MouseDown(int px, int py, int button) {
    Gadget::MouseDown(px, py, button);
    if (button != 0) return;
    // An arrow picks the entry just past the screen's edge; the update
    // then scrolls toward it.
    if (mHoveredRegion == &mLowerArrow) {
        PickPastEdge(650, +1);
        return;
    }
    if (mHoveredRegion == &mUpperArrow) {
        PickPastEdge(50, -1);
        return;
    }
    // A click counts only on the selected entry's own region, so one on empty space or on a
    // subclass's region chooses nothing here.
    if (mSelection && mHoveredRegion == mSelection->region.get()) OnButton(mSelection->id.c_str());
}

// The point probed may fall between two entries (a spacer): then the
// nearest entry beyond it that way is taken, so an arrow always scrolls.
void SimpleMenu::PickPastEdge(int edgeY, int direction) {
    const MenuItem* before = mSelection;
    // The x lies 100 inside the column's left edge: for a width of 350, 530 against 430.
    MouseMove(880 - mWidth, edgeY);
    if (mSelection != before && ItemOfRegion(mHoveredRegion)) return;
    // Turns the screen height into list coordinates: 650 with an offset of 100 probes 550.
    const float probe = float(edgeY - mScrollOffset);
    MenuItem* nearest = nullptr;
    for (const auto& item : mEntries) {
        if (item->IsSpacer()) continue;
        const RectRegion& r = *item->region;
        // Entries run from top to bottom, so going down the first match is the nearest, while
        // going up each later match replaces the one before.
        if (direction > 0 && r.y >= probe && !nearest) nearest = item.get();
        if (direction < 0 && r.y + r.h <= probe) nearest = item.get();
    }
    if (nearest) mSelection = nearest;
}

void SimpleMenu::Draw(Graphics* graphics) {
    if (!graphics) return;
    const float bottom = float(mScrollOffset) + kBottom;
    // The box is 20 wider than the column, which leaves a margin of 10 on either side.
    const float boxLeft = kRight - float(mWidth + 20);
    const float boxTop = bottom - float(mTotalHeight + 20);
    graphics->FillRect(int(boxLeft), int(boxTop), mWidth + 20, mTotalHeight + 20, kBoxColour);
    if (!mTitle.empty()) {
        graphics->FillRect(int(boxLeft), int(boxTop - 20.0f), mWidth + 20, 20, kTitleBarColour);
        if (Font* titleFont = mGame ? mGame->mFontShowcardgothic14 : nullptr)
            titleFont->Draw(mTitle.c_str(), int(kRight - float(mWidth + 10)), int(boxTop - 22.0f), kTitleColour);
    }
    DrawEntries(graphics);
    if (mScrollable) DrawArrows(graphics);
}

void SimpleMenu::DrawEntries(Graphics* graphics) {
    const float left = kRight - float(mWidth + 10);
    // The same sum as the top in Layout, plus the scroll offset, so the text stays in line with
    // its highlight and mouse region.
    float row = float(mScrollOffset) + kBottom - float(mTotalHeight + 10) - 5.0f;
    for (const auto& item : mEntries) {
        if (!item->IsSpacer()) {
            const RectRegion& r = *item->region;
            if (item.get() == mSelection)
                graphics->FillRect(int(r.x - 2.0f), int(r.y + float(mScrollOffset) - 2.0f), int(r.w + 4.0f),
                                   int(r.h + 2.0f), kHighlight);
            float offset = 0.0f;
            if (item->image) {
                item->image->Draw(float(int(left)), float(int(row + 10.0f)), kWhite);
                offset = float(item->image->mWidth + 5);
            }
            Font* font = FontOf(*item);
            if (font)
                font->DrawShadowed(item->label.c_str(), int(left + offset), int(row), 2, 1, item->colour, kBlack);
            // Icons follow the label after a gap of 5, as MeasureItem allows for.
            float iconX = left + offset + float(TextWidth(font, item->label)) + 5.0f;
            for (Sprite* icon : item->icons) {
                if (!icon) continue;
                icon->Draw(float(int(iconX)), float(int(row + 10.0f)), kWhite);
                iconX += float(icon->mWidth);
            }
        }
        row += float(item->height);
    }
}

// An arrow shows which way more entries lie, and hides while the menu
// scrolls that way.
void SimpleMenu::DrawArrows(Graphics* graphics) {
    Sprite* arrow = mGame ? mGame->mSpriteScrollmore : nullptr;
    const float cx = float(750 - mWidth);
    if (mScrollOffset != mMaximumScroll && !mScrollingToMaximum) {
        if (arrow) arrow->DrawCentered(cx, 80.0f, kWhite);
        // Drawn even when the arrow picture is missing, so the hint does not depend on it.
        graphics->FillTriangle(cx, 20.0f, cx - 10.0f, 35.0f, cx + 10.0f, 35.0f, kWhite);
    }
    if (mScrollOffset != mMinimumScroll && !mScrollingToMinimum) {
        if (arrow) arrow->DrawCentered(cx, 520.0f, kWhite);
        graphics->FillTriangle(cx, 580.0f, cx - 10.0f, 565.0f, cx + 10.0f, 565.0f, kWhite);
    }
}
