#pragma once
// One board of the benchmarks' one game, set up as a player meets it: a
// race at Normal difficulty with its enemies and traps out (one racer, as in
// a tournament, or two, as in a party race), or an arena fight of four
// (player 1 and three computer players). The board is built, loaded and
// started past its fade-in and title banner, with the game's random
// generator at a fixed seed, so every run of the program sees the same
// board in the same state. It is drawn and updated directly, outside the
// gadget manager, so nothing else of the game runs with it.
//
// The race set-ups follow the tournament order of the course factory
// (race 1..15) and the arenas their arena order (1..15).

#include <cstdint>
#include <memory>
#include <string>

#include "framework/geometry/Vec3.h"

class Board;
class Graphics;
struct NamedPoint;

namespace benchsupport {

enum class BoardKind { Race, Arena };

// What a benchmark needs of the scene it is handed.
enum class SceneState {
    AtStart,  // as the start left it: nothing moved, nothing updated
    Placed,   // at the start or moved to its busiest place, never updated
    Any,      // whatever the last benchmark left
};

class BoardScene {
public:
    static constexpr int kBoardsOfAKind = 15;
    // Steps run after the start, with the countdown skipped: the white
    // fade-in and the title banner are over by then.
    static constexpr int kStepsAfterStart = 100;
    static constexpr int32_t kRandomSeed = 100000;

    // The scene of the board in the one game, reused while it is the same
    // board, the same racers and still in the state asked for; otherwise
    // the old scene goes and this one is built. Null, with the reason in
    // error, when the game or the board cannot be had here. racers counts
    // for races only.
    static BoardScene* Get(BoardKind kind, int number, int racers, SceneState state, std::string& error);
    // Ends the scene (before the game ends).
    static void End();
    // The class of the board, as the run names it in its log.
    static const char* ClassName(BoardKind kind, int number);

    ~BoardScene();

    Board& GetBoard() { return *mBoard; }
    BoardKind Kind() const { return mKind; }
    int Number() const { return mNumber; }

    // One frame of the board, waited for to the end.
    void Frame();
    // One whole board update step. The race clock and the fight timer are
    // held up, so however long it is measured the race is never out of time
    // and the fight never ends.
    void Update();

    // Moves the players to the board's busiest place and points the camera
    // there as the game would. The place is chosen among the board's safe
    // spots (and the start itself) as the one where the camera has the most
    // triangles of the course and its objects in view; see BoardScene.cpp.
    void MoveToBusiest();
    // The name of the place the players stand at ("start" or the safe
    // spot's name).
    const std::string& PlaceName() const { return mPlaceName; }
    // Triangles of the course world and its objects inside the camera's
    // view as it stands (each counted by a sphere around its corners).
    int32_t TrianglesInView() const { return CountTriangles(true); }
    // Every drawn triangle of the course world and its objects.
    int32_t TriangleTotal() const { return CountTriangles(false); }
    // The triangles in view at the busiest place, once it is found.
    int32_t BusiestInView() const { return mBusiestInView; }

private:
    struct Snapshot;

    BoardScene(BoardKind kind, int number, int racers);
    bool Build(std::string& error);
    void PlaceRacer(const Vec3& spot);
    void PlaceFighters(const Vec3& spot, bool everyone);
    void SettleArenaCamera();
    void AimCamera();
    int32_t CountTriangles(bool inViewOnly) const;
    Snapshot Keep() const;
    void PutBack(const Snapshot& kept);
    void PlaceAt(const NamedPoint& spot, bool everyone);

    BoardKind mKind;
    int mNumber;
    int mRacers;
    std::unique_ptr<Board> mBoard;
    bool mMoved = false;
    bool mUpdated = false;
    std::string mPlaceName = "start";
    int32_t mBusiestInView = 0;
};

}  // namespace benchsupport
