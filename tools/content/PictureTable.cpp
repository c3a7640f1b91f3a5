#include "tools/content/PictureTable.h"

#include <algorithm>
#include <cctype>

namespace content {

namespace {

constexpr int kScreenHeight = 600;
constexpr int kEdge = 3;  // pixels kept free inside a cut: filtering reads across it

// What the picker pages, the difficulty page and the hub draw in their
// left-hand strip: the loading ball centred at (72, 82) and, on the party
// pickers, the score balls of the first and last players.
constexpr ScreenRect kLoaderBall{8, 18, 128, 128};
constexpr ScreenRect kTopScoreBall{0, 0, 150, 150};
constexpr ScreenRect kBottomScoreBall{0, 450, 150, 150};

std::vector<PictureLayout> MakeLayouts() {
    using S = PictureStyle;
    std::vector<PictureLayout> l = {
        {"timetrials.png", 256, 256, S::Banner,
         {{0.0f, 0.5f, {25, 125, 128, 256}, "TIME"}, {0.5f, 1.0f, {25, 345, 128, 256}, "TRIAL"}},
         {kLoaderBall}, "time-trial picker"},
        {"tournament.png", 256, 256, S::Banner,
         {{0.5f, 1.0f, {0, 125, 128, 256}, "TOURNA"}, {0.0f, 0.5f, {0, 315, 128, 256}, "MENT"}},
         {kLoaderBall}, "difficulty page, tournament hub"},
        {"rodentrumble.png", 256, 256, S::Banner,
         {{0.0f, 0.53f, {5, 205, 135, 256}, "RUMBLE"}, {0.53f, 1.0f, {16, 75, 120, 256}, "RODENT"}},
         {kTopScoreBall, kBottomScoreBall}, "arena picker"},
        {"partyrace.png", 128, 296, S::Banner, {{0.0f, 1.0f, {11, 152, 128, 296}, "PARTY RACE"}},
         {kTopScoreBall, kBottomScoreBall}, "party-race picker, centred at (75, 300)"},
        {"mirror.png", 128, 158, S::Banner, {{0.0f, 1.0f, {8, 318, 128, 158}, "MIRROR"}}, {},
         "difficulty page and hub while mirrored"},
        {"titletext-left.png", 256, 256, S::Lettering, {{0.0f, 1.0f, {130, 45, 256, 256}, "TRUNDLE", 1}}, {},
         "title and loading screen, joined to the right half"},
        {"titletext-right.png", 256, 256, S::Lettering, {{0.0f, 1.0f, {385, 48, 256, 256}, "BOWL", -1}}, {},
         "title and loading screen, joined to the left half"},
        {"readytext.png", 341, 149, S::Lettering, {{0.0f, 1.0f, {0, 0, 341, 149}, "READY?"}}, {}, "race start"},
        {"settext.png", 307, 166, S::Lettering, {{0.0f, 1.0f, {0, 0, 307, 166}, "SET..."}}, {}, "race start"},
        {"gotext.png", 353, 216, S::Lettering, {{0.0f, 1.0f, {0, 0, 353, 216}, "GO!"}}, {}, "race start"},
        {"Winner.png", 458, 303, S::Lettering, {{0.0f, 1.0f, {276, 15, 458, 303}, "WINNER!"}},
         // The wumbler dances in the middle of it.
         {{337, 31, 128, 128}}, "hub of a won tournament"},
        {"Winner2p.png", 256, 128, S::Lettering, {{0.0f, 1.0f, {72, 226, 256, 128}, "WINNER!"}}, {},
         "party race and arena winner"},
        {"unlock.png", 256, 128, S::Lettering, {{0.0f, 1.0f, {122, 22, 256, 128}, "UNLOCKED!"}}, {}, "hub"},
        {"Lost.png", 192, 96, S::Lettering, {{0.0f, 1.0f, {100, 38, 192, 96}, "LOST"}}, {}, "hub of a lost run"},
    };
    // The hub's course column: each picture at (122, y) with the done mark's
    // burst over its right-hand middle and the blinking frame round it.
    static const char* const kCourses[][2] = {
        {"tourney-beginner.png", "WARM-UP"},   {"tourney-cascade.png", "BEGINNER"},
        {"tourney-intermediate.png", "INTERMEDIATE"}, {"tourney-dizzy.png", "DIZZY"},
        {"tourney-Tower.png", "TOWER"},        {"tourney-Up.png", "UP"},
        {"tourney-Neon.png", "NEON"},          {"tourney-Expert.png", "EXPERT"},
        {"tourney-Odd.png", "ODD"},            {"tourney-Toob.png", "TOOB"},
        {"tourney-Wobbly.png", "WOBBLY"},      {"tourney-Glass.png", "GLASS"},
        {"tourney-Sky.png", "SKY"},            {"tourney-Master.png", "MASTER"},
        {"tourney-Impossible.png", "IMPOSSIBLE"}};
    for (const auto& c : kCourses)
        l.push_back({c[0], 128, 128, S::Plaque, {{0.0f, 1.0f, {122, 22, 128, 128}, c[1]}},
                     {{199, 35, 96, 64}, {117, 17, 138, 10}, {117, 145, 138, 10}}, "tournament hub column"});
    // Rank pictures: 170 square in the tally's frame and at (534, 271) on
    // the hub, under the ranking caption and the rank's title.
    for (int rank = 1; rank <= 16; ++rank)
        l.push_back({"textures\\ranks\\" + std::to_string(rank) + ".jpg", 170, 170, S::Plaque, {{0.0f, 1.0f, {534, 271, 170, 170}, "RANK " + std::to_string(rank)}},
                     {{462, 240, 400, 46}}, "rank tally and hub of a won tournament"});
    return l;
}

std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool Overlaps(int a0, int a1, int b0, int b1) { return a0 < b1 && b0 < a1; }

int Letters(const std::string& word) { return std::max<int>(1, int(word.size())); }

struct Span {
    int top, bottom;
    size_t cut;
};

}  // namespace

const std::vector<PictureLayout>& PictureLayouts() {
    static const std::vector<PictureLayout> list = MakeLayouts();
    return list;
}

const PictureLayout* FindPictureLayout(const std::string& name) {
    const std::string want = Lower(name);
    for (const PictureLayout& p : PictureLayouts())
        if (Lower(p.name) == want) return &p;
    return nullptr;
}

std::vector<PictureBox> WordBoxes(const PictureLayout& layout) {
    std::vector<PictureBox> boxes(layout.cuts.size());
    // Each piece's rows on the screen: the longest run clear of what else is
    // drawn there and of the screen's edges.
    std::vector<Span> spans;
    for (size_t i = 0; i < layout.cuts.size(); ++i) {
        const ScreenRect& d = layout.cuts[i].dest;
        std::vector<std::pair<int, int>> free = {{std::max(0, d.y), std::min(kScreenHeight, d.y + d.h)}};
        if (d.x == 0 && d.y == 0) free = {{0, d.h}};  // drawn wherever the screen needs it
        for (const ScreenRect& k : layout.keepClear) {
            if (!Overlaps(d.x, d.x + d.w, k.x, k.x + k.w)) continue;
            std::vector<std::pair<int, int>> next;
            for (auto [a, b] : free) {
                if (!Overlaps(a, b, k.y, k.y + k.h)) {
                    next.push_back({a, b});
                    continue;
                }
                if (k.y > a) next.push_back({a, k.y});
                if (k.y + k.h < b) next.push_back({k.y + k.h, b});
            }
            free = next;
        }
        if (free.empty()) continue;
        auto longest = *std::max_element(free.begin(), free.end(), [](auto p, auto q) {
            return p.second - p.first < q.second - q.first;
        });
        spans.push_back({longest.first, longest.second, i});
    }
    // Pieces that overlap on the screen share the overlap: the boundary goes
    // where both words get letters of one size, as far as the overlap allows.
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.top < b.top; });
    for (size_t i = 0; i + 1 < spans.size(); ++i) {
        Span& a = spans[i];
        Span& b = spans[i + 1];
        const ScreenRect& da = layout.cuts[a.cut].dest;
        const ScreenRect& db = layout.cuts[b.cut].dest;
        if (!Overlaps(da.x, da.x + da.w, db.x, db.x + db.w) || a.bottom <= b.top) continue;
        const int la = Letters(layout.cuts[a.cut].word), lb = Letters(layout.cuts[b.cut].word);
        int cut = a.top + (b.bottom - a.top) * la / (la + lb);
        cut = std::clamp(cut, b.top, a.bottom);
        a.bottom = cut;
        b.top = cut;
    }
    for (const Span& s : spans) {
        const PictureCut& c = layout.cuts[s.cut];
        const ScreenRect& d = c.dest;
        const int x0 = int(c.u0 * layout.width + 0.5f), x1 = int(c.u1 * layout.width + 0.5f);
        const int origin = (d.x == 0 && d.y == 0) ? 0 : d.y;
        auto row = [&](int screenY) { return (screenY - origin) * layout.height / std::max(1, d.h); };
        PictureBox box;
        box.x = x0 + kEdge;
        box.w = x1 - x0 - 2 * kEdge;
        box.y = std::max(0, row(s.top)) + kEdge;
        box.h = std::min(layout.height, row(s.bottom)) - kEdge - box.y;
        if (box.w > 0 && box.h > 0) boxes[s.cut] = box;
    }
    return boxes;
}

ScreenRect OnScreen(const PictureLayout& layout, const PictureCut& cut, const PictureBox& box) {
    const int x0 = int(cut.u0 * layout.width + 0.5f), x1 = int(cut.u1 * layout.width + 0.5f);
    const float sx = float(cut.dest.w) / float(std::max(1, x1 - x0));
    const float sy = float(cut.dest.h) / float(std::max(1, layout.height));
    return ScreenRect{cut.dest.x + int((box.x - x0) * sx), cut.dest.y + int(box.y * sy), int(box.w * sx),
                      int(box.h * sy)};
}

}  // namespace content
