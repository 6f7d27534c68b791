/*
 * Paints shapes into an RGBA picture by measuring, at each pixel's centre, the signed distance to
 * the shape's edge. The constructor fixes the mapping between units and pixels; toUnits() applies
 * it, and shape() inverts it to find which pixels to visit. The other shape methods only build a
 * distance function and a bounding box and hand them to shape(), which turns distance into
 * coverage and writes or blends the colour. Everything lands on what is already there, so the
 * order of calls matters: later shapes cover earlier ones, and grain() affects only what was
 * painted before it.
 */
#include "scenes/art_paint.h"

#include <vector>

namespace CompleteProject::art {

namespace {

// Measures to a box shrunk by r, then takes r off again, which rounds the corners. The square root
// serves points outside the shrunk box, the min term those inside. For half sides of 1 and r =
// 0.25 the point (1, 1) gives 0.354 - 0.25 = 0.104, just outside. r must not exceed the smaller
// half side; the callers here cap it.
float boxSdf(Vec2 p, Vec2 c, Vec2 half, float r) {
    float qx = std::fabs(p.x - c.x) - half.x + r, qy = std::fabs(p.y - c.y) - half.y + r;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float edgeSdf(Vec2 p, Vec2 a, Vec2 b) {
    // Signed distance to the line a-b, positive on its right (outside for clockwise-listed corners).
    float dx = b.x - a.x, dy = b.y - a.y;
    float len = std::sqrt(dx * dx + dy * dy);
    // Two equal points have no direction, and dividing by their distance would give NaN.
    if (len <= 0) return 0;
    return ((p.x - a.x) * dy - (p.y - a.y) * dx) / len;
}

float polygonSdf(Vec2 p, const std::vector<Vec2>& pts) {
    // Convex polygon: the largest of the edge distances (exact enough within a pixel of the edge).
    float area = 0;
    // Sums twice the signed area, whose sign tells which way round the corners are listed, so
    // callers may use either order. (0,0), (1,0), (0,1) give +1, and the point (0.2, 0.2) is then
    // -0.2 from the first edge: inside.
    for (size_t i = 0; i < pts.size(); ++i) {
        const Vec2& a = pts[i];
        const Vec2& b = pts[(i + 1) % pts.size()];
        area += a.x * b.y - b.x * a.y;
    }
    float d = -1e9f;
    for (size_t i = 0; i < pts.size(); ++i) {
        float e = edgeSdf(p, pts[i], pts[(i + 1) % pts.size()]);
        d = std::max(d, area > 0 ? e : -e);
    }
    return d;
}

}  // namespace

// t = 0 gives a and t = 1 gives b, alpha included. t is not clamped, so values outside 0..1 run
// past the two colours.
Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The steps are signed: a top greater than bottom makes sy_ negative, which is how a picture with
// y up is set. The board's 5.2 to -5.2 over 1536 pixels gives about -0.0068 units a row. w and h
// must be positive, and the picture starts opaque white.
Painter::Painter(std::string name, int w, int h, float left, float top, float right, float bottom)
    : left_(left), top_(top), sx_((right - left) / float(w)), sy_((bottom - top) / float(h)) {
    pic_.name = std::move(name);
    pic_.width = w;
    pic_.height = h;
    pic_.rgba.assign(size_t(w) * size_t(h) * 4, 255);
}

Vec2 Painter::toUnits(int x, int y) const { return {left_ + (float(x) + 0.5f) * sx_, top_ + (float(y) + 0.5f) * sy_}; }

// Does not check x and y, so callers must stay inside the picture. Alpha is set to 255 whatever
// the colour's own alpha, which keeps the picture opaque. White at half coverage over black gives
// 127.5 + 0.5, stored as 128.
void Painter::blend(int x, int y, Color c, float coverage) {
    float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    uint8_t* p = &pic_.rgba[(size_t(y) * size_t(pic_.width) + size_t(x)) * 4];
    // Both terms are in 0..255, so adding a half and cutting rounds to the nearest (no library call per channel:
    // this is most of a board's painting).
    const float keep = 1 - a, put = a * 255.0f;
    auto ch = [&](uint8_t& dst, float src) {
        dst = uint8_t(int(float(dst) * keep + std::clamp(src, 0.0f, 1.0f) * put + 0.5f));
    };
    ch(p[0], c.r);
    ch(p[1], c.g);
    ch(p[2], c.b);
    p[3] = 255;
}

void Painter::fillAll(Color c) {
    if (c.a < 1) {
        for (int y = 0; y < pic_.height; ++y)
            for (int x = 0; x < pic_.width; ++x) blend(x, y, c, 1);
        return;
    }
    // Opaque: every pixel is the colour itself.
    auto byte = [](float v) { return uint8_t(int(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f)); };
    const uint8_t px[4] = {byte(c.r), byte(c.g), byte(c.b), 255};
    for (size_t i = 0; i < pic_.rgba.size(); i += 4) std::copy(px, px + 4, &pic_.rgba[i]);
}

void Painter::shape(Vec2 lo, Vec2 hi, const std::function<float(Vec2)>& sdf, Color c,
                    const std::function<bool(Vec2)>& clip) {
    // The size of a pixel in units, the smaller one if the axes differ; dividing by it turns
    // distances into pixels.
    const float px = std::min(std::fabs(sx_), std::fabs(sy_));
    // The inverse of toUnits(); the half taken off undoes its step to the pixel's centre.
    auto toPx = [&](float u, float origin, float s) { return (u - origin) / s - 0.5f; };
    float x0 = toPx(lo.x, left_, sx_), x1 = toPx(hi.x, left_, sx_);
    float y0 = toPx(lo.y, top_, sy_), y1 = toPx(hi.y, top_, sy_);
    // A negative step swaps the ends, hence the min and max. Two more pixels on each side leave
    // room for the soft edge, and the bounds keep the indexing below inside the picture. A box
    // wholly outside leaves an empty loop.
    int ix0 = std::max(0, int(std::floor(std::min(x0, x1))) - 2);
    int ix1 = std::min(pic_.width - 1, int(std::ceil(std::max(x0, x1))) + 2);
    int iy0 = std::max(0, int(std::floor(std::min(y0, y1))) - 2);
    int iy1 = std::min(pic_.height - 1, int(std::ceil(std::max(y0, y1))) + 2);
    // Where an opaque colour covers a pixel fully, blending comes to writing the colour: done directly, to the
    // same bytes.
    const bool opaque = c.a >= 1.0f;
    auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    const uint8_t solid[4] = {byte(c.r), byte(c.g), byte(c.b), 255};
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            Vec2 p = toUnits(x, y);
            // The clip answers yes or no for the pixel's centre, so an edge cut by it is not
            // smoothed.
            if (clip && !clip(p)) continue;
            float d = sdf(p) / px;
            // An edge through the pixel's centre covers half of it; half a pixel further in gives
            // 1, half a pixel out gives 0.
            float cov = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (opaque && cov >= 1.0f) {
                uint8_t* q = &pic_.rgba[(size_t(y) * size_t(pic_.width) + size_t(x)) * 4];
                q[0] = solid[0];
                q[1] = solid[1];
                q[2] = solid[2];
                q[3] = solid[3];
            } else if (cov > 0) {
                blend(x, y, c, cov);
            }
        }
}

void Painter::rect(Vec2 c, Vec2 half, float r, Color col) {
    shape({c.x - half.x, c.y - half.y}, {c.x + half.x, c.y + half.y},
          [=](Vec2 p) { return boxSdf(p, c, half, std::min(r, std::min(half.x, half.y))); }, col);
}

// The line lies wholly within the rectangle: adding w / 2 before the fabs makes the result
// negative for distances from -w to 0.
void Painter::rectOutline(Vec2 c, Vec2 half, float r, float w, Color col) {
    shape({c.x - half.x, c.y - half.y}, {c.x + half.x, c.y + half.y},
          [=](Vec2 p) { return std::fabs(boxSdf(p, c, half, std::min(r, std::min(half.x, half.y))) + w / 2) - w / 2; },
          col);
}

void Painter::circle(Vec2 c, float radius, Color col) {
    shape({c.x - radius, c.y - radius}, {c.x + radius, c.y + radius},
          [=](Vec2 p) { return std::hypot(p.x - c.x, p.y - c.y) - radius; }, col);
}

// Unlike rectOutline, the line is centred on its radius, reaching w / 2 to either side.
void Painter::ring(Vec2 c, float radius, float w, Color col) {
    shape({c.x - radius - w, c.y - radius - w}, {c.x + radius + w, c.y + radius + w},
          [=](Vec2 p) { return std::fabs(std::hypot(p.x - c.x, p.y - c.y) - radius) - w / 2; }, col);
}

void Painter::triangle(Vec2 a, Vec2 b, Vec2 c, Color col) {
    std::vector<Vec2> pts{a, b, c};
    shape({std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y})}, {std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y})},
          [pts](Vec2 p) { return polygonSdf(p, pts); }, col);
}

void Painter::star(Vec2 c, float outer, float inner, float turnDeg, Color col) {
    // Five kites from the centre: each convex, together the star.
    for (int i = 0; i < 5; ++i) {
        // Angles run from +y towards +x, so a turn of 0 puts the first tip at +y. Tips are 72
        // degrees apart with the inner corners half-way: the second tip is at 72, between corners
        // at 36 and 108.
        float a = (turnDeg + 72.0f * float(i)) * platform::kDegToRad;
        float l = a - 36.0f * platform::kDegToRad, r = a + 36.0f * platform::kDegToRad;
        Vec2 tip{c.x + outer * std::sin(a), c.y + outer * std::cos(a)};
        Vec2 pl{c.x + inner * std::sin(l), c.y + inner * std::cos(l)};
        Vec2 pr{c.x + inner * std::sin(r), c.y + inner * std::cos(r)};
        std::vector<Vec2> pts{c, pl, tip, pr};
        shape({c.x - outer, c.y - outer}, {c.x + outer, c.y + outer}, [pts](Vec2 p) { return polygonSdf(p, pts); }, col);
    }
}

void Painter::grain(float amount, std::uint32_t seed) {
    for (int y = 0; y < pic_.height; ++y)
        for (int x = 0; x < pic_.width; ++x) {
            // A hash of position and seed, so the same seed always gives the same grain. The
            // unsigned products are meant to wrap.
            std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + seed * 2246822519u;
            h = (h ^ (h >> 13)) * 1274126177u;
            h ^= h >> 16;
            // The low ten bits become 0..1, so the factor stays within amount / 2 of 1: an amount
            // of 0.06 gives 0.97 to 1.03.
            float n = 1.0f + amount * (float(h & 1023) / 1023.0f - 0.5f);
            uint8_t* p = &pic_.rgba[(size_t(y) * size_t(pic_.width) + size_t(x)) * 4];
            // One factor for all three channels changes brightness and leaves the hue nearly
            // alone. The clamp matters near white, where 250 * 1.03 would pass 255.
            for (int k = 0; k < 3; ++k) p[k] = uint8_t(std::clamp(float(p[k]) * n, 0.0f, 255.0f));
        }
}

}  // namespace CompleteProject::art
