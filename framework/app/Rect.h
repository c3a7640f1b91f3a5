#pragma once
// A screen rectangle in virtual-screen units (800x600 in the game). Its
// point test is half-open: the left and top edges are inside, the right and
// bottom edges are not, so rectangles that touch never both claim a point.

class Rect {
public:
    Rect() = default;
    Rect(float left, float top, float width, float height) : x(left), y(top), w(width), h(height) {}
    virtual ~Rect() = default;
    Rect(const Rect&) = default;
    Rect& operator=(const Rect&) = default;

    bool Contains(float px, float py) const { return x <= px && px < x + w && y <= py && py < y + h; }

    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
};
