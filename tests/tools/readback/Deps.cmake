# The game's own readers: the content must read back through them.
set(TEST_DEPS content_core framework_geometry framework_graphics framework_audio framework_util platform)
