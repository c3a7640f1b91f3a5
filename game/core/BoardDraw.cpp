#include "game/core/Board.h"

void Board::Draw(Graphics*) {}
void Board::DrawWorld() {}
void Board::DrawBalls() {}
void Board::DrawObjects() {}
void Board::DrawScore() {}
void Board::DrawTimers() {}
