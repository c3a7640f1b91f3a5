#pragma once
// A message box over the screen: a title, a word-wrapped text and one
// "OKAY!" button. It takes all pointer input and the focus while it is up;
// the screen beneath stays as it was. It closes on a click on the button or
// on a controller's confirm press, and then blocks every controller until
// the press is let go, so the screen beneath does not take it too.

#include <string>

#include "framework/app/Gadget.h"
#include "framework/app/Region.h"

class Font;
class GameApp;

class OkayDialog : public Gadget {
public:
    static constexpr const char* kDebugName = "Okay Dialog";
    static constexpr const char* kButtonText = "OKAY!";

    OkayDialog(GameApp* game, const char* title, const char* text, int wrapWidth);
    ~OkayDialog() override;

    void Update() override;
    void Draw(Graphics* graphics) override;
    void MouseDown(int x, int y, int button) override;
    void OnAdded(GadgetManager* manager) override;
    virtual void OnOkay();

    GameApp* mGame;
    std::string mTitle;
    // Already wrapped.
    std::string mText;
    RectRegion mButton;
    // The press that opened the dialog may still be held: it must not close
    // it. Cleared by the first step without a press.
    bool mDeaf = true;

private:
    Font* MenuFont() const;
};
