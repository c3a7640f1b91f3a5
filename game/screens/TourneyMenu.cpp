#include "game/screens/TourneyMenu.h"

#include "framework/graphics/Sprite.h"
#include "game/core/GameApp.h"

TourneyMenu::TourneyMenu(GameApp* game, bool) : SimpleMenu(game) {
    mDebugName = kDebugName;
    mBlink.mPeriod = kBlinkPeriod;
}

TourneyMenu::~TourneyMenu() = default;

Tournament* TourneyMenu::Run() const { return mGame ? mGame->mRun : nullptr; }

void TourneyMenu::Update() { SimpleMenu::Update(); }

void TourneyMenu::Draw(Graphics* graphics) { SimpleMenu::Draw(graphics); }

void TourneyMenu::OnButton(const char*) {}

void TourneyMenu::OnAnswer(const char*) {}

void TourneyMenu::Rollback() {}

void TourneyMenu::RestoreSnapshot(int) {}

int TourneyMenu::UnlockFlagOfRace(int32_t raceNumber) {
    static constexpr int kFlags[15] = {-1, -1, -1, 1, 2, 3, 19, 4, 5, 6, 7, 20, 8, 9, 21};
    if (raceNumber < 0 || raceNumber >= 15) return -1;
    return kFlags[raceNumber];
}
