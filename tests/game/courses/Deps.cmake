# The course tests write spoilt copies of the course worlds with the
# content builder's own writers.
set(TEST_DEPS game content_core)
