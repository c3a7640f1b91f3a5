#pragma once
// The one 3D vertex of the game (position, normal, texture u v: eight floats,
// 32 bytes), the loose triangle of three of them, and the surface record a
// mesh part draws with. Plain values, shared by the mesh files, the worlds,
// the stripifier and the vertex cache; the drawing side turns a
// MeshMaterial into the device's material.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

class Texture;

struct MeshVertex {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float nx = 0.0f, ny = 0.0f, nz = 0.0f;
    float u = 0.0f, v = 0.0f;

    const float* Floats() const { return &x; }
    float* Floats() { return &x; }
};
static_assert(sizeof(MeshVertex) == 32, "the mesh vertex is eight packed floats");

// Two vertices weld when all eight floats compare equal: -0.0 welds with 0.0
// and a NaN never welds, not even with itself.
inline bool VerticesWeld(const MeshVertex& a, const MeshVertex& b) {
    const float* p = a.Floats();
    const float* q = b.Floats();
    for (int i = 0; i < 8; ++i) {
        if (!(p[i] == q[i])) return false;
    }
    return true;
}

// True when the vertices hold the same bits or weld: a cached vertex stands
// for a fed one exactly when this holds.
inline bool VerticesMatch(const MeshVertex& a, const MeshVertex& b) {
    return std::memcmp(&a, &b, sizeof(MeshVertex)) == 0 || VerticesWeld(a, b);
}

// A hashable form of a vertex for welding: the eight float bit patterns with
// -0.0 folded onto 0.0. Vertices holding a NaN have no key (they never weld).
using VertexWeldKey = std::array<uint32_t, 8>;
bool MakeWeldKey(const MeshVertex& vertex, VertexWeldKey& key);

struct VertexWeldKeyHash {
    size_t operator()(const VertexWeldKey& key) const {
        uint64_t h = 1469598103934665603ull;
        for (uint32_t w : key) {
            h ^= w;
            h *= 1099511628211ull;
        }
        return size_t(h ^ (h >> 29));
    }
};

// Three vertices of a loose triangle, corners 0, 1, 2 in drawing order.
struct MeshTriangle {
    MeshVertex v[3];
};

// A colour as the mesh files store it: r, g, b, a floats.
struct MeshRgba {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
    bool operator==(const MeshRgba&) const = default;
};

// The surface of one part: the device material's colours and power, the
// stencil and translucency flags, and the texture by name. The texture
// itself is loaded shared by the drawing side (null in a geometry-only run).
struct MeshMaterial {
    MeshRgba ambient;
    MeshRgba diffuse;
    MeshRgba specular;
    MeshRgba emissive;
    float power = 0.0f;
    bool stencil = false;
    bool translucent = false;
    std::string textureName;  // empty: untextured
    Texture* texture = nullptr;

    // Translucent whenever the diffuse alpha is anything but exactly 1.
    void UpdateTranslucent() { translucent = diffuse.a != 1.0f; }
};

// Triangle k of a strip over s0 .. s(n+1): (sk, sk+1, sk+2) when k is even,
// (sk, sk+2, sk+1) when odd, so every triangle keeps one winding. Gives the
// three vertex offsets from the strip's first vertex.
inline void StripTriangleOffsets(int k, int& a, int& b, int& c) {
    a = k;
    if ((k & 1) == 0) {
        b = k + 1;
        c = k + 2;
    } else {
        b = k + 2;
        c = k + 1;
    }
}
