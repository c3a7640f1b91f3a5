#pragma once
// The collision world a course object builds from itself: it shares the
// object's transform and its root is the object, so a touched part leads
// back there. The course hands it to its board as the object's collider;
// until then (an object made alone, in a test) the object deletes it.

class MeshCollision;
class MeshWorld;

class OwnCollision {
public:
    OwnCollision() = default;
    OwnCollision(const OwnCollision&) = delete;
    OwnCollision& operator=(const OwnCollision&) = delete;
    ~OwnCollision();

    // Builds the collision from `object`, once, where the object's
    // constructor has it ready.
    void Build(MeshWorld& object);
    MeshCollision* Get() const { return mCollision; }
    // The collision for the board; null the second time.
    MeshCollision* Take();

private:
    MeshCollision* mCollision = nullptr;  // owned until taken
    bool mTaken = false;
};
