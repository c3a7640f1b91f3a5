#pragma once
// How the screens draw the pictures that carry words: each picture's size,
// the pieces a screen cuts it into (columns of the picture stretched into a
// screen rectangle, in drawing order) and what else on that screen the
// words must stay clear of. The painter puts each piece's word where that
// piece shows whole, so a new screen's picture is one row here.

#include <string>
#include <vector>

namespace content {

struct ScreenRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Columns u0..u1 (fractions of the width) of the picture, all its rows,
// stretched into dest; word is what the piece reads. A dest at (0, 0)
// stands for a picture its screen places wherever it needs (the start
// signs over the course): only its size counts.
struct PictureCut {
    float u0 = 0, u1 = 1;
    ScreenRect dest;
    std::string word;
    int align = 0;  // -1: the word keeps to the left edge, 1: to the right, 0: centred
};

enum class PictureStyle {
    Banner,     // a coloured strip, the word stacked letter by letter down it
    Lettering,  // outlined lettering on a clear ground (signs, title words)
    Plaque,     // a picture with its word in a band along the bottom
};

struct PictureLayout {
    std::string name;
    int width, height;
    PictureStyle style;  // how a row painted by nothing else is painted
    std::vector<PictureCut> cuts;        // drawing order
    std::vector<ScreenRect> keepClear;  // drawn on the same screen, over or under it
    const char* screens;                // where it is drawn, for the reader
};

const std::vector<PictureLayout>& PictureLayouts();
const PictureLayout* FindPictureLayout(const std::string& name);

// A rectangle of the picture, in its pixels.
struct PictureBox {
    int x = 0, y = 0, w = 0, h = 0;
};

// For each cut, the part of the picture where its word shows whole on the
// screen: inside its own columns, clear of the things to keep clear and of
// the other pieces, the overlap of two pieces shared out so that their
// letters come out the same size. Empty boxes when a piece shows nowhere.
std::vector<PictureBox> WordBoxes(const PictureLayout& layout);

// Where a picture's rectangle lands on the screen through one cut.
ScreenRect OnScreen(const PictureLayout& layout, const PictureCut& cut, const PictureBox& box);

}  // namespace content
