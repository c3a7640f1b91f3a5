/*
 * Loads, builds, subdivides and queries a tree of mesh nodes. Loading parses the header first,
 * because it fills the root's vertex array that strips in the node records are checked against,
 * then reads the nodes depth-first and marks them as indexing that array. Building comes next: a
 * world file feeds the whole tree through one vertex cache into one mesh, while a scene import
 * gets a separate mesh for each part. The finished tree then goes to the renderer, if there is
 * one. Nodes of a loaded tree share the root's transform by pointer, so moving the root moves them
 * all.
 */
#include "framework/geometry/MeshWorld.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "framework/geometry/AseImport.h"
#include "framework/geometry/MeshFileReader.h"
#include "framework/geometry/VertexCache.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"

namespace {

// The fewest bytes each record can take, for checking counts before
// anything is allocated for them.
constexpr size_t kMinPointBytes = 4 + 12 + 12 + 4;
// The name's length word and the point count.
constexpr size_t kMinPathBytes = 4 + 4;
constexpr size_t kPathPointBytes = 12;
// The type word alone, since lights of other types have nothing after it.
constexpr size_t kMinLightBytes = 4;
// The box of six floats and the child count.
constexpr size_t kMinNodeBytes = 24 + 4;
// Four colours of 16 bytes, then the power, the stencil word and the texture flag; a texture name
// comes on top.
constexpr size_t kMaterialBytes = 64 + 4 + 4 + 4;
constexpr size_t kMinPartBytes = 4 + kMaterialBytes + 4;
constexpr size_t kStripBytes = 8;
// A path's spline is solved as one dense system; longer paths than this are
// not a course's and would take minutes to build.
constexpr int32_t kMaxPathPoints = 256;

bool CachingOn() {
    MeshRenderer* r = MeshRenderer::Current();
    return r && r->CachingEnabled();
}

bool DynamicOn() {
    MeshRenderer* r = MeshRenderer::Current();
    return r && r->DynamicMeshes();
}

}  // namespace

// Delegating first gives LoadWorld its data objects to fill. As this runs during construction, the
// call reaches this class's LoadWorld even when a derived class overrides it.
MeshWorld::MeshWorld(Graphics* owner, const char* name) : MeshWorld(owner) { LoadWorld(name); }

// The node starts as its own root but with a null transform; loading, or CopyFacesFrom, supplies
// one later.
MeshWorld::MeshWorld(Graphics* owner) : Mesh(owner) {
    mOwnedWorldData = std::make_unique<MeshWorldData>();
    mWorldData = mOwnedWorldData.get();
    mRoot = this;
    SetData(new MeshData(owner), true);
}

// The instance points at the source's world data and mesh data, and copies only the tree's shape,
// node by node. RootVertices still works because the new root carries the source's world data
// pointer.
MeshWorld::MeshWorld(MeshWorld& source) : Mesh(source.mOwner) {
    mOwnedTransform = std::make_unique<Matrix>();
    mTransform = mOwnedTransform.get();
    mOwnsTransform = true;
    mRoot = this;
    mShared = true;
    mWorldData = source.mWorldData;
    mHasChildren = source.mHasChildren;
    SetData(source.mData, false);
    mImported = source.mImported;
    mOptimised = source.mOptimised;
    mLoaded = source.mLoaded;
    for (auto& child : source.mChildren) {
        auto instance = std::make_unique<MeshWorld>(*child);
        // A child instance belongs to this tree: the new root, its transform.
        instance->ForEachNode([&](MeshWorld& node) { node.mRoot = this; });
        // The child's whole subtree still points at the transform freed here, so PointTransformAt
        // has to follow before anything reads it.
        instance->mOwnedTransform.reset();
        instance->mOwnsTransform = false;
        instance->PointTransformAt(mTransform);
        mChildren.push_back(std::move(instance));
    }
}

// Members are destroyed in reverse order of declaration, which would free the world data and the
// transform before the children. Clearing the children first means no node outlives what it points
// to in its root.
MeshWorld::~MeshWorld() {
    mChildren.clear();
    mOwnedWorldData.reset();
    mOwnedTransform.reset();
}

void MeshWorld::PointTransformAt(Matrix* transform) {
    ForEachNode([&](MeshWorld& node) { node.mTransform = transform; });
}

// The flag sits in each node's own world data, while the vertices it refers to sit in the root's.
void MeshWorld::MarkRootVertices() {
    ForEachNode([](MeshWorld& node) { node.mWorldData->mRootVertices = true; });
}

// Null for scene imports and worlds built in code, whose strips index the mesh data's own vertices
// instead.
const std::vector<MeshVertex>* MeshWorld::RootVertices() const {
    if (!mWorldData || !mWorldData->mRootVertices || !mRoot || !mRoot->mWorldData) return nullptr;
    return &mRoot->mWorldData->mVertices;
}

void MeshWorld::Empty() {
    mChildren.clear();
    mHasChildren = false;
    // An instance's world data belongs to its source and must not be replaced here.
    if (!mShared) {
        mOwnedWorldData = std::make_unique<MeshWorldData>();
        mWorldData = mOwnedWorldData.get();
    }
    SetData(new MeshData(mOwner), true);
    mOptimised = false;
}

// --- Loading ---------------------------------------------------------------

bool MeshWorld::LoadWorld(const char* name) {
    // Only a path that does not resolve leads to the scene import. A world file that exists but
    // fails to parse is not retried that way: it ends in the message and the exit, so the function
    // returns only on success.
    const std::string base = name ? name : "";
    const std::string path = platform::PathResolver::Instance().ResolveRead(base + ".meshworld");
    bool loaded = false;
    if (!path.empty()) {
        loaded = ReadFile(path.c_str(), base.c_str());
        if (loaded) BuildBuffers(nullptr);
    } else {
        Empty();
        if (ImportAse(*mData, this, base.c_str(), true)) {
            // ReadBytes sets the root and transform for a world file; an import has to do the same
            // itself.
            mImported = true;
            mRoot = this;
            mOwnedTransform = std::make_unique<Matrix>();
            mTransform = mOwnedTransform.get();
            mOwnsTransform = true;
            BuildMeshes();
            loaded = true;
        }
    }
    if (!loaded) {
        platform::ShowMessageBox("COULD NOT LOAD", base.c_str());
        std::exit(EXIT_FAILURE);
    }
    // Done after both kinds of build, so the renderer receives meshes that already exist.
    if (MeshRenderer* r = MeshRenderer::Current()) r->UploadWorld(*this);
    mLoaded = true;
    return true;
}

// A null path or an unreadable file returns before ReadBytes, so the world keeps its former
// content in that case.
bool MeshWorld::ReadFile(const char* realPath, const char* name) {
    std::vector<uint8_t> bytes;
    if (!realPath || !platform::ReadWholeFile(realPath, bytes)) return false;
    return ReadBytes(bytes, name);
}

bool MeshWorld::ReadBytes(const std::vector<uint8_t>& bytes, const char* name) {
    Empty();
    // Set after Empty, which replaces the world data of a world that is not shared. The name
    // "hill" gives "hill.cached".
    mWorldData->mCacheName = std::string(name ? name : "") + ".cached";
    MeshFileReader in(bytes);
    bool ok = ReadHeader(in);
    if (ok) {
        // Needed before ReadNode, which copies the root's transform pointer into every node it
        // reads.
        mRoot = this;
        mOwnedTransform = std::make_unique<Matrix>();
        mTransform = mOwnedTransform.get();
        mOwnsTransform = true;
        // Bytes left over after the last node also count as a failure, since they mean the counts
        // did not match the content.
        ok = ReadNode(in, this) && in.AtEnd();
    }
    // A failure can leave half a tree behind, so everything read so far is dropped.
    if (!ok) {
        Empty();
        return false;
    }
    MarkRootVertices();
    return true;
}

bool MeshWorld::ReadMaterial(MeshFileReader& in, MeshMaterial& m) {
    m.ambient = in.ReadRgba();
    m.diffuse = in.ReadRgba();
    m.specular = in.ReadRgba();
    m.emissive = in.ReadRgba();
    m.power = in.ReadFloat();
    m.stencil = in.ReadInt32() != 0;
    m.UpdateTranslucent();
    if (in.ReadInt32() == 1) m.textureName = in.ReadText(kMaxName);
    // Checked before the texture is loaded, so a name cut short by the end of the file never
    // reaches the loader.
    if (in.Failed()) return false;
    MeshData::LoadMaterialTexture(m);
    return true;
}

bool MeshWorld::ReadHeader(MeshFileReader& in) {
    MeshWorldData& d = *mWorldData;
    const int32_t points = in.ReadCount(kMinPointBytes);
    for (int32_t i = 0; i < points && !in.Failed(); ++i) {
        NamedPoint p;
        p.mName = in.ReadText(kMaxName);
        float f[6];
        in.ReadFloats(f, 6);
        p.mPosition = Vec3(f[0], f[1], f[2]);
        p.mRotation = Vec3(f[3], f[4], f[5]);
        p.mHasMaterial = in.ReadInt32();
        // Any non-zero value means a material follows, unlike the texture flag, which must be
        // exactly 1.
        if (p.mHasMaterial != 0 && !ReadMaterial(in, p.mMaterial)) return false;
        d.mPoints.push_back(std::move(p));
    }

    const int32_t paths = in.ReadCount(kMinPathBytes);
    for (int32_t i = 0; i < paths && !in.Failed(); ++i) {
        auto path = std::make_unique<SplinePath>();
        path->SetName(in.ReadText(kMaxName));
        const int32_t count = in.ReadCount(kPathPointBytes);
        if (count > kMaxPathPoints) return false;
        for (int32_t k = 0; k < count; ++k) {
            // Separate statements fix the read order; as arguments of one call, the reads could
            // happen in any order.
            const float x = in.ReadFloat();
            in.ReadFloat();  // the height is not part of a path
            const float z = in.ReadFloat();
            path->AddPoint(x, z);
        }
        // A spline is never built from points that ran past the end of the file.
        if (in.Failed()) return false;
        path->Build(false);
        d.mPaths.push_back(std::move(path));
    }

    const int32_t lights = in.ReadCount(kMinLightBytes);
    for (int32_t i = 0; i < lights && !in.Failed(); ++i) {
        if (in.ReadInt32() != 0) continue;  // only directional lights have a record
        float f[9];
        in.ReadFloats(f, 9);
        MeshLight light;
        light.mPosition = Vec3(f[0], f[1], f[2]);
        light.mTarget = Vec3(f[3], f[4], f[5]);
        light.mDiffuse = MeshRgba{f[6], f[7], f[8], 1.0f};
        // The device has eight slots; further lights are read past.
        if (d.mLights.size() < size_t(MeshWorldData::kMaxLights)) d.mLights.push_back(light);
    }

    float box[6];
    in.ReadFloats(box, 6);
    d.mBounds = BoundingBox(Vec3(box[0], box[1], box[2]), Vec3(box[3], box[4], box[5]));
    // The count is checked against the vertex size before the resize, so a damaged count cannot
    // ask for a huge array.
    const int32_t vertices = in.ReadCount(sizeof(MeshVertex));
    d.mVertices.resize(size_t(vertices));
    for (MeshVertex& v : d.mVertices) v = in.ReadVertex();
    return !in.Failed();
}

// Reads one node and, through recursion, its subtree. A node has either children or parts, never
// both. On false the tree is left partly filled, and ReadBytes clears it.
bool MeshWorld::ReadNode(MeshFileReader& in, MeshWorld* root, int depth) {
    if (depth > kMaxDepth) return false;
    mRoot = root;
    mTransform = root->mTransform;
    SetData(new MeshData(mOwner), true);
    float box[6];
    in.ReadFloats(box, 6);
    mData->mBounds = BoundingBox(Vec3(box[0], box[1], box[2]), Vec3(box[3], box[4], box[5]));
    // Each child takes at least 28 bytes, so with 100 bytes left a count of 3 is accepted and 4 is
    // refused.
    const int32_t children = in.ReadInt32();
    if (in.Failed() || children < 0 || size_t(children) > in.Remaining() / kMinNodeBytes) return false;
    if (children > 0) {
        mHasChildren = true;
        for (int32_t i = 0; i < children; ++i) {
            auto child = std::make_unique<MeshWorld>(mOwner);
            MeshWorld* node = child.get();
            mChildren.push_back(std::move(child));
            if (!node->ReadNode(in, root, depth + 1)) return false;
        }
        return true;
    }

    const int32_t parts = in.ReadCount(kMinPartBytes);
    const size_t vertexCount = root->mWorldData->mVertices.size();
    // Sized once before the loop: part i uses material i, and its slot must exist when
    // ReadMaterial fills it.
    mData->mMaterials.resize(size_t(parts));
    for (int32_t i = 0; i < parts; ++i) {
        auto part = std::make_unique<MeshPart>();
        MeshPart& p = *part;
        mData->mParts.push_back(std::move(part));
        // Set even when no strips follow, so ForEachTriangleOf treats the part as an empty strip
        // list and not as loose triangles.
        p.mStripped = true;
        bool named = false;
        std::string name = in.ReadText(kMaxName, &named);
        if (named) p.SetName(std::move(name));
        p.SetFlagsFromName();
        p.mMaterialIndex = i;
        if (in.Failed() || !ReadMaterial(in, mData->mMaterials[size_t(i)])) return false;
        const int32_t strips = in.ReadCount(kStripBytes);
        p.mStrips.resize(size_t(strips));
        for (MeshStrip& s : p.mStrips) {
            // The range test below runs in 64 bits so that large values cannot wrap. With 10 root
            // vertices, 4 triangles from vertex 4 need 4 + 4 + 2 = 10 and pass; from vertex 5 they
            // need 11 and fail.
            s.mTriangleCount = in.ReadInt32();
            s.mFirstVertex = in.ReadInt32();
            // Every vertex a strip names must be in the root array.
            if (in.Failed() || s.mTriangleCount < 0 || s.mFirstVertex < 0 ||
                int64_t(s.mFirstVertex) + s.mTriangleCount + 2 > int64_t(vertexCount))
                return false;
            // The total runs over all nodes of the tree, so it is kept on the root and must stay
            // within 32 bits.
            const int64_t total = int64_t(root->mWorldData->mTriangleTotal) + s.mTriangleCount;
            if (total > std::numeric_limits<int32_t>::max()) return false;
            root->mWorldData->mTriangleTotal = int32_t(total);
        }
        if (in.Failed()) return false;
    }
    return !in.Failed();
}

// --- Building --------------------------------------------------------------

void MeshWorld::BuildBuffers(VertexCache* cache) {
    // Set on every node visited, which makes a later BuildMeshes return at once and keep the
    // shared mesh.
    mWorldData->mBuilt = true;
    std::unique_ptr<VertexCache> own;
    // Only the root creates the cache and restarts the numbering; descendants feed the one they
    // are handed. A node that is not the root and gets none stops below.
    if (this == mRoot) {
        own = std::make_unique<VertexCache>(mWorldData->VertexCount() * 4, mWorldData->mCacheName,
                                            CachingOn(), VertexCache::ApplicationVersion());
        cache = own.get();
        mRunningPart = 0;
    }
    if (!cache) return;
    // Children come before the node's own parts, the same order as in FillMaterialsInto, so subset
    // n matches the nth material gathered there. Two children with 2 and 3 parts get subsets 0 to
    // 1 and 2 to 4.
    for (auto& child : mChildren) child->BuildBuffers(cache);
    MeshWorld* root = mRoot ? mRoot : this;
    for (auto& part : mData->mParts) {
        cache->BeginPart(root->mRunningPart);
        part->mSubset = root->mRunningPart++;
        part->mTriangleCount = 0;
        ForEachTriangleOf(*part, [&](MeshPart& p, const MeshVertex& a, const MeshVertex& b,
                                     const MeshVertex& c) {
            cache->AddVertex(a);
            cache->AddVertex(b);
            cache->AddVertex(c);
            ++p.mTriangleCount;
        });
    }
    // Only the root holds the cache, so the mesh is built once, after all parts are in.
    if (own) mWorldData->mBuiltMesh = cache->BuildMesh(DynamicOn());
}

void MeshWorld::BuildMeshes() {
    if (mWorldData->mBuilt) return;
    BuildPartMeshes();
}

// Every part gets a mesh of its own, so subset and first index are 0 throughout, where
// BuildBuffers numbers the parts across the tree.
void MeshWorld::BuildPartMeshes() {
    for (auto& child : mChildren) child->BuildPartMeshes();
    for (auto& part : mData->mParts) {
        // Caching is off here whatever the renderer allows.
        VertexCache cache(0, std::string(), false, 0.0f);
        cache.BeginPart(0);
        part->mSubset = 0;
        part->mFirstIndex = 0;
        part->mTriangleCount = 0;
        ForEachTriangleOf(*part, [&](MeshPart& p, const MeshVertex& a, const MeshVertex& b,
                                     const MeshVertex& c) {
            cache.AddVertex(a);
            cache.AddVertex(b);
            cache.AddVertex(c);
            ++p.mTriangleCount;
        });
        part->mMesh = cache.BuildMesh(DynamicOn());
    }
    mOptimised = true;
    mWorldData->mBuilt = true;
}

void MeshWorld::FillMaterialsInto(std::vector<MeshMaterial*>& out) {
    for (auto& child : mChildren) child->FillMaterialsInto(out);
    for (auto& part : mData->mParts) out.push_back(mData->MaterialOf(*part));
}

// The materials are appended without clearing the list; with no renderer the list stays as it was.
void MeshWorld::FillMaterialList(MaterialList& list) {
    MeshRenderer* r = MeshRenderer::Current();
    if (!r) return;
    std::vector<MeshMaterial*> materials;
    FillMaterialsInto(materials);
    r->FillMaterialList(materials, list, false);
}

// --- Subdivision -----------------------------------------------------------

int MeshWorld::Subdivide(int nx, int ny, int nz, bool optimise) {
    // Old children go even when the counts below are refused, so a return of 0 leaves the node
    // without any.
    mChildren.clear();
    mHasChildren = false;
    if (nx <= 0 || ny <= 0 || nz <= 0) return 0;
    const BoundingBox& b = mData->mBounds;
    // A box from x 0 to 100 cut into 4 gives cells 25 wide, and the one at i = 2 starts at 50.
    const Vec3 cell((b.mMax.x - b.mMin.x) / float(nx), (b.mMax.y - b.mMin.y) / float(ny),
                    (b.mMax.z - b.mMin.z) / float(nz));
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < ny; ++j) {
            for (int k = 0; k < nz; ++k) {
                const Vec3 lo(b.mMin.x + cell.x * float(i), b.mMin.y + cell.y * float(j),
                              b.mMin.z + cell.z * float(k));
                auto child = std::make_unique<MeshWorld>(mOwner);
                // A cell whose copy reports false gets no child, so the result can be smaller than
                // nx * ny * nz.
                if (!child->CopyFacesFrom(*this, BoundingBox(lo, lo + cell), false)) continue;
                // The new child regards itself as root until it is attached to this tree.
                child->mRoot = mRoot;
                if (optimise) child->mData->Optimize();
                mChildren.push_back(std::move(child));
            }
        }
    }
    mHasChildren = !mChildren.empty();
    return int(mChildren.size());
}

int MeshWorld::SubdivideBySize(float size, bool optimise) {
    mChildren.clear();
    mHasChildren = false;
    // Written this way round so that NaN is refused along with zero and negative sizes.
    if (!(size > 0.0f)) return 0;
    const BoundingBox& b = mData->mBounds;
    // Rounding down puts the first cell at or below the box's minimum, also for negative values:
    // with size 5, a box from -3 to 7 starts at -5 and gets cells at -5, 0 and 5.
    const float x0 = std::floor(b.mMin.x / size) * size;
    const float y0 = std::floor(b.mMin.y / size) * size;
    const float z0 = std::floor(b.mMin.z / size) * size;
    // Cells on a grid of multiples of the size, covering the node's box.
    for (float x = x0; x < b.mMax.x; x += size) {
        for (float y = y0; y < b.mMax.y; y += size) {
            for (float z = z0; z < b.mMax.z; z += size) {
                const Vec3 lo(x, y, z);
                auto child = std::make_unique<MeshWorld>(mOwner);
                if (!child->CopyFacesFrom(*this, BoundingBox(lo, lo + Vec3(size, size, size)),
                                          false))
                    continue;
                child->mRoot = mRoot;
                if (optimise) child->mData->Optimize();
                mChildren.push_back(std::move(child));
            }
        }
    }
    mHasChildren = !mChildren.empty();
    return int(mChildren.size());
}

// The node gives up any transform of its own and borrows the source's, so the copied faces keep
// moving with it. The source's transform must therefore outlive this node's use of it.
bool MeshWorld::CopyFacesFrom(MeshWorld& source, const BoundingBox& box, bool remove) {
    mOwnedTransform.reset();
    mOwnsTransform = false;
    mTransform = source.mTransform;
    return CopyFacesInBox(source, box, !remove);
}

// --- Transforms and drawing ------------------------------------------------

void MeshWorld::MultiplyTransform(const Matrix& matrix) {
    // Changes the matrix in place, so every node pointing at it follows. The new matrix is the
    // right-hand factor, and swapping the two would give a different result. A node without a
    // transform is left alone.
    if (mTransform) *mTransform = Matrix::Product(*mTransform, matrix);
}

void MeshWorld::ResetTransform() {
    if (mTransform) mTransform->Identity();
}

void MeshWorld::Draw(bool top, int mode) {
    if (MeshRenderer* r = MeshRenderer::Current()) r->DrawWorld(*this, top, mode);
}

void MeshWorld::DrawOverlays() {
    if (MeshRenderer* r = MeshRenderer::Current()) r->DrawOverlays(*this);
}

void MeshWorld::DrawPartList(const std::vector<MeshPart*>& parts) {
    if (MeshRenderer* r = MeshRenderer::Current()) r->DrawPartList(*this, parts);
}

void MeshWorld::ApplyLights() {
    if (MeshRenderer* r = MeshRenderer::Current()) r->ApplyLights(*this);
}

void MeshWorld::DrawShadow(float x, float y, float z, float radius, Texture* texture,
                           float intensity, bool top) {
    if (MeshRenderer* r = MeshRenderer::Current())
        r->DrawShadow(*this, Vec3(x, y, z), radius, texture, intensity, top);
}

// --- Queries ---------------------------------------------------------------

const NamedPoint* MeshWorld::FindNamedPoint(const char* name) const {
    // Nodes below the root have world data of their own, which the file reader leaves without
    // points or paths, so ask the root. Among equal names the first one wins.
    for (const NamedPoint& p : mWorldData->mPoints) {
        if (NamesEqualIgnoringCase(p.mName.c_str(), name)) return &p;
    }
    return nullptr;
}

// A missing point yields a default Vec3, which a real point could equal; only found tells them
// apart.
Vec3 MeshWorld::FindPoint(const char* name, bool* found) const {
    const NamedPoint* p = FindNamedPoint(name);
    if (found) *found = p != nullptr;
    return p ? p->mPosition : Vec3();
}

// The path stays owned by the world data, which instances share, so a change made through this
// pointer shows in all of them.
SplinePath* MeshWorld::FindPath(const char* name) const {
    for (const auto& path : mWorldData->mPaths) {
        if (NamesEqualIgnoringCase(path->Name().c_str(), name)) return path.get();
    }
    return nullptr;
}

void MeshWorld::FindParts(const char* name, std::vector<MeshPart*>& list) {
    for (auto& child : mChildren) child->FindParts(name, list);
    for (auto& part : mData->mParts) {
        const char* own = part->Name();
        // If either name is null, the pointers themselves are compared, so null matches only null
        // and strcmp never receives one.
        const bool match = (!own || !name) ? own == name : std::strcmp(own, name) == 0;
        if (match) list.push_back(part.get());
    }
}

// Tests corners one by one, so a triangle partly inside the box contributes only the corners that
// are in it. The list is added to, not cleared.
void MeshWorld::CollectTrianglesInBox(const BoundingBox& box, std::vector<MeshVertex*>& list) {
    for (auto& child : mChildren) child->CollectTrianglesInBox(box, list);
    std::vector<MeshVertex>* root =
        RootVertices() ? &mRoot->mWorldData->mVertices : &mData->mVertices;
    for (auto& part : mData->mParts) {
        if (part->mHidden || part->mNoShadow) continue;
        for (MeshStrip& strip : part->mStrips) {
            if (!strip.mVertices.empty()) continue;  // not gathered: nothing shared to move
            for (int k = 0; k < strip.mTriangleCount; ++k) {
                int a, b, c;
                StripTriangleOffsets(k, a, b, c);
                // A strip of 3 triangles has corners 0 1 2, 1 3 2 and 2 3 4, so vertex 2 can be
                // listed three times. Code that moves the listed vertices must allow for such
                // repeats.
                for (int offset : {a, b, c}) {
                    const size_t at = size_t(strip.mFirstVertex) + size_t(offset);
                    // ReadNode has checked strips against the root array, but not those that index
                    // the mesh data's own vertices.
                    if (at >= root->size()) continue;
                    // Points into the vector itself, so the list is valid only until that array is
                    // resized or replaced.
                    MeshVertex* v = &(*root)[at];
                    if (box.Contains(v->x, v->y, v->z)) list.push_back(v);
                }
            }
        }
    }
}
