#pragma once
// Sweeps the moving ball against the other balls and answers a hit with an
// exchange of momentum.

#include <vector>

#include "framework/geometry/Collider.h"

class Mover;

// What the sphere collider reads of a ball (and writes: its mover's velocity).
class SphereTarget {
public:
    virtual ~SphereTarget() = default;
    virtual Vec3 SphereCentre() const = 0;
    virtual float SphereRadius() const = 0;
    // The ball's body; a ball with none is hit but never pushed.
    virtual Mover* SphereMover() = 0;
    // The share of a knock the ball swallows (0 takes it all on).
    virtual float KnockDamping() const = 0;
};

class SphereCollider : public Collider {
public:
    static constexpr float kDefaultBounceLoss = 0.1f;

    explicit SphereCollider(const std::vector<SphereTarget*>* targets) : mTargets(targets) {}

    bool Reset() override;
    void Collide(SweepPacket& packet, Contact& contact) override;
    Vec3& Respond(Vec3& out, Mover& mover, SweepPacket& packet, Contact& contact,
                  float dt) override;
    // A sphere at p of radius r1 moving by v against a resting sphere at c of
    // radius r2: the distance travelled to first touch.
    virtual bool SweepSphere(const Vec3& p, float r1, const Vec3& v, const Vec3& c, float r2,
                             float& t);
    // As SweepSphere with the other sphere moving by u.
    virtual bool SweepMovingSphere(const Vec3& p, float r1, const Vec3& v, const Vec3& c, float r2,
                                   const Vec3& u, float& t);

    const std::vector<SphereTarget*>* mTargets;  // not owned
    float mBounceLoss = kDefaultBounceLoss;
};
