#pragma once
// The way to roll a player's ball from the start of each of the fifteen
// races to its goal, with the arrow keys (or another player's keys, or a
// scripted joystick), at every difficulty, in a tournament, a time trial or
// a party race. A route is a list of legs: roll toward a point until the
// ball is near it, hold a point until something happens (a bridge comes
// down, a lift arrives), or let go and wait (a catapult throws the ball, a
// tube carries it). A test asks for the route of the board it is playing
// and rides it a slice at a time, so two players can ride theirs at once.
//
//     RaceRoute route = RouteOf(*board, Rider{mGame->Record(0)});
//     while (route.Steer()) Play(RaceRoute::kSliceMs);
//
// CourseDriver::RollToGoal does just that for player 1.

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/geometry/Mover.h"
#include "framework/graphics/Graphics.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"
#include "game/core/PlayerRecord.h"
#include "game/courses/BoardLevel1.h"
#include "game/courses/BoardLevel10.h"
#include "game/courses/BoardLevel2.h"
#include "game/courses/BoardLevel3.h"
#include "game/courses/BoardLevel4.h"
#include "game/courses/BoardLevel5.h"
#include "game/courses/BoardLevel6.h"
#include "game/courses/BoardLevel7.h"
#include "game/courses/BoardLevel8.h"
#include "game/courses/BoardLevel9.h"
#include "game/courses/BoardLevelCascade.h"
#include "game/courses/BoardLevelDark.h"
#include "game/courses/BoardLevelGlass.h"
#include "game/courses/BoardLevelImpossible.h"
#include "game/courses/BoardLevelUp.h"
#include "game/courses/Bridge.h"
#include "game/courses/Catapult.h"
#include "game/courses/Sawblade.h"
#include "game/courses/Spinny.h"
#include "game/courses/TowerTrapdoor.h"
#include "game/courses/UpLifter.h"
#include "game/courses/VacTube.h"
#include "platform/InputScript.h"

namespace gametest {

// The four direction keys a player steers with, as scan codes.
struct SteerKeys {
    int up, down, left, right;
};

// The keyboard's direction keys as the game binds them by default. In a
// one-player game every controller steers player 1; in a party race each
// player reads only the controller picked for it, and by default that is
// the mouse for player 1 and the keyboard, with these keys, for player 2.
inline constexpr SteerKeys kArrowKeys{200, 208, 203, 205};

// A player to steer: its record (the ball steered is the record's ball of
// the moment, a new one after each respawn) and its controls, the keys or a
// scripted joystick's stick. Left and right swap on a mirrored screen.
struct Rider {
    PlayerRecord* record = nullptr;
    SteerKeys keys = kArrowKeys;
    // 0 or more: steers with the stick of this scripted joystick instead
    // of the keys (it must have been added before the game started).
    int joystick = -1;

    Ball* GetBall() const { return record ? record->mBall : nullptr; }

    // Holds the controls that roll the ball toward the target. The race
    // camera looks along (-1, 0, 1), so "up" rolls that way and "right"
    // along (1, 0, 1); the aim is where the ball will be a few steps on, so
    // it does not sail past.
    void SteerToward(const Vec3& target) const {
        Ball* ball = GetBall();
        if (!ball) return LetGo();
        const Vec3 d = target - ball->mPosition;
        const Vec3 v = ball->mMover ? ball->mMover->mVelocity : Vec3();
        const float fx = d.x - 12.0f * v.x, fz = d.z - 12.0f * v.z;
        const float forward = (-fx + fz) * 0.7071f;
        float right = (fx + fz) * 0.7071f;
        if (Game && Game->mGraphics && Game->mGraphics->mMirror) right = -right;
        if (joystick >= 0) {
            const float length = std::sqrt(forward * forward + right * right);
            const float scale = length > 0.0f ? 1000.0f / length : 0.0f;
            platform::inputscript::SetJoystickAxis(joystick, 0, int32_t(right * scale));
            platform::inputscript::SetJoystickAxis(joystick, 1, int32_t(-forward * scale));
            return;
        }
        const float dead = 0.25f * std::sqrt(forward * forward + right * right);
        Hold(forward > dead, forward < -dead, right < -dead, right > dead);
    }

    // Lets every control go.
    void LetGo() const {
        if (joystick >= 0) {
            platform::inputscript::SetJoystickAxis(joystick, 0, 0);
            platform::inputscript::SetJoystickAxis(joystick, 1, 0);
            return;
        }
        Hold(false, false, false, false);
    }

    void Hold(bool up, bool down, bool left, bool right) const {
        platform::inputscript::SetKey(keys.up, up);
        platform::inputscript::SetKey(keys.down, down);
        platform::inputscript::SetKey(keys.left, left);
        platform::inputscript::SetKey(keys.right, right);
    }
};

// Across the ground: how far apart two points are, heights aside.
inline float Apart(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// One stretch of a route.
struct Leg {
    // What the stretch is, for a test to start or stop at and for the
    // message of a route that gave up.
    std::string name;
    // Where to steer, asked every slice; empty: the controls are let go.
    std::function<Vec3()> to;
    // The stretch is done.
    std::function<bool()> done;
    // How long the stretch may take.
    uint32_t limitMs = 30000;
    // When it takes longer: the route goes back to the leg of this name
    // (a lift missed is waited for again), or, when empty, gives up.
    std::string retryFrom;
    // The stretch is a pause: done, not failed, once its time is up.
    bool timed = false;
};

// A route being ridden.
class RaceRoute {
public:
    // The length of the slice the route is steered for at a time.
    static constexpr uint32_t kSliceMs = 25;
    // How often a route goes back for another try before it gives up.
    static constexpr int kRetries = 6;

    RaceRoute() = default;
    RaceRoute(Rider rider, std::vector<Leg> legs) : mRider(rider), mLegs(std::move(legs)) {}

    // Sets the rider's controls for the next slice; false (and the controls
    // let go) once the route is over: the player finished, the last leg was
    // done, or a leg took too long.
    bool Steer() {
        if (Over()) {
            mRider.LetGo();
            return false;
        }
        while (mNext < End() && Done(mLegs[mNext])) Advance(mNext + 1);
        if (Over()) {
            mRider.LetGo();
            return false;
        }
        Leg& leg = mLegs[mNext];
        if (mSpentMs >= leg.limitMs && leg.timed) {
            Advance(mNext + 1);
            return Steer();
        }
        if (mSpentMs >= leg.limitMs) {
            if (!leg.retryFrom.empty() && mRetries < kRetries && Index(leg.retryFrom) < mLegs.size()) {
                ++mRetries;
                Advance(Index(leg.retryFrom));
                return Steer();
            }
            mFailure = "gave up on " + leg.name;
            mRider.LetGo();
            return false;
        }
        mSpentMs += kSliceMs;
        if (leg.to && mRider.GetBall())
            mRider.SteerToward(leg.to());
        else
            mRider.LetGo();
        return true;
    }

    // The race is over for the player: its ball reached the goal, its time
    // ran out, or (in a party race) the other player's result is showing.
    bool Finished() const { return mRider.record && mRider.record->mFinished; }
    // The player's ball reached the goal.
    bool ReachedGoal() const { return mRider.record && mRider.record->mFinishState != PlayerRecord::kRacing; }
    // The route's legs are done (the player may or may not have finished:
    // a route stopped early ends at a leg short of the goal).
    bool Over() const { return Finished() || mNext >= End() || !mFailure.empty(); }
    bool GaveUp() const { return !mFailure.empty(); }

    // Starts the route at the named leg (a test plays the stretch before it
    // its own way).
    void From(const std::string& name) { Advance(Index(name)); }
    // Ends the route before the named leg.
    void Until(const std::string& name) { mEnd = std::min(Index(name), mLegs.size()); }
    // Ends the route after the named leg.
    void Through(const std::string& name) { mEnd = std::min(Index(name) + 1, mLegs.size()); }
    bool Has(const std::string& name) const { return Index(name) < mLegs.size(); }

    // Where the rider's ball is and what it is doing, for a failure message.
    std::string Where() const {
        std::string text = mFailure.empty() ? "" : mFailure + "; ";
        text += mNext < mLegs.size() ? "on " + mLegs[mNext].name : "past the last leg";
        const Ball* ball = mRider.GetBall();
        if (!ball) return text + ", no ball";
        text += ", ball at " + std::to_string(int(ball->mPosition.x)) + ", " + std::to_string(int(ball->mPosition.y)) +
                ", " + std::to_string(int(ball->mPosition.z));
        if (mRider.record) text += ", time " + std::to_string(mRider.record->mTime);
        return text;
    }

    const Rider& GetRider() const { return mRider; }
    const std::vector<Leg>& Legs() const { return mLegs; }

private:
    size_t Index(const std::string& name) const {
        for (size_t k = 0; k < mLegs.size(); ++k)
            if (mLegs[k].name == name) return k;
        return mLegs.size();
    }
    size_t End() const { return std::min(mEnd, mLegs.size()); }
    bool Done(const Leg& leg) const { return leg.done && leg.done(); }
    void Advance(size_t to) {
        mNext = to;
        mSpentMs = 0;
    }

    Rider mRider;
    std::vector<Leg> mLegs;
    size_t mNext = 0;
    size_t mEnd = size_t(-1);
    uint32_t mSpentMs = 0;
    int mRetries = 0;
    std::string mFailure;
};

// Builds the legs of a route.
class RouteBuilder {
public:
    explicit RouteBuilder(const Rider& rider) : mRider(rider) {}

    // Toward the point until the ball is within reach of it (or the further
    // test of the route passes it).
    RouteBuilder& Go(const Vec3& at, float within = 90.0f, uint32_t limitMs = 30000) {
        const Rider rider = mRider;
        const auto also = mAlsoPassed;
        return Add("point " + Name(at), [at] { return at; },
                   [rider, at, within, also] {
                       Ball* ball = rider.GetBall();
                       return ball && (Apart(ball->mPosition, at) < within || (also && also(at, ball->mPosition)));
                   },
                   limitMs);
    }
    // Through the points in turn.
    RouteBuilder& Through(const std::vector<Vec3>& points, float within = 90.0f) {
        for (const Vec3& p : points) Go(p, within);
        return *this;
    }
    // Toward the point until the player finishes.
    RouteBuilder& Finish(const Vec3& at, uint32_t limitMs = 60000) {
        return Add("goal " + Name(at), [at] { return at; }, [] { return false; }, limitMs);
    }
    // Toward the point until the condition holds.
    RouteBuilder& Hold(const std::string& name, const Vec3& at, std::function<bool()> until, uint32_t limitMs = 30000,
                       const std::string& retryFrom = "") {
        return Add(name, [at] { return at; }, std::move(until), limitMs, retryFrom);
    }
    // Toward wherever the function says until the condition holds.
    RouteBuilder& Chase(const std::string& name, std::function<Vec3()> to, std::function<bool()> until,
                        uint32_t limitMs = 30000) {
        return Add(name, std::move(to), std::move(until), limitMs);
    }
    // Hands off until the condition holds.
    RouteBuilder& Wait(const std::string& name, std::function<bool()> until, uint32_t limitMs = 20000) {
        return Add(name, {}, std::move(until), limitMs);
    }
    // Hands off for a while.
    RouteBuilder& Pause(const std::string& name, uint32_t ms) {
        Add(name, {}, [] { return false; }, ms);
        mLegs.back().timed = true;
        return *this;
    }
    // Names the next leg (a place a test can start or stop at).
    RouteBuilder& Mark(const std::string& name) {
        mMark = name;
        return *this;
    }
    // A further test for a point passed, for the points added after it (a
    // branch that shoots the ball ahead of them, say).
    RouteBuilder& AlsoPassed(std::function<bool(const Vec3& point, const Vec3& ball)> also) {
        mAlsoPassed = std::move(also);
        return *this;
    }

    RouteBuilder& Add(std::string name, std::function<Vec3()> to, std::function<bool()> done, uint32_t limitMs,
                      std::string retryFrom = "") {
        Leg leg;
        leg.name = mMark.empty() ? std::move(name) : mMark;
        mMark.clear();
        leg.to = std::move(to);
        leg.done = std::move(done);
        leg.limitMs = limitMs;
        leg.retryFrom = std::move(retryFrom);
        mLegs.push_back(std::move(leg));
        return *this;
    }

    RaceRoute Build() { return RaceRoute(mRider, std::move(mLegs)); }
    const Rider& GetRider() const { return mRider; }

private:
    static std::string Name(const Vec3& p) {
        return std::to_string(int(p.x)) + ", " + std::to_string(int(p.y)) + ", " + std::to_string(int(p.z));
    }

    Rider mRider;
    std::vector<Leg> mLegs;
    std::string mMark;
    std::function<bool(const Vec3&, const Vec3&)> mAlsoPassed;
};

namespace routes {

// The board's safe spots from the one numbered `first`, in the order a
// ball meets them.
inline std::vector<Vec3> SpotsFrom(const Board& board, int first) {
    std::vector<Vec3> points;
    for (int32_t k = first; k < board.mSafeSpots.Count(); ++k) points.push_back(board.mSafeSpots.Get(k)->mPosition);
    return points;
}

// The safe spot of that name.
inline Vec3 Spot(const Board& board, const char* name) {
    for (int32_t k = 0; k < board.mSafeSpots.Count(); ++k)
        if (board.mSafeSpots.Get(k)->mName == name) return board.mSafeSpots.Get(k)->mPosition;
    return Vec3();
}

// Just past the last safe spot, where the later courses lay their goal.
inline Vec3 PastTheLastSpot(const Board& board) {
    const int32_t n = board.mSafeSpots.Count();
    return n > 0 ? board.mSafeSpots.Get(n - 1)->mPosition + Vec3(0, 0, 160) : Vec3();
}

// A course whose safe spots lead the ball to its goal; each leg is named
// after its spot.
inline void BySpots(RouteBuilder& route, const Board& board, const Vec3& goal) {
    for (int32_t k = 0; k < board.mSafeSpots.Count(); ++k)
        route.Mark(board.mSafeSpots.Get(k)->mName).Go(board.mSafeSpots.Get(k)->mPosition);
    route.Mark("the goal").Finish(goal);
}

// The Intermediate race: up the course to the edge of the gap, held there
// until the bridge has slammed down, then across it to the goal.
inline void Intermediate(RouteBuilder& route, const BoardLevel2& board) {
    for (const char* spot : {"SAFESPOT02", "SAFESPOT03", "SAFESPOT04", "SAFESPOT05", "SAFESPOT06"})
        route.Go(Spot(board, spot), 80.0f);
    const Vec3 pivot = board.Pivot();
    const BoardLevel2* b = &board;
    route.Hold("the bridge down", pivot + Vec3(150, 0, 0),
               [b] { return b->Bridge().GetState() == courses::BridgeCycle::kDown; });
    route.Mark("across the bridge").Go(pivot + Vec3(-200, 0, 0)).Go(pivot + Vec3(-500, 0, 0));
    route.Go(Vec3(-1900, 0, 1360)).Mark("the goal").Finish(Vec3(-2500, 0, 1360));
}

// The Dizzy race: straight up the middle and across the swirl.
inline void Dizzy(RouteBuilder& route, const BoardLevel3& board) {
    const float swirlZ = board.SwirlCentre().z;
    route.Through({{0, 0, 500}, {0, 0, 900}, {0, 0, 1250}, {0, 0, swirlZ - 300}, {0, 0, swirlZ}, {0, 0, swirlZ + 300},
                   {0, 0, 2500}, {0, 0, 2900}});
    route.Mark("the goal").Finish(Vec3(0, 0, 3400));
}

// Back on its feet: a ball that is there, on the ground floor and still.
inline bool Settled(const Ball* ball) {
    return ball && !ball->mGone && ball->mPosition.y > 0.0f && ball->mPosition.y < 40.0f && ball->mMover &&
           ball->mMover->mVelocity.Length() < 1.0f;
}

// The Tower race: into the catapult's cup behind the start, thrown over
// the wall, across the trap door, through the mace hall on the right, over
// the trigger that brings the drawbridge down and across it to the goal.
inline void Tower(RouteBuilder& route, BoardLevel4& board) {
    const Rider rider = route.GetRider();
    Catapult* catapult = board.Catapults().Count() > 0 ? board.Catapults().Get(0) : nullptr;
    auto settled = [rider] { return Settled(rider.GetBall()); };
    if (catapult) {
        const Vec3 cup = catapult->mHome + Vec3(0, 0, 140);
        route.Hold("into the catapult", cup, [catapult, rider] {
            return catapult->mLoad != nullptr && catapult->mLoad == rider.GetBall();
        });
        route.Wait("thrown", [catapult] { return catapult->Returning(); }, 8000);
        route.Wait("landed", settled, 15000);
    }
    route.Mark("behind the trap door").Go(Vec3(0, 0, -200), 80.0f);
    route.Mark("before the trap door").Go(Vec3(-120, 0, 400), 80.0f);
    route.Mark("past the trap door").Go(Vec3(-120, 0, 1000), 80.0f);
    route.Mark("into the mace hall").Go(Vec3(0, 0, 1300), 80.0f);
    route.Mark("by the maces")
        .Through({{140, 0, 1400}, {140, 0, 1750}, {140, 0, 1950}, {0, 0, 2100}, {100, 0, 2150}, {390, 0, 2150},
                  {740, 0, 2150}, {740, 0, 2450}, {740, 0, 2850}});
    route.Mark("the goal").Finish(Vec3(740, 0, 3300));
}

// The Up race: onto the lift while it waits below, up with it and off onto
// the middle level (another go when it comes down first), into the tube's
// intake, out of it onto the top level, and on to the goal.
inline void Up(RouteBuilder& route, BoardLevelUp& board) {
    const Rider rider = route.GetRider();
    UpLifter* lift = nullptr;
    for (int32_t i = 0; i < board.mObjects.Count() && !lift; ++i) lift = dynamic_cast<UpLifter*>(board.mObjects.Get(i));
    VacTube* tube = board.VacTubeCount() > 0 ? board.VacTubeAt(0) : nullptr;
    auto onMiddle = [rider] {
        Ball* ball = rider.GetBall();
        return ball && ball->mPosition.z > 1400 && ball->mPosition.y > 150;
    };
    route.Go(Vec3(0, 0, 450), 60.0f);
    if (lift) {
        route.Hold("to the lift", Vec3(0, 0, 1080), [rider, onMiddle] {
            Ball* ball = rider.GetBall();
            return onMiddle() || (ball && Apart(ball->mPosition, Vec3(0, 0, 1080)) < 50);
        });
        route.Hold("the lift below", Vec3(0, 0, 1080), [lift, onMiddle] {
            return onMiddle() || (lift->GetPhase() == UpLifter::kWaitingBelow && lift->Countdown() > 40);
        });
        route.Hold("up with the lift", Vec3(0, 0, 1270), [lift, onMiddle] {
            return onMiddle() || lift->GetPhase() == UpLifter::kWaitingAbove;
        }, 10000, "to the lift");
        route.Hold("off the lift", Vec3(0, 150, 1650), onMiddle, 3000, "to the lift");
    }
    if (tube) {
        route.Hold("into the tube", tube->Intake(), [tube, rider] {
            return tube->Captured() != nullptr && tube->Captured() == rider.GetBall();
        });
        route.Wait("through the tube", [tube] { return tube->Captured() == nullptr; }, 5000);
        route.Wait("its size back", [rider] {
            Ball* ball = rider.GetBall();
            return ball && ball->mRadius == Ball::kPlayerRadius;
        }, 3000);
    }
    route.Mark("the top level").Go(Vec3(0, 400, 2850)).Go(Vec3(0, 400, 3150));
    route.Mark("the goal").Finish(Vec3(0, 400, 3500));
}

// The Neon race: along the dark course, out to the right and up the far
// side.
inline void Neon(RouteBuilder& route) {
    route.Through({{0, 0, 450}, {0, 0, 800}, {0, 0, 1050}, {0, 0, 1350}, {300, 0, 1350}, {700, 0, 1350},
                   {1250, 0, 1350}, {1250, 0, 1700}, {1250, 0, 2050}, {1250, 0, 2350}});
    route.Mark("the goal").Finish(Vec3(1250, 0, 2800));
}

// The Expert race: up the first leg, held before each gap until its saw has
// cut (when there is a saw), across by a bridge still standing, and along
// the last leg over the judged jump and through the bell's gate.
inline void Expert(RouteBuilder& route, BoardLevel5& board) {
    constexpr float kLegZ = 3660.0f;
    const Rider rider = route.GetRider();
    const BoardLevel5* b = &board;
    auto standing = [b](int n) -> const Bridge* {
        const TypedList<Bridge>& bridges = b->Bridges(n);
        for (int32_t i = 0; i < bridges.Count(); ++i)
            if (bridges.Get(i)->Standing()) return bridges.Get(i);
        return nullptr;
    };
    auto bridgeX = [standing] {
        const Bridge* first = standing(1);
        return first ? first->Position().x : 0.0f;
    };
    auto bridgeZ = [standing] {
        const Bridge* second = standing(2);
        return second ? second->Position().z : kLegZ;
    };
    route.Through({{0, 0, 450}, {0, 0, 800}, {0, 0, 1150}, {0, 0, 1650}, {0, 0, 1900}, {0, 0, 2150}, {0, 0, 2600},
                   {0, 0, 2900}},
                  70.0f);
    if (Sawblade* saw = board.Saw(1))
        route.Hold("the first saw's cut", Vec3(0, 0, 2900), [saw] { return saw->CutDone(); }, 20000);
    // The points over a bridge are asked for once the bridge is known.
    auto near = [rider](const Vec3& at) {
        Ball* ball = rider.GetBall();
        return ball && Apart(ball->mPosition, at) < 70.0f;
    };
    for (float z : {2960.0f, 3150.0f, 3350.0f})
        route.Chase("the first bridge at " + std::to_string(int(z)), [bridgeX, z] { return Vec3(bridgeX(), 0, z); },
                    [bridgeX, z, near] { return near(Vec3(bridgeX(), 0, z)); });
    route.Through({{0, 0, 3450}, {0, 0, kLegZ}, {-450, 0, kLegZ}, {-670, 0, kLegZ}}, 70.0f);
    if (Sawblade* saw = board.Saw(2))
        route.Hold("the second saw's cut", Vec3(-670, 0, kLegZ), [saw] { return saw->CutDone(); }, 20000);
    for (float x : {-760.0f, -950.0f, -1150.0f})
        route.Chase("the second bridge at " + std::to_string(int(x)), [bridgeZ, x] { return Vec3(x, 0, bridgeZ()); },
                    [bridgeZ, x, near] { return near(Vec3(x, 0, bridgeZ())); });
    route.Mark("the last leg")
        .Through({{-1250, 0, kLegZ}, {-1500, 0, kLegZ}, {-1800, 0, kLegZ}, {-2150, 0, kLegZ}, {-2400, 0, kLegZ},
                  {-2530, 0, kLegZ}},
                 70.0f);
    route.Mark("the goal").Finish(Vec3(-2800, 0, kLegZ));
}

// The Odd race: up the first straight and through the sideways stretch,
// into the random pipe, and along whichever track it drops the ball on.
inline void Odd(RouteBuilder& route) {
    const Rider rider = route.GetRider();
    route.Through({{0, 0, 450}, {0, 0, 850}, {0, 0, 1300}, {0, 0, 1700}});
    // The pipe drops the ball on the left track or the right one: the one
    // it came out on, kept for the rest of the route (a ball that falls and
    // comes back has no pipe any more), or else the side it is on.
    auto side = std::make_shared<float>(0.0f);
    auto track = [rider, side] {
        Ball* ball = rider.GetBall();
        if (ball && (ball->mPipe1 || ball->mPipe2)) *side = ball->mPipe1 ? -450.0f : 450.0f;
        if (*side == 0.0f && ball) return ball->mPosition.x < 0.0f ? -450.0f : 450.0f;
        return *side == 0.0f ? 450.0f : *side;
    };
    route.Hold("into the pipe", Vec3(0, 0, 2100), [rider, track] {
        Ball* ball = rider.GetBall();
        if (!ball || !(ball->mPipe1 || ball->mPipe2)) return false;
        track();  // keeps the side
        return true;
    }, 10000);
    route.Pause("out of the pipe", 200);
    route.Chase("down the track", [track] { return Vec3(track(), 0, 2800); }, [rider, track] {
        Ball* ball = rider.GetBall();
        return ball && Apart(ball->mPosition, Vec3(track(), 0, 2800)) < 90.0f;
    });
    route.Chase("to the end of the track", [track] { return Vec3(track(), 0, 3300); }, [rider, track] {
        Ball* ball = rider.GetBall();
        return ball && Apart(ball->mPosition, Vec3(track(), 0, 3300)) < 90.0f;
    });
    route.Add("the goal", [track] { return Vec3(track() * 0.5f, 0, 3540); }, [] { return false; }, 60000);
}

// The Impossible race by its safe spots, but round the second rotating
// disc on its inner side: a ball steered straight over it can be held at
// its rim by its turn.
inline void Impossible(RouteBuilder& route, Board& board, const Vec3& goal) {
    std::vector<const Spinny*> discs;
    for (int32_t i = 0; i < board.mObjects.Count(); ++i)
        if (auto* disc = dynamic_cast<const Spinny*>(board.mObjects.Get(i))) discs.push_back(disc);
    std::sort(discs.begin(), discs.end(), [](const Spinny* a, const Spinny* b) { return a->mHome.z < b->mHome.z; });
    const Spinny* second = discs.size() >= 2 ? discs[1] : nullptr;
    bool passed = second == nullptr;
    for (int32_t k = 0; k < board.mSafeSpots.Count(); ++k) {
        const Vec3 spot = board.mSafeSpots.Get(k)->mPosition;
        if (!passed && spot.z > second->mHome.z) {
            const float side = second->mHome.x > 0.0f ? -1.0f : 1.0f;
            route.Mark("beside the second disc").Go(second->mHome + Vec3(side * 170.0f, -second->mHome.y, 0.0f));
            passed = true;
        }
        route.Mark(board.mSafeSpots.Get(k)->mName).Go(spot);
    }
    route.Mark("the goal").Finish(goal);
}

// A branching course: a point the ball has been shot past counts as passed.
inline void BySpotsShotAhead(RouteBuilder& route, const Board& board, const Vec3& goal) {
    route.AlsoPassed([](const Vec3& point, const Vec3& ball) { return ball.z > point.z + 60.0f; });
    BySpots(route, board, goal);
}

}  // namespace routes

// The route from the start of the live race to its goal for the rider;
// empty (and over at once) for a board that is no race.
inline RaceRoute RouteOf(Board& board, const Rider& rider) {
    RouteBuilder route(rider);
    if (dynamic_cast<BoardLevel1*>(&board)) {
        routes::BySpots(route, board, Vec3(-2500, 0, 2560));
    } else if (dynamic_cast<BoardLevelCascade*>(&board)) {
        routes::BySpots(route, board, Vec3(0, -300, 4600));
    } else if (auto* b2 = dynamic_cast<BoardLevel2*>(&board)) {
        routes::Intermediate(route, *b2);
    } else if (auto* b3 = dynamic_cast<BoardLevel3*>(&board)) {
        routes::Dizzy(route, *b3);
    } else if (auto* b4 = dynamic_cast<BoardLevel4*>(&board)) {
        routes::Tower(route, *b4);
    } else if (auto* up = dynamic_cast<BoardLevelUp*>(&board)) {
        routes::Up(route, *up);
    } else if (dynamic_cast<BoardLevelDark*>(&board)) {
        routes::Neon(route);
    } else if (auto* b5 = dynamic_cast<BoardLevel5*>(&board)) {
        routes::Expert(route, *b5);
    } else if (dynamic_cast<BoardLevel6*>(&board)) {
        routes::Odd(route);
    } else if (dynamic_cast<BoardLevel8*>(&board)) {
        routes::BySpotsShotAhead(route, board, Vec3(0, 0, 7000));
    } else if (dynamic_cast<BoardLevel7*>(&board) || dynamic_cast<BoardLevelGlass*>(&board) ||
               dynamic_cast<BoardLevel9*>(&board)) {
        routes::BySpots(route, board, routes::PastTheLastSpot(board));
    } else if (dynamic_cast<BoardLevel10*>(&board)) {
        // The goal lies beyond the launcher's landing.
        routes::BySpots(route, board, Vec3(0, 0, 3600.0f + 500.0f));
    } else if (dynamic_cast<BoardLevelImpossible*>(&board)) {
        routes::Impossible(route, board, Vec3(0, 150, 5500));
    }
    return route.Build();
}

}  // namespace gametest
