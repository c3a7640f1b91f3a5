#include "game/screens/TimeUpOverlay.h"

#include "framework/graphics/Sprite.h"

TimeUpOverlay::TimeUpOverlay(OverlayHost* board, PlayerRecord* record, GameApp* game)
    : BoardOverlay(board, record, game), mCaption("TIME'S UP!") {
    mDuration = kDuration;
    mTimer.mPeriod = 100;
}

TimeUpOverlay::~TimeUpOverlay() = default;

void TimeUpOverlay::Update() { Advance(); }

void TimeUpOverlay::Draw(Graphics*) {}
