// The dice' pictures: for each colour a 3 x 2 atlas of the six faces, white pips on the die's colour, laid out so
// that the value drawn on each face is the value the physics dice read when that face is up.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/render.h"
#include "scenes/art.h"
#include "scenes/art_paint.h"

namespace CompleteProject::art {

namespace {

constexpr int kCellPixels = 128;
const std::array<const char*, 4> kDiePictures = {"dice_yellow", "dice_blue", "dice_red", "dice_green"};

// Pip centres on a face of one unit, for each value.
std::vector<Vec2> pips(int value) {
    const float a = 0.25f, m = 0.5f, b = 0.75f;
    switch (value) {
    case 1: return {{m, m}};
    case 2: return {{a, a}, {b, b}};
    case 3: return {{a, a}, {m, m}, {b, b}};
    case 4: return {{a, a}, {b, a}, {a, b}, {b, b}};
    case 5: return {{a, a}, {b, a}, {m, m}, {a, b}, {b, b}};
    case 6: return {{a, a}, {b, a}, {a, m}, {b, m}, {a, b}, {b, b}};
    default: return {};
    }
}

// The face each atlas cell shows, the inverse of platform::dieAtlasCell.
platform::Vec3 cellNormal(int cell) {
    static const platform::Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    return normals[cell];
}

}  // namespace

int dieValueOnFace(platform::Vec3 n) {
    float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    if (ay >= ax && ay >= az) return n.y >= 0 ? 1 : 6;
    if (ax >= az) return n.x >= 0 ? 2 : 5;
    return n.z >= 0 ? 3 : 4;
}

const char* diePicture(int colour) { return colour >= 0 && colour < 4 ? kDiePictures[size_t(colour)] : ""; }

platform::Picture paintDie(int colour) {
    Painter p(diePicture(colour), 3 * kCellPixels, 2 * kCellPixels, 0, 0, 3, 2);
    const Color body = seatColour(colour);
    const Color edge = mix(body, Color{0.1f, 0.06f, 0.04f, 1}, 0.35f);
    p.fillAll(edge);
    for (int cell = 0; cell < 6; ++cell) {
        Vec2 origin{float(cell % 3), float(cell / 3)};
        Vec2 centre{origin.x + 0.5f, origin.y + 0.5f};
        p.rect(centre, {0.47f, 0.47f}, 0.16f, body);
        p.rect({centre.x - 0.03f, centre.y - 0.03f}, {0.36f, 0.36f}, 0.2f, mix(body, Color::white(), 0.12f));
        int value = dieValueOnFace(cellNormal(cell));
        for (Vec2 pip : pips(value)) {
            Vec2 at{origin.x + pip.x, origin.y + pip.y};
            p.circle(at, 0.095f, mix(body, Color{0.1f, 0.06f, 0.04f, 1}, 0.55f));
            p.circle(at, 0.078f, {0.99f, 0.98f, 0.95f, 1});
        }
    }
    return p.take();
}

namespace {

void markShape(Painter& p, int colour, Vec2 c, float r, Color ink) {
    switch (colour) {
    case 0: p.circle(c, r, ink); break;
    case 1: p.rect(c, {r * 0.85f, r * 0.85f}, 0.02f, ink); break;
    case 2: p.triangle({c.x, c.y - r}, {c.x - r * 0.95f, c.y + r * 0.75f}, {c.x + r * 0.95f, c.y + r * 0.75f}, ink); break;
    default: p.star(c, r * 1.1f, r * 0.5f, 0, ink); break;
    }
}

}  // namespace

const char* markPicture(int colour) {
    static constexpr const char* kNames[4] = {"mark_yellow", "mark_blue", "mark_red", "mark_green"};
    return kNames[std::clamp(colour, 0, 3)];
}

const char* markedDiePicture(int colour) {
    static constexpr const char* kNames[4] = {"die_marked_yellow", "die_marked_blue", "die_marked_red", "die_marked_green"};
    return kNames[std::clamp(colour, 0, 3)];
}

void ensureMarkPictures() {
    for (int colour = 0; colour < 4; ++colour) {
        if (!platform::Resources::hasPicture(markPicture(colour)))
            platform::Resources::addPictureMaker(markPicture(colour), [colour] {
                Painter p(markPicture(colour), 64, 64, 0, 0, 1, 1);
                p.fillAll({0, 0, 0, 0});
                markShape(p, colour, {0.5f, 0.52f}, 0.42f, {0.08f, 0.08f, 0.1f, 1});
                markShape(p, colour, {0.5f, 0.52f}, 0.3f, {1, 1, 1, 1});
                return p.take();
            });
        if (!platform::Resources::hasPicture(markedDiePicture(colour)))
            platform::Resources::addPictureMaker(markedDiePicture(colour), [colour] {
                platform::Picture plain = paintDie(colour);
                Painter p(markedDiePicture(colour), plain.width, plain.height, 0, 0, 3, 2);
                p.picture().rgba = plain.rgba;
                // The mark at the middle of each face's top edge, clear of every pip.
                for (int cell = 0; cell < 6; ++cell)
                    markShape(p, colour, {float(cell % 3) + 0.5f, float(cell / 3) + 0.11f}, 0.075f, {0.1f, 0.06f, 0.04f, 1});
                return p.take();
            });
    }
}

void ensureDicePictures() {
    // Painted when first drawn (the window does so while a scene loads); a run without a window never paints.
    for (int colour = 0; colour < 4; ++colour) {
        if (platform::Resources::hasPicture(diePicture(colour))) continue;
        platform::Resources::addPictureMaker(diePicture(colour), [colour] { return paintDie(colour); });
    }
}

}  // namespace CompleteProject::art
