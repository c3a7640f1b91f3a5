/*
 * Builds solids out of triangle strips and measures the parts that hold them. Shaper's solids all
 * come down to two routes: flat faces go through QuadUV, round ones through Triangle. Those two
 * alone add strips to the part, and both drop slivers and turn the winding to agree with an
 * outward direction. The shapes above them therefore need only give roughly the right direction,
 * not the right corner order. Strips are only ever appended, so several shapes can be gathered in
 * one part.
 */
#include "tools/content/Geometry.h"

#include <algorithm>

namespace content {

namespace {

constexpr float kPi = 3.14159265358979323846f;
// Compared with the length of a cross product, which is twice the triangle's area, so the smallest
// area kept is 0.0005 square units.
constexpr float kMinDoubleArea = 1e-3f;

}  // namespace

Material Coloured(float r, float g, float b, float a) {
    Material m;
    m.diffuse = {r, g, b, a};
    m.ambient = {r * 0.6f, g * 0.6f, b * 0.6f, a};
    m.specular = {0.2f, 0.2f, 0.2f, 1};
    m.power = 10;
    return m;
}

Material Textured(const std::string& texture, float brightness) {
    Material m = Coloured(brightness, brightness, brightness, 1.0f);
    m.texture = texture;
    return m;
}

int Part::TriangleCount() const {
    int n = 0;
    for (const Strip& s : strips) n += s.Triangles();
    return n;
}

// A strip turns over with each triangle, so odd ones swap their last two vertices to keep facing
// the same way. For the strip 1, 2, 0, 3 the calls are (1, 2, 0) and (2, 3, 0).
void Part::ForEachTriangle(const std::function<void(const Vertex&, const Vertex&, const Vertex&)>& fn) const {
    for (const Strip& s : strips)
        for (int k = 0; k < s.Triangles(); ++k) {
            const Vertex* v = s.vertices.data() + k;
            if (k % 2 == 0)
                fn(v[0], v[1], v[2]);
            else
                fn(v[0], v[2], v[1]);
        }
}

// A fresh box is inside out, with min at 1e30 and max at -1e30, so the first point becomes both
// corners.
void Box3::Add(Vec3 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

// An empty box must be skipped: adding its corners as points would stretch this one to 1e30 on
// every axis.
void Box3::Add(const Box3& b) {
    if (b.Empty()) return;
    Add(b.min);
    Add(b.max);
}

Box3 BoundsOf(const std::vector<Part>& parts) {
    Box3 box;
    for (const Part& part : parts)
        for (const Strip& s : part.strips)
            for (const Vertex& v : s.vertices) box.Add(v.p);
    return box;
}

// Drops the axis the normal leans on most and uses the other two; on a tie y wins, then x. At the
// default scale of 256, a point at x = 512 on a floor gets u = 2, the third repeat. On walls v
// runs against y, so the picture's top is up.
Vertex Shaper::Planar(Vec3 p, Vec3 n) const {
    Vertex v;
    v.p = p;
    v.n = n;
    float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    if (ay >= ax && ay >= az) {
        v.u = p.x / mScale;
        v.v = p.z / mScale;
    } else if (ax >= az) {
        v.u = p.z / mScale;
        v.v = -p.y / mScale;
    } else {
        v.u = p.x / mScale;
        v.v = -p.y / mScale;
    }
    return v;
}

void Shaper::Triangle(Vertex a, Vertex b, Vertex c, Vec3 outward) {
    // A triangle without area would hold a ball fast; it is left out.
    if (Length(Cross(b.p - a.p, c.p - a.p)) < kMinDoubleArea) return;
    // Whole vertices are swapped, so each corner keeps its own normal and texture coordinates
    // while the facing turns round.
    if (Dot(Cross(b.p - a.p, c.p - a.p), outward) < 0) std::swap(b, c);
    mPart.strips.push_back(Strip{{a, b, c}});
}

void Shaper::QuadUV(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 outward, std::array<float, 8> uv) {
    // The diagonals give the facing even when one corner repeats another.
    Vec3 n = Normalized(Cross(p2 - p0, p3 - p1));
    Vertex v[4];
    Vec3 p[4] = {p0, p1, p2, p3};
    if (Dot(n, outward) < 0) {
        // Walk the corners the other way round.
        std::swap(p[1], p[3]);
        // Corner i has its pair at uv[2i] and uv[2i + 1], so corners 1 and 3 are entries 2, 3 and
        // 6, 7. They must move with the points or the texture would twist.
        std::swap(uv[2], uv[6]);
        std::swap(uv[3], uv[7]);
        n = n * -1.0f;
    }
    for (int i = 0; i < 4; ++i) {
        v[i].p = p[i];
        v[i].n = n;
        v[i].u = uv[2 * i];
        v[i].v = uv[2 * i + 1];
    }
    // Each half is tested alone: if p1 repeats p0 the first has no area and the second is still
    // stored. With both flat, nothing is added.
    bool first = Length(Cross(p[1] - p[0], p[2] - p[0])) >= kMinDoubleArea;
    bool second = Length(Cross(p[2] - p[0], p[3] - p[0])) >= kMinDoubleArea;
    if (first && second) {
        // Triangles (0,1,2) and (0,2,3) as the strip 1, 2, 0, 3.
        mPart.strips.push_back(Strip{{v[1], v[2], v[0], v[3]}});
    } else if (first) {
        mPart.strips.push_back(Strip{{v[0], v[1], v[2]}});
    } else if (second) {
        mPart.strips.push_back(Strip{{v[0], v[2], v[3]}});
    }
}

void Shaper::Quad(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 outward) {
    // All four corners are projected with the same direction; choosing an axis for each corner
    // could pull the texture apart across the face. The normals set here are not kept, as QuadUV
    // works out its own.
    Vec3 n = Normalized(outward);
    Vertex a = Planar(p0, n), b = Planar(p1, n), c = Planar(p2, n), d = Planar(p3, n);
    QuadUV(p0, p1, p2, p3, outward, {a.u, a.v, b.u, b.v, c.u, c.v, d.u, d.v});
}

void Shaper::Box(Vec3 lo, Vec3 hi, int faces) {
    Ramp(lo, hi, {hi.y, hi.y, hi.y, hi.y}, faces);
}

// The top comes from t alone; hi.y is not read. Where a top corner meets the bottom, a side
// shrinks to a triangle or to nothing: with lo.y = 0 and t = {0, 0, 100, 100} the -z side vanishes
// and the -x side is one triangle.
void Shaper::Ramp(Vec3 lo, Vec3 hi, std::array<float, 4> t, int faces) {
    const float x0 = lo.x, x1 = hi.x, z0 = lo.z, z1 = hi.z, b = lo.y;
    Vec3 t00{x0, t[0], z0}, t10{x1, t[1], z0}, t11{x1, t[2], z1}, t01{x0, t[3], z1};
    Vec3 b00{x0, b, z0}, b10{x1, b, z0}, b11{x1, b, z1}, b01{x0, b, z1};
    if (faces & 1) {
        // The slope is taken from the two edges at corner x0z0 and turned upward if needed, since
        // it serves as the outward direction.
        Vec3 up = Cross(t01 - t00, t10 - t00);
        Quad(t00, t10, t11, t01, up.y > 0 ? up : up * -1.0f);
    }
    if (faces & 2) Quad(b00, b10, b11, b01, {0, -1, 0});
    if (faces & 4) Quad(b00, b01, t01, t00, {-1, 0, 0});
    if (faces & 8) Quad(b10, b11, t11, t10, {1, 0, 0});
    if (faces & 16) Quad(b00, b10, t10, t00, {0, 0, -1});
    if (faces & 32) Quad(b01, b11, t11, t01, {0, 0, 1});
}

void Shaper::Cylinder(Vec3 c, float r, float length, int axis, int segments, bool caps) {
    // Gives the point at angle a round the axis and the given distance along it. The three axes do
    // not turn the same way round, which does no harm because Triangle sets the winding.
    auto at = [&](float a, float along) {
        float s = std::sin(a) * r, k = std::cos(a) * r;
        if (axis == 0) return Vec3{c.x + along, c.y + s, c.z + k};
        if (axis == 1) return Vec3{c.x + s, c.y + along, c.z + k};
        return Vec3{c.x + s, c.y + k, c.z + along};
    };
    const float h = length / 2;
    Vec3 axisDir = axis == 0 ? Vec3{1, 0, 0} : axis == 1 ? Vec3{0, 1, 0} : Vec3{0, 0, 1};
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
        Vec3 p0 = at(a0, -h), p1 = at(a1, -h), p2 = at(a1, h), p3 = at(a0, h);
        // Points from the axis to the middle of this segment and is the outward side for both its
        // triangles. The vertex normals are taken at the segment's edges instead, so neighbours
        // share them and the side shades as round.
        Vec3 mid = at((a0 + a1) / 2, 0) - c;
        Vertex v0{p0, Normalized(at(a0, 0) - c), float(i) / segments, 1};
        Vertex v1{p1, Normalized(at(a1, 0) - c), float(i + 1) / segments, 1};
        Vertex v2{p2, Normalized(at(a1, 0) - c), float(i + 1) / segments, 0};
        Vertex v3{p3, Normalized(at(a0, 0) - c), float(i) / segments, 0};
        Triangle(v0, v1, v2, mid);
        Triangle(v0, v2, v3, mid);
        if (caps) {
            Vec3 top = c + axisDir * h, bottom = c - axisDir * h;
            Triangle(Vertex{top, axisDir, 0.5f, 0.5f}, Vertex{p3, axisDir, 0, 0}, Vertex{p2, axisDir, 1, 0}, axisDir);
            Triangle(Vertex{bottom, axisDir * -1, 0.5f, 0.5f}, Vertex{p0, axisDir * -1, 0, 0},
                     Vertex{p1, axisDir * -1, 1, 0}, axisDir * -1);
        }
    }
}

void Shaper::Cone(Vec3 base, float r, float height, int segments) {
    Vec3 tip = base + Vec3{0, height, 0};
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
        Vec3 p0 = base + Vec3{std::sin(a0) * r, 0, std::cos(a0) * r};
        Vec3 p1 = base + Vec3{std::sin(a1) * r, 0, std::cos(a1) * r};
        // Upright to the slanted side: going down it moves r out and height down, and r * 1 -
        // height * (r / height) = 0. A radius of 30 and a height of 60 give a rise of 0.5 for 1
        // outward. The height must not be zero.
        Vec3 out = Normalized(Vec3{std::sin((a0 + a1) / 2), r / height, std::cos((a0 + a1) / 2)});
        Triangle(Vertex{tip, out, 0.5f, 0}, Vertex{p0, out, 0, 1}, Vertex{p1, out, 1, 1}, out);
        Triangle(Vertex{base, {0, -1, 0}, 0.5f, 0.5f}, Vertex{p0, {0, -1, 0}, 0, 0}, Vertex{p1, {0, -1, 0}, 1, 0},
                 {0, -1, 0});
    }
}

void Shaper::Sphere(Vec3 c, Vec3 r, int rings, int segments) {
    auto at = [&](int ring, int seg, Vertex& v) {
        float theta = kPi * ring / rings;  // 0 at the top
        float phi = 2 * kPi * seg / segments;
        Vec3 unit{std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi)};
        v.p = c + Vec3{unit.x * r.x, unit.y * r.y, unit.z * r.z};
        // Dividing by the radii, where the position multiplies by them, keeps the normal square to
        // a stretched sphere. With unequal radii the plain unit direction would lean, and a zero
        // radius would divide by zero.
        v.n = Normalized(Vec3{unit.x / r.x, unit.y / r.y, unit.z / r.z});
        v.u = float(seg) / segments;
        v.v = float(ring) / rings;
    };
    for (int ring = 0; ring < rings; ++ring) {
        for (int seg = 0; seg < segments; ++seg) {
            Vertex a, b, cc, d;
            at(ring, seg, a);
            at(ring, seg + 1, b);
            at(ring + 1, seg + 1, cc);
            at(ring + 1, seg, d);
            Vec3 mid = Normalized((a.p + cc.p) * 0.5f - c);
            // At the top ring a and b are both the pole, and at the bottom ring cc and d are, so
            // each of those rings needs one triangle a segment. With 4 rings and 8 segments that
            // makes 8 * (1 + 2 + 2 + 1) = 48.
            if (ring > 0) Triangle(a, b, cc, mid);
            if (ring < rings - 1) Triangle(a, cc, d, mid);
        }
    }
}

// Cuts a round piece out of the picture: the +z edge gets (0.5, 0), the +x edge (1, 0.5) and the
// centre (0.5, 0.5).
void Shaper::Disc(Vec3 c, float r, int segments, bool up) {
    Vec3 n = up ? Vec3{0, 1, 0} : Vec3{0, -1, 0};
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
        Vertex centre{c, n, 0.5f, 0.5f};
        Vertex p0{c + Vec3{std::sin(a0) * r, 0, std::cos(a0) * r}, n, 0.5f + 0.5f * std::sin(a0),
                  0.5f - 0.5f * std::cos(a0)};
        Vertex p1{c + Vec3{std::sin(a1) * r, 0, std::cos(a1) * r}, n, 0.5f + 0.5f * std::sin(a1),
                  0.5f - 0.5f * std::cos(a1)};
        Triangle(centre, p0, p1, n);
    }
}

void Shaper::Decal(Vec3 c, float hx, float hz, float lift) {
    // The lift keeps the quad out of the plane at c.y; two surfaces in one plane would flicker
    // through each other.
    float y = c.y + lift;
    // u runs along +x and v along -z, so the picture reads upright to a
    // camera that looks along +z.
    QuadUV({c.x - hx, y, c.z + hz}, {c.x + hx, y, c.z + hz}, {c.x + hx, y, c.z - hz}, {c.x - hx, y, c.z - hz},
           {0, 1, 0}, {0, 0, 1, 0, 1, 1, 0, 1});
}

}  // namespace content
