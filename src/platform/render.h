#pragma once
// What the window draws of a scene: mesh renderers on objects, the procedural meshes they show, and the scene's
// light. Scene art attaches MeshRenderers; headless runs keep them as plain data and never draw.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace platform {

// The built-in meshes, all one unit across and centred on the origin unless said otherwise.
enum class MeshKind {
    Box,       // cube from -0.5 to 0.5; every face shows the whole texture, the top one with columns along +x and
               // rows from -z to +z (the board's picture lies on it in the frame of the token container)
    DieBox,    // the same cube, each face showing its own cell of a 3 x 2 texture atlas (see dieAtlasCell)
    Cylinder,  // radius 0.5, from y = -0.5 to 0.5, capped
    Sphere,    // radius 0.5
    Quad,      // square in the x-z plane facing +y, textured as the top of the box
    Disc,      // circle of radius 0.5 in the x-z plane facing +y
    Named,     // a mesh added with Meshes::add, by meshName
};

// A mesh in model space: triangles over vertices with a normal and a texture coordinate each. Texture
// coordinates have (0, 0) at the top-left of the picture.
struct MeshData {
    struct Vertex {
        Vec3 position;
        Vec3 normal;
        Vec2 uv;
    };
    std::vector<Vertex> vertices;
    // Three per triangle, ordered so that cross(b - a, c - a) points out of the surface.
    std::vector<std::uint32_t> indices;
};

// Draws a mesh at its object's transform. The mesh is placed by `offset`, `rotation` (Euler degrees) and `scale`
// in the object's local frame, so art can shape a mesh without touching the transform the game moves.
// A Material on the same object supplies the texture (and its scrolling offset) when `texture` is empty.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MeshKind k, Color c = Color::white()) : kind(k), color(c) {}

    MeshKind kind = MeshKind::Box;
    std::string meshName;          // for MeshKind::Named
    Color color = Color::white();  // tints the texture; alpha below 1 draws it see-through
    std::string texture;           // a picture name (resources.h); empty for plain colour
    bool visible = true;
    bool lit = true;               // false: drawn at full colour, without light or shade
    float shininess = 0.25f;       // 0..1, strength of the light's highlight
    Vec3 offset{};
    Vec3 rotation{};
    Vec3 scale{1, 1, 1};

    // Model to world: the object's transform after the renderer's own placement.
    Mat4 modelMatrix() const;
    // Drawn this frame: visible, enabled and its object active.
    bool shouldDraw() const;
};

// The atlas cell (column 0..2, row 0..1) that the DieBox face with that outward normal shows, in the order
// +x, -x, +y, -y, +z, -z as cells 0..5 (cell i at column i % 3, row i / 3).
int dieAtlasCell(Vec3 outwardNormal);

// The scene's light and background, one per scene (scene.system<RenderSettings>()).
class RenderSettings : public SceneSystem {
public:
    explicit RenderSettings(Scene&) {}
    Color background{0.16f, 0.12f, 0.10f, 1};
    Color backgroundBottom{0.07f, 0.05f, 0.04f, 1};  // the background blends to this at the bottom of the view
    Vec3 lightDirection{-0.35f, -1.0f, 0.45f};        // the way the light travels, world space
    Color lightColor{1.0f, 0.93f, 0.82f, 1};
    Color ambientColor{0.42f, 0.40f, 0.44f, 1};
};

// Procedural meshes by name, shared by every scene.
namespace Meshes {
// Adds (or replaces) a named mesh. Each replacement bumps the revision so a renderer re-uploads it.
void add(const std::string& name, MeshData mesh);
const MeshData* find(const std::string& name);
std::uint64_t revision(const std::string& name);
// The built-in mesh of a kind (null for Named).
const MeshData* builtin(MeshKind kind);

MeshData box(bool dieAtlas);
MeshData cylinder(int segments);
MeshData sphere(int rings, int segments);
MeshData quad();
MeshData disc(int segments);
// A surface of revolution about +y from a profile of (radius, height) points listed bottom to top; the ends are
// closed where the radius is not zero.
MeshData lathe(const std::vector<Vec2>& profile, int segments);
}  // namespace Meshes

}  // namespace platform
