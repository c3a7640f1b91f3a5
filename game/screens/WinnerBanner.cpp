#include "game/screens/WinnerBanner.h"

WinnerBanner::WinnerBanner(OverlayHost* board, PlayerRecord* record, GameApp* game)
    : BoardOverlay(board, record, game) {
    mDuration = kDuration;
}

void WinnerBanner::Update() { Advance(); }

void WinnerBanner::Draw(Graphics*) {}
