#pragma once
// Small mesh and world files laid out field by field, for the mesh tests.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "framework/geometry/MeshFileReader.h"
#include "framework/geometry/MeshVertex.h"
#include "framework/geometry/MeshWorld.h"
#include "platform/Paths.h"

namespace meshtest {

// The three corners the hand-written files share, as the files store each
// one: position, normal, uv.
inline const std::vector<uint8_t>& ThreeCornerBytes() {
    static const std::vector<uint8_t> bytes = {
        // (0, 0, 0), normal (0, 1, 0), uv (0, 0)
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        // (0, 0, 1), normal (0, 1, 0), uv (0, 1)
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3F,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3F,
        // (2, 0, 0), normal (0, 1, 0), uv (1, 0)
        0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x00,
    };
    return bytes;
}

// Byte runs one after another, so a hand-written file can name a run it
// shares with another.
inline std::vector<uint8_t> JoinBytes(std::initializer_list<std::vector<uint8_t>> runs) {
    std::vector<uint8_t> out;
    for (const std::vector<uint8_t>& run : runs) out.insert(out.end(), run.begin(), run.end());
    return out;
}

inline MeshVertex V(float x, float y, float z, float u = 0.0f, float v = 0.0f, float ny = 1.0f) {
    MeshVertex out;
    out.x = x;
    out.y = y;
    out.z = z;
    out.ny = ny;
    out.u = u;
    out.v = v;
    return out;
}

// A material record of the world format.
struct WorldMaterial {
    MeshRgba diffuse{1, 1, 1, 1};
    int32_t stencil = 0;
    int32_t hasTexture = 0;
    std::string texture;
};

inline void WriteWorldMaterial(MeshFileWriter& w, const WorldMaterial& m = {}) {
    w.WriteRgba({0.2f, 0.2f, 0.2f, 1});
    w.WriteRgba(m.diffuse);
    w.WriteRgba({0, 0, 0, 1});
    w.WriteRgba({0, 0, 0, 1});
    w.WriteFloat(8.0f);
    w.WriteInt32(m.stencil);
    w.WriteInt32(m.hasTexture);
    if (m.hasTexture == 1) w.WriteText(m.texture);
}

inline void WriteBox(MeshFileWriter& w, float x0, float y0, float z0, float x1, float y1, float z1) {
    const float b[6] = {x0, y0, z0, x1, y1, z1};
    w.WriteFloats(b, 6);
}

// A leaf node: parts of single-triangle strips (n = 1, first = 3i).
struct LeafPart {
    std::string name;
    std::vector<std::pair<int32_t, int32_t>> strips;  // (n, first)
    WorldMaterial material;
};

inline void WriteLeaf(MeshFileWriter& w, const std::vector<LeafPart>& parts,
                      float x0 = -100, float y0 = -10, float z0 = -100, float x1 = 100,
                      float y1 = 10, float z1 = 100) {
    WriteBox(w, x0, y0, z0, x1, y1, z1);
    w.WriteInt32(0);
    w.WriteInt32(int32_t(parts.size()));
    for (const LeafPart& p : parts) {
        w.WriteText(p.name);
        WriteWorldMaterial(w, p.material);
        w.WriteInt32(int32_t(p.strips.size()));
        for (auto [n, first] : p.strips) {
            w.WriteInt32(n);
            w.WriteInt32(first);
        }
    }
}

// The header sections of a world with no points, paths or lights.
inline void WriteBareHeader(MeshFileWriter& w, const std::vector<MeshVertex>& vertices) {
    w.WriteInt32(0);
    w.WriteInt32(0);
    w.WriteInt32(0);
    WriteBox(w, -100, -10, -100, 100, 10, 100);
    w.WriteInt32(int32_t(vertices.size()));
    for (const MeshVertex& v : vertices) w.WriteVertex(v);
}

// n floor triangles facing up, side by side along x, 3 vertices each.
inline std::vector<MeshVertex> FloorTriangles(int n, float y = 0.0f, float size = 10.0f) {
    std::vector<MeshVertex> out;
    for (int i = 0; i < n; ++i) {
        const float x = float(i) * size;
        out.push_back(V(x, y, 0));
        out.push_back(V(x, y, size));
        out.push_back(V(x + size, y, 0));
    }
    return out;
}

// Writes bytes under the content root at the game name's path.
inline void WriteContent(const std::string& relative, const std::vector<uint8_t>& bytes) {
    const std::string root = platform::PathResolver::Instance().ContentRoot();
    const std::filesystem::path path = std::filesystem::path(root) / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    platform::PathResolver::Instance().InvalidateCache();
}

inline void WriteText(const std::string& relative, const std::string& text) {
    WriteContent(relative, std::vector<uint8_t>(text.begin(), text.end()));
}

// Points the content and user roots at fresh folders for one test.
class ScratchRoots {
public:
    explicit ScratchRoots(const std::string& tag) {
        auto& r = platform::PathResolver::Instance();
        mOldContent = r.ContentRoot();
        mOldUser = r.UserRoot();
        mBase = std::filesystem::temp_directory_path() /
                ("tb-mesh-" + tag + "-" + std::to_string(std::random_device{}()));
        std::filesystem::remove_all(mBase);
        std::filesystem::create_directories(mBase / "content");
        std::filesystem::create_directories(mBase / "user");
        r.SetContentRoot((mBase / "content").string());
        r.SetUserRoot((mBase / "user").string());
        r.InvalidateCache();
    }
    ~ScratchRoots() {
        auto& r = platform::PathResolver::Instance();
        r.SetContentRoot(mOldContent);
        r.SetUserRoot(mOldUser);
        r.InvalidateCache();
        std::error_code ec;
        std::filesystem::remove_all(mBase, ec);
    }
    std::filesystem::path User() const { return mBase / "user"; }
    std::filesystem::path Content() const { return mBase / "content"; }

private:
    std::filesystem::path mBase;
    std::string mOldContent, mOldUser;
};

}  // namespace meshtest
