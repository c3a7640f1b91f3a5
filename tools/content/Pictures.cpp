/*
 * Paints the pictures the content tool supplies and returns them as a list of names with canvases,
 * in the order they are added. PaintPictures drives it all: a Painter wraps the text renderer and
 * draws basic shapes, while free functions build larger pieces on top. Pictures that carry words
 * for a screen take their size from the picture table through Laid, and WordBoxes tells Banner,
 * Lettering and Plaque which part of the picture stays visible there. A last pass over the table
 * paints the rows whose names were not added before, so it has to stay at the end.
 */
#include "tools/content/Pictures.h"

#include <cmath>
#include <functional>
#include <map>

#include "tools/content/ContentNames.h"
#include "tools/content/PictureTable.h"

namespace content {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Black at alpha zero. Pictures with soft edges start from their own colour at alpha zero instead,
// so that the fade does not mix with black.
const Rgba kClear = MakeRgba(0, 0, 0, 0);
const Rgba kWhite = MakeRgba(255, 255, 255);
const Rgba kBlack = MakeRgba(0, 0, 0);

// Scales the three colour channels and keeps alpha. With the default k a channel of 200 becomes
// 120; k must stay within 0 to 1 for the result to be darker and in range.
Rgba Darker(Rgba c, float k = 0.6f) { return MakeRgba(int(c.r * k), int(c.g * k), int(c.b * k), c.a); }
// Moves each channel the fraction k of its way to 255 and keeps alpha: 100 with k 0.5 gives 177,
// the half being cut off. With k from 0 to 1 the result cannot pass 255.
Rgba Lighter(Rgba c, float k = 0.5f) {
    return MakeRgba(int(c.r + (255 - c.r) * k), int(c.g + (255 - c.g) * k), int(c.b + (255 - c.b) * k), c.a);
}

// Holds only a reference to the text renderer, which must outlive it. The drawing methods return a
// new canvas, except Label, which writes on the one it is given.
class Painter {
public:
    explicit Painter(TextRenderer& text) : mText(text) {}

    // A panel of one colour with a darker frame and a label.
    Canvas Panel(int w, int h, Rgba fill, const std::string& label, Rgba ink = kWhite) {
        Canvas c(w, h, fill);
        // The frame is a sixteenth of the shorter side, at least 2 pixels: 8 for 128 by 128, 4 for
        // 128 by 64. The label's margin is twice that, so a gap as wide as the frame stays between
        // the two.
        int t = std::max(2, std::min(w, h) / 16);
        c.Frame(0, 0, w, h, t, Darker(fill));
        Label(c, label, ink, t * 2);
        return c;
    }

    // A round badge on a clear background.
    Canvas Badge(int w, int h, Rgba fill, const std::string& label, Rgba ink = kWhite) {
        Canvas c(w, h, kClear);
        // One pixel less than half the shorter side keeps the disc inside the canvas. The second
        // disc, at 0.86 of this radius, leaves the darker one showing as a rim.
        float r = std::min(w, h) * 0.5f - 1;
        c.FillCircle(w * 0.5f, h * 0.5f, r, Darker(fill));
        c.FillCircle(w * 0.5f, h * 0.5f, r * 0.86f, fill);
        // The label gets the middle 60 percent of the canvas each way, whose corners lie about on
        // the rim of the inner disc.
        if (!label.empty()) mText.DrawLabel(c, label, int(w * 0.2f), int(h * 0.2f), int(w * 0.6f), int(h * 0.6f), ink, h);
        return c;
    }

    Canvas Medal(int w, int h, Rgba metal, const std::string& letter) {
        Canvas c(w, h, kClear);
        // The two ribbons are drawn first, because the disc has to cover their lower ends. On a 64
        // pixel medal they end near row 29 and the disc starts near row 20.
        c.FillPolygon({w * 0.3f, 0.0f, w * 0.45f, 0.0f, w * 0.5f, h * 0.45f, w * 0.35f, h * 0.45f}, MakeRgba(200, 30, 40));
        c.FillPolygon({w * 0.55f, 0.0f, w * 0.7f, 0.0f, w * 0.65f, h * 0.45f, w * 0.5f, h * 0.45f}, MakeRgba(40, 60, 200));
        float r = std::min(w, h) * 0.32f;
        c.FillCircle(w * 0.5f, h * 0.64f, r, Darker(metal, 0.7f));
        c.FillCircle(w * 0.5f, h * 0.64f, r * 0.82f, metal);
        // The text box is the square around the outer disc, so the letter is centred on the disc
        // and not on the canvas.
        mText.DrawLabel(c, letter, int(w * 0.5f - r), int(h * 0.64f - r), int(2 * r), int(2 * r), Darker(metal, 0.45f), h,
                        false);
        return c;
    }

    // The defaults give four cells along each side. An even number lets the pattern carry on
    // across the seam when the texture repeats; an odd one would put two cells of one colour side
    // by side there.
    Canvas Checker(Rgba a, Rgba b, int size = 128, int cell = 32) {
        Canvas c(size, size);
        c.Checker(cell, a, b);
        return c;
    }

    Canvas OutlineChecker(Rgba a, Rgba b) {
        Canvas c = Checker(a, b);
        for (int y = 0; y < 128; y += 32)
            for (int x = 0; x < 128; x += 32) c.Frame(x, y, 32, 32, 2, Darker(a, 0.5f));
        return c;
    }

    Canvas Bricks(Rgba brick, Rgba mortar) {
        Canvas c(128, 128);
        // The canvas side is a multiple of both 32 and 16, so whole bricks fit and the texture can
        // repeat.
        c.Bricks(32, 16, 2, brick, mortar);
        return c;
    }

    Canvas Soft(int w, int h, Rgba colour) {
        // The ground is the same colour at alpha zero, not kClear, so that filtering across the
        // faded edge does not darken it.
        Canvas c(w, h, MakeRgba(colour.r, colour.g, colour.b, 0));
        c.SoftSpot(w * 0.5f, h * 0.5f, std::min(w, h) * 0.5f, colour);
        return c;
    }

    // A rounded, soft-edged panel for the stretched backgrounds.
    Canvas Blot(int w, int h, Rgba colour) {
        Canvas c(w, h, MakeRgba(colour.r, colour.g, colour.b, 0));
        float rx = w * 0.5f, ry = h * 0.5f;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Distances from the centre to the pixel's middle, as fractions of the half width
                // and half height: 0 at the centre, just under 1 at the border.
                float dx = std::fabs(x + 0.5f - rx) / rx, dy = std::fabs(y + 0.5f - ry) / ry;
                // The sixth-power norm gives a rectangle with rounded corners. At dx 0.9 and dy 0
                // d is 0.9, inside; at 0.9 and 0.9 it is about 1.01, so the corner stays clear.
                float d = std::pow(std::pow(dx, 6.0f) + std::pow(dy, 6.0f), 1.0f / 6.0f);
                // The opacity rises from 0 at d 1 to full at d 11/12, a soft border a twelfth of
                // the half size wide: about 11 pixels on a 256 pixel canvas.
                if (d < 1.0f) c.Blend(x, y, colour, std::min(1.0f, (1.0f - d) * 12.0f));
            }
        return c;
    }

    Canvas Arrow(int w, int h, Rgba fill) {
        Canvas c(w, h, kClear);
        // Points to the top of the picture.
        c.FillPolygon({w * 0.5f, h * 0.06f, w * 0.92f, h * 0.5f, w * 0.66f, h * 0.5f, w * 0.66f, h * 0.94f, w * 0.34f,
                       h * 0.94f, w * 0.34f, h * 0.5f, w * 0.08f, h * 0.5f},
                      Darker(fill));
        // The same seven corners drawn inward, in the same order, so the darker arrow below
        // remains as an outline.
        c.FillPolygon({w * 0.5f, h * 0.14f, w * 0.82f, h * 0.46f, w * 0.6f, h * 0.46f, w * 0.6f, h * 0.88f, w * 0.4f,
                       h * 0.88f, w * 0.4f, h * 0.46f, w * 0.18f, h * 0.46f},
                      fill);
        return c;
    }

    Canvas Padlock(int w, int h, Rgba body, bool open) {
        Canvas c(w, h, kClear);
        float cx = w * 0.5f;
        // Opening only lifts the shackle's centre. On a 96 pixel lock it goes from about row 36 to
        // row 21, where the ring still reaches row 48 and so stays tucked behind the body, which
        // begins at row 40.
        float shackleY = open ? h * 0.22f : h * 0.38f;
        c.Ring(cx, shackleY, w * 0.28f, w * 0.17f, MakeRgba(170, 170, 180));
        // The body comes after the ring because it has to hide the ring's lower half; the full
        // ring then reads as a shackle.
        c.FillRect(int(w * 0.18f), int(h * 0.42f), int(w * 0.64f), int(h * 0.5f), Darker(body));
        c.FillRect(int(w * 0.22f), int(h * 0.46f), int(w * 0.56f), int(h * 0.42f), body);
        c.FillCircle(cx, h * 0.62f, w * 0.07f, kBlack);
        // The keyhole's slot is 0.06 of the width, which truncates to 0 on canvases under 17
        // pixels; the minimum keeps it one pixel wide.
        c.FillRect(int(cx - w * 0.03f), int(h * 0.62f), std::max(1, int(w * 0.06f)), int(h * 0.16f), kBlack);
        return c;
    }

    // A round-ish rodent seen from the side, the pose changing its feet.
    Canvas Wumbler(int size, int pose, Rgba fur) {
        Canvas c(size, size, kClear);
        // All coordinates below are laid out on a 128 pixel grid and scaled by this, so the 256
        // pixel picture has the same figure at twice the size.
        float s = size / 128.0f;
        // Pose 2 is the neutral one. The feet move in opposite directions: their centres are at 56
        // and 72 in pose 1, 46 and 82 in pose 2, 36 and 92 in pose 3.
        float step = (pose - 2) * 10.0f * s;
        c.FillEllipse(46 * s - step, 104 * s, 10 * s, 7 * s, Darker(fur));
        c.FillEllipse(82 * s + step, 104 * s, 10 * s, 7 * s, Darker(fur));
        // The body follows the feet so that it covers their tops, and the head follows the body;
        // the ear, eye and nose must come after the head.
        c.FillEllipse(60 * s, 72 * s, 40 * s, 32 * s, fur);
        c.FillEllipse(96 * s, 52 * s, 22 * s, 20 * s, fur);
        c.FillEllipse(90 * s, 30 * s, 8 * s, 10 * s, MakeRgba(240, 150, 170));
        c.FillCircle(104 * s, 48 * s, 4 * s, kBlack);
        c.FillCircle(118 * s, 56 * s, 4 * s, MakeRgba(230, 110, 140));
        c.FillEllipse(20 * s, 70 * s, 6 * s, 4 * s, Darker(fur, 0.8f));
        return c;
    }

    // Fits the label into the canvas less the margin on all four sides, with the canvas height as
    // the cap on letter size. An empty label draws nothing.
    void Label(Canvas& c, const std::string& label, Rgba ink, int margin) {
        if (label.empty()) return;
        mText.DrawLabel(c, label, margin, margin, c.Width() - 2 * margin, c.Height() - 2 * margin, ink, c.Height());
    }

    // Lends the renderer to the functions outside the class that draw words themselves, such as
    // Banner and Lettering.
    TextRenderer& Text() { return mText; }

private:
    TextRenderer& mText;
};

// One race course as its two pictures show it: the hub plaque and the practice button.
struct Course {
    // The full file name, which must equal the picture table's name, since Laid finds the plaque's
    // layout by it.
    const char* tourney;   // "tourney-...png"
    // Only the middle of the name is stored, such as "level1"; PaintPictures puts the folder and
    // "practice-" before it and ".png" after it.
    const char* practice;  // "practice-...png"
    // Used for the practice button. The hub plaque takes its word from the picture table, so a
    // renamed course has to be changed in both places.
    const char* title;
    Rgba colour;
};

// The order matters: a course's position, counted from 1, is the number painted on its hub plaque.
const std::vector<Course>& Courses() {
    static const std::vector<Course> list = {
        {"tourney-beginner.png", "level1", "WARM-UP", MakeRgba(230, 90, 230)},
        {"tourney-cascade.png", "cascade", "BEGINNER", MakeRgba(240, 170, 60)},
        {"tourney-intermediate.png", "level2", "INTERMEDIATE", MakeRgba(70, 90, 230)},
        {"tourney-dizzy.png", "level3", "DIZZY", MakeRgba(70, 200, 90)},
        {"tourney-Tower.png", "level4", "TOWER", MakeRgba(230, 180, 40)},
        {"tourney-Up.png", "up", "UP", MakeRgba(180, 110, 240)},
        {"tourney-Neon.png", "neon", "NEON", MakeRgba(40, 40, 60)},
        {"tourney-Expert.png", "level5", "EXPERT", MakeRgba(220, 60, 60)},
        {"tourney-Odd.png", "level6", "ODD", MakeRgba(240, 140, 30)},
        {"tourney-Toob.png", "level8", "TOOB", MakeRgba(120, 130, 240)},
        {"tourney-Wobbly.png", "level7", "WOBBLY", MakeRgba(150, 220, 80)},
        {"tourney-Glass.png", "glass", "GLASS", MakeRgba(160, 220, 240)},
        {"tourney-Sky.png", "level9", "SKY", MakeRgba(70, 170, 250)},
        {"tourney-Master.png", "level10", "MASTER", MakeRgba(200, 170, 70)},
        {"tourney-Impossible.png", "impossible", "IMPOSSIBLE", MakeRgba(200, 20, 20)}};
    return list;
}

// The title backdrop as one scene, cut into its four quadrants.
std::vector<Canvas> TitleQuadrants() {
    Canvas scene(512, 512);
    scene.VerticalGradient(MakeRgba(30, 60, 160), MakeRgba(120, 200, 255));
    scene.FillCircle(400, 110, 50, MakeRgba(255, 230, 120));
    // The hills are ellipses centred below the bottom edge, so only their tops show: this one
    // rises to row 370 of 512.
    scene.FillEllipse(130, 520, 260, 150, MakeRgba(60, 170, 70));
    scene.FillEllipse(420, 540, 240, 170, MakeRgba(40, 140, 60));
    // A raised course crossing the scene, with a ball rolling along it.
    scene.FillPolygon({0, 380, 512, 300, 512, 330, 0, 410}, MakeRgba(230, 90, 230));
    // The darker strip shares the lower edge of the one above and forms the side of the course, 20
    // pixels deep.
    scene.FillPolygon({0, 410, 512, 330, 512, 350, 0, 430}, MakeRgba(120, 40, 120));
    scene.FillCircle(300, 300, 34, MakeRgba(200, 230, 255, 200));
    scene.Ring(300, 300, 34, 30, kWhite);
    scene.FillEllipse(300, 310, 16, 12, MakeRgba(210, 160, 110));
    std::vector<Canvas> out;
    for (int q = 0; q < 4; ++q) {
        Canvas c(256, 256);
        // Quadrants go row by row: 0 top left, 1 top right, 2 bottom left, 3 bottom right. The
        // files title1.png to title4.png follow this order.
        int ox = (q % 2) * 256, oy = (q / 2) * 256;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) c.Set(x, y, scene.At(ox + x, oy + y));
        out.push_back(c);
    }
    return out;
}

const PictureLayout& Laid(const std::string& name) {
    if (const PictureLayout* l = FindPictureLayout(name)) return *l;
    static const PictureLayout none{"", 64, 64, PictureStyle::Plaque, {{0.0f, 1.0f, {0, 0, 64, 64}, ""}}, {}, ""};
    return none;
}

// A banner as its screen cuts it: each piece's word stacked down the part
// of the picture that piece shows whole, on a strip of colour; the rest of
// the picture stays clear, so pieces drawn over one another do not hide a
// letter.
Canvas Banner(Painter& p, const PictureLayout& layout, Rgba colour) {
    Canvas c(layout.width, layout.height, kClear);
    // The boxes run parallel to the cuts. For timetrials.png "TIME" gets x 3, y 24, 122 by 195,
    // starting below the loading ball, and "TRIAL" gets x 131, y 5, 122 by 247; on the screen the
    // two meet at row 347.
    const std::vector<PictureBox> boxes = WordBoxes(layout);
    for (size_t i = 0; i < boxes.size(); ++i) {
        const PictureBox& b = boxes[i];
        // A piece that shows nowhere has an empty box. It is skipped, not removed, so that i still
        // picks the right word.
        if (b.w <= 0 || b.h <= 0) continue;
        // Every second strip is a little darker, which keeps neighbouring pieces apart to the eye.
        const Rgba strip = i % 2 ? Darker(colour, 0.8f) : colour;
        c.FillRect(b.x, b.y, b.w, b.h, strip);
        c.Frame(b.x, b.y, b.w, b.h, 3, Darker(strip, 0.6f));
        // Six pixels on each side: three for the frame and three of space before the letters.
        p.Text().DrawStacked(c, layout.cuts[i].word, b.x + 6, b.y + 6, b.w - 12, b.h - 12, kWhite);
    }
    return c;
}

// Outlined lettering in the part of the picture its screen leaves clear,
// over a ground painted beforehand (clear when none).
Canvas Lettering(Painter& p, const PictureLayout& layout, Rgba ink, Rgba outline, Canvas ground = {},
                 int maxPixels = 0, int lift = 0) {
    // A ground of width zero means that the caller gave none. A given ground should have the
    // layout's size, since the boxes are measured in the layout's pixels.
    Canvas c = ground.Width() ? std::move(ground) : Canvas(layout.width, layout.height, kClear);
    const std::vector<PictureBox> boxes = WordBoxes(layout);
    for (size_t i = 0; i < boxes.size(); ++i) {
        const PictureBox& b = boxes[i];
        // The lettering is inset by 6 pixels above and below, so a box of 12 or less has no room
        // left for it.
        if (b.w <= 12 || b.h <= 12) continue;
        const int align = layout.cuts[i].align;
        const std::string& word = layout.cuts[i].word;
        // Without a cap the letters may grow to the height of the box. The two title halves pass a
        // common cap so that their letters match.
        const int most = maxPixels > 0 ? maxPixels : b.h;
        // A word that joins the next picture runs up to that edge, leaving
        // only its outline's room.
        const int x = b.x + (align < 0 ? 1 : 6), w = b.w - (align ? 7 : 12);
        // A positive lift moves the word up inside the picture, to make up for a picture that its
        // screen places lower than its neighbour.
        const int y = b.y + 6 - lift, h = b.h - 12;
        // The outline is the word drawn eight times, shifted by 3 pixels to the sides and corners.
        // The ink has to come last, or the outline would cover it.
        for (int dy = -3; dy <= 3; dy += 3)
            for (int dx = -3; dx <= 3; dx += 3)
                if (dx || dy) p.Text().DrawLabel(c, word, x + dx, y + dy, w, h, outline, most, false, align);
        p.Text().DrawLabel(c, word, x, y, w, h, ink, most, false, align);
    }
    return c;
}

// A picture with its word on a band at the foot of the part its screen
// leaves clear.
Canvas Plaque(Painter& p, const PictureLayout& layout, Canvas ground) {
    Canvas c = std::move(ground);
    const std::vector<PictureBox> boxes = WordBoxes(layout);
    for (size_t i = 0; i < boxes.size(); ++i) {
        const PictureBox& b = boxes[i];
        if (b.w <= 8 || b.h <= 8) continue;
        // The band is two fifths of the picture's height, at least 30 pixels, but never taller
        // than the box. On a 128 pixel course plaque that would be 51, yet the burst and the lower
        // frame leave a box of 40, so the band fills rows 80 to 119.
        const int band = std::min(b.h, std::max(30, layout.height * 2 / 5));
        const int top = b.y + b.h - band;
        // Blending in black at 45 percent darkens the ground behind the white word and still lets
        // it show through.
        for (int y = top; y < top + band; ++y)
            for (int x = b.x; x < b.x + b.w; ++x) c.Blend(x, y, MakeRgba(0, 0, 0), 0.45f);
        p.Text().DrawLabel(c, layout.cuts[i].word, b.x + 3, top + 2, b.w - 6, band - 4, kWhite, band);
    }
    return c;
}

// A table row's picture in its style's plain colours.
Canvas PaintLaidOut(Painter& p, const PictureLayout& layout) {
    // Banners and lettering need no painted ground and return at once; a plaque leaves the switch
    // to get a plain gradient below.
    switch (layout.style) {
        case PictureStyle::Banner:
            return Banner(p, layout, MakeRgba(70, 120, 200));
        case PictureStyle::Lettering:
            return Lettering(p, layout, MakeRgba(255, 220, 40), MakeRgba(120, 30, 120));
        case PictureStyle::Plaque:
            break;
    }
    Canvas ground(layout.width, layout.height);
    ground.VerticalGradient(MakeRgba(90, 120, 220), MakeRgba(30, 40, 110));
    return Plaque(p, layout, std::move(ground));
}

Canvas Burst(int w, int h, Rgba colour) {
    Canvas c(w, h, kClear);
    std::vector<float> xy;
    // Twenty-four points alternating between two radii make twelve spikes. Width and height scale
    // separately, so an oblong canvas gets a stretched burst that still reaches its edges.
    for (int i = 0; i < 24; ++i) {
        float a = 2 * kPi * i / 24;
        float r = (i % 2 == 0) ? 0.5f : 0.36f;
        xy.push_back(w * 0.5f + std::cos(a) * w * r);
        xy.push_back(h * 0.5f + std::sin(a) * h * r);
    }
    c.FillPolygon(xy, colour);
    return c;
}

Canvas Swirl(int size) {
    Canvas c(size, size, kClear);
    for (int arm = 0; arm < 3; ++arm)
        for (int i = 0; i < 60; ++i) {
            // t runs from 0 at the inner end of an arm almost to 1 at the outer. Along it the arm
            // makes one and a quarter turns while its distance from the centre and its dots grow;
            // the arms start a third of a turn apart.
            float t = i / 60.0f;
            float a = arm * 2 * kPi / 3 + t * 2.5f * kPi;
            float r = size * (0.08f + 0.38f * t);
            c.FillCircle(size * 0.5f + std::cos(a) * r, size * 0.5f + std::sin(a) * r, size * 0.03f + size * 0.05f * t,
                         MakeRgba(40 + arm * 80, 120, 255 - arm * 60));
        }
    return c;
}

Canvas Flames(int size) {
    Canvas c(size, size, kClear);
    for (int i = 0; i < 7; ++i) {
        float x = size * (0.2f + 0.1f * i);
        // The heights step through 0.35, 0.43, 0.51 and 0.59 of the size and then start over,
        // which makes the flames uneven but the same on each run.
        float h = size * (0.35f + 0.08f * ((i * 5) % 4));
        c.FillEllipse(x, size - h * 0.5f - 2, size * 0.09f, h * 0.5f, MakeRgba(255, 120 + 15 * i, 20, 220));
        c.FillEllipse(x, size - h * 0.3f - 2, size * 0.05f, h * 0.3f, MakeRgba(255, 230, 90, 230));
    }
    return c;
}

Canvas Drop(int w, int h) {
    Canvas c(w, h, kClear);
    c.FillPolygon({w * 0.5f, 0.0f, w * 0.85f, h * 0.62f, w * 0.15f, h * 0.62f}, MakeRgba(120, 190, 255, 230));
    // The circle's centre lies just below the triangle's flat base and its radius is slightly more
    // than half that base, so it rounds the bottom off.
    c.FillCircle(w * 0.5f, h * 0.64f, w * 0.36f, MakeRgba(120, 190, 255, 230));
    c.FillCircle(w * 0.4f, h * 0.6f, w * 0.1f, MakeRgba(255, 255, 255, 220));
    return c;
}

Canvas Chrome(int size) {
    Canvas c(size, size, kClear);
    // Each disc is smaller, brighter and further to the upper left than the one before, which
    // looks like a highlight on metal. Drawn in the other order, the largest would hide the rest.
    for (int i = 0; i < 16; ++i) {
        // Runs from 90 to 240; with the 20 added for blue the last step would reach 260, hence the
        // clamp there.
        int v = 90 + i * 10;
        c.FillCircle(size * (0.5f - 0.01f * i), size * (0.5f - 0.012f * i), size * (0.48f - 0.025f * i),
                     MakeRgba(v, v, std::min(255, v + 20)));
    }
    return c;
}

// The loading bar: a ball that fills with colour from the bottom, drawn
// grey behind.
Canvas LoaderBall(bool grey) {
    Canvas c(128, 128, kClear);
    for (int y = 0; y < 128; ++y) {
        // With y from 0 to 127 green goes from 60 to 187 and blue from 200 to 73, so both stay in
        // range without a clamp.
        Rgba row = grey ? MakeRgba(170, 170, 170) : MakeRgba(255, 60 + y, 200 - y, 255);
        for (int x = 0; x < 128; ++x) {
            float dx = x + 0.5f - 64, dy = y + 0.5f - 64;
            float d = std::sqrt(dx * dx + dy * dy);
            // The opacity falls off over the last pixel before radius 60, which smooths the edge;
            // the ring drawn next covers it.
            if (d < 60) c.Blend(x, y, row, std::min(1.0f, 60 - d));
        }
    }
    c.Ring(64, 64, 62, 57, grey ? MakeRgba(110, 110, 110) : MakeRgba(120, 30, 120));
    c.FillEllipse(48, 40, 16, 10, MakeRgba(255, 255, 255, 140));
    return c;
}

Canvas RankPicture(Painter& p, int rank) {
    const PictureLayout& layout = Laid("textures\\ranks\\" + std::to_string(rank) + ".jpg");
    Canvas c(layout.width, layout.height);
    // Goes from a blue (52, 68, 192) at rank 1 to an orange (232, 188, 72) at rank 16. Red would
    // pass 255 from rank 18 on.
    Rgba top = MakeRgba(40 + rank * 12, 60 + rank * 8, 200 - rank * 8);
    c.VerticalGradient(top, Darker(top, 0.5f));
    const float w = float(layout.width), h = float(layout.height);
    // The star sits above the middle to leave the foot to the word. Plaque runs afterwards, so its
    // band, from row 99 of 170, lies over the star's lower points.
    c.FillStar(w * 0.5f, h * 0.42f, h * 0.26f, h * 0.12f, 5, MakeRgba(255, 220, 80));
    return Plaque(p, layout, std::move(c));
}

}  // namespace

// The renderer is shared by all the pictures and its size is changed on the way, so a caller
// should set its own size again afterwards.
std::vector<Picture> PaintPictures(TextRenderer& text) {
    Painter p(text);
    std::vector<Picture> out;
    auto add = [&](const std::string& name, Canvas c) { out.push_back(Picture{name, std::move(c)}); };
    // The mirrored twin is made from the finished picture, so its lettering is reversed along with
    // the rest.
    auto addMirrored = [&](const std::string& name, const std::string& mirrored, const Canvas& c) {
        add(name, c);
        add(mirrored, c.Mirrored());
    };

    // Course textures.
    {
        Canvas tar = p.Panel(128, 128, MakeRgba(250, 210, 30), "BEWARE\nTHE TAR!", kBlack);
        addMirrored("sign-bewarethetar.png", "sign-bewarethetar-mirrored.png", tar);
        // Lit and unlit share one layout and differ only in colours, so that swapping the textures
        // makes the sign light up without shifting.
        auto goal = [&](bool lit) {
            Canvas c(128, 128);
            c.Checker(16, lit ? MakeRgba(255, 255, 160) : kWhite, lit ? MakeRgba(255, 170, 0) : MakeRgba(30, 30, 30));
            c.FillRect(0, 44, 128, 40, lit ? MakeRgba(255, 240, 60) : MakeRgba(200, 30, 30));
            p.Text().DrawLabel(c, "GOAL", 8, 46, 112, 36, lit ? MakeRgba(200, 40, 0) : kWhite, 40);
            return c;
        };
        addMirrored("goal.png", "goal-mirrored.png", goal(false));
        addMirrored("goal-lit.png", "goal-lit-mirrored.png", goal(true));
        auto round = [&](bool lit) {
            Canvas c = p.Badge(128, 128, lit ? MakeRgba(255, 220, 40) : MakeRgba(200, 30, 30), "GOAL",
                               lit ? MakeRgba(160, 30, 0) : kWhite);
            // The lit sign's ring runs from radius 58 to 63, over the badge's darker rim, which
            // itself ends at 63.
            if (lit) c.Ring(64, 64, 63, 58, MakeRgba(255, 255, 200));
            return c;
        };
        addMirrored("goal-round.png", "goal-round-mirrored.png", round(false));
        addMirrored("goal-round-lit.png", "goal-round-lit-mirrored.png", round(true));
        Canvas locked(128, 128, MakeRgba(110, 110, 120));
        locked.Frame(0, 0, 128, 128, 6, MakeRgba(70, 70, 80));
        Canvas lockShape = p.Padlock(96, 96, MakeRgba(200, 160, 40), false);
        // Blending pixel by pixel keeps the tile visible where the lock's canvas is clear; plain
        // copying would punch a hole. The offset of 16 centres the 96 pixel lock across the 128
        // pixel tile.
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 96; ++x) locked.Blend(16 + x, 8 + y, lockShape.At(x, y));
        add("locktile.png", locked);
        Canvas open(128, 128, MakeRgba(60, 170, 80));
        open.Frame(0, 0, 128, 128, 6, MakeRgba(30, 110, 50));
        Canvas openShape = p.Padlock(96, 96, MakeRgba(230, 200, 60), true);
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 96; ++x) open.Blend(16 + x, 8 + y, openShape.At(x, y));
        add("locktile2.png", open);
        addMirrored("arrow1.png", "arrow1-mirrored.png", p.Arrow(128, 128, MakeRgba(255, 240, 60)));
    }

    // Floor textures: checkers (seven of them BMP, as the game names them) and bricks.
    {
        struct Floor {
            const char* name;
            // For bricks a is the brick and b the mortar. For an outlined checker the outline is a
            // darkened a.
            Rgba a, b;
            int kind;  // 0 checker, 1 brick, 2 outlined checker
        };
        // Courses ask for these textures by exact name, as the Neon course does for
        // blackchecker.png and purplebrick.png, so spelling and extension must stay as they are.
        const Floor floors[] = {
            {"pinkchecker.bmp", MakeRgba(250, 150, 220), MakeRgba(255, 235, 250), 0},
            {"bluechecker.bmp", MakeRgba(70, 110, 230), MakeRgba(200, 215, 255), 0},
            {"bluebrick.png", MakeRgba(60, 90, 200), MakeRgba(30, 40, 90), 1},
            {"greenchecker.bmp", MakeRgba(60, 180, 80), MakeRgba(200, 245, 200), 0},
            {"greenbrick.png", MakeRgba(50, 150, 60), MakeRgba(20, 60, 25), 1},
            {"yelllowchecker.png", MakeRgba(245, 215, 40), MakeRgba(255, 250, 200), 0},
            {"greyoutlinechecker.png", MakeRgba(150, 150, 160), MakeRgba(215, 215, 225), 2},
            {"redchecker.bmp", MakeRgba(220, 50, 50), MakeRgba(255, 210, 210), 0},
            {"redbrick.png", MakeRgba(190, 60, 40), MakeRgba(80, 30, 25), 1},
            {"orangechecker.bmp", MakeRgba(245, 140, 30), MakeRgba(255, 225, 180), 0},
            {"orangebrick.png", MakeRgba(220, 120, 40), MakeRgba(90, 50, 20), 1},
            {"brightgreenchecker.bmp", MakeRgba(110, 250, 60), MakeRgba(220, 255, 200), 0},
            {"brightgreenbrick.png", MakeRgba(100, 230, 60), MakeRgba(40, 90, 20), 1},
            {"toobchecker.png", MakeRgba(40, 190, 190), MakeRgba(200, 250, 250), 0},
            {"toobbrick.png", MakeRgba(40, 160, 170), MakeRgba(15, 60, 70), 1},
            {"skychecker.png", MakeRgba(110, 180, 250), MakeRgba(235, 245, 255), 0},
            {"purplechecker.bmp", MakeRgba(150, 70, 210), MakeRgba(225, 200, 245), 0},
            {"purplebrick.png", MakeRgba(130, 60, 180), MakeRgba(50, 25, 70), 1},
            {"brownbrick.png", MakeRgba(140, 90, 50), MakeRgba(60, 40, 25), 1},
            {"blackchecker.png", MakeRgba(25, 25, 30), MakeRgba(80, 80, 90), 0},
        };
        for (const Floor& f : floors) {
            if (f.kind == 0)
                add(f.name, p.Checker(f.a, f.b));
            else if (f.kind == 1)
                add(f.name, p.Bricks(f.a, f.b));
            else
                add(f.name, p.OutlineChecker(f.a, f.b));
        }
    }

    // Sprites, in queue order.
    {
        // The two halves meet at the middle of the title, one word across
        // them, so both take the size at which the longer half fits.
        {
            const PictureLayout& left = Laid("titletext-left.png");
            const PictureLayout& right = Laid("titletext-right.png");
            // The smallest size tried, also used if even that is too wide for one of the halves.
            int size = 8;
            // Tries one size after another and keeps the last at which both words fit. The limit
            // of 240 pixels in a 256 pixel picture lies within the 243 that Lettering leaves for a
            // word joined at one side.
            for (int px = 8; px < left.height; ++px) {
                p.Text().SetSize(px);
                if (p.Text().MeasureText(left.cuts[0].word) > left.width - 16 ||
                    p.Text().MeasureText(right.cuts[0].word) > right.width - 16)
                    break;
                size = px;
            }
            add("titletext-left.png",
                Lettering(p, left, MakeRgba(255, 220, 40), MakeRgba(120, 30, 120), {}, size));
            // The screen draws the right half at row 48 and the left at 45. The difference of 3 is
            // passed as the lift, so the letters of both halves stand on one line.
            add("titletext-right.png",
                Lettering(p, right, MakeRgba(255, 220, 40), MakeRgba(120, 30, 120), {}, size,
                          right.cuts[0].dest.y - left.cuts[0].dest.y));
        }
        for (int pose = 1; pose <= 3; ++pose)
            add("textures\\wumby" + std::to_string(pose) + ".png", p.Wumbler(128, pose, MakeRgba(235, 215, 185)));
        add("blueblot.png", p.Blot(256, 256, MakeRgba(40, 70, 200, 220)));
        add("blueblot2.png", p.Blot(256, 256, MakeRgba(30, 40, 140, 220)));
        add("bluecircle.png", p.Badge(128, 128, MakeRgba(50, 90, 220), ""));
        add("weaselbox.png", p.Panel(128, 64, MakeRgba(200, 160, 40), "WEASEL"));
        {
            Canvas rim(64, 64, MakeRgba(255, 255, 255, 0));
            rim.Ring(32, 32, 31, 26, MakeRgba(255, 255, 255, 200));
            rim.Ring(24, 22, 12, 8, MakeRgba(255, 255, 255, 150));
            add("ballborder.png", rim);
        }
        add("ballburner.png", Flames(64));
        add("sweat.png", Drop(24, 32));
        add("quillvanelogo.png", p.Badge(128, 128, MakeRgba(30, 120, 160), "QUILL\nVANE"));
        {
            Canvas star(32, 32, MakeRgba(255, 240, 120, 0));
            star.FillStar(16, 17, 15, 6, 5, MakeRgba(255, 240, 120));
            add("star.png", star);
        }
        add("dust.png", p.Soft(32, 32, MakeRgba(200, 190, 170, 200)));
        add("timerblot.png", p.Blot(256, 128, MakeRgba(255, 255, 255, 210)));
        {
            Canvas ring(64, 64, MakeRgba(255, 255, 255, 0));
            for (int i = 0; i < 12; ++i) {
                float a = 2 * kPi * i / 12;
                // Dots of radius 4 at distance 26 reach out to 30, the outer edge of the ring
                // drawn over them, so the marker stays inside its 64 pixels.
                ring.FillCircle(32 + std::cos(a) * 26, 32 + std::sin(a) * 26, 4, kWhite);
            }
            ring.Ring(32, 32, 30, 28, MakeRgba(255, 255, 255, 160));
            add("safecircle.png", ring);
        }
        add("chrome.png", Chrome(64));
        add("chromeshadow.png", p.Soft(64, 64, MakeRgba(0, 0, 0, 200)));
        add("lock.png", p.Padlock(32, 32, MakeRgba(200, 160, 40), false));
        add("bronze-small.png", p.Medal(64, 64, MakeRgba(205, 127, 50), "3"));
        add("silver-small.png", p.Medal(64, 64, MakeRgba(200, 200, 210), "2"));
        add("gold-small.png", p.Medal(64, 64, MakeRgba(250, 200, 40), "1"));
        add("goldenweasel.png", p.Medal(64, 64, MakeRgba(255, 230, 90), "W"));
        add("bronze-icon.png", p.Medal(24, 24, MakeRgba(205, 127, 50), ""));
        add("silver-icon.png", p.Medal(24, 24, MakeRgba(200, 200, 210), ""));
        add("gold-icon.png", p.Medal(24, 24, MakeRgba(250, 200, 40), ""));
        add("goldenweasel-icon.png", p.Medal(24, 24, MakeRgba(255, 230, 90), "W"));
        {
            Canvas more(32, 16, kClear);
            more.FillPolygon({4, 3, 28, 3, 16, 14}, kWhite);
            add("scrollmore.png", more);
        }
        int race = 1;
        for (const Course& course : Courses()) {
            // The race's number stands on the left, clear of the done mark
            // that the hub puts over the right-hand middle; the name runs
            // along the foot.
            const PictureLayout& layout = Laid(course.tourney);
            Canvas c(layout.width, layout.height);
            c.VerticalGradient(Lighter(course.colour, 0.3f), Darker(course.colour, 0.5f));
            c.Frame(0, 0, layout.width, layout.height, 4, kWhite);
            // The number's box ends at column 72 and row 66. The burst starts at column 77 of the
            // picture and the name's band at row 80, so neither touches it.
            p.Text().DrawLabel(c, std::to_string(race), 8, 10, 64, 56, MakeRgba(255, 255, 255, 200), 56);
            add(course.tourney, Plaque(p, layout, std::move(c)));
            ++race;
        }
        // These banners are painted here for the sake of their own colours; without these lines
        // the last loop would give them all the same plain blue.
        add("tournament.png", Banner(p, Laid("tournament.png"), MakeRgba(200, 60, 160)));
        add("timetrials.png", Banner(p, Laid("timetrials.png"), MakeRgba(40, 140, 200)));
        add("partyrace.png", Banner(p, Laid("partyrace.png"), MakeRgba(230, 120, 30)));
        add("rodentrumble.png", Banner(p, Laid("rodentrumble.png"), MakeRgba(160, 40, 40)));
        add("mirror.png", Banner(p, Laid("mirror.png"), MakeRgba(60, 110, 190)));
        add("Burst.png", Burst(96, 64, kWhite));
        {
            const PictureLayout& layout = Laid("Lost.png");
            Canvas lost(layout.width, layout.height, kClear);
            lost.Frame(4, 8, layout.width - 8, layout.height - 16, 8, MakeRgba(220, 30, 30));
            add("Lost.png", Lettering(p, layout, MakeRgba(220, 30, 30), MakeRgba(255, 255, 255), std::move(lost)));
        }
        {
            const PictureLayout& layout = Laid("Winner.png");
            // The wumbler covers screen rows 31 to 159, so the longest free run is the one below
            // it and the word lands in picture rows 147 to 299.
            add("Winner.png", Lettering(p, layout, MakeRgba(200, 30, 120), MakeRgba(255, 250, 220),
                                        Burst(layout.width, layout.height, MakeRgba(255, 200, 40))));
        }
        add("Winner2p.png", Lettering(p, Laid("Winner2p.png"), MakeRgba(255, 220, 40), MakeRgba(140, 20, 90)));
        std::vector<Canvas> quads = TitleQuadrants();
        for (int q = 0; q < 4; ++q) add("title" + std::to_string(q + 1) + ".png", quads[size_t(q)]);
        {
            const PictureLayout& layout = Laid("unlock.png");
            add("unlock.png", Lettering(p, layout, kWhite, MakeRgba(20, 110, 40),
                                        Burst(layout.width, layout.height, MakeRgba(60, 200, 80))));
        }
        {
            // 150 across: the pickers stretch it into 150-square boxes and
            // centre it elsewhere, with a player's wins in the large font
            // inside it; a mid grey, so that white digits show on the
            // first player's untinted ball.
            Canvas ball(150, 150, kClear);
            ball.FillCircle(75, 75, 73, MakeRgba(90, 90, 100));
            ball.FillCircle(75, 75, 68, MakeRgba(150, 150, 165));
            ball.FillEllipse(50, 42, 20, 13, MakeRgba(230, 230, 240));
            add("scoreball.png", ball);
        }
        // The start signs have their dest at (0, 0), so nothing is cut away for the screen and the
        // word gets the whole picture less its edges: 335 by 143 pixels of 341 by 149.
        add("readytext.png", Lettering(p, Laid("readytext.png"), MakeRgba(255, 210, 40), MakeRgba(150, 40, 0)));
        add("settext.png", Lettering(p, Laid("settext.png"), MakeRgba(255, 150, 40), MakeRgba(150, 40, 0)));
        add("gotext.png", Lettering(p, Laid("gotext.png"), MakeRgba(80, 240, 80), MakeRgba(0, 90, 0)));
    }

    // Loaded at start-up outside the queue.
    {
        Canvas shadow(64, 64, MakeRgba(0, 0, 0, 0));
        shadow.SoftSpot(32, 32, 32, MakeRgba(0, 0, 0, 230));
        add("shadow.png", shadow);
        add("zklogo.png", p.Badge(128, 128, MakeRgba(90, 90, 100), "STUDIO"));
    }

    // Pictures the screens load themselves.
    {
        add("Loader.png", LoaderBall(false));
        add("Loader(Grey).png", LoaderBall(true));
        Canvas bkg(256, 256, MakeRgba(255, 255, 255, 255));
        // Six rings 10 pixels wide, from radius 120 down to 10, with white gaps of the same width
        // between them.
        for (int r = 120; r > 0; r -= 20) bkg.Ring(128, 128, float(r), float(r - 10), MakeRgba(120, 80, 200));
        add("loaderbkg.png", bkg);
        add("Loadingswirl.png", Swirl(64));
        // The practice buttons are not in the picture table, so their size is fixed here and their
        // word comes from the course's title.
        for (const Course& course : Courses()) {
            Canvas c(96, 36, course.colour);
            c.Frame(0, 0, 96, 36, 2, kWhite);
            p.Text().DrawLabel(c, course.title, 4, 4, 88, 28, kWhite, 20);
            add(std::string("Textures\\practice-") + course.practice + ".png", c);
        }
        for (int rank = 1; rank <= 16; ++rank) add("textures\\ranks\\" + std::to_string(rank) + ".jpg", RankPicture(p, rank));
        {
            // Pose 2 has the feet at rest. At 256 pixels the figure is drawn at twice its base
            // size, and the ring frames it just inside the edge.
            Canvas weasel = p.Wumbler(256, 2, MakeRgba(255, 215, 60));
            weasel.Ring(128, 128, 126, 118, MakeRgba(255, 230, 90));
            add("textures\\ranks\\weasel.png", weasel);
        }
    }

    // A screen's new picture needs only its row in the picture table: one
    // painted nowhere above gets its style's plain look.
    for (const PictureLayout& layout : PictureLayouts()) {
        bool painted = false;
        // The names are compared exactly, while FindPictureLayout ignores case. A name added above
        // in another case than the table's would not count as painted and would appear a second
        // time.
        for (const Picture& picture : out) painted = painted || picture.name == layout.name;
        if (!painted) add(layout.name, PaintLaidOut(p, layout));
    }
    return out;
}

}  // namespace content
