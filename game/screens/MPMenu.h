#pragma once
// "PARTY GAMES!": the party race and the rodent rumble, and what each of
// the four players plays with: a controller slot, the computer, or nobody.
// The choices live in the game and are saved with its settings.

#include "game/screens/SimpleMenu.h"

class MPMenu : public SimpleMenu {
public:
    static constexpr const char* kDebugName = "MP Menu";
    static constexpr const char* kTitleText = "PARTY GAMES!";
    static constexpr const char* kRefusedTitle = "TWO PLAYERS!";
    static constexpr const char* kRaceRefused =
        "THE PARTY RACE REQUIRES THAT PLAYER 1 AND PLAYER 2 BE HUMAN PLAYERS!";
    static constexpr const char* kRumbleRefused =
        "THE RODENT RUMBLE REQUIRES AT LEAST TWO HUMAN OR COMPUTER PLAYERS!";

    explicit MPMenu(GameApp* game);

    void OnButton(const char* id) override;

    void UpdatePlayer1Item();
    void UpdatePlayer2Item();
    void UpdatePlayer3Item();
    void UpdatePlayer4Item();
    void MarkDuplicateControllers();

private:
    // The display name of a controller slot; a code that names no slot
    // reads as not connected.
    const char* SlotName(int32_t code) const;
    bool SlotConnected(int32_t code) const;
    void UpdatePlayerItem(int player);
    void NextCode(int player);
    void StartParty(SimpleMenu* picker);
};
