#pragma once
// Models built from simple solids: boxes, ramps, cylinders, spheres and
// flat shapes, gathered into named parts with one material each. Every
// triangle is wound so that (b - a) x (c - a) points out of the solid, the
// side a ball meets and the camera sees; the helpers check that against the
// outward direction they are given, so a caller cannot get it backwards.

#include <array>
#include <functional>
#include <cmath>
#include <string>
#include <vector>

namespace content {

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
inline Vec3 Normalized(Vec3 a) {
    float l = Length(a);
    return l > 0 ? a * (1.0f / l) : Vec3{};
}

struct Vertex {
    Vec3 p, n;
    float u = 0, v = 0;
};

struct Colour4 {
    float r = 1, g = 1, b = 1, a = 1;
};

struct Material {
    Colour4 ambient{0.6f, 0.6f, 0.6f, 1};
    Colour4 diffuse{1, 1, 1, 1};
    Colour4 specular{0, 0, 0, 1};
    Colour4 emissive{0, 0, 0, 1};
    float power = 0;
    bool stencil = false;
    std::string texture;  // empty: none
};

// A plain surface of one colour (ambient a little darker than diffuse).
Material Coloured(float r, float g, float b, float a = 1.0f);
// A textured surface; the texture's colours show unchanged.
Material Textured(const std::string& texture, float brightness = 1.0f);

// A run of triangles in the game's strip order: triangle k uses vertices
// (k, k+1, k+2) when k is even and (k, k+2, k+1) when odd.
struct Strip {
    std::vector<Vertex> vertices;
    int Triangles() const { return int(vertices.size()) - 2; }
};

struct Part {
    std::string name;
    Material material;
    std::vector<Strip> strips;

    int TriangleCount() const;
    // The triangles in strip order and winding.
    void ForEachTriangle(const std::function<void(const Vertex&, const Vertex&, const Vertex&)>& fn) const;
};

struct Box3 {
    Vec3 min{1e30f, 1e30f, 1e30f}, max{-1e30f, -1e30f, -1e30f};
    void Add(Vec3 p);
    void Add(const Box3& b);
    bool Empty() const { return min.x > max.x; }
};

Box3 BoundsOf(const std::vector<Part>& parts);

// Builds triangles into one part. Texture coordinates come from the
// position: planar by the face's main axis, divided by the texture scale
// (world units per texture repeat), unless a helper says otherwise.
class Shaper {
public:
    explicit Shaper(Part& part, float textureScale = 256.0f) : mPart(part), mScale(textureScale) {}

    void SetTextureScale(float s) { mScale = s; }

    void Triangle(Vertex a, Vertex b, Vertex c, Vec3 outward);
    // Four corners in order round the face; the face is split into two
    // triangles and stored as one strip.
    void Quad(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 outward);
    void QuadUV(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 outward, std::array<float, 8> uv);
    // Faces: bit 0 top, 1 bottom, 2 -x, 3 +x, 4 -z, 5 +z.
    static constexpr int kAllFaces = 63;
    void Box(Vec3 min, Vec3 max, int faces = kAllFaces);
    // A block whose top slopes: the top heights at the four corners
    // (x0z0, x1z0, x1z1, x0z1), the bottom flat at min.y.
    void Ramp(Vec3 min, Vec3 max, std::array<float, 4> topY, int faces = kAllFaces);
    // Axis 0 x, 1 y, 2 z; the centre is the middle of the axis.
    void Cylinder(Vec3 centre, float radius, float length, int axis, int segments, bool caps = true);
    void Cone(Vec3 base, float radius, float height, int segments);
    void Sphere(Vec3 centre, Vec3 radii, int rings, int segments);
    // A flat disc facing up (or down), in the x-z plane.
    void Disc(Vec3 centre, float radius, int segments, bool up = true);
    // A flat upward quad with the texture stretched over it once.
    void Decal(Vec3 centre, float halfX, float halfZ, float lift);

private:
    Vertex Planar(Vec3 p, Vec3 n) const;

    Part& mPart;
    float mScale;
};

}  // namespace content
