#pragma once
// The run of the current game. The game holds exactly one while a game is
// on: a tournament (mirrored or not), a one-player time trial, a party race
// or an arena fight. It keeps the race number, the board being played, the
// mode flags, the tournament's accumulated time bonus and player 1's time
// and score after each race; it builds the board of each race or arena and
// saves and loads a tournament in "DATA\TOURNAMENT.SAV".
//
// The save is 151 bytes, little-endian, packed, with no header:
//
//   off size field              off size field
//     0    4 race number          133    1 lost (0/1)
//     4    4 bonus (float)        134    1 mirrored (0/1)
//     8   60 time after 1..15     135    4 difficulty (0..2)
//    68   60 score after 1..15    139    4 player 1's time
//   128    4 hub scroll           143    4 player 1's score (float)
//   132    1 disqualified (0/1)   147    4 player 1's falls
//
// A file of any other length, or with a race number outside 0..14, a
// difficulty outside 0..2 or a flag byte above 1, is refused as a whole:
// nothing of it is taken, and the game treats it as no save.

#include <cstddef>
#include <cstdint>
#include <vector>

class Board;
class GameApp;

class Tournament {
public:
    static constexpr int32_t kRaceCount = 15;
    static constexpr int32_t kArenaCount = 15;
    static constexpr const char* kSaveFile = "DATA\\TOURNAMENT.SAV";
    static constexpr size_t kSaveSize = 151;

    // Where each field sits in the save.
    struct SaveLayout {
        static constexpr size_t kRaceNumber = 0;
        static constexpr size_t kBonus = 4;
        static constexpr size_t kTimeAfter = 8;
        static constexpr size_t kScoreAfter = 68;
        static constexpr size_t kHubScroll = 128;
        static constexpr size_t kDisqualified = 132;
        static constexpr size_t kLost = 133;
        static constexpr size_t kMirror = 134;
        static constexpr size_t kDifficulty = 135;
        static constexpr size_t kPlayerTime = 139;
        static constexpr size_t kPlayerScore = 143;
        static constexpr size_t kPlayerFalls = 147;
    };

    // Everything a save holds: the run's part, the game's mirror flag and
    // difficulty, and player 1's time, score and falls. Index 0 of the two
    // snapshot arrays is never stored.
    struct SavedRun {
        int32_t raceNumber = 0;
        float bonus = 0.0f;
        int32_t timeAfter[kRaceCount + 1] = {};
        int32_t scoreAfter[kRaceCount + 1] = {};
        int32_t hubScroll = 0;
        bool disqualified = false;
        bool lost = false;
        bool mirror = false;
        int32_t difficulty = 0;
        int32_t playerTime = 0;
        float playerScore = 0.0f;
        int32_t playerFalls = 0;
    };

    // The course classes in race order and the arenas in arena order, for
    // the log; the course factory builds them by number.
    static const char* const kRaceOrder[kRaceCount];
    static const char* const kArenaOrder[kArenaCount];
    // The title of the race after race number n, 0..15 (15 has none).
    static const char* const kRaceTitles[kRaceCount + 1];

    // A new run: race number 0, no board, nothing saved; every player
    // record starts the run with no score, no time and no race.
    Tournament(GameApp* app, bool twoPlayer);
    // Kills the board being played, if any.
    virtual ~Tournament();

    Tournament(const Tournament&) = delete;
    Tournament& operator=(const Tournament&) = delete;

    // The next step of the run. With showHub, player 1's time and score are
    // kept for the race just played and the tournament hub opens. Otherwise
    // the next race is built, its allowance handed out and the player
    // records made ready for it. An arena run builds its arena instead.
    void NextRace(bool showHub);
    // Builds the arena of the race number.
    void NextArena();
    // The title of the next race, as the hub shows it.
    const char* RaceTitle() const { return RaceTitleOf(mRaceNumber); }
    static const char* RaceTitleOf(int32_t raceNumber);
    // After a lost tournament: the race is played again from the hub.
    void RetryRace();

    // Writes the save atomically; false (and a line in the debug log) when
    // it could not be written, and the old file stays whole.
    bool Save(const char* path) const;
    // Reads a save into the run, the game and player 1, then opens the hub.
    // False when the file is missing or refused: then nothing changed.
    bool Load(const char* path);

    // The save's bytes for this run and the game it belongs to.
    std::vector<uint8_t> SaveBytes() const;
    // The file's bytes field by field; false when they are refused.
    static bool DecodeSave(const uint8_t* bytes, size_t size, SavedRun& out);
    static std::vector<uint8_t> EncodeSave(const SavedRun& run);

    // The board's title (its race's banner), or "" without a board.
    static const char* BoardTitle(const Board* board);

    // The race clock for the race just built: v, the race's allowance, is
    // handed out with the tournament's bonus by difficulty, and the par and
    // top times grow by the bonus. A time trial, party race or arena keeps
    // the course's times and starts every clock at 0.
    void StartRaceClock(int32_t allowance, int32_t& par, int32_t& weasel, const char* title);

    // Player 1's time and score after each race are stored at the race's
    // number, so a race number must be one of the races.
    static bool IsRaceNumber(int32_t n) { return n >= 1 && n <= kRaceCount; }

    GameApp* mApp;
    // Races begun: 0 before the first, then 1..15; an arena run holds its
    // arena number 1..15.
    int32_t mRaceNumber = 0;
    // The board being played; the gadget manager owns it, the run only
    // kills it. Null between races and when a course could not be built.
    Board* mBoard = nullptr;
    // Time trial, party race or arena: no tournament time rules.
    bool mTimeTrial = false;
    bool mTwoPlayer = false;
    float mBonus = 0.0f;
    int32_t mTimeAfter[kRaceCount + 1] = {};
    int32_t mScoreAfter[kRaceCount + 1] = {};
    // The hub's race list scroll, kept between hub screens.
    int32_t mHubScroll = 0;
    // Rolled back or aborted: no high-score entry.
    bool mDisqualified = false;
    // The time ran out and the player chose to try the race again.
    bool mLost = false;
    // The fifteenth race was won.
    bool mWon = false;
    // The race or arena number whose board could not be built last, 0 when
    // every board asked for was built.
    int32_t mUnbuiltRace = 0;

private:
    // A board that could not be built leaves the player at the menus.
    void BoardMissing(int32_t number, const char* className);
    void OpenHub(bool startMusic);
    // Loads a board just built and shows it.
    void Play(Board* board);
};
