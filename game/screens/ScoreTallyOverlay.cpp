#include "game/screens/ScoreTallyOverlay.h"

#include "framework/graphics/Sprite.h"

const char* const ScoreTallyOverlay::kCaptions[kCaptionCount] = {"YOU MADE IT!", "NICE GOING!", "WUMBLERIFFIC!",
                                                                 "GOAL!", "EXCELLENT!"};

ScoreTallyOverlay::ScoreTallyOverlay(OverlayHost* board, PlayerRecord* record, GameApp* game)
    : BoardOverlay(board, record, game), mCaption(kCaptions[0]) {
    mDuration = kDuration;
}

ScoreTallyOverlay::~ScoreTallyOverlay() = default;

void ScoreTallyOverlay::Update() { SubStep(); }

void ScoreTallyOverlay::SubStep() { Advance(); }

void ScoreTallyOverlay::Draw(Graphics*) {}
