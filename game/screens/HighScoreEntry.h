#pragma once
// The name entry for a run that earned a place in the high-score table: the
// score, a name typed from the keyboard (at most 12 characters), and OKAY
// (Enter) and CANCEL (Escape). Okay puts the score into the table and saves
// it; both then show the list of high scores.

#include <cstdint>
#include <string>

#include "framework/app/Gadget.h"
#include "framework/app/Region.h"
#include "framework/util/CycleTimer.h"

class Font;
class GameApp;
class PlayerRecord;

class HighScoreEntry : public Gadget {
public:
    static constexpr const char* kDebugName = "High Score Entry";
    static constexpr const char* kSong = "HIGH SCORES";
    static constexpr size_t kMaximumNameLength = 12;
    static constexpr int kKeyBackspace = 8;
    static constexpr int kKeyEnter = 13;
    static constexpr int kKeyEscape = 27;

    // The record of the player whose run earned the place; it outlives the
    // entry (the game keeps the four records for its whole life).
    HighScoreEntry(GameApp* game, const PlayerRecord* record);
    ~HighScoreEntry() override;

    void Update() override;
    void Draw(Graphics* graphics) override;
    void MouseDown(int x, int y, int button) override;
    void KeyDown(int code) override;
    void OnAdded(GadgetManager* manager) override;

    virtual void Okay();
    virtual void Cancel();

    // The record's score as the table takes it: truncated, and kept within
    // what a table entry holds; 0 without a record.
    int32_t TableScore() const;

    GameApp* mGame;
    const PlayerRecord* mRecord;
    float mFade = 0.0f;
    float mSlide = 800.0f;
    CycleTimer mScoreBlink;
    CycleTimer mCursorBlink;
    RectRegion mOkayRegion;
    RectRegion mCancelRegion;
    std::string mName;

private:
    Font* MenuFont() const;
    void ShowList();
    void DrawPanel(Graphics* graphics) const;
    void DrawButton(Graphics* graphics, Font* font, const RectRegion& region, const char* label) const;
};
