#pragma once
// The race list both race pickers share: all fifteen courses in the
// tournament order, each with its picture, or greyed with a lock while it
// is not yet unlocked. It also draws the page the three course pickers
// share, and starts the chosen race.

#include <memory>

#include "game/screens/SimpleMenu.h"

class Graphics;
class Sprite;

namespace picker {

// A locked entry's id is "LOCKED " and the course's name; the name is what
// the explanation quotes.
bool IsLockedId(const char* id);
const char* LockedCourseName(const char* id);
// The course index of an open entry's id ("0" .. "14"), or -1.
int CourseIndexOf(const char* id);

// The backdrop, the side bands and the clamped addressing the pickers draw
// their own pictures with; EndPage goes back to wrapping and draws the menu.
void BeginPage(GameApp* game, Graphics* graphics);
void EndPage(Graphics* graphics);

// Players 1 to `players` take part in the game about to start.
void MarkPlaying(GameApp* game, int players);

}  // namespace picker

class PracticeMenu : public SimpleMenu {
public:
    static constexpr const char* kDebugName = "Practice Menu";
    static constexpr const char* kLockedTitle = "NOT UNLOCKED!";
    static constexpr const char* kLockedText =
        "THIS RACE ISN'T UNLOCKED YET!  TO UNLOCK %s RACE, YOU NEED TO REACH IT WHILE PLAYING A NORMAL OR "
        "FRENZIED TOURNAMENT GAME!";
    static constexpr int kLockedWrap = 600;

    explicit PracticeMenu(GameApp* game);
    ~PracticeMenu() override;

    void Draw(Graphics* graphics) override;

    // Whether the course of this index may be raced.
    static bool IsOpen(const GameApp* game, int index);

    std::unique_ptr<Sprite> mPictures[15];

protected:
    // The picker's own pictures, drawn over the page before the menu.
    virtual void DrawPictures(Graphics* graphics) { (void)graphics; }
    // The explanation of a locked course.
    void ShowLocked(const char* id);
    // Every race starts here, so that the start can be watched.
    virtual void StartRace(int raceIndex);
};
