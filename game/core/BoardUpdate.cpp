#include "game/core/Board.h"

void Board::Update() {}
void Board::UpdateClock() {}
void Board::UpdateBalls() {}
void Board::UpdateCamera() {}
void Board::ControlPlayer(PlayerRecord*) {}
void Board::GetControlDirection(Vec3& out, int) { out = Vec3(); }
void Board::Pause(bool) { mPaused = true; }
void Board::MouseDown(int, int, int) {}
void Board::KeyDown(int) {}
void Board::SetCameraForBall(Ball*, bool) {}
void Board::FollowRail(const Vec3& target) { FollowRail(mRail[0], target); }
void Board::FollowRail(RailFollower&, const Vec3&) {}
void Board::ShakeBalls(float, float, float) {}
