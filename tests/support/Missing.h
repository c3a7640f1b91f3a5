#pragma once
// A test that finds its machine without what it needs (an OpenGL window,
// the built content set) skips; under CI=true the same lack fails it, so a
// broken offscreen driver or content build cannot pass as green. Written
// like GTEST_SKIP(), with a streamed reason:
//   if (!window.Ok()) TB_MISSING() << window.Error();

#include <gtest/gtest.h>

#include "platform/gl/GlTestWindow.h"

#define TB_MISSING()                                                                   \
    return GTEST_MESSAGE_("Missing: ", ::platform::MissingIsFailure()                  \
                                           ? ::testing::TestPartResult::kFatalFailure \
                                           : ::testing::TestPartResult::kSkip)
