#pragma once
// The Odd arena: gravity switches ("E:GRAVITY<TYPE>X</TYPE>" and the like) turn a
// ball's gravity down, along -x or along +z, and its computer players push
// in the plane that suits their ball's gravity.

#include "game/core/RumbleBoard.h"

class RumbleBoardOdd : public RumbleBoard {
public:
    static constexpr int kArenaNumber = 9;

    explicit RumbleBoardOdd(GameApp* game);
    ~RumbleBoardOdd() override;

    void Load() override;
    void OnEvent(Ball* ball, const TouchRecord& touch) override;
    void GetControlDirection(Vec3& out, int player) override;

    // The gravity a switch part's name asks for; the last TYPE wins. False
    // when it names none.
    static bool GravityOf(const char* partName, int32_t& mode);
};
