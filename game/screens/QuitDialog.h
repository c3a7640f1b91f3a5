#pragma once
// The yes/no question box, first of all "QUIT TO DESKTOP?". Subclasses ask
// the game's other yes/no questions with their own texts and layout and
// pass the answer to the screen that asked.
//
// The dialog is modal from its construction and takes the focus when added.
// The mouse answers by clicking a box; the keyboard with Y, N or Escape; a
// controller by pushing left (yes) or right (no) and confirming. Confirming
// before anything was chosen answers yes.

#include "framework/app/Gadget.h"
#include "framework/app/Region.h"

class Font;
class GameApp;

class QuitDialog : public Gadget {
public:
    static constexpr const char* kDebugName = "Quit Dialog";
    static constexpr int kKeyYes = 89;     // 'Y'
    static constexpr int kKeyNo = 78;      // 'N'
    static constexpr int kKeyEscape = 27;
    // The chosen box's answer; the window never sends this code.
    static constexpr int kKeyAnswerChosen = 255;

    explicit QuitDialog(GameApp* game);
    ~QuitDialog() override;

    void Update() override;
    void Draw(Graphics* graphics) override;
    void MouseDown(int x, int y, int button) override;
    void KeyDown(int code) override;
    void OnAdded(GadgetManager* manager) override;
    // Yes quits the game; no closes the dialog.
    virtual void OnYes();
    virtual void OnNo();

    GameApp* mGame;
    RectRegion mYes;
    RectRegion mNo;
    // The box a controller picked; null when none.
    RectRegion* mChosen = nullptr;

protected:
    // The dialog's rectangle and its two boxes' regions (dialog-relative).
    void Place(float left, float top, float width, float height, float regionsTop);
    Font* MenuFont() const;
    // The shade over the screen, the frame, the title band and the title.
    void DrawFrame(Graphics* graphics, const char* title);
    // The two boxes and their labels on the row at y.
    void DrawButtons(Graphics* graphics, int row);
    // A shadowed body line in white.
    void DrawLine(Font* font, const char* text, int x, int y, int shadow);
    // The abort and rollback questions: the title, five lines of small print
    // and the question after a blank line, then the buttons.
    void DrawSmallPrint(Graphics* graphics, const char* title, const char* const (&lines)[5]);
};
