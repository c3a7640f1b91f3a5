/*
 * Keeps one process-wide renderer pointer, which is not owned here and starts null.
 */
#include "framework/geometry/MeshRenderer.h"

namespace {
MeshRenderer* gRenderer = nullptr;
}

MeshRenderer* MeshRenderer::Current() { return gRenderer; }

void MeshRenderer::Install(MeshRenderer* renderer) { gRenderer = renderer; }
