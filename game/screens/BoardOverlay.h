#pragma once
// A timed 2D sequence a board shows over play: the score tally, the time-up
// sequence, the goal-reached sequence of a time trial, the winner banners
// and the popup that moves pending time into the race time. Overlays are
// not gadgets: the board keeps them in its overlay list, updates them first
// in each of its steps, draws them over the world, and deletes one when it
// reports itself done or when the race ends.
//
// Every overlay holds one unit of the board's pending-overlay count from its
// construction until its tick passes its duration; the board's countdown and
// the finish sequence wait for the count to be 0.

#include <cstdint>

#include "framework/graphics/Color.h"

class Font;
class GameApp;
class Graphics;
class PlayerRecord;

// The course's target times as the board holds them after the run's bonus.
struct RaceTargets {
    int32_t par = 100;
    int32_t weasel = 0;
    int32_t gold = 0;
    int32_t silver = 0;
    int32_t bronze = 0;
};

// What an overlay reads and changes on the board it runs over. The race
// board provides it; tests provide a small fake.
class OverlayHost {
public:
    // The overlays still holding up the race.
    virtual int32_t& PendingOverlays() = 0;
    // The heads-up display's fade: 1 shown, 0 gone.
    virtual float& HeadsUpFade() = 0;
    virtual Color HeadsUpTint() const = 0;
    virtual RaceTargets Targets() const = 0;
    // The run's race number (1..15), which keys the best times and medals.
    virtual int32_t RaceNumber() const = 0;
    // The game's record of player 0..3.
    virtual PlayerRecord* Record(int index) = 0;
    // The run is over: the name entry or the high-score list joins the
    // gadget manager.
    virtual void GoToHighScores() = 0;

protected:
    ~OverlayHost() = default;
};

class BoardOverlay {
public:
    BoardOverlay(OverlayHost* board, PlayerRecord* record, GameApp* game);
    virtual ~BoardOverlay();

    BoardOverlay(const BoardOverlay&) = delete;
    BoardOverlay& operator=(const BoardOverlay&) = delete;

    // One step: the tick and the release of the pending count.
    virtual void Update();
    virtual void Draw(Graphics* graphics);

    bool Done() const { return mDone; }

    OverlayHost* mBoard;
    PlayerRecord* mRecord;
    GameApp* mGame;
    int32_t mTick = 0;
    // The tick after which the pending count is released.
    int32_t mDuration = 0;
    // The board deletes the overlay at its next update.
    bool mDone = false;
    bool mHoldsPending = true;

protected:
    // tick + 1, then the count goes back once the tick has passed the
    // duration.
    void Advance();
    void ReleasePending();
    // A press from any controller.
    bool Pressed() const;
    float ScoreScale(float x) const;

    // The shared pieces of the result panels.
    Font* BigFont() const;
    Font* SmallFont() const;
    void DrawPanel(Graphics* graphics, float x, float y, float w, float h, float alpha) const;
    void DrawCaptionBar(Graphics* graphics, int slide, const char* caption) const;
    // A race time at x: whole seconds right-aligned, tenths left-aligned
    // below in the small font.
    void DrawTime(int32_t time, int x, int y, const Color& colour) const;
    void DrawClickPrompt(int x, int y) const;
};
