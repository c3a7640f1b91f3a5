#pragma once
// The game's one menu gadget: a vertical list of entries in a translucent
// box anchored to the bottom-right corner of the screen, with an optional
// title bar and optional scrolling. The mouse selects by hovering and
// confirms by clicking; the keyboard and the joysticks move the selection
// up and down and confirm with their action buttons. Every menu screen
// derives from it, adds its entries and acts on the chosen entry's id in
// OnButton.
//
// Navigation reaches KeyDown as 1000 plus the virtual-key code of an arrow
// (kKeyLeft .. kKeyDown); the menu makes these itself from the controllers,
// so they never collide with the plain key codes the window sends.

#include <memory>
#include <string>
#include <vector>

#include "framework/app/Gadget.h"
#include "framework/app/Region.h"
#include "framework/graphics/Color.h"

class Font;
class GameApp;
class Sprite;

// One entry of a menu. A spacer has no label, no id and no region.
struct MenuItem {
    bool IsSpacer() const { return !region; }

    std::string label;
    std::string id;
    Color colour;
    std::unique_ptr<RectRegion> region;
    // Drawn left of the label; belongs to whoever added the entry.
    Sprite* image = nullptr;
    int32_t height = 0;
    // Drawn right of the label (medals); not owned.
    std::vector<Sprite*> icons;
    bool secondFont = false;
};

class SimpleMenu : public Gadget {
public:
    static constexpr const char* kDebugName = "Simple Menu";
    static constexpr int kKeyLeft = 1037;
    static constexpr int kKeyUp = 1038;
    static constexpr int kKeyRight = 1039;
    static constexpr int kKeyDown = 1040;
    // Steps before a held direction moves the selection again.
    static constexpr int32_t kRepeatDelay = 15;
    // A direction already held when the menu opens waits this long.
    static constexpr int32_t kOpeningDelay = 75;

    explicit SimpleMenu(GameApp* game);
    ~SimpleMenu() override;

    void Update() override;
    void Draw(Graphics* graphics) override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int button) override;
    void KeyDown(int code) override;

    // The confirmed entry's id.
    virtual void OnButton(const char* id);
    // Left (-1) or right (+1) on the selected entry.
    virtual void OnAdjust(const char* id, int delta);
    // Places the entries; runs on the update after any change of the list.
    virtual void Layout();
    // A child dialog's answer: "YES", "NO" or null.
    virtual void OnAnswer(const char* id);

    void AddItem(const char* label, const char* id, const Color& colour, Sprite* image = nullptr);
    void AddSecondFontItem(const char* label, const char* id, const Color& colour, Sprite* image = nullptr);
    void AddSpacer(int32_t height);
    // The look-ups below ignore case. Changing a label does not re-measure
    // the box: menus that relabel entries raise the minimum width instead.
    void SetItemText(const char* text, const char* id);
    void SetItemColour(const char* id, const Color& colour);
    // Layout coordinates (without the scroll offset); empty for no entry.
    Rect GetItemRect(const char* id) const;
    // The region's position and height with the label's width.
    Rect GetItemTextRect(const char* id) const;
    void AddItemIcon(const char* id, Sprite* icon);

    const char* SelectedId() const { return mSelection ? mSelection->id.c_str() : nullptr; }
    bool HasFocus() const;

    GameApp* mGame;
    Font* mFont = nullptr;
    Font* mSecondFont = nullptr;
    int32_t mRegionOffset = 0;
    // No title bar while empty.
    std::string mTitle;
    std::vector<std::unique_ptr<MenuItem>> mEntries;
    RectRegion mLowerArrow;
    RectRegion mUpperArrow;
    int32_t mMinimumWidth = 0;
    int32_t mWidth = 0;
    int32_t mTotalHeight = 0;
    int32_t mRepeatCounter = kOpeningDelay;
    bool mDirty = true;
    MenuItem* mSelection = nullptr;
    int32_t mMaximumScroll = 0;
    int32_t mMinimumScroll = 0;
    int32_t mScrollOffset = 0;
    bool mScrollable = false;
    int32_t mScrollingToMinimum = 0;
    int32_t mScrollingToMaximum = 0;

protected:
    Font* FontOf(const MenuItem& item) const;

private:
    void AddLabelledItem(const char* label, const char* id, const Color& colour, Sprite* image, bool secondFont);
    int32_t MeasureItem(const MenuItem& item) const;
    MenuItem* FindItem(const char* id) const;
    MenuItem* ItemOfRegion(const Region* region) const;
    void StepSelection(int step);
    void PickPastEdge(int edgeY, int direction);
    void Scroll();
    void Navigate();
    void DrawEntries(Graphics* graphics);
    void DrawArrows(Graphics* graphics);
};
