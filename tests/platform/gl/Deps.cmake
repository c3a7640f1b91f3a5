set(TEST_DEPS framework_graphics platform)
