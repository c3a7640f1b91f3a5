#pragma once
// The Glass race: a reflective glass course with two glass bonus tokens. A
// ball that hits a token hard enough shatters it for ten extra seconds;
// a softer hit only makes it ring. Glass floors slow the balls on them.

#include "framework/geometry/Vec3.h"
#include "game/core/Board.h"

class BoardLevelGlass : public Board {
public:
    static constexpr int kRaceNumber = 12;
    static constexpr int kTokenCount = 2;
    // Speeds (units a step) that ring and shatter a token.
    static constexpr float kRingSpeed = 2.0f;
    static constexpr float kSmashSpeed = 3.75f;
    // The time a shattered token gives, in hundredths of a second.
    static constexpr int32_t kTokenTime = 1000;
    // Ticks a ball is slowed after touching the glass.
    static constexpr int32_t kGlassSlowTicks = 15;

    struct Token {
        Vec3 position;
        float angle = 0.0f;  // degrees about y, fixed
        bool smashed = false;
    };

    explicit BoardLevelGlass(GameApp* game);
    ~BoardLevelGlass() override;

    void Load() override;
    void OnEvent(Ball* ball, const TouchRecord& touch) override;
    void CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider,
                      const NamedPoint& point) override;
    void DrawWorld() override;

    // Token 1 or 2; null outside.
    const Token* GetToken(int number) const;

private:
    void HitToken(Ball* ball, int number);

    Token mTokens[kTokenCount];
};
