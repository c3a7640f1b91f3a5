#pragma once
// The course driver under the name the Master race's play test knows it by.

#include "tests/game/CourseDriver.h"

namespace gametest {

using CourseSteering = CourseDriver;

}  // namespace gametest
