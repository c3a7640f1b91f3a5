#pragma once
// The arena picker of the rodent rumble: the fifteen arenas in the
// tournament order, locked ones greyed, over the page the race pickers
// use, with a score ball and the win count of everyone in the fight.

#include "game/screens/SimpleMenu.h"

class RumbleMenu : public SimpleMenu {
public:
    static constexpr const char* kLockedTitle = "NOT UNLOCKED!";
    static constexpr const char* kLockedText =
        "THIS ARENA ISN'T UNLOCKED YET!  TO UNLOCK %s ARENA, YOU NEED TO FIND THE SECRET UNLOCK SPOT IN THE %s "
        "RACE DURING A NORMAL OR FRENZIED TOURNAMENT GAME!";
    static constexpr int kLockedWrap = 600;

    explicit RumbleMenu(GameApp* game);

    void Draw(Graphics* graphics) override;
    void OnButton(const char* id) override;

    // Whether the arena of this index may be fought in.
    static bool IsOpen(const GameApp* game, int index);

protected:
    // Every fight starts here (arena numbers 1 to 15), so that the start
    // can be watched.
    virtual void StartArena(int arenaNumber);

private:
    void DrawScoreBalls();
};
