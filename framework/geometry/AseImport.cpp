/*
 * Turns the export into mesh data in one pass: a line is split into tokens, and its first token
 * decides whether it changes a material, a part or the geometry of the current object. Little is
 * nested, so the reader remembers the current material, part and normal face between lines, and
 * the order of lines matters. Counts must precede the elements they announce, vertices the faces
 * that use them, and faces their texture corners and normals. Triangles go straight into the part;
 * the vertex, texture and face tables are only working state, emptied at the end.
 */
#include "framework/geometry/AseImport.h"

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "framework/geometry/Mesh.h"
#include "framework/geometry/MeshData.h"
#include "framework/util/LineReader.h"

namespace {

// Counts beyond these are not a model the game can use; such a count line is
// passed over, and so are the lines that index it.
constexpr int kMaxMaterials = 65536;
// An index must lie below an accepted count, so one line can grow a table to 1048576 entries at
// most.
constexpr int kMaxElements = 1 << 20;

// from_chars takes no leading plus, hence the skip. It stops at the first character that is no
// digit, so "12:" gives 12. Empty, unreadable or overflowing text leaves 0, so a line lacking its
// index addresses element 0.
int ParseInt(std::string_view token) {
    int value = 0;
    const char* begin = token.data();
    if (!token.empty() && *begin == '+') ++begin;
    std::from_chars(begin, token.data() + token.size(), value);
    return value;
}

// Fails to 0 just as ParseInt does. from_chars ignores the locale, so the decimal point is a dot
// on every machine.
float ParseFloat(std::string_view token) {
    float value = 0.0f;
    const char* begin = token.data();
    if (!token.empty() && *begin == '+') ++begin;
    std::from_chars(begin, token.data() + token.size(), value);
    return value;
}

// The blank-separated tokens of a line (empty tokens kept, so a line with a
// leading blank has an empty key and is passed over).
std::vector<std::string_view> Tokens(const char* line) {
    // The views point into the line's own characters and must be used before that buffer changes.
    // At least one token is pushed, even for an empty line, which is why Line can read t[0]
    // unchecked.
    std::vector<std::string_view> out;
    std::string_view rest(line);
    for (;;) {
        const size_t blank = rest.find(' ');
        out.push_back(rest.substr(0, blank));
        if (blank == std::string_view::npos) break;
        rest.remove_prefix(blank + 1);
    }
    return out;
}

// y-up: the export's z is the game's y.
Vec3 Converted(float x, float y, float z) { return Vec3(x, z, y); }

class AseReader {
public:
    AseReader(MeshData& data) : mData(data) {}

    void Line(const std::vector<std::string_view>& t);
    void Finish(bool optimise);

private:
    // A face of the current object: where the part keeps it.
    struct FaceSlot {
        // Null marks a gap: a face number that was skipped when the table grew past it.
        MeshPart* part = nullptr;
        // An index, not a pointer, because the part's triangle list moves in memory as it grows.
        size_t triangle = 0;
    };

    // Null before the first *MATERIAL line or when its number lies outside the table. Looked up
    // afresh for each line, since a new count replaces the whole table.
    MeshMaterial* CurrentMaterial() {
        auto& m = mData.mMaterials;
        return mMaterial >= 0 && size_t(mMaterial) < m.size() ? &m[size_t(mMaterial)] : nullptr;
    }
    // The pointer holds only until the next triangle is added to that part.
    MeshTriangle* Face(int i) {
        if (i < 0 || size_t(i) >= mFaces.size() || !mFaces[size_t(i)].part) return nullptr;
        return &mFaces[size_t(i)].part->mTriangles[mFaces[size_t(i)].triangle];
    }
    // Checks the announced count, not the table's present size, so a number may be valid although
    // its element has not been read.
    static bool Announced(int i, int count) { return i >= 0 && i < count; }
    static bool CountFits(int n, int limit) { return n >= 0 && n <= limit; }

    void MaterialLine(std::string_view key, const std::vector<std::string_view>& t);
    void MeshLine(std::string_view key, const std::vector<std::string_view>& t);
    void SetNormal(MeshVertex& v, const Vec3& n) {
        v.nx = n.x;
        v.ny = n.y;
        v.nz = n.z;
    }

    MeshData& mData;
    int mMaterial = -1;
    // Set by *MATERIAL and cleared by the first colour line of its kind, so later ambient, diffuse
    // or specular lines under the same material are ignored.
    bool mPendingAmbient = false, mPendingDiffuse = false, mPendingSpecular = false;
    // Owned by mData.mParts. The part lives on the heap, so this pointer survives growth of that
    // list.
    MeshPart* mPart = nullptr;
    int mVertexCount = 0;
    std::vector<Vec3> mVertices;
    int mTexCount = 0;
    std::vector<std::pair<float, float>> mTexVertices;
    int mFaceCount = 0;
    std::vector<FaceSlot> mFaces;
    // The face that receives the coming vertex normals, or -1 when they are to be dropped.
    int mNormalFace = -1;
    int mNormalCounter = 0;
};

void AseReader::Line(const std::vector<std::string_view>& t) {
    const std::string_view key = t[0];
    if (key.starts_with("*MATERIAL") || key == "*MAP_REFLECT" || key == "*BITMAP") {
        MaterialLine(key, t);
    } else if (key == "*GEOMOBJECT") {
        auto part = std::make_unique<MeshPart>();
        mPart = part.get();
        mData.mParts.push_back(std::move(part));
    } else if (key == "*TM_POS") {
        if (!mPart || t.size() < 4) return;
        const Vec3 p = Converted(ParseFloat(t[1]), ParseFloat(t[2]), ParseFloat(t[3]));
        mPart->mNodePosition[0] = p.x;
        mPart->mNodePosition[1] = p.y;
        mPart->mNodePosition[2] = p.z;
    } else if (key.starts_with("*MESH_")) {
        MeshLine(key, t);
    }
}

void AseReader::MaterialLine(std::string_view key, const std::vector<std::string_view>& t) {
    const auto arg = [&](size_t i) { return i < t.size() ? t[i] : std::string_view(); };
    // Count, selection and reference come before the current material is looked up, because none
    // of them needs one.
    if (key == "*MATERIAL_COUNT") {
        const int n = ParseInt(arg(1));
        if (!CountFits(n, kMaxMaterials)) return;
        mData.mMaterials.assign(size_t(n), MeshMaterial());
        return;
    }
    if (key == "*MATERIAL") {
        mMaterial = ParseInt(arg(1));
        mPendingAmbient = mPendingDiffuse = mPendingSpecular = true;
        return;
    }
    if (key == "*MATERIAL_REF") {
        const int i = ParseInt(arg(1));
        // A reference outside the material table leaves the part's index as it was.
        if (mPart && Announced(i, mData.MaterialCount())) mPart->mMaterialIndex = i;
        return;
    }
    MeshMaterial* m = CurrentMaterial();
    if (!m) return;
    // Colours start opaque, so a transparency line takes effect only if it follows them.
    const MeshRgba colour{ParseFloat(arg(1)), ParseFloat(arg(2)), ParseFloat(arg(3)), 1.0f};
    if (key == "*MATERIAL_AMBIENT") {
        if (mPendingAmbient) m->ambient = colour;
        mPendingAmbient = false;
    } else if (key == "*MATERIAL_DIFFUSE") {
        if (mPendingDiffuse) m->diffuse = colour;
        mPendingDiffuse = false;
    } else if (key == "*MATERIAL_SPECULAR") {
        if (mPendingSpecular) m->specular = colour;
        mPendingSpecular = false;
    } else if (key == "*MAP_REFLECT") {
        m->stencil = true;
    } else if (key == "*MATERIAL_SHINESTRENGTH") {
        // Scales the specular colour already read, alpha included, so it has to follow that line:
        // strength 0.5 turns (0.8, 0.8, 0.8, 1) into (0.4, 0.4, 0.4, 0.5).
        const float s = ParseFloat(arg(1));
        m->specular.r *= s;
        m->specular.g *= s;
        m->specular.b *= s;
        m->specular.a *= s;
    } else if (key == "*MATERIAL_SHINE") {
        m->power = ParseFloat(arg(1)) * 100.0f;
    } else if (key == "*MATERIAL_TRANSPARENCY") {
        // Transparency 0.25 gives alpha 0.75 and marks the material translucent; 0 gives exactly 1
        // and leaves it opaque.
        const float alpha = 1.0f - ParseFloat(arg(1));
        m->diffuse.a = m->ambient.a = m->specular.a = m->emissive.a = alpha;
        m->translucent = alpha != 1.0f;
    } else if (key == "*BITMAP") {
        std::string_view path = arg(1);
        // The length check keeps a lone quote from counting as both the opening and the closing
        // one.
        if (path.size() >= 2 && path.front() == '"' && path.back() == '"')
            path = path.substr(1, path.size() - 2);
        if (path.empty()) return;
        // A later map of the same material takes its place.
        if (m->texture) {
            if (MeshRenderer* r = MeshRenderer::Current()) r->ReleaseTexture(m->texture);
            m->texture = nullptr;
        }
        m->textureName = std::string(path);
        MeshData::LoadMaterialTexture(*m);
    }
}

void AseReader::MeshLine(std::string_view key, const std::vector<std::string_view>& t) {
    const auto arg = [&](size_t i) { return i < t.size() ? t[i] : std::string_view(); };
    if (key == "*MESH_NUMVERTEX") {
        const int n = ParseInt(arg(1));
        if (!CountFits(n, kMaxElements)) return;
        // A new count starts an empty table for the next object. A rejected count returns earlier
        // and leaves the old count and table in force.
        mVertexCount = n;
        mVertices.clear();
    } else if (key == "*MESH_NUMTVERTEX") {
        const int n = ParseInt(arg(1));
        if (!CountFits(n, kMaxElements)) return;
        mTexCount = n;
        mTexVertices.clear();
    } else if (key == "*MESH_NUMFACES") {
        const int n = ParseInt(arg(1));
        if (!CountFits(n, kMaxElements)) return;
        mFaceCount = n;
        mFaces.clear();
        // The remembered number belonged to the old table; kept, it could send normals to an
        // unrelated face of the new one.
        mNormalFace = -1;
    } else if (key == "*MESH_VERTEX") {
        const int i = ParseInt(arg(1));
        if (!Announced(i, mVertexCount)) return;
        // Vertices may come in any order; the table grows to the highest number seen and skipped
        // entries keep their default.
        if (size_t(i) >= mVertices.size()) mVertices.resize(size_t(i) + 1);
        const Vec3 p = Converted(ParseFloat(arg(2)), ParseFloat(arg(3)), ParseFloat(arg(4)));
        mVertices[size_t(i)] = p;
        // The bounds take in each vertex accepted here, whether or not a face uses it.
        mData.mBounds.Extend(p);
    } else if (key == "*MESH_TVERT") {
        const int i = ParseInt(arg(1));
        if (!Announced(i, mTexCount)) return;
        if (size_t(i) >= mTexVertices.size()) mTexVertices.resize(size_t(i) + 1);
        mTexVertices[size_t(i)] = {ParseFloat(arg(2)), ParseFloat(arg(3))};
    } else if (key == "*MESH_FACE") {
        const int i = ParseInt(arg(1));
        // With single blanks, "*MESH_FACE 0: A: 4 B: 5 C: 6" has its corner numbers at tokens 3, 5
        // and 7, after their labels.
        const int a = ParseInt(arg(3)), b = ParseInt(arg(5)), c = ParseInt(arg(7));
        if (!mPart || !Announced(i, mFaceCount)) return;
        // A corner the file never placed stands at the origin, as a zeroed
        // array would have it.
        if (!Announced(a, mVertexCount) || !Announced(b, mVertexCount) ||
            !Announced(c, mVertexCount))
            return;
        const auto at = [&](int v) {
            return size_t(v) < mVertices.size() ? mVertices[size_t(v)] : Vec3();
        };
        MeshTriangle tri;
        // Swapping y and z mirrors the model, which would turn its faces inside out; exchanging B
        // and C restores the winding.
        const Vec3 corners[3] = {at(a), at(c), at(b)};
        for (int k = 0; k < 3; ++k) {
            tri.v[k].x = corners[k].x;
            tri.v[k].y = corners[k].y;
            tri.v[k].z = corners[k].z;
        }
        if (size_t(i) >= mFaces.size()) mFaces.resize(size_t(i) + 1);
        mPart->mTriangles.push_back(tri);
        // Recorded after the push, so the last place is this triangle. A repeated face number adds
        // another triangle and the slot then names the newer one.
        mFaces[size_t(i)] = {mPart, mPart->mTriangles.size() - 1};
    } else if (key == "*MESH_TFACE") {
        MeshTriangle* f = Face(ParseInt(arg(1)));
        const int a = ParseInt(arg(2)), b = ParseInt(arg(3)), c = ParseInt(arg(4));
        if (!f || !Announced(a, mTexCount) || !Announced(b, mTexCount) || !Announced(c, mTexCount))
            return;
        const auto uv = [&](MeshVertex& v, int tv) {
            const auto p = size_t(tv) < mTexVertices.size() ? mTexVertices[size_t(tv)]
                                                            : std::pair<float, float>(0.0f, 0.0f);
            v.u = p.first;
            v.v = 1.0f - p.second;
        };
        // Follows the corner exchange made for positions, so B's coordinates go to corner 2 and
        // C's to corner 1.
        uv(f->v[0], a);
        uv(f->v[2], b);
        uv(f->v[1], c);
    } else if (key == "*MESH_FACENORMAL") {
        const int i = ParseInt(arg(1));
        MeshTriangle* f = Face(i);
        // An unknown face also clears the target, so the vertex normals that follow it do not land
        // on the previous face.
        mNormalFace = f ? i : -1;
        mNormalCounter = 0;
        if (!f) return;
        Vec3 n(ParseFloat(arg(2)), ParseFloat(arg(3)), ParseFloat(arg(4)));
        n.SetLength(1.0f);
        const Vec3 c = Converted(n.x, n.y, n.z);
        // The face normal serves all three corners until vertex normals replace it one by one.
        for (MeshVertex& v : f->v) SetNormal(v, c);
    } else if (key == "*MESH_VERTEXNORMAL") {
        MeshTriangle* f = Face(mNormalFace);
        // A triangle has three corners; a fourth normal has none to go to.
        if (!f || mNormalCounter >= 3) return;
        // Vertex normals are matched by their order after the face normal, not by the vertex
        // number they carry: the second goes to corner 2, the third to corner 1.
        static constexpr int kCorner[3] = {0, 2, 1};
        Vec3 n(ParseFloat(arg(2)), ParseFloat(arg(3)), ParseFloat(arg(4)));
        n.SetLength(1.0f);
        SetNormal(f->v[kCorner[mNormalCounter]], Converted(n.x, n.y, n.z));
        ++mNormalCounter;
    }
}

// Called once after the last line. The face slots index into the triangle lists, which may be
// emptied below, so they are dropped first.
void AseReader::Finish(bool optimise) {
    mVertices.clear();
    mTexVertices.clear();
    mFaces.clear();
    if (optimise) {
        mData.Optimize();
        for (auto& part : mData.mParts) {
            // Swapping with an empty vector gives the memory back, which clear would not. Parts
            // not marked stripped keep their loose triangles.
            if (part->mStripped) std::vector<MeshTriangle>().swap(part->mTriangles);
        }
    }
}

}  // namespace

// Parts are added to those data already holds, while an accepted material count replaces its
// materials. A null name is read as an empty one.
bool ImportAse(MeshData& data, Mesh* /*mesh*/, const char* name, bool optimise) {
    const std::string file = std::string(name ? name : "") + ".ase";
    LineReader reader;
    if (!reader.Open(file.c_str())) return false;
    AseReader ase(data);
    while (const char* line = reader.ReadLine(true)) ase.Line(Tokens(line));
    ase.Finish(optimise);
    return true;
}
