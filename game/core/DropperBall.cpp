#include "game/core/DropperBall.h"

DropperBall::DropperBall(Board* board) : Ball(board) {}
void DropperBall::Initialize() {}
void DropperBall::Update() {}
void DropperBall::Draw() {}
void DropperBall::DrawShadow() {}
void DropperBall::Break() {}
