// What the course objects need of the board and the balls, in one place.
// Until the board and the ball land, these do nothing.
#include "game/courses/CourseObject.h"
#include "game/courses/Sign.h"

Vec3 RiderPosition(const Ball& /*ball*/) { return Vec3(); }
void SetRiderPosition(Ball& /*ball*/, const Vec3& /*position*/) {}
Vec3 RiderVelocity(const Ball& /*ball*/) { return Vec3(); }
void SetRiderVelocity(Ball& /*ball*/, const Vec3& /*velocity*/) {}

void Sign::WatchBalls() {}
