#pragma once
// The geometry of a course level or of one course object: a tree of nodes,
// read from a ".meshworld" file (or imported from an ".ase" scene export when
// there is none), whose leaves hold drawable parts with name-coded
// behaviour, with the level's named points, spline paths and lights. An
// instance shares everything of its source and owns only its transform.
//
// The ".meshworld" file, little-endian, no header. A text is an int32 length
// counting its terminating zero, then the bytes with the zero. A material is
// float32 ambient[4], diffuse[4], specular[4], emissive[4], power; int32
// stencil (non-zero: on); int32 hasTexture, when exactly 1 a text.
//   int32 P; P x { text name; float32 pos[3], rot[3]; int32 hasMat; [material] }
//   int32 Q; Q x { text name; int32 K; K x float32 x, y (dropped), z }
//   int32 L; L x { int32 type; type 0: float32 pos[3], target[3], rgb[3] }
//   float32 worldBox[6]
//   int32 V; V x 32-byte vertex
//   node: float32 box[6]; int32 C; C > 0: C x node
//         else int32 parts; parts x { text name; material;
//                                     int32 S; S x { int32 n; int32 first } }
// A strip of n triangles uses vertices first .. first + n + 1.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/geometry/Matrix.h"
#include "framework/geometry/Mesh.h"
#include "framework/geometry/MeshWorldData.h"

class MeshFileReader;
class Texture;
class VertexCache;

class MeshWorld : public Mesh {
public:
    // Texts longer than this (with their zero) are refused.
    static constexpr int32_t kMaxName = 256;
    // Deeper trees than this are refused rather than walked.
    static constexpr int kMaxDepth = 64;

    // Loads the named world; one that cannot be loaded shows its name
    // ("COULD NOT LOAD") and ends the program with a failure code.
    MeshWorld(Graphics* owner, const char* name);
    // An empty world (child nodes, subdivision, worlds built in code).
    explicit MeshWorld(Graphics* owner);
    // An instance of source, sharing its data, with its own identity
    // transform. It must not outlive the source.
    explicit MeshWorld(MeshWorld& source);
    ~MeshWorld() override;

    using Mesh::Draw;

    void BuildMeshes() override;
    void FillMaterialList(MaterialList& list) override;

    // "%s.meshworld" when it exists (then built), else the ".ase" export.
    virtual bool LoadWorld(const char* name);
    virtual bool ReadNode(MeshFileReader& in, MeshWorld* root, int depth = 0);
    // Reads a ".meshworld" file (a real path); name is the game name the
    // cache file is named after. False, with the world left empty, when the
    // file is short or holds a count that does not fit.
    virtual bool ReadFile(const char* realPath, const char* name);
    bool ReadBytes(const std::vector<uint8_t>& bytes, const char* name);
    virtual void BuildBuffers(VertexCache* cache);
    virtual int Subdivide(int nx, int ny, int nz, bool optimise);
    virtual int SubdivideBySize(float size, bool optimise);
    virtual void Draw(bool top, int mode);
    virtual void DrawOverlays();
    virtual void DrawPartList(const std::vector<MeshPart*>& parts);
    virtual void MultiplyTransform(const Matrix& matrix);
    virtual void ResetTransform();
    virtual bool CopyFacesFrom(MeshWorld& source, const BoundingBox& box, bool remove);

    void ApplyLights();
    // The soft round shadow of a ball at the centre onto this world.
    void DrawShadow(float x, float y, float z, float radius, Texture* texture, float intensity,
                    bool top);

    // Queries. Points and paths are found without regard to case, parts by
    // their exact name (a null name finds the unnamed parts).
    Vec3 FindPoint(const char* name, bool* found = nullptr) const;
    const NamedPoint* FindNamedPoint(const char* name) const;
    SplinePath* FindPath(const char* name) const;
    void FindParts(const char* name, std::vector<MeshPart*>& list);
    // Pointers to the shared root vertices of every drawn, shadowed strip
    // triangle's corners inside the box (once per triangle corner).
    void CollectTrianglesInBox(const BoundingBox& box, std::vector<MeshVertex*>& list);

    // The first point where a sphere of the radius, swept from start along
    // direction, meets the world; start plus the direction rescaled to
    // 100000 when nothing is met.
    Vec3 SphereCast(const Vec3& start, const Vec3& direction, float radius);
    void SphereCast(Vec3& result, const Vec3& start, const Vec3& direction, float radius);

    // Marks this node and every descendant as indexing the root vertices.
    void MarkRootVertices();
    // The root vertex array this node's strips index (null when none).
    const std::vector<MeshVertex>* RootVertices() const;
    // Calls fn(part, a, b, c) for every triangle of the node's parts (not
    // its children), in part order: strip triangles in the strip winding,
    // from the root array (or the data's own vertices for a scene import),
    // and the loose triangles of parts that were never stripped.
    template <class Fn>
    void ForEachTriangle(Fn&& fn);
    // The same for one part of this node.
    template <class Fn>
    void ForEachTriangleOf(MeshPart& part, Fn&& fn);
    // Calls fn(node) for this node and every descendant, depth-first.
    template <class Fn>
    void ForEachNode(Fn&& fn);
    // Makes this node and its descendants use the transform (not owned).
    void PointTransformAt(Matrix* transform);

    std::vector<std::unique_ptr<MeshWorld>> mChildren;
    bool mHasChildren = false;
    bool mOwnsTransform = false;
    Matrix* mTransform = nullptr;
    MeshWorld* mRoot = nullptr;
    MeshWorldData* mWorldData = nullptr;
    bool mShared = false;

    // The deferred parts of the last top-level draw, each with the material
    // it is drawn with.
    struct DeferredPart {
        MeshPart* part;
        MeshMaterial* material;
    };
    std::vector<DeferredPart> mTransparentList;
    std::vector<DeferredPart> mGlassList;
    std::vector<DeferredPart> mOverlayList;

private:
    bool ReadHeader(MeshFileReader& in);
    bool ReadMaterial(MeshFileReader& in, MeshMaterial& material);
    void Empty();
    void BuildPartMeshes();
    void FillMaterialsInto(std::vector<MeshMaterial*>& out);

    std::unique_ptr<MeshWorldData> mOwnedWorldData;
    std::unique_ptr<Matrix> mOwnedTransform;
    int mRunningPart = 0;  // subset numbering while building, on the root
};

template <class Fn>
void MeshWorld::ForEachTriangleOf(MeshPart& part, Fn&& fn) {
    if (!mData) return;
    if (!part.mStripped && part.mStrips.empty()) {
        for (const MeshTriangle& t : part.mTriangles) fn(part, t.v[0], t.v[1], t.v[2]);
        return;
    }
    const std::vector<MeshVertex>* root = RootVertices();
    for (const MeshStrip& strip : part.mStrips) {
        for (int k = 0; k < strip.mTriangleCount; ++k) {
            int a, b, c;
            StripTriangleOffsets(k, a, b, c);
            if (root) {
                const MeshVertex* v = root->data() + strip.mFirstVertex;
                fn(part, v[a], v[b], v[c]);
            } else {
                const MeshVertex *pa, *pb, *pc;
                mData->StripTriangle(strip, k, pa, pb, pc);
                fn(part, *pa, *pb, *pc);
            }
        }
    }
}

template <class Fn>
void MeshWorld::ForEachTriangle(Fn&& fn) {
    if (!mData) return;
    for (auto& part : mData->mParts) ForEachTriangleOf(*part, fn);
}

template <class Fn>
void MeshWorld::ForEachNode(Fn&& fn) {
    fn(*this);
    for (auto& child : mChildren) child->ForEachNode(fn);
}
