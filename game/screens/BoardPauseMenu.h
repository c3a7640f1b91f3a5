#pragma once
// What the pause menus of every kind of board share: the paused board they
// resume, the resume and options items, and the quit back to a picker over
// the title.
//
// The board that paused opens the menu and hands itself over; the menu
// resumes exactly that board.

#include "game/screens/SimpleMenu.h"

class BoardPauseMenu : public SimpleMenu {
public:
    // "RESUME" lets the board run on, "OP" opens the options (which come
    // back to a new pause menu of the same kind); any other id is the menu's
    // own and goes to OnChoice.
    void OnButton(const char* id) override;

    // The paused board; it outlives the menu.
    Gadget* mBoard;

protected:
    // `optionsReturnId` is the options menu's return id for this kind of
    // menu; it must outlive the menu (a string literal).
    BoardPauseMenu(GameApp* game, Gadget* board, const char* optionsReturnId);

    // One of the menu's own items was chosen; the game and its gadget
    // manager are there.
    virtual void OnChoice(const char* id) = 0;
    // Closes the menu and lets the board run on.
    void Resume();
    // Closes the menu, ends the game for the title and, after the switch,
    // calls `open` to open a picker over the new title.
    void QuitToPicker(void (*open)(GameApp* game));

private:
    const char* mOptionsReturnId;
};
