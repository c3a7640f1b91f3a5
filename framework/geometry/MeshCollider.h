#pragma once
// Sweeps the mover's unit sphere (ellipsoid space) against the triangles of a
// list of collision worlds and answers with a bounce that depends on how long
// the body was in the air. Touched event parts ("N:", "E:") are reported to
// the mover; a hidden "E:" part never blocks.

#include <cstdint>
#include <vector>

#include "framework/geometry/BoundingBox.h"
#include "framework/geometry/Collider.h"
#include "framework/geometry/Vec3.h"

class Matrix;
class MeshCollision;
class MeshPart;
class Mover;

// One triangle as the tests see it: in ellipsoid space, with its unit normal.
struct SweepTriangle {
    Vec3 p1;
    Vec3 p2;
    Vec3 p3;
    Vec3 n;
};

class MeshCollider : public Collider {
public:
    static constexpr float kDefaultBounceBase = 0.1f;
    static constexpr int kDefaultImpactSteps = 6;
    static constexpr float kDefaultSameSurfaceLimit = 0.9f;
    // A response leaves the body this far (ellipsoid units) from the surface,
    // so that it is not embedded at the next step.
    static constexpr float kStandOff = 1.0001f;

    explicit MeshCollider(const std::vector<MeshCollision*>* worlds);

    bool Reset() override;
    void Collide(SweepPacket& packet, Contact& contact) override;
    Vec3& Respond(Vec3& out, Mover& mover, SweepPacket& packet, Contact& contact,
                  float dt) override;
    virtual Vec3& SlideResponse(Vec3& out, Mover& mover, SweepPacket& packet, Contact& contact);

    // Each test writes a hit into the scratch contact and returns true.
    virtual bool FaceTest(const SweepPacket& packet, const SweepTriangle& tri, Contact& scratch);
    virtual bool VertexTest(const SweepPacket& packet, const SweepTriangle& tri, const Vec3& vertex,
                            Contact& scratch);
    virtual bool EdgeTest(const SweepPacket& packet, const SweepTriangle& tri, const Vec3& a,
                          const Vec3& b, const Vec3& opposite, Contact& scratch);
    virtual void WalkWorld(MeshCollision& world, SweepPacket& packet, Contact& contact);
    virtual Vec3 ClosestOnPerimeter(const Vec3& b, const SweepTriangle& tri);
    // True when the unit sphere at the packet's base already touches the
    // triangle; closest receives the nearest point of the triangle.
    virtual bool EmbeddedTest(const SweepPacket& packet, const SweepTriangle& tri, Vec3& closest);

    // Runs the embedded and sweep tests of one triangle for a part of a
    // world node, keeping the nearest hit in the contact. Returns true when
    // the triangle touched (and so the part counts as touched).
    bool TestTriangle(const SweepPacket& packet, const SweepTriangle& tri, bool hidden,
                      MeshPart* part, MeshCollision* world, Contact& contact);

    const std::vector<MeshCollision*>* mWorlds;  // not owned
    float mBounceBase = kDefaultBounceBase;
    int mImpactSteps = kDefaultImpactSteps;  // more steps in the air make a landing an impact
    float mSameSurfaceLimit = kDefaultSameSurfaceLimit;
    bool mSlideMode = false;  // slide without bounce
    bool mPointMode = false;  // answer with the contact point itself (the ground probe)
    bool mNodeBoxCull = true;
    bool mTriangleBoxCull = true;
    bool mVertexTests = true;
    bool mEdgeTests = true;
    bool mFaceTests = true;
    // Let leaves answer through their triangle index where they have one;
    // the contacts are the same either way.
    bool mUseIndex = true;

private:
    void WalkWorldAt(MeshCollision& world, SweepPacket& packet, Contact& contact, int depth);
    void WalkLeaf(MeshCollision& leaf, SweepPacket& packet, Contact& contact);
    void ReplaceIfNearer(const Contact& scratch, MeshPart* part, MeshCollision* world,
                         Contact& contact, bool& touched);

    std::vector<std::uint32_t> mCandidates;  // scratch of the index queries
    // The sweep in the local space of the last transform met in this pass.
    struct LocalSweep {
        const Matrix* mTransform = nullptr;
        bool mInvertible = false;
        Vec3 mLo;
        Vec3 mHi;
    };
    LocalSweep mLocalSweep;
};
