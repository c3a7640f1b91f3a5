set(TEST_DEPS framework_audio)
