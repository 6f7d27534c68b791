// Draws the game's desktop icon: the four-colour cross around the central circle on a rounded tile of the
// table's green. One list of shapes gives both the SVG and every PNG size, so they always show the same picture.
// Usage: brevalo_draw_icons OUTDIR APP_ID  -> OUTDIR/hicolor/scalable/apps/APP_ID.svg and
//                                             OUTDIR/hicolor/NxN/apps/APP_ID.png for the usual sizes;
//        brevalo_draw_icons --web OUTDIR   -> OUTDIR/icon-192.png and icon-512.png for the web app manifest: the
//                                             same picture with the green to the edges ("maskable": the
//                                             platform cuts its own shape, the cross stays in the safe zone).
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Rgb {
    std::uint8_t r, g, b;
};

constexpr Rgb kTable{29, 59, 42};
constexpr Rgb kCream{243, 234, 210};
constexpr Rgb kYellow{236, 190, 40};
constexpr Rgb kBlue{40, 110, 205};
constexpr Rgb kRed{205, 50, 45};
constexpr Rgb kGreen{45, 150, 70};

// Shapes on a 256-unit canvas, painted in order. Kinds: a rectangle with rounded corners (radius may be 0) and a
// circle (x, y its centre, w its radius).
struct Shape {
    enum Kind { Rect, Circle } kind;
    double x, y, w, h, radius;
    Rgb colour;
};

// The tile leaves a margin, as desktop icons do; the arms reach three quarters of the way to its edge.
std::vector<Shape> kShapes = {
    {Shape::Rect, 8, 8, 240, 240, 44, kTable},
    {Shape::Rect, 106, 28, 44, 100, 0, kYellow},
    {Shape::Rect, 106, 128, 44, 100, 0, kRed},
    {Shape::Rect, 28, 106, 100, 44, 0, kBlue},
    {Shape::Rect, 128, 106, 100, 44, 0, kGreen},
    {Shape::Circle, 128, 128, 31, 0, 0, kTable},
    {Shape::Circle, 128, 128, 24, 0, 0, kCream},
};

bool inside(const Shape& s, double px, double py) {
    if (s.kind == Shape::Circle) return std::hypot(px - s.x, py - s.y) <= s.w;
    if (px < s.x || py < s.y || px > s.x + s.w || py > s.y + s.h) return false;
    // Distance into a corner's square, measured from the corner circle's centre.
    const double cx = std::clamp(px, s.x + s.radius, s.x + s.w - s.radius);
    const double cy = std::clamp(py, s.y + s.radius, s.y + s.h - s.radius);
    return std::hypot(px - cx, py - cy) <= s.radius;
}

std::string hex(Rgb c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
    return buf;
}

std::string svg() {
    std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n";
    char buf[200];
    for (const Shape& s : kShapes) {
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
std::vector<std::uint8_t> raster(int size) {
    constexpr int n = 8;
    std::vector<std::uint8_t> px(std::size_t(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < n; ++sy)
                for (int sx = 0; sx < n; ++sx) {
                    const double u = (x + (sx + 0.5) / n) * 256.0 / size, v = (y + (sy + 0.5) / n) * 256.0 / size;
                    const Shape* top = nullptr;
                    for (const Shape& s : kShapes)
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

bool writePng(const fs::path& file, int size) {
    const std::vector<std::uint8_t> px = raster(size);
    if (stbi_write_png(file.c_str(), size, size, 4, px.data(), size * 4)) return true;
    std::fprintf(stderr, "cannot write %s\n", file.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUTDIR APP_ID | --web OUTDIR\n", argv[0]);
        return 2;
    }
    if (std::string(argv[1]) == "--web") {
        // The arms' outer corners lie 102 units from the centre: inside the safe circle of 0.4 x 256.
        kShapes.front() = {Shape::Rect, 0, 0, 256, 256, 0, kTable};
        fs::create_directories(argv[2]);
        for (int size : {192, 512})
            if (!writePng(fs::path(argv[2]) / ("icon-" + std::to_string(size) + ".png"), size)) return 1;
        return 0;
    }
    const fs::path out = fs::path(argv[1]) / "hicolor";
    const std::string id = argv[2];
    fs::create_directories(out / "scalable" / "apps");
    std::ofstream(out / "scalable" / "apps" / (id + ".svg")) << svg();
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const fs::path dir = out / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        fs::create_directories(dir);
        if (!writePng(dir / (id + ".png"), size)) return 1;
    }
    return 0;
}
