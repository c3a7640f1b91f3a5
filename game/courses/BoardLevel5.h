#pragma once
// The Expert race: a giant hammer called down on the ball that chases it,
// fans that blow it along, two circular saws that cut bridges down, a ski
// jump watched by three judges who hold up score cards, and a bell that
// gives extra time.

#include "framework/util/List.h"
#include "game/core/Board.h"
#include "game/courses/CourseTemplates.h"

class Bell;
class Bonk;
class Bridge;
class Fan;
class Judge;
class Mesh;
class Sawblade;

class BoardLevel5 : public Board {
public:
    static constexpr int kRaceNumber = 8;
    // The bell's extra time, in ticks.
    static constexpr int32_t kBellBonus = 500;

    explicit BoardLevel5(GameApp* game);
    ~BoardLevel5() override;

    void Load() override;
    void OnEvent(Ball* ball, const TouchRecord& touch) override;
    void CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider,
                      const NamedPoint& point) override;

    // The course's objects (not owned: the board's placed objects).
    Bonk* Hammer() const { return mHammer; }
    Sawblade* Saw(int number) const { return number == 1 ? mSaw1 : number == 2 ? mSaw2 : nullptr; }
    const TypedList<Bridge>& Bridges(int number) const { return number == 2 ? mBridges2 : mBridges1; }
    const TypedList<Judge>& Judges() const { return mJudges; }
    const TypedList<Fan>& Fans() const { return mFans; }
    Bell* GetBell() const { return mBell; }
    Mesh* JudgeMesh() const;

private:
    courses::CourseTemplates mTemplates;
    Bonk* mHammer = nullptr;
    Sawblade* mSaw1 = nullptr;
    Sawblade* mSaw2 = nullptr;
    TypedList<Bridge> mBridges1;
    TypedList<Bridge> mBridges2;
    TypedList<Judge> mJudges;
    TypedList<Fan> mFans;
    Bell* mBell = nullptr;
};
