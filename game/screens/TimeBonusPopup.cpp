#include "game/screens/TimeBonusPopup.h"

TimeBonusPopup::TimeBonusPopup(OverlayHost* board, PlayerRecord* record, GameApp* game, const char* caption)
    : BoardOverlay(board, record, game), mCaption(caption ? caption : "") {
    mDuration = kDuration;
}

void TimeBonusPopup::SetExtraTimePace() {
    mTick = mStartTick - 100;
    mExtraTimePace = true;
}

void TimeBonusPopup::Update() { Advance(); }

void TimeBonusPopup::Draw(Graphics*) {}
