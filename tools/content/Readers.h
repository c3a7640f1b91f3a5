#pragma once
// Readers of the content formats, as the checker sees them: every count and
// offset checked against the bytes, every failure a reason. They read the
// formats as the game defines them, not as the builder happens to write
// them, so they also judge content from anywhere else.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/content/Geometry.h"

namespace content {

struct MaterialInfo {
    Colour4 ambient, diffuse, specular, emissive;
    float power = 0;
    bool stencil = false;
    std::string texture;  // empty: none
};

struct StripInfo {
    int triangles = 0;
    int first = 0;  // ".meshworld": index into the vertex array
    std::vector<Vertex> vertices;  // ".mesh": the strip's own vertices
};

struct PartInfo {
    std::string name;
    bool named = false;
    MaterialInfo material;
    std::vector<StripInfo> strips;
    std::vector<std::array<Vec3, 3>> triangles;  // ".meshcollision"
};

struct NodeInfo {
    float box[6] = {};
    std::vector<NodeInfo> children;
    std::vector<PartInfo> parts;
};

struct PointInfo {
    std::string name;
    Vec3 position, rotation;
    bool hasMaterial = false;
    MaterialInfo material;
};

struct PathInfo {
    std::string name;
    std::vector<Vec3> points;
};

struct LightInfo {
    int type = 0;
    Vec3 position, target;
    Colour4 colour;
};

struct MeshInfo {
    std::vector<PartInfo> groups;
    float bounds[6] = {};
};

struct WorldInfo {
    std::vector<PointInfo> points;
    std::vector<PathInfo> paths;
    std::vector<LightInfo> lights;  // type 0 only; other types add none
    float box[6] = {};
    std::vector<Vertex> vertices;
    NodeInfo root;
};

struct GlyphInfo {
    uint8_t character = 0;
    int32_t page = 0;
    float x = 0, y = 0, w = 0, h = 0;
    int32_t advance = 0, xOffset = 0, yOffset = 0;
};

struct FontInfo {
    int32_t pages = 0;
    std::vector<GlyphInfo> glyphs;
};

struct WavInfo {
    int formatTag = 0, channels = 0, rate = 0, bits = 0, blockAlign = 0;
    size_t dataBytes = 0;
};

struct ImageInfo {
    int width = 0, height = 0;
    bool alpha = false;
    std::vector<uint8_t> rgba;  // width x height x 4, top row first
};

struct ModuleInfo {
    int orders = 0;
    int patterns = 0;
    std::vector<int> orderList;
};

bool ReadMesh(const std::vector<uint8_t>& bytes, MeshInfo& out, std::string& error);
bool ReadMeshWorld(const std::vector<uint8_t>& bytes, WorldInfo& out, std::string& error);
bool ReadMeshCollision(const std::vector<uint8_t>& bytes, NodeInfo& out, std::string& error);
bool ReadFontDescription(const std::vector<uint8_t>& bytes, FontInfo& out, std::string& error);
// The game's reading: "RIFF" at 0, "WAVE" at 8, the format at its fixed
// places and the first "data" from byte 34 on.
bool ReadWav(const std::vector<uint8_t>& bytes, WavInfo& out, std::string& error);
// PNG, JPEG or BMP by content, decoded whole.
bool ReadImage(const std::vector<uint8_t>& bytes, ImageInfo& out, std::string& error);
bool IsOggVorbis(const std::vector<uint8_t>& bytes);
// A four-channel "M.K." module.
bool ReadModule(const std::vector<uint8_t>& bytes, ModuleInfo& out, std::string& error);

// The triangles of a world, in the strip winding, with the part each
// belongs to.
struct WorldTriangle {
    Vec3 a, b, c;
    const PartInfo* part;
};
std::vector<WorldTriangle> WorldTriangles(const WorldInfo& world);

// The game's small tag files: top-level elements with their raw content,
// found the game's way (an element runs to the first closing tag of its
// name in any case).
struct Tag {
    std::string name;
    std::string content;
};
std::vector<Tag> ReadTags(const std::string& text);

}  // namespace content
