// What the course objects need of the board and the balls, in one place.
#include "framework/geometry/Mover.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/courses/CourseObject.h"
#include "game/courses/Sign.h"

Vec3 RiderPosition(const Ball& ball) { return ball.mPosition; }
void SetRiderPosition(Ball& ball, const Vec3& position) { ball.mPosition = position; }
Vec3 RiderVelocity(const Ball& ball) { return ball.mMover ? ball.mMover->mVelocity : Vec3(); }
void SetRiderVelocity(Ball& ball, const Vec3& velocity) {
    if (ball.mMover) ball.mMover->SetVelocity(velocity);
}

void Sign::WatchBalls() {
    if (mBoard == nullptr) return;
    // Every player's ball in reach plays the sound, so two arriving together
    // are both heard.
    for (int32_t i = 0; i < mBoard->mBalls.Count(); ++i) {
        Ball* ball = mBoard->mBalls.Get(i);
        if (ball == nullptr || !ball->HasOwner()) continue;
        if (InReach(mHome, ball->mPosition)) Pop();
    }
}

void CourseObject::TellBoard(const char* text) const {
    if (mBoard != nullptr) mBoard->OnMessage(text);
}
