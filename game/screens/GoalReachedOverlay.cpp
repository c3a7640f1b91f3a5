#include "game/screens/GoalReachedOverlay.h"

#include "framework/graphics/Sprite.h"

AwardSparkle::AwardSparkle(Sprite* sprite, float x, float y, float vx, float vy)
    : mSprite(sprite), mX(x), mY(y), mVx(vx), mVy(vy) {}

bool AwardSparkle::Update() { return false; }

void AwardSparkle::Draw(Graphics*) {}

GoalReachedOverlay::GoalReachedOverlay(OverlayHost* board, PlayerRecord* record, GameApp* game)
    : BoardOverlay(board, record, game) {
    mDuration = kDuration;
}

GoalReachedOverlay::~GoalReachedOverlay() = default;

int32_t GoalReachedOverlay::BestTime() const { return 0; }

void GoalReachedOverlay::Update() { SubStep(); }

void GoalReachedOverlay::SubStep() { Advance(); }

void GoalReachedOverlay::Award(uint8_t&, int32_t, float, float, float) {}

void GoalReachedOverlay::Draw(Graphics*) {}
