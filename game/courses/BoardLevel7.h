#pragma once
// The Wobbly race: square platforms that tilt under the balls riding them,
// and a floor that rolls in waves.

#include <cstddef>

#include "game/core/Board.h"
#include "game/courses/CourseTemplates.h"

class Wobbly;
class Wavy;

class BoardLevel7 : public Board {
public:
    static constexpr int kRaceNumber = 11;
    static constexpr int kPlatformKinds = 7;
    static constexpr const char* kWaveWorld = "Levels\\Level7-Wavy1";

    // How each numbered platform is tuned once made.
    struct Tuning {
        bool lockX, lockZ;
        float maxX, maxZ, size;
    };
    // The tuning of platform n (1..7); null outside.
    static const Tuning* TuningOf(int number);
    // The wave floor's shape: slices, amplitude, waves, phase step.
    static constexpr int kWaveSlices = 28;
    static constexpr float kWaveAmplitude = 20.0f;
    static constexpr float kWaveCount = 2.0f;
    static constexpr float kWavePhaseStep = -3.0f;

    explicit BoardLevel7(GameApp* game);
    ~BoardLevel7() override;

    void Load() override;
    void OnEvent(Ball* ball, const TouchRecord& touch) override;
    void CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider,
                      const NamedPoint& point) override;

    // The platform template of number n (1..7), or null.
    MeshWorld* PlatformTemplate(int number) const;

private:
    courses::CourseTemplates mTemplates;
};
