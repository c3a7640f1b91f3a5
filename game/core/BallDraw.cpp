// The ball's drawing: shell, wumbler, shadow, text and sparks.

#include "game/core/Ball.h"

void Ball::Draw() {}

void Ball::DrawMessage() {}

void Ball::DrawShadow() {}

void Ball::DrawDepthOnly() {}

void Ball::SpawnSparks() {}
