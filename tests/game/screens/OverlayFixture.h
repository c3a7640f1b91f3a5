#pragma once
// The race-end overlays against a small stand-in board, in a started game
// (its controllers, score scale and records), stepped one update at a time
// with the player's confirm key held or not.

#include <memory>

#include "game/core/PlayerRecord.h"
#include "game/screens/BoardOverlay.h"
#include "platform/InputScript.h"
#include "../GameHarness.h"

namespace gametest {

// What a race board shows its overlays.
class FakeBoard final : public OverlayHost {
public:
    explicit FakeBoard(GameApp* game) : mGame(game) {}

    int32_t& PendingOverlays() override { return mPending; }
    float& HeadsUpFade() override { return mHudFade; }
    Color HeadsUpTint() const override { return Color(1.0f, 0.5f, 0.25f, 1.0f); }
    RaceTargets Targets() const override { return mTargets; }
    int32_t RaceNumber() const override { return mRace; }
    PlayerRecord* Record(int index) override { return mGame->Record(index); }
    void GoToHighScores() override { ++mHighScoreCalls; }

    GameApp* mGame;
    int32_t mPending = 0;
    float mHudFade = 1.0f;
    RaceTargets mTargets;
    int32_t mRace = 4;
    int mHighScoreCalls = 0;
};

class OverlayFixture : public GameFixture {
protected:
    static constexpr int kScanEnter = 28;

    void SetUp() override {
        GameFixture::SetUp();
        if (IsSkipped()) return;
        mBoard = std::make_unique<FakeBoard>(mGame.get());
        for (int i = 0; i < GameApp::kPlayerCount; ++i) mGame->Record(i)->ResetForNewRun();
    }
    void TearDown() override {
        platform::inputscript::SetKey(kScanEnter, false);
        mBoard.reset();
        GameFixture::TearDown();
    }

    PlayerRecord* Player(int index) const { return mGame->Record(index); }

    // One game step: input is read (a held key counts as one press), then
    // the overlay runs its update as its board would.
    void Step(BoardOverlay& overlay, bool held = false) {
        platform::inputscript::SetKey(kScanEnter, held);
        mGame->Update();
        overlay.Update();
    }
    // A press: held for one step, let go the next.
    void Press(BoardOverlay& overlay) {
        Step(overlay, true);
        Step(overlay, false);
    }
    template <class Done>
    int StepUntil(BoardOverlay& overlay, Done done, int limit = 5000) {
        int steps = 0;
        while (!done() && steps < limit) {
            Step(overlay);
            ++steps;
        }
        return steps;
    }

    std::unique_ptr<FakeBoard> mBoard;
};

}  // namespace gametest
