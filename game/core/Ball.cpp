#include "game/core/Ball.h"

#include "framework/geometry/Mover.h"

Ball::Ball(Board* board) : mBoard(board), mMover(std::make_unique<Mover>(this)) {}
Ball::~Ball() = default;
void Ball::Initialize() {}
void Ball::Update() {}
void Ball::Push(float x, float y, float z) { Accelerate(x, y, z, mPushForce); }
void Ball::Accelerate(float, float, float, float) {}
void Ball::Break() {}
void Ball::Bonk() {}
void Ball::Shrink() {}
void Ball::Unshrink() {}
void Ball::SetNoDizzy(int32_t) {}
void Ball::SetGravityDown() {}
void Ball::SetGravityNegX() {}
void Ball::SetGravityPosZ() {}
void Ball::SetGravityMode(GravityMode) {}
void Ball::SetColor(const Color&) {}
void Ball::SetMessage(const char*) {}
void Ball::SmoothCameraPoint(float, float, float) {}
void Ball::BreakAt(List&) {}
void Ball::Shake(float, float, float) {}
void Ball::Respawn() {}
PlayerRecord* Ball::OwnerRecord() const { return nullptr; }
Vec3 Ball::GravityDirection() const { return Vec3(0.0f, -1.0f, 0.0f); }
