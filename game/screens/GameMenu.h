#pragma once
// "CHOOSE A GAME!": the tournament (plain or mirrored), the time trials
// and the party games. The mirror tournament shows locked, in grey, until
// it has been won open; that is decided when the menu is built.

#include "game/core/Tournament.h"
#include "game/screens/SimpleMenu.h"

class GameMenu : public SimpleMenu {
public:
    static constexpr const char* kDebugName = "Game Menu";
    static constexpr const char* kTitleText = "CHOOSE A GAME!";
    static constexpr const char* kSaveFile = Tournament::kSaveFile;

    explicit GameMenu(GameApp* game);

    void OnButton(const char* id) override;
    // The continue question's answer: "NO" (the save is already gone) goes
    // on to the difficulty; anything else resumes the saved tournament.
    void OnAnswer(const char* id) override;

private:
    void ChooseTournament(bool mirror);
};
