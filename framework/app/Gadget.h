#pragma once
// The base of every screen element: boards, menus, dialogs, the loading
// screen, the title backdrop. A gadget's rectangle (its Rect base) is in
// virtual-screen units; mouse positions given to it are gadget-local.
//
// A gadget lives in the GadgetManager from GadgetManager::Add until the
// update pass after it calls Kill, when the manager deletes it.

#include "framework/app/App.h"
#include "framework/app/Rect.h"
#include "framework/util/List.h"

class GadgetManager;
class Graphics;
class Region;

class Gadget : public Rect {
public:
    static constexpr const char* kDefaultName = "Generic Gadget";

    // The App is App::Instance unless given.
    Gadget();
    explicit Gadget(App* app);
    // Frees the region and child lists, not the regions or children.
    ~Gadget() override;

    Gadget(const Gadget&) = delete;
    Gadget& operator=(const Gadget&) = delete;

    virtual void Update();
    virtual void Draw(Graphics* graphics);
    virtual void MouseMove(int x, int y);
    virtual void MouseDrag(int x, int y, int button);
    virtual void MouseDown(int x, int y, int button);
    virtual void MouseUp(int x, int y, int button);
    virtual void MouseWheel(int x, int y, int delta);
    // Keys reach the focused gadget only.
    virtual void KeyDown(int virtualKey);
    virtual void KeyUp(int virtualKey);
    virtual void KeyChar(int character);
    virtual void MouseEnter();
    virtual void MouseLeave();
    // The application was activated or deactivated.
    virtual void OnActivate(bool active);
    virtual void OnAdded(GadgetManager* manager);
    virtual void OnRemoved(GadgetManager* manager);
    virtual void Kill();
    virtual void SetFocus(bool on);

    void AddRegion(Region* region) { mRegions.Add(region); }
    void AddChild(Gadget* child) { mChildren.Add(child); }

    App* mApp = nullptr;
    // A second rectangle for subclasses; the framework never uses it.
    Rect mRect2;
    bool mKill = false;
    GadgetManager* mManager = nullptr;
    // Gadgets that enter and leave the manager with this one (not owned).
    TypedList<Gadget> mChildren;
    // Pointer-sensitive areas, gadget-local (not owned).
    TypedList<Region> mRegions;
    Region* mHoveredRegion = nullptr;
    const char* mDebugName = kDefaultName;
    bool mHeld[3] = {false, false, false};
    CursorKind mCursor = CursorKind::Arrow;
    // A paused gadget is not updated, but is still drawn and gets input.
    bool mPaused = false;
};
