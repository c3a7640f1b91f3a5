#pragma once
// A short-lived decoration of the world: star sparks, dust and smoke puffs,
// coloured flames, sparkles on the screen, bubbles in tar. The board keeps
// its effects in an ObjectList<Effect>: each is updated once a tick and
// deleted in the update that returns false, and drawn once a drawn frame
// while it lives.

class Graphics;

class Effect {
public:
    Effect() = default;
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;
    virtual ~Effect();

    // True while the effect lives. An effect that does not say otherwise
    // ends in its first update.
    virtual bool Update();
    // Draws it; by default nothing.
    virtual void Draw(Graphics& graphics);
};
