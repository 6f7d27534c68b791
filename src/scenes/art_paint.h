#pragma once
// A small anti-aliased painter for the procedural pictures of the scenes (the board, the dice faces, the cloth).
// Shapes are given in the picture's own units through a mapping set by the caller; edges are smoothed over one
// pixel from the shape's signed distance.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/color.h"
#include "platform/math.h"
#include "platform/resources.h"

namespace CompleteProject::art {

using platform::Color;
using platform::Vec2;

class Painter {
public:
    // A picture of w x h pixels showing the units from (left, top) to (right, bottom).
    Painter(std::string name, int w, int h, float left, float top, float right, float bottom);

    platform::Picture& picture() { return pic_; }
    platform::Picture take() { return std::move(pic_); }

    void fillAll(Color c);
    // Shapes in units. `roundness` rounds the corners of rectangles.
    void rect(Vec2 centre, Vec2 half, float roundness, Color c);
    void rectOutline(Vec2 centre, Vec2 half, float roundness, float width, Color c);
    void circle(Vec2 centre, float radius, Color c);
    void ring(Vec2 centre, float radius, float width, Color c);
    void triangle(Vec2 a, Vec2 b, Vec2 c, Color col);
    // A five-pointed star, the mark of a safe square.
    void star(Vec2 centre, float outer, float inner, float turnDeg, Color c);
    // Any shape by signed distance in units (negative inside) over a bounding box; `clip` keeps the pixels for
    // which it answers true (an arm's wedge, say).
    void shape(Vec2 lo, Vec2 hi, const std::function<float(Vec2)>& sdf, Color c,
               const std::function<bool(Vec2)>& clip = {});
    // Multiplies every pixel by a gentle pseudo-random grain (paper, cloth).
    void grain(float amount, std::uint32_t seed);

private:
    void blend(int x, int y, Color c, float coverage);
    Vec2 toUnits(int x, int y) const;

    platform::Picture pic_;
    float left_, top_, sx_, sy_;
};

Color mix(Color a, Color b, float t);

}  // namespace CompleteProject::art
