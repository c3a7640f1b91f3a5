#pragma once
// The base of every course object: a mesh world built from one named point
// of a course (usually an instance of a template world its board holds),
// driven once per tick by its board while it is in the board's update list,
// drawn with the course world and collided with through a collision world
// that uses its transform.
//
// Objects that carry balls keep riders: a ball touching one of the object's
// parts this tick is a rider for ten ticks (the touch and nine more), and
// each tick the object turns its riders with its own motion about its home.
//
// A touched part leads back to its object through the collision world's
// root link: a collision world built from the object keeps the object as
// its root; one instanced from a template is linked to the object when the
// object takes it (LinkCollision). `OwnerOf<T>` follows that link and checks
// the kind, so a part of the level world or of another kind of object gives
// null and is ignored.

#include <cstdint>

#include "framework/geometry/Matrix.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/geometry/Vec3.h"
#include "framework/util/List.h"

class Ball;
class Board;
class MeshCollision;

struct Rider {
    Ball* ball = nullptr;
    int32_t ticks = 0;
};

class CourseObject : public MeshWorld {
public:
    // Ticks a ball rides after its last touch, that touch included.
    static constexpr int32_t kRideTicks = 10;

    // An instance of the template world, sharing its geometry.
    CourseObject(Board* board, MeshWorld& source);
    // An empty world, for objects that load or draw their own geometry.
    CourseObject(Board* board, Graphics* owner);
    ~CourseObject() override;

    CourseObject(const CourseObject&) = delete;
    CourseObject& operator=(const CourseObject&) = delete;

    // Carrying objects take the ball as a rider; others ignore it.
    virtual void AddRider(Ball* ball);
    // The ball is about to be deleted: nothing of this object may keep it.
    virtual void ForgetBall(Ball* ball);

    // Makes the collision world (and every node of it) lead back to this
    // object, for collision instanced from a template.
    void LinkCollision(MeshCollision& collision);

    // The object of kind T whose collision world holds the touched world (a
    // collision node, as a mover reports it), or null.
    template <class T>
    static T* OwnerOf(MeshWorld* touched) {
        return dynamic_cast<T*>(FindOwner(touched));
    }
    static CourseObject* FindOwner(MeshWorld* touched);

    // What a hammer tells its board when it is called and when it strikes;
    // the courses that care answer in Board::OnMessage.
    static constexpr const char* kHammerCalled = "BONKPOPUP";
    static constexpr const char* kHammerStrikes = "BONKBASH";

    Board* GetBoard() const { return mBoard; }
    int32_t RiderCount() const { return mRiders.Count(); }
    const Rider* RiderAt(int32_t index) const { return mRiders.Get(index); }
    bool Rides(const Ball* ball) const;

    Vec3 mHome;

protected:
    // One tick of carrying: every rider counts down and those whose time is
    // up leave; the rest turn with `increment` (this tick's rotation) about
    // the centre, position and velocity alike.
    void CarryRiders(const Matrix& increment, const Vec3& centre);
    // The counting half of CarryRiders alone, for objects that move their
    // riders some other way.
    void CountDownRiders();
    // The record of a ball, or null.
    Rider* FindRider(const Ball* ball) const;
    void RefreshRider(Ball* ball);
    // Sends the text to the board's OnMessage (nothing without a board).
    void TellBoard(const char* text) const;

    Board* mBoard = nullptr;

private:
    TypedList<Rider> mRiders;  // owned records
};

// What carrying needs of a ball; the ball's own code provides it. Kept
// apart so a rider list can be tested with any ball.
Vec3 RiderPosition(const Ball& ball);
void SetRiderPosition(Ball& ball, const Vec3& position);
Vec3 RiderVelocity(const Ball& ball);
void SetRiderVelocity(Ball& ball, const Vec3& velocity);
