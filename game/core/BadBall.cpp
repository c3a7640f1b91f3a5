#include "game/core/BadBall.h"

BadBall::BadBall(Board* board) : Ball(board) {}
BadBall::~BadBall() = default;
void BadBall::Initialize() {}
void BadBall::Update() {}
void BadBall::Accelerate(float, float, float, float) {}
void BadBall::Draw() {}
void BadBall::Break() {}
