#pragma once
// The content checker: for the start-up set and for each board, what the
// game's code looks for and whether the content has it. A required item that
// is missing or unreadable fails the check; optional items are listed so a
// reader sees what a board could use.

#include <string>
#include <vector>

namespace content {

struct CheckItem {
    std::string what;
    bool ok = false;
    bool required = true;
    std::string detail;
};

struct CheckSection {
    std::string title;
    std::vector<CheckItem> items;
};

struct CheckReport {
    std::vector<CheckSection> sections;

    int Failures() const;
    bool Passed() const { return Failures() == 0; }
    // Every item, or only the failures and a count per section.
    std::string Text(bool everything) const;
    const CheckItem* Find(const std::string& section, const std::string& what) const;
};

enum class NeedKind {
    Point,  // a named point of the board's world
    Part,   // a part of the board's world
    Path,   // a spline path of the board's world, of two points or more
    World,  // another ".meshworld" the board loads
    Mesh,   // a ".mesh" the board loads
    Picture,
};

enum class Match {
    Exact,   // the whole name, case included
    Whole,   // the whole name, any case
    Prefix,  // the name's start, any case
};

struct Need {
    NeedKind kind;
    std::string name;
    Match match = Match::Whole;
    bool required = true;
    std::string why;
    int atLeast = 1;
    // Points and parts looked for in another world the board loads (its
    // name), instead of the board's own.
    std::string inWorld = {};
};

enum class BoardKind { Race, Arena };

// A world a board's code places at its points, included where the checker
// proves the goal can be reached (the Intermediate bridge, lowered).
struct PlacedWorld {
    std::string pointKey;  // the points it stands at (a prefix, any case)
    std::string world;     // the ".meshworld" placed there, at rest
};

// One board: its world and what its code looks for beyond what every board
// of its kind needs (which the checker adds itself). A need of the board's
// own replaces the common one of the same kind and name, so a board can make
// an optional item required.
struct BoardEntry {
    std::string title;
    BoardKind kind = BoardKind::Race;
    std::string world;    // the level world, "levels\..."
    std::string raceKey;  // races only
    std::string song;
    bool startsOnTwoPlayerPoints = false;  // races 5, 11, 12 and 14
    std::vector<Need> needs;
    // Point keys (prefixes, any case) the course's CreateObject makes
    // something of or its objects look up. Every named point is offered to
    // CreateObject; a point that neither the board's spawners nor these
    // claim fails the check.
    std::vector<std::string> objectKeys = {};
    std::vector<PlacedWorld> placed = {};
};

// The boards the content is built for so far; each later course adds its
// row here.
const std::vector<BoardEntry>& Boards();

CheckReport CheckContent(const std::string& root);
// Only the given boards (by title), after the start-up set.
CheckReport CheckContent(const std::string& root, const std::vector<BoardEntry>& boards);

}  // namespace content
