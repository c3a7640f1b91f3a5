/*
 * Runs the moving parts of one race course and moves the balls that touch them. CreateObject
 * places tippers, a wheel, a swirl and glue blobs at the course's named points. OnEvent only marks
 * a ball or asks for a teleport; the movement comes in the tick, where Update lets the board go
 * first and RunMachinery then reads the marks. The wheel and the swirl each turn their mesh and
 * their balls by the same step, so a ball keeps its place on the surface. The swirl also keeps two
 * numbers in each ball to decide its speed on leaving.
 */
#include "game/courses/BoardLevel3.h"

#include <memory>

#include "framework/app/App.h"
#include "framework/audio/Sound.h"
#include "framework/audio/SoundChannel.h"
#include "framework/audio/SoundSystem.h"
#include "framework/geometry/Math.h"
#include "framework/geometry/Matrix.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshPart.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/geometry/MeshWorldData.h"
#include "framework/geometry/Mover.h"
#include "framework/geometry/TouchRecord.h"
#include "game/core/Ball.h"
#include "game/core/GameApp.h"
#include "game/core/PlayerRecord.h"
#include "game/courses/CoursePattern.h"
#include "game/courses/Gluebie.h"
#include "game/courses/NodeKeys.h"
#include "game/courses/Tipper.h"

namespace {

// The race number must have a row, because the result is dereferenced at once.
const courses::CourseRow& Row() { return *courses::CourseRowFor(BoardLevel3::kRaceNumber); }

// The extras of the course's row, in order.
constexpr size_t kTipperTemplate = 0;
// These are positions in the row's extras, so a change of order there must be matched here.
constexpr size_t kWheelTemplate = 1;
constexpr size_t kSwirlTemplate = 2;
constexpr size_t kGlueTemplate = 3;

// Turns p about the centre by the rotation.
Vec3 TurnAbout(const Vec3& p, const Vec3& centre, const Matrix& rotation) {
    // The matrix turns about the origin, so the centre is taken off first and added back after.
    Vec3 r = p - centre;
    gMath.TransformPoint(rotation, r);
    return r + centre;
}

}  // namespace

BoardLevel3::BoardLevel3(GameApp* game) : Board(game) {
    courses::SetUpRaceBoard(*this, Row());
    mTemplates.Make(game != nullptr ? game->mGraphics : nullptr, Row().extras);
    // Until a named point places them, these point at the templates' own worlds; CreateObject
    // replaces them on hand-over.
    mWheel = mTemplates.World(kWheelTemplate);
    mSwirl = mTemplates.World(kSwirlTemplate);
    // The creak loops silently from the start, and RunMachinery sets its volume each tick from the
    // distance to the wheel.
    if (game != nullptr && game->mSoundWheelcreak != nullptr) {
        mCreak = game->mSoundWheelcreak->NextChannel();
        mCreak->PlayLooping(0.0f);
    }
}

BoardLevel3::~BoardLevel3() {
    // The sound is a loop, so it has to be stopped explicitly when the board goes.
    if (mCreak != nullptr) mCreak->Stop();
    courses::DeleteCourseObjects(*this);
}

void BoardLevel3::Load() {
    courses::LoadLevel(*this, Row());
    Board::Load();
    Start();
    // Comes last because the bubble points are collected from the board, which must have its level
    // loaded by then.
    mTar.CollectBubblePoints(*this);
}

void BoardLevel3::CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider,
                               const NamedPoint& point) {
    object = nullptr;
    collider = nullptr;
    if (name == nullptr) return;
    // Pipsqueak leaves out the tippers and the glue; without a game the course counts as a harder
    // one and has them.
    const bool pipsqueak = Game != nullptr && Game->mDifficulty == GameApp::kPipsqueak;
    if (!pipsqueak && nodekeys::HasKey(name, "TIPPER")) {
        MeshWorld* source = mTemplates.World(kTipperTemplate);
        MeshCollision* shape = mTemplates.Collision(kTipperTemplate);
        if (source != nullptr) {
            // Each point gets its own copy of the template, so there can be many tippers. The
            // collision copy goes to the tipper itself, and the caller's collider stays null.
            auto* tipper = new Tipper(this, *source);
            tipper->mHome = point.mPosition;
            tipper->mAngles = point.mRotation;
            if (shape != nullptr) tipper->TakeCollision(std::make_unique<MeshCollision>(*shape));
            mUpdateList.Add(tipper);
            object = tipper;
        }
    }
    if (nodekeys::HasKey(name, "WATERWHEEL")) {
        // One wheel: a second point finds it placed and makes nothing.
        MeshWorld* world = nullptr;
        MeshCollision* collision = nullptr;
        if (mTemplates.HandOver(kWheelTemplate, world, collision, true)) {
            mWheel = world;
            object = world;
            collider = collision;
            mWheelCentre = point.mPosition;
            mWheelAngle = 0.0f;
        }
    }
    if (nodekeys::HasKey(name, "SWIRL")) {
        MeshWorld* world = nullptr;
        MeshCollision* collision = nullptr;
        if (mTemplates.HandOver(kSwirlTemplate, world, collision, true)) {
            mSwirl = world;
            object = world;
            collider = collision;
            mSwirlCentre = point.mPosition;
        }
    }
    if (!pipsqueak && nodekeys::HasKey(name, "GLUEBIE")) {
        if (MeshWorld* source = mTemplates.World(kGlueTemplate)) {
            auto* glue = new Gluebie(this, *source);
            glue->mHome = point.mPosition;
            // The blob is on two lists: the tar and glue code needs to know it, and the update
            // list runs it.
            mTar.AddGlue(glue);
            mUpdateList.Add(glue);
            object = glue;
        }
    }
}

// Wheel and swirl touches return early, so the board's own handling sees only the remaining
// events.
void BoardLevel3::OnEvent(Ball* ball, const TouchRecord& touch) {
    const char* name = touch.mPart != nullptr ? touch.mPart->Name() : nullptr;
    if (name != nullptr && ball != nullptr) {
        if (nodekeys::IsWhole(name, "N:WATERWHEEL")) {
            // Only a mark: RunMachinery moves the ball later, once for the tick however many parts
            // of the wheel it touched.
            ball->mTouchFlags[kWheelFlag] = 1;
            return;
        }
        if (nodekeys::IsWhole(name, "N:WHEELEMBED")) {
            // Caught in the wheel's side: set further along and let go of.
            Matrix turn;
            // The turn is negative like the wheel's own, so the ball is set forward along its
            // path: 5 degrees at 0.5 a tick is ten ticks of wheel travel.
            turn.RotateX(kEmbedTurn);
            ball->mTeleportPosition = TurnAbout(ball->mPosition, mWheelCentre, turn);
            // The ball's position is not changed here; the new place is left with the ball as a
            // pending teleport.
            ball->mTeleportPending = true;
            ball->mNoControlTicks = kEmbedNoControlTicks;
            return;
        }
        if (nodekeys::IsWhole(name, "N:SWIRL")) {
            ball->mTouchFlags[kSwirlFlag] = 1;
            return;
        }
    }
    Board::OnEvent(ball, touch);
}

void BoardLevel3::Update() {
    Board::Update();
    // A lone player whose time is up freezes the race, the machinery with it.
    if (mRaceCount == 1 && Game != nullptr) {
        PlayerRecord* first = Game->Record(0);
        // Returning here stops the tar, the wheel, the swirl and the creak's volume changes
        // together. With more than one player the machinery runs on.
        if (first != nullptr && first->mBall != nullptr && first->mBall->mFrozen) return;
    }
    RunMachinery();
}

float BoardLevel3::SwirlStep() const {
    const bool pipsqueak = Game != nullptr && Game->mDifficulty == GameApp::kPipsqueak;
    // The mesh and the balls both take their step from here, so at Pipsqueak both turn 0.25
    // degrees a tick.
    return pipsqueak ? kSwirlStep * 0.5f : kSwirlStep;
}

void BoardLevel3::RunMachinery() {
    mTar.Update(*this);

    // The wheel turns backwards and carries the balls on it.
    mWheelAngle -= kWheelStep;
    // Kept as a positive size; the carry matrix below puts the minus sign back.
    mWheelStep = kWheelStep;
    if (mWheel != nullptr) {
        Matrix m;
        m.RotateX(mWheelAngle);
        m.Translate(mWheelCentre.x, mWheelCentre.y, mWheelCentre.z);
        // The transform is rebuilt from the full angle each tick instead of being added to, so
        // rounding does not pile up in the mesh. Turning before moving spins the wheel about its
        // own axle.
        mWheel->ResetTransform();
        mWheel->MultiplyTransform(m);
    }
    if (mCreak != nullptr && Game != nullptr && Game->mSound != nullptr)
        mCreak->SetVolume(Game->mSound->DistanceFactor(mWheelCentre.x, mWheelCentre.y, mWheelCentre.z));
    Matrix carry;
    // The balls turn by this tick's step alone, not by the whole angle, since earlier ticks have
    // already moved them.
    carry.RotateX(-mWheelStep);
    for (int32_t i = 0; i < mBalls.Count(); ++i) {
        Ball* ball = mBalls.Get(i);
        if (ball != nullptr && ball->mTouchFlags[kWheelFlag] != 0)
            ball->mPosition = TurnAbout(ball->mPosition, mWheelCentre, carry);
    }
    RunSwirl();
}

void BoardLevel3::RunSwirl() {
    // One step serves the mesh and the balls; different values would make the balls slide over the
    // swirl.
    const float step = SwirlStep();
    mSwirlAngle += step;
    if (mSwirl != nullptr) {
        Matrix m;
        m.RotateY(mSwirlAngle);
        m.Translate(mSwirlCentre.x, mSwirlCentre.y, mSwirlCentre.z);
        mSwirl->ResetTransform();
        mSwirl->MultiplyTransform(m);
    }
    Matrix turn;
    turn.RotateY(step);
    for (int32_t i = 0; i < mBalls.Count(); ++i) {
        Ball* ball = mBalls.Get(i);
        if (ball == nullptr) continue;
        int32_t& countdown = ball->mCourseValues[kSwirlCountdown];
        int32_t& rimSpeed = ball->mCourseValues[kSwirlSpeed];
        Vec3 velocity = ball->mMover ? ball->mMover->mVelocity : Vec3();
        const float speed = velocity.Length();
        if (ball->mTouchFlags[kSwirlFlag] != 0) {
            // Set afresh on every touching tick, so the count runs from the last touch.
            countdown = kSwirlLinger;
            const Vec3 r = ball->mPosition - mSwirlCentre;
            Vec3 turned = r;
            gMath.TransformPoint(turn, turned);
            const Vec3 d = turned - r;
            // The course values are whole numbers, so the distance moved in this tick is stored
            // times 10000. A ball 100 units out at 0.5 degrees moves about 0.8727, stored as 8726.
            rimSpeed = int32_t(d.Length() * 10000.0f);
            // A tenth of the swirl's direction bends the ball's heading, and the old speed is then
            // put back: the swirl steers here without speeding the ball up.
            Vec3 direction = velocity.Normalized() + d.Normalized() * 0.1f;
            direction.SetLength(speed);
            if (ball->mMover) ball->mMover->mVelocity = direction;
            ball->mPosition = mSwirlCentre + turned;
        } else if (countdown != 0) {
            // Leaving the swirl no slower than its rim moved the ball.
            if (--countdown == 0) {
                // Undoes the scaling, so 8726 becomes 0.8726 again. A ball already faster than
                // this keeps its speed.
                const float rim = float(rimSpeed) * 0.0001f;
                if (speed < rim && ball->mMover) {
                    // A ball at rest leaves along its last heading or not at all.
                    ball->mMover->mVelocity.SetLength(rim);
                }
            }
        }
    }
}
