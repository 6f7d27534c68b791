/*
 * Paints the two built-in icons from character maps: each cell's letter is looked up as a colour
 * and written as a 4 x 4 block of RGBA bytes. The maps are checked at compile time, which lets the
 * drawing loop index them without bounds checks.
 */
#include "runtime/resources/icons.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace platform::icons {

namespace {

constexpr int kMapSize = 16;
constexpr int kScale = 4;  // 16 x 16 maps drawn as 64 x 64 pictures

using Map = std::array<std::string_view, kMapSize>;

// A robot's head: antenna, square face, two glowing eyes and a grille mouth.
constexpr Map kRobot{
    ".......##.......",
    ".......rr.......",
    ".......##.......",
    "...##########...",
    "..#gggggggggg#..",
    "..#gwwwwwwwwg#..",
    "##gwccwwwwccwg##",
    "#ggwccwwwwccwgg#",
    "##gwwwwwwwwwwg##",
    "..#gwwwwwwwwg#..",
    "..#gw#w#w#w#g#..",
    "..#gwwwwwwwwg#..",
    "..#gggggggggg#..",
    "...##########...",
    ".....#gggg#.....",
    "....########....",
};

// A person's bust: round head over the shoulders.
constexpr Map kPlayer{
    "................",
    ".....######.....",
    "....#ssssss#....",
    "...#ssssssss#...",
    "...#ss#ss#ss#...",
    "...#ssssssss#...",
    "...#sss##sss#...",
    "....#ssssss#....",
    ".....######.....",
    "...##bbbbbb##...",
    "..#bbbbbbbbbb#..",
    ".#bbbbbbbbbbbb#.",
    ".#bbbbbbbbbbbb#.",
    ".#bbbbbbbbbbbb#.",
    ".##############.",
    "................",
};

// draw() reads 16 cells from each row, so a shorter one would be read past its end. A row left out
// of a map is caught too, as it is an empty view of size 0.
constexpr bool square(const Map& m) {
    for (auto row : m)
        if (row.size() != kMapSize) return false;
    return true;
}
static_assert(square(kRobot) && square(kPlayer), "every icon row is 16 cells");

// Colours are packed with red in the highest byte and alpha in the lowest: 0x3060D0FF is red 48,
// green 96, blue 208, opaque. A letter missing here leaves a transparent hole.
uint32_t colourOf(char c) {
    switch (c) {
        case '#': return 0x202028FF;  // outline
        case 'g': return 0x8C96A0FF;  // metal
        case 'w': return 0xDCE4ECFF;  // face plate
        case 'c': return 0x20D8FFFF;  // eyes
        case 'r': return 0xFF3030FF;  // antenna light
        case 's': return 0xF2C8A0FF;  // skin
        case 'b': return 0x3060D0FF;  // shirt
        default: return 0x00000000;   // transparent
    }
}

Picture draw(const char* name, const Map& map) {
    Picture p;
    p.name = name;
    p.width = p.height = kMapSize * kScale;
    // 64 * 64 * 4 = 16384 bytes; Resources::addPicture refuses a picture whose buffer is not
    // exactly width * height * 4.
    p.rgba.resize(size_t(p.width) * size_t(p.height) * 4);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            // Integer division repeats each cell 4 times both ways: pixel (35, 10) reads column 8
            // of row 2, a '#' in the robot.
            uint32_t c = colourOf(map[size_t(y / kScale)][size_t(x / kScale)]);
            uint8_t* px = &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
            px[0] = uint8_t(c >> 24);
            px[1] = uint8_t(c >> 16);
            px[2] = uint8_t(c >> 8);
            px[3] = uint8_t(c);
        }
    return p;
}

}  // namespace

std::vector<Picture> makeBuiltInPictures() { return {draw("icono_robot", kRobot), draw("icono_player", kPlayer)}; }

}  // namespace platform::icons
