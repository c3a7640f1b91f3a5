#include "game/screens/ArenaWinnerBanner.h"

ArenaWinnerBanner::ArenaWinnerBanner(OverlayHost* board, PlayerRecord* record, GameApp* game)
    : BoardOverlay(board, record, game) {
    mDuration = kDuration;
}

ArenaWinnerBanner::~ArenaWinnerBanner() = default;

Color ArenaWinnerBanner::PlayerColour(int) { return Color(1.0f, 1.0f, 1.0f, 1.0f); }

void ArenaWinnerBanner::Update() { Advance(); }

void ArenaWinnerBanner::Draw(Graphics*) {}
