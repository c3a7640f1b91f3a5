set(TOOL_DEPS content_core)
