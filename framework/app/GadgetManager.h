#pragma once
// The live gadgets, in the order they were added: updated once per fixed
// step and drawn once per frame in that order (later ones draw on top). It
// routes keys to the focused gadget, tracks the gadget under the pointer and
// deletes the gadgets that killed themselves at the end of each update pass.
//
// A modal gadget (a dialog) takes all pointer input: points outside it hit
// nothing. Otherwise the gadget added last wins a point. Killed and paused
// gadgets still hit-test and keep the focus until they are deleted.

#include "framework/util/List.h"
#include "framework/util/Stack.h"

class App;
class Gadget;
class Graphics;

class GadgetManager {
public:
    explicit GadgetManager(App* app);
    // Deletes every gadget still listed, killed or not.
    virtual ~GadgetManager();

    GadgetManager(const GadgetManager&) = delete;
    GadgetManager& operator=(const GadgetManager&) = delete;

    // Adding a gadget that is already listed does nothing. The manager owns
    // what it lists.
    void Add(Gadget* gadget);
    // Takes a gadget out without deleting it; its owner must delete it.
    void Remove(Gadget* gadget);
    bool Contains(const Gadget* gadget) const { return mGadgets.Contains(gadget); }

    void ClearHover();
    void KeyDown(int virtualKey);
    void KeyUp(int virtualKey);
    void KeyChar(int character);
    // On pushes the gadget focused now and focuses this one; off gives the
    // focus back to the one before, and only when this one has it.
    void SetFocus(Gadget* gadget, bool on);
    Gadget* HitTest(float x, float y) const;
    // The gadget under the point; the one left gets MouseLeave, the new one
    // MouseEnter.
    Gadget* UpdateHover(float x, float y);

    void Update();
    void Draw(Graphics* graphics);
    void Activate(bool active);

    // A gadget being deleted while listed: dropped with no calls into it.
    void Forget(Gadget* gadget);

    int32_t Count() const { return mGadgets.Count(); }
    Gadget* Get(int32_t index) const { return mGadgets.Get(index); }

    TypedList<Gadget> mGadgets;
    Gadget* mHovered = nullptr;
    Gadget* mModal = nullptr;
    Gadget* mFocused = nullptr;
    Stack mFocusStack;
    App* mApp;

private:
    void Detach(Gadget* gadget);
    void DeleteKilled(Gadget* gadget);
};
