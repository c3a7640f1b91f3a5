#include "game/core/BallShard.h"

BallShard::BallShard(Board* board) : Ball(board) {}
void BallShard::Update() {}
void BallShard::Draw() {}
