#pragma once
// The list of the five best scores: a violet veil, two yellow curtain bars
// that close in from the top and the bottom, the title, and the five rows
// sliding in one after another, alternately from the right and the left.
// Its one entry, "DONE", leads back to the main menu, or after a run back
// to the run's retry step.

#include <cstdint>
#include <string>

#include "game/screens/SimpleMenu.h"

class HighScoreMenu : public SimpleMenu {
public:
    static constexpr const char* kTitleText = "RARAZOV IDEREZ OVORUZI!";
    static constexpr int kRows = 5;
    static constexpr float kMaximumFade = 0.75f;
    static constexpr float kMaximumCurtain = 100.0f;
    static constexpr float kRowSpeed = 25.0f;

    HighScoreMenu(GameApp* game, bool afterRun);
    ~HighScoreMenu() override;

    void Update() override;
    void Draw(Graphics* graphics) override;
    void OnButton(const char* id) override;

    bool mAfterRun;
    float mFade = 0.0f;
    float mCurtain = 0.0f;
    float mRowOffsets[kRows] = {1800.0f, 2000.0f, 2200.0f, 2400.0f, 2600.0f};

    // Where a row's texts start and end: even rows come from the right,
    // odd rows from the left.
    float RowLeft(int row) const;
    float RowRight(int row) const;
    static int RowY(int row) { return 150 + 65 * row; }
    // The row's texts: "place. name" and the score.
    std::string RowLabel(int row) const;
    std::string RowScore(int row) const;

protected:
    // Back to the run that just ended. The run's own retry step belongs to
    // the tournament; until one is running there is nowhere to go but the
    // main menu.
    virtual void ReturnToRun();

private:
    void OpenMainMenu();
    void DrawCurtain(Graphics* graphics) const;
    void DrawRows() const;
};
