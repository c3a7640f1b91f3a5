/*
 * Keeps the records of balls riding a course object and finds which object a touched mesh node
 * belongs to. A touch refreshes a record through RefreshRider; CarryRiders then ages the records
 * each tick and turns the balls still riding. The records are owned here, the balls are not, so
 * ForgetBall must run before a ball is deleted.
 */
#include "game/courses/CourseObject.h"

#include "framework/geometry/Math.h"
#include "framework/geometry/MeshCollision.h"

CourseObject::CourseObject(Board* board, MeshWorld& source) : MeshWorld(source), mBoard(board) {}

CourseObject::CourseObject(Board* board, Graphics* owner) : MeshWorld(owner), mBoard(board) {}

CourseObject::~CourseObject() {
    for (int32_t i = 0; i < mRiders.Count(); ++i) delete mRiders.Get(i);
    mRiders.Clear();
}

void CourseObject::AddRider(Ball* /*ball*/) {}

void CourseObject::ForgetBall(Ball* ball) {
    Rider* rider = FindRider(ball);
    if (rider == nullptr) return;
    mRiders.Remove(rider);
    delete rider;
}

void CourseObject::LinkCollision(MeshCollision& collision) {
    collision.ForEachNode([this](MeshWorld& node) { node.mRoot = this; });
}

CourseObject* CourseObject::FindOwner(MeshWorld* touched) {
    // A touched node leads to the visual node it was built from, and that
    // node to the root of its tree; the first course object on the way owns
    // the part. The walk is bounded in case a tree links in a circle.
    MeshWorld* node = touched;
    for (int step = 0; node != nullptr && step <= kMaxDepth + 1; ++step) {
        if (auto* object = dynamic_cast<CourseObject*>(node)) return object;
        // A root that points to itself and is not a course object ends the search, as with a part
        // of the level world.
        if (node->mRoot == node) break;
        node = node->mRoot;
    }
    return nullptr;
}

Rider* CourseObject::FindRider(const Ball* ball) const {
    for (int32_t i = 0; i < mRiders.Count(); ++i) {
        Rider* rider = mRiders.Get(i);
        if (rider->ball == ball) return rider;
    }
    return nullptr;
}

bool CourseObject::Rides(const Ball* ball) const { return FindRider(ball) != nullptr; }

void CourseObject::RefreshRider(Ball* ball) {
    if (ball == nullptr) return;
    if (Rider* rider = FindRider(ball)) {
        // A repeated touch renews the existing record, so a ball has one record and is turned once
        // per tick.
        rider->ticks = kRideTicks;
        return;
    }
    mRiders.Add(new Rider{ball, kRideTicks});
}

void CourseObject::CountDownRiders() {
    // A cursor walks the list because records are removed on the way.
    const int32_t c = mRiders.NewCursor();
    for (Rider* rider = mRiders.First(c); rider != nullptr; rider = mRiders.Next(c)) {
        // A count of 10 survives nine calls and is removed on the tenth.
        if (--rider->ticks > 0) continue;
        mRiders.Remove(rider);
        delete rider;
    }
}

void CourseObject::CarryRiders(const Matrix& increment, const Vec3& centre) {
    // Counting down first means that a rider whose time is up is not turned this tick.
    CountDownRiders();
    for (int32_t i = 0; i < mRiders.Count(); ++i) {
        Ball& ball = *mRiders.Get(i)->ball;
        Vec3 relative = RiderPosition(ball) - centre;
        gMath.TransformPoint(increment, relative);
        SetRiderPosition(ball, relative + centre);
        Vec3 velocity = RiderVelocity(ball);
        // Velocity is a direction, so it is rotated without the shift to and from the centre that
        // the position needs.
        gMath.RotateVector(increment, velocity);
        SetRiderVelocity(ball, velocity);
    }
}
