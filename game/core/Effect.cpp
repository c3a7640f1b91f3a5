/*
 * Holds the base defaults, so a subclass overrides only what it needs.
 */
#include "game/core/Effect.h"

Effect::~Effect() = default;

bool Effect::Update() { return false; }

void Effect::Draw(Graphics&) {}
