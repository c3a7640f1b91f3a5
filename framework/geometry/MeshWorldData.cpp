/*
 * Drops a world's device objects, then its point textures; the nulled pointers leave a second call
 * nothing to release.
 */
#include "framework/geometry/MeshWorldData.h"

MeshWorldData::~MeshWorldData() {
    mDevice.reset();
    ReleaseTextures();
}

void MeshWorldData::ReleaseTextures() {
    MeshRenderer* renderer = MeshRenderer::Current();
    for (NamedPoint& p : mPoints) {
        if (p.mMaterial.texture && renderer) renderer->ReleaseTexture(p.mMaterial.texture);
        p.mMaterial.texture = nullptr;
    }
}
