#pragma once
// The one game of the benchmark program. The game is a single instance at
// a time (it registers itself globally), so every benchmark that needs it
// shares this one: started on first use on OpenGL (SDL's offscreen driver
// unless another is set), with the built content set and a private user
// folder, and loaded to the point each benchmark asks for. A benchmark that
// starts games of its own ends it first; the next user starts it again.
//
// The window, the OpenGL device and the sound are made on the real
// platform; the loop then runs on the benchmark program's virtual clock
// (every sleep moves it), so loading takes no waiting.

#include <cstdint>
#include <functional>
#include <memory>

class Gadget;
class GameApp;

namespace benchsupport {

class BenchGame {
public:
    // The running game, started when there is none; null when no OpenGL
    // window can be made here.
    static BenchGame* Get();
    // Ends the running game, if any; what was registered with BeforeEnd
    // goes first. The program's main calls it before it returns.
    static void End();
    // Registers what must go before the game does (a board of it).
    static void BeforeEnd(std::function<void()> hook);

    ~BenchGame();

    GameApp& App() { return *mApp; }

    // Runs the loop until every resource is loaded; the loading screen
    // then waits for the player.
    bool Loaded();
    // Past the loading screen: the title with the main menu over it.
    bool AtTitle();
    // Runs the main loop for this many milliseconds of virtual time.
    void RunFor(uint32_t ms);

    // One frame as the loop draws it, with only the gadget given (all of
    // them when none is), waited for to the end. The frame is drawn into
    // the back buffer and never presented, so the swap to the display is
    // not part of the figure.
    void Frame(Gadget* only);

private:
    BenchGame() = default;
    bool Start();

    std::unique_ptr<GameApp> mApp;
};

}  // namespace benchsupport
