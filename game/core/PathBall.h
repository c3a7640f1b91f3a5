#pragma once
// A blue ball pushed along a spline path; past the path's end it keeps
// aiming at the last point.

#include "game/core/Ball.h"

class SplinePath;

class PathBall : public Ball {
public:
    static constexpr float kPushSpeedCap = 4.0f;
    static constexpr float kPathStep = 0.12f;
    static constexpr float kPushLength = 0.69f;

    PathBall(Board* board, SplinePath* path);

    void Update() override;
    void Draw() override;

    SplinePath* mPath = nullptr;  // not owned
    float mPathPosition = 0.0f;
};
