#include "framework/geometry/MeshVertex.h"

#include <cmath>

bool MakeWeldKey(const MeshVertex& vertex, VertexWeldKey& key) {
    const float* f = vertex.Floats();
    for (int i = 0; i < 8; ++i) {
        if (std::isnan(f[i])) return false;
        // -0.0 and 0.0 compare equal, so they must share a key.
        key[i] = f[i] == 0.0f ? 0u : std::bit_cast<uint32_t>(f[i]);
    }
    return true;
}
