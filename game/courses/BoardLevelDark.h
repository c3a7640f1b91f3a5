#pragma once
// The Neon race: a dark course where each player's ball carries its own
// yellow light, tiles sink under a ball that touches them, electrified
// floors flicker on and off, and on one stretch the balls' lights go out
// while the lights floor there flickers instead.

#include <array>
#include <cstdint>

#include "game/core/Board.h"
#include "game/courses/CourseTemplates.h"

class DFloor;
class Light;

class BoardLevelDark : public Board {
public:
    static constexpr int kRaceNumber = 7;
    // The ball's course values that mark it has passed the lights-off and
    // the lights-on surface, and its cooldown slot for the zoop sound.
    static constexpr int kLightsOffValue = 11;
    static constexpr int kLightsOnValue = 12;
    static constexpr int kZoopCooldown = 10;
    static constexpr int32_t kZoopTicks = 100;
    static constexpr float kLightRange = 400.0f;
    static constexpr int kLightCount = 2;

    // The template worlds, in the order of the course's row.
    enum Template : size_t {
        kTileTemplate = 0,
        kFloor1Template = 1,  // to kFloor1Template + 3 for DFLOOR4
        kTrodeTemplate = 5,
    };

    explicit BoardLevelDark(GameApp* game);
    ~BoardLevelDark() override;

    void Load() override;
    void UpdateClock() override;
    void OnEvent(Ball* ball, const TouchRecord& touch) override;
    void CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider,
                      const NamedPoint& point) override;

    // Player k's light (0 or 1), or null when that player has none.
    Light* BallLight(int k) const { return k >= 0 && k < kLightCount ? mLights[k] : nullptr; }
    DFloor* LightsFloor() const { return mLightsFloor; }
    int32_t LightsOffCount() const { return mLightsOff; }

private:
    void SetUpGlow();
    void MakeLight(int k, Ball& ball);
    // The light of the ball's player, or null for a ball whose lights the
    // course must leave alone (no player, or a player without a light).
    Light* LightOf(const Ball& ball) const;
    void SwitchLight(Ball& ball, Light& light, bool on);
    bool SecondPlayerRaces() const;

    courses::CourseTemplates mTemplates;
    std::array<Light*, kLightCount> mLights{};  // owned
    DFloor* mLightsFloor = nullptr;  // a placed object; the board owns it
    int32_t mLightsOff = 0;
};
