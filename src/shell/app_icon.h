#pragma once
// The game's icon: the four-colour cross around the central circle on a rounded tile of the table's green. One
// list of shapes gives the SVG, every PNG size (tools/icons) and the window's own icon, so they always show the
// same picture. Header-only, so the icon drawer builds from its one source file.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace appicon {

struct Rgb {
    std::uint8_t r, g, b;
};

inline constexpr Rgb kTable{29, 59, 42};
inline constexpr Rgb kCream{243, 234, 210};
inline constexpr Rgb kYellow{236, 190, 40};
inline constexpr Rgb kBlue{40, 110, 205};
inline constexpr Rgb kRed{205, 50, 45};
inline constexpr Rgb kGreen{45, 150, 70};

// Shapes on a 256-unit canvas, painted in order. Kinds: a rectangle with rounded corners (radius may be 0) and a
// circle (x, y its centre, w its radius).
struct Shape {
    enum Kind { Rect, Circle } kind;
    double x, y, w, h, radius;
    Rgb colour;
};

// The tile leaves a margin, as desktop icons do; the arms reach three quarters of the way to its edge. Full bleed
// is the web app's "maskable" form: the green to the edges, for the platform to cut its own shape (the arms' outer
// corners lie 102 units from the centre, inside the safe circle of 0.4 x 256).
inline std::vector<Shape> shapes(bool fullBleed = false) {
    return {
        fullBleed ? Shape{Shape::Rect, 0, 0, 256, 256, 0, kTable} : Shape{Shape::Rect, 8, 8, 240, 240, 44, kTable},
        {Shape::Rect, 106, 28, 44, 100, 0, kYellow},
        {Shape::Rect, 106, 128, 44, 100, 0, kRed},
        {Shape::Rect, 28, 106, 100, 44, 0, kBlue},
        {Shape::Rect, 128, 106, 100, 44, 0, kGreen},
        {Shape::Circle, 128, 128, 31, 0, 0, kTable},
        {Shape::Circle, 128, 128, 24, 0, 0, kCream},
    };
}

inline bool inside(const Shape& s, double px, double py) {
    if (s.kind == Shape::Circle) return std::hypot(px - s.x, py - s.y) <= s.w;
    if (px < s.x || py < s.y || px > s.x + s.w || py > s.y + s.h) return false;
    // Distance into a corner's square, measured from the corner circle's centre.
    const double cx = std::clamp(px, s.x + s.radius, s.x + s.w - s.radius);
    const double cy = std::clamp(py, s.y + s.radius, s.y + s.h - s.radius);
    return std::hypot(px - cx, py - cy) <= s.radius;
}

inline std::string hex(Rgb c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
    return buf;
}

inline std::string svg(const std::vector<Shape>& list = shapes()) {
    std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n";
    char buf[200];
    for (const Shape& s : list) {
        if (s.kind == Shape::Circle)
            std::snprintf(buf, sizeof buf, "  <circle cx=\"%g\" cy=\"%g\" r=\"%g\" fill=\"%s\"/>\n", s.x, s.y, s.w,
                          hex(s.colour).c_str());
        else
            std::snprintf(buf, sizeof buf, "  <rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" rx=\"%g\" fill=\"%s\"/>\n",
                          s.x, s.y, s.w, s.h, s.radius, hex(s.colour).c_str());
        out += buf;
    }
    return out + "</svg>\n";
}

// RGBA rows from the top; each pixel averages 8 x 8 samples, so edges are smooth at every size.
inline std::vector<std::uint8_t> raster(int size, const std::vector<Shape>& list = shapes()) {
    constexpr int n = 8;
    std::vector<std::uint8_t> px(std::size_t(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < n; ++sy)
                for (int sx = 0; sx < n; ++sx) {
                    const double u = (x + (sx + 0.5) / n) * 256.0 / size, v = (y + (sy + 0.5) / n) * 256.0 / size;
                    const Shape* top = nullptr;
                    for (const Shape& s : list)
                        if (inside(s, u, v)) top = &s;
                    if (!top) continue;
                    r += top->colour.r, g += top->colour.g, b += top->colour.b, a += 1;
                }
            std::uint8_t* p = &px[(std::size_t(y) * size + x) * 4];
            // Colour averaged over the covered samples only (straight alpha), coverage as alpha.
            p[0] = a > 0 ? std::uint8_t(std::lround(r / a)) : 0;
            p[1] = a > 0 ? std::uint8_t(std::lround(g / a)) : 0;
            p[2] = a > 0 ? std::uint8_t(std::lround(b / a)) : 0;
            p[3] = std::uint8_t(std::lround(a * 255.0 / (n * n)));
        }
    return px;
}

}  // namespace appicon
