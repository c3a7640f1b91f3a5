set(TEST_DEPS content_core platform)
