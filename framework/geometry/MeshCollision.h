#pragma once
// The collision twin of a mesh world: the same node tree, but each part holds
// plain triangles (positions and a face normal) and only the two flags the
// colliders need: event ("N:", "E:") and hidden ("E:"). A collision world
// built from a visual world shares its transform, so a moving obstacle moves
// its collision with it.
//
// Besides its own tree, a collision world keeps an ordered list of extra
// collision worlds (the course objects that come and go at run time); the
// colliders walk them after the tree, in the order they were added.
//
// The ".meshcollision" file, little-endian, no header, one root node:
//   node: float32 box[6]; int32 C; C > 0: C x node
//         else int32 parts; parts x { int32 nameLength (with the zero; 0 or
//         less: no name), name bytes; int32 T; T x float32[9] }

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/geometry/CollisionIndex.h"
#include "framework/geometry/MeshWorld.h"

class MeshFileReader;

class MeshCollision : public MeshWorld {
public:
    // Longest part name a ".meshcollision" file may hold (with its zero).
    static constexpr int32_t kMaxCollisionName = 65536;

    // Built from the visual world (which it must not outlive).
    explicit MeshCollision(MeshWorld& visual);
    // An instance: shares the source's triangles, owns an identity
    // transform. It must not outlive the source.
    explicit MeshCollision(MeshCollision& source);
    // An empty collision world, for LoadWorld and ReadCollision.
    explicit MeshCollision(Graphics* owner);
    ~MeshCollision() override;

    using MeshWorld::Draw;

    // "%s.meshcollision" when it exists, else the ".ase" export; false when
    // neither loads (no message).
    bool LoadWorld(const char* name) override;
    bool ReadFile(const char* realPath, const char* name) override;
    // The debug view: every triangle of every part, red where it only
    // blocks, green on event parts (hidden triggers too), children first,
    // in the world transform (and the 3D mode when top). Nothing without a
    // renderer.
    void Draw(bool top, int mode) override;
    // Reads one node from the bytes at the reader's position (and its
    // children). False when the data is short or a count does not fit.
    virtual bool ReadCollision(const std::vector<uint8_t>& bytes, MeshFileReader& in,
                               int depth = 0);
    bool ReadCollisionBytes(const std::vector<uint8_t>& bytes);
    virtual void BuildFrom(MeshWorld& visual);

    // Follows the other world's transform from now on (not owned), with
    // every node of this tree.
    void ShareTransform(MeshWorld& other);
    // Pointers to every triangle corner of every part inside the box (bounds
    // inclusive), children first. Whoever holds them may move the corners,
    // so the nodes reached are walked without their index from now on.
    void CollectTrianglesInBox(const BoundingBox& box, std::vector<MeshVertex*>& list);

    // The extra worlds walked after this tree, in order. Adding one already
    // listed changes nothing.
    void AddToColliderList(MeshCollision* world);
    void RemoveFromColliderList(MeshCollision* world);
    const std::vector<MeshCollision*>& ColliderList() const { return mColliderList; }

    // The triangle index of a leaf, built on first use; null for a node with
    // children, a node whose corners were handed out, or when switched off.
    const CollisionIndex* Index();
    void SetIndexEnabled(bool enabled);
    bool IndexEnabled() const;

    // The node's children that are collision worlds, in order.
    MeshCollision* CollisionChild(size_t i) const;

    // The inverse of the transform (false when it has none), kept from the
    // last call while the transform holds the same values: the colliders
    // ask for it on every sweep, and most obstacles stand still.
    bool InverseOf(const Matrix& transform, Matrix& inverse);

    // A triangle as collision stores it: the three positions, each corner
    // with the face normal (-n.x, n.y, -n.z), n = normalize((b - a) x (c - a)).
    static MeshTriangle MakeTriangle(const Vec3& a, const Vec3& b, const Vec3& c);

private:
    static bool ReadPart(const std::vector<uint8_t>& bytes, MeshFileReader& in, MeshPart& part);
    void OwnIdentityTransform();
    void EmptyNode();

    std::unique_ptr<Matrix> mOwnedCollisionTransform;
    std::vector<MeshCollision*> mColliderList;  // not owned
    // A node and its instances share triangles, so they share the index and
    // the knowledge that the corners may be moved.
    struct SharedIndex {
        std::unique_ptr<CollisionIndex> mIndex;
        bool mCornersHandedOut = false;
    };
    std::shared_ptr<SharedIndex> mSharedIndex;
    bool mIndexEnabled = true;
    struct InverseCache {
        Matrix mOf;
        Matrix mInverse;
        bool mInvertible = false;
        bool mValid = false;
    };
    InverseCache mInverseCache;
};
