/*
 * Keeps the collision shape of a world as a tree of loose triangles, in which a built or read node
 * has either children or parts. The tree comes from a visual world, a packed file, a scene import
 * or another collision tree; in the last case it uses the source's triangles and index instead of
 * copying them. The nodes of a tree share one transform, so changing that matrix moves them
 * together. The sweep asks leaves for an inverse and a triangle index, which are made on demand
 * and kept.
 */
#include "framework/geometry/MeshCollision.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "framework/geometry/AseImport.h"
#include "framework/geometry/MeshFileReader.h"
#include "framework/geometry/MeshRenderer.h"
#include "framework/geometry/MeshWorldData.h"
#include "platform/Paths.h"

namespace {

Vec3 Position(const MeshVertex& v) { return Vec3(v.x, v.y, v.z); }

// A part without a name collides, and the mark may stand anywhere in the name.
bool CollidesByName(const MeshPart& part) {
    const char* name = part.Name();
    return name == nullptr || std::strstr(name, "(NOCOLLIDE)") == nullptr;
}

// Each triangle is nine floats in the file.
constexpr size_t kTriangleBytes = 9 * 4;
// A node is at least its box and its child count.
constexpr size_t kNodeBytes = 6 * 4 + 4;

}  // namespace

MeshCollision::MeshCollision(Graphics* owner)
    : MeshWorld(owner), mSharedIndex(std::make_shared<SharedIndex>()) {
    OwnIdentityTransform();
}

MeshCollision::MeshCollision(MeshWorld& visual)
    : MeshWorld(visual.mOwner), mSharedIndex(std::make_shared<SharedIndex>()) {
    BuildFrom(visual);
}

// Makes an instance that can be placed on its own: it has its own transform, but the triangles
// remain the source's, which must therefore outlive it. The source's collider list is not taken
// over.
MeshCollision::MeshCollision(MeshCollision& source)
    : MeshWorld(source.mOwner), mSharedIndex(source.mSharedIndex) {
    OwnIdentityTransform();
    mRoot = this;
    mShared = true;
    mWorldData = source.mWorldData;
    mHasChildren = source.mHasChildren;
    SetData(source.mData, false);
    mLoaded = source.mLoaded;
    mIndexEnabled = source.mIndexEnabled;
    for (size_t i = 0; i < source.mChildren.size(); ++i) {
        MeshCollision* child = source.CollisionChild(i);
        if (child == nullptr) continue;
        // The recursive copy gives the child an identity transform and itself as root. Both are
        // replaced here through its whole subtree, so that the instance moves as one and its nodes
        // lead back to this one.
        auto instance = std::make_unique<MeshCollision>(*child);
        instance->ForEachNode([&](MeshWorld& node) { node.mRoot = this; });
        instance->mOwnedCollisionTransform.reset();
        instance->mOwnsTransform = false;
        instance->PointTransformAt(mTransform);
        mChildren.push_back(std::move(instance));
    }
}

MeshCollision::~MeshCollision() {
    // The children use this node's transform: they go first.
    mChildren.clear();
}

void MeshCollision::OwnIdentityTransform() {
    mOwnedCollisionTransform = std::make_unique<Matrix>();
    mTransform = mOwnedCollisionTransform.get();
    mOwnsTransform = true;
}

void MeshCollision::EmptyNode() {
    mChildren.clear();
    mHasChildren = false;
    // A new holder is made, not the old one cleared, because instances may still share that one
    // along with the old triangles.
    mSharedIndex = std::make_shared<SharedIndex>();
    SetData(new MeshData(mOwner), true);
}

bool MeshCollision::InverseOf(const Matrix& transform, Matrix& inverse) {
    InverseCache& cache = mInverseCache;
    // The matrix is compared by content, so one changed in place at the same address is inverted
    // again. When there is no inverse the answer is false and the output stays untouched.
    if (!cache.mValid || std::memcmp(cache.mOf.m, transform.m, sizeof transform.m) != 0) {
        cache.mOf = transform;
        cache.mInvertible = transform.Inverse(cache.mInverse);
        cache.mValid = true;
    }
    if (cache.mInvertible) inverse = cache.mInverse;
    return cache.mInvertible;
}

MeshCollision* MeshCollision::CollisionChild(size_t i) const {
    if (i >= mChildren.size()) return nullptr;
    return dynamic_cast<MeshCollision*>(mChildren[i].get());
}

MeshTriangle MeshCollision::MakeTriangle(const Vec3& a, const Vec3& b, const Vec3& c) {
    const Vec3 n = (b - a).Cross(c - a).Normalized();
    MeshTriangle t;
    const Vec3* corners[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        MeshVertex& v = t.v[i];
        v.x = corners[i]->x;
        v.y = corners[i]->y;
        v.z = corners[i]->z;
        // The stored normal has x and z negated: corners (0,0,0), (1,0,0) and (0,1,0) give n =
        // (0,0,1) and nz = -1. The sweep works out its own normal from the corners and does not
        // read this one.
        v.nx = -n.x;
        v.ny = n.y;
        v.nz = -n.z;
    }
    return t;
}

// --- Building from a visual world ------------------------------------------

void MeshCollision::BuildFrom(MeshWorld& visual) {
    EmptyNode();
    mOwnedCollisionTransform.reset();
    mOwnsTransform = false;
    // The matrix is borrowed, so it must outlive this node; when it changes, the collision moves
    // with the visual world.
    mTransform = visual.mTransform;
    // The root link leads from a touched part back to the visual node it
    // was built from, and a child's to its parent's visual node: an object
    // is found from any depth of its tree, also when the collision was built
    // from one node of a larger world.
    mRoot = &visual;
    if (visual.mData != nullptr) mData->mBounds = visual.mData->mBounds;
    mLoaded = true;
    if (visual.mHasChildren) {
        mHasChildren = true;
        for (auto& child : visual.mChildren) {
            auto collision = std::make_unique<MeshCollision>(*child);
            // The constructor has linked the child to its own visual node, and this moves the link
            // one level up.
            collision->mRoot = &visual;
            mChildren.push_back(std::move(collision));
        }
        return;
    }
    if (visual.mData == nullptr) return;
    // Every colliding part is copied, with or without triangles: the names
    // still count.
    std::vector<std::pair<const MeshPart*, MeshPart*>> copies;
    for (auto& part : visual.mData->mParts) {
        if (!CollidesByName(*part)) continue;
        auto copy = std::make_unique<MeshPart>();
        if (part->HasName()) copy->SetName(part->Name());
        copy->SetFlagsFromName();
        copies.emplace_back(part.get(), copy.get());
        mData->mParts.push_back(std::move(copy));
    }
    size_t at = 0;
    visual.ForEachTriangle([&](MeshPart& part, const MeshVertex& a, const MeshVertex& b,
                               const MeshVertex& c) {
        // Triangles arrive part by part, in part order.
        while (at < copies.size() && copies[at].first != &part) {
            // With parts A, B marked (NOCOLLIDE) and C, the copies are A and C. A triangle of B is
            // dropped without moving the cursor, and the first one of C moves it from A to C.
            // Copied parts without triangles are passed over in the same way.
            if (!CollidesByName(part)) return;
            ++at;
        }
        if (at == copies.size()) return;
        copies[at].second->mTriangles.push_back(
            MakeTriangle(Position(a), Position(b), Position(c)));
    });
}

// --- Reading ----------------------------------------------------------------

bool MeshCollision::LoadWorld(const char* name) {
    const std::string base = name ? name : "";
    const std::string path =
        platform::PathResolver::Instance().ResolveRead(base + ".meshcollision");
    // A packed file that is found decides the result: if it cannot be read, the import is not
    // tried.
    if (!path.empty()) return ReadFile(path.c_str(), base.c_str());
    EmptyNode();
    mRoot = this;
    OwnIdentityTransform();
    // Optimising is off because the sweep goes through mTriangles and does not look at strips.
    if (!ImportAse(*mData, this, base.c_str(), false)) return false;
    mImported = true;
    mLoaded = true;
    return true;
}

bool MeshCollision::ReadFile(const char* realPath, const char* /*name*/) {
    std::vector<uint8_t> bytes;
    if (realPath == nullptr || !platform::ReadWholeFile(realPath, bytes)) return false;
    return ReadCollisionBytes(bytes);
}

bool MeshCollision::ReadCollisionBytes(const std::vector<uint8_t>& bytes) {
    EmptyNode();
    // Root and transform are set before reading, because child nodes copy both from their parent.
    mRoot = this;
    OwnIdentityTransform();
    MeshFileReader in(bytes);
    // Bytes left over count as a failure too, and any failure drops the half-read tree.
    if (!ReadCollision(bytes, in) || !in.AtEnd()) {
        EmptyNode();
        return false;
    }
    mLoaded = true;
    return true;
}

bool MeshCollision::ReadPart(const std::vector<uint8_t>& bytes, MeshFileReader& in,
                             MeshPart& part) {
    const int32_t nameLength = in.ReadInt32();
    if (in.Failed()) return false;
    if (nameLength > 0) {
        if (nameLength > kMaxCollisionName || static_cast<size_t>(nameLength) > in.Remaining()) {
            in.Fail();
            return false;
        }
        const char* text = reinterpret_cast<const char*>(bytes.data() + in.Position());
        // The name ends at its first zero byte, but the whole field is skipped: an 8-byte field
        // holding DOOR and four zeros gives DOOR and moves the reader on by 8.
        part.SetName(std::string(text, strnlen(text, static_cast<size_t>(nameLength))));
        in.Skip(static_cast<size_t>(nameLength));
    }
    part.SetFlagsFromName();
    const int32_t count = in.ReadCount(kTriangleBytes);
    if (in.Failed()) return false;
    part.mTriangles.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        float f[9];
        in.ReadFloats(f, 9);
        part.mTriangles.push_back(
            MakeTriangle(Vec3(f[0], f[1], f[2]), Vec3(f[3], f[4], f[5]), Vec3(f[6], f[7], f[8])));
    }
    return !in.Failed();
}

bool MeshCollision::ReadCollision(const std::vector<uint8_t>& bytes, MeshFileReader& in,
                                  int depth) {
    // Bounds the recursion, so a file nested too deeply fails instead of using up the stack.
    if (depth > kMaxDepth) return false;
    float box[6];
    in.ReadFloats(box, 6);
    mData->mBounds = BoundingBox(Vec3(box[0], box[1], box[2]), Vec3(box[3], box[4], box[5]));
    const int32_t children = in.ReadCount(kNodeBytes);
    if (in.Failed()) return false;
    if (children > 0) {
        mHasChildren = true;
        for (int32_t i = 0; i < children; ++i) {
            auto child = std::make_unique<MeshCollision>(mOwner);
            // The child gives up the identity its constructor made and points at the parent's
            // matrix, so that one transform places the whole tree.
            child->mOwnedCollisionTransform.reset();
            child->mOwnsTransform = false;
            child->mTransform = mTransform;
            child->mRoot = mRoot;
            if (!child->ReadCollision(bytes, in, depth + 1)) return false;
            mChildren.push_back(std::move(child));
        }
        // A node with children has no part list in the file; the next bytes belong to its sibling
        // or to whatever follows its parent.
        return true;
    }
    const int32_t parts = in.ReadCount(8);  // a name length and a count at least
    if (in.Failed()) return false;
    for (int32_t i = 0; i < parts; ++i) {
        auto part = std::make_unique<MeshPart>();
        if (!ReadPart(bytes, in, *part)) return false;
        mData->mParts.push_back(std::move(part));
    }
    return true;
}

// --- Transform, queries, lists -----------------------------------------------

void MeshCollision::ShareTransform(MeshWorld& other) {
    // Every node holds the pointer, so every node follows.
    PointTransformAt(other.mTransform);
    // The nodes have been pointed elsewhere by now, so freeing the old matrix leaves none of them
    // pointing at it.
    mOwnsTransform = false;
    mOwnedCollisionTransform.reset();
}

void MeshCollision::CollectTrianglesInBox(const BoundingBox& box, std::vector<MeshVertex*>& list) {
    for (size_t i = 0; i < mChildren.size(); ++i) {
        if (MeshCollision* child = CollisionChild(i)) child->CollectTrianglesInBox(box, list);
    }
    // The caller receives pointers through which it can move corners, and an index would not
    // notice. It is dropped, and the flag keeps it off for all instances that share these
    // triangles.
    mSharedIndex->mCornersHandedOut = true;
    mSharedIndex->mIndex.reset();
    if (mData == nullptr) return;
    for (auto& part : mData->mParts) {
        for (MeshTriangle& t : part->mTriangles) {
            for (MeshVertex& v : t.v) {
                // Corners are tested singly, so a triangle may add only one or two, and a position
                // used by several triangles is listed once for each.
                if (box.Contains(v.x, v.y, v.z)) list.push_back(&v);
            }
        }
    }
}

void MeshCollision::AddToColliderList(MeshCollision* world) {
    // Null, the node itself and repeats are ignored; a second entry would have its triangles swept
    // twice.
    if (world == nullptr || world == this) return;
    if (std::find(mColliderList.begin(), mColliderList.end(), world) != mColliderList.end()) return;
    mColliderList.push_back(world);
}

void MeshCollision::RemoveFromColliderList(MeshCollision* world) {
    mColliderList.erase(std::remove(mColliderList.begin(), mColliderList.end(), world),
                        mColliderList.end());
}

void MeshCollision::SetIndexEnabled(bool enabled) {
    ForEachNode([enabled](MeshWorld& node) {
        if (auto* c = dynamic_cast<MeshCollision*>(&node)) c->mIndexEnabled = enabled;
    });
}

bool MeshCollision::IndexEnabled() const {
    return mIndexEnabled && !mSharedIndex->mCornersHandedOut;
}

const CollisionIndex* MeshCollision::Index() {
    if (mHasChildren || !IndexEnabled() || mData == nullptr) return nullptr;
    CollisionIndex* index = mSharedIndex->mIndex.get();
    // The index is built at first use and again when it no longer matches the parts. The holder is
    // shared, so one instance's build serves the others, and a rebuild frees the old index, so
    // callers must not keep the pointer.
    if (index != nullptr && index->Matches(mData->mParts)) return index;
    std::vector<const std::vector<MeshTriangle>*> parts;
    parts.reserve(mData->mParts.size());
    for (auto& part : mData->mParts) parts.push_back(&part->mTriangles);
    mSharedIndex->mIndex = std::make_unique<CollisionIndex>(parts);
    return mSharedIndex->mIndex.get();
}

void MeshCollision::Draw(bool top, int mode) {
    MeshRenderer* r = MeshRenderer::Current();
    if (r == nullptr) return;
    r->SetWorld(mTransform);
    // Only the outermost call begins the 3D pass; the children are drawn within it.
    if (top) r->Begin3D();
    for (size_t i = 0; i < mChildren.size(); ++i) {
        if (MeshCollision* child = CollisionChild(i)) child->Draw(false, mode);
    }
    // A node whose strips index the shared root vertices holds no
    // triangles of its own.
    if (mData == nullptr || (mWorldData != nullptr && mWorldData->mRootVertices)) return;
    static constexpr MeshRgba kBlocking{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr MeshRgba kEvent{0.0f, 1.0f, 0.0f, 1.0f};
    for (auto& part : mData->mParts) {
        if (!part->mTriangles.empty())
            r->DrawColoredTriangles(part->mTriangles, part->mEvent ? kEvent : kBlocking);
    }
}
