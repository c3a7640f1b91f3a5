#include "game/core/PathBall.h"

PathBall::PathBall(Board* board, SplinePath* path) : Ball(board), mPath(path) {}
void PathBall::Update() {}
void PathBall::Draw() {}
