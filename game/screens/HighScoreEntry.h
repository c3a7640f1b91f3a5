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

class HighScoreEntry : public Gadget {
public:
    static constexpr const char* kDebugName = "High Score Entry";
    static constexpr const char* kSong = "HIGH SCORES";
    static constexpr size_t kMaximumNameLength = 12;
    static constexpr int kKeyBackspace = 8;
    static constexpr int kKeyEnter = 13;
    static constexpr int kKeyEscape = 27;

    // The run's score as it stands at the end of the run.
    HighScoreEntry(GameApp* game, float score);
    // A player's record: anything with a float `score`.
    template <class Record>
    HighScoreEntry(GameApp* game, const Record* record) : HighScoreEntry(game, record ? record->score : 0.0f) {}
    ~HighScoreEntry() override;

    void Update() override;
    void Draw(Graphics* graphics) override;
    void MouseDown(int x, int y, int button) override;
    void KeyDown(int code) override;
    void OnAdded(GadgetManager* manager) override;

    virtual void Okay();
    virtual void Cancel();

    // The score as the table takes it: truncated, and kept within what a
    // table entry holds.
    int32_t TableScore() const;

    GameApp* mGame;
    float mScore;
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
