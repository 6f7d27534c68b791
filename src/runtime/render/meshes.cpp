// Procedural meshes: the built-in shapes, lathed profiles and the named-mesh registry. Pure geometry, so the
// headless build and its tests have it too; the window uploads what it draws.

#include <cmath>
#include <map>
#include <memory>

#include "platform/render.h"

namespace platform {

namespace {

using Vertex = MeshData::Vertex;

void addTriangle(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    m.indices.insert(m.indices.end(), {a, b, c});
}

// One face of the unit cube. Side faces are textured as they look from outside on screen (the view mirrors
// the world so that +x shows to the right looking along +z); the top face keeps the board's frame.
void addCubeFace(MeshData& m, Vec3 n, bool dieAtlas) {
    // Picks the direction that is up in the picture. A side face uses world +y; the top and bottom
    // faces are parallel to the ground, so they use -z and +z instead. Taking +y there would make
    // the cross product below zero and collapse the face to a point.
    Vec3 up = std::fabs(n.y) > 0.5f ? Vec3{0, 0, n.y > 0 ? -1.0f : 1.0f} : Vec3{0, 1, 0};
    Vec3 right = cross(n, up);
    bool boardTop = n.y > 0.5f && !dieAtlas;
    // For the top face the cross product gives -x. Setting +x instead makes u grow with x and v
    // grow with z, the same layout as quad().
    if (boardTop) right = {1, 0, 0};
    int cell = dieAtlasCell(n);
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (auto& c : corners) {
        Vec3 p = n * 0.5f + right * (0.5f * c[0]) + up * (0.5f * c[1]);
        Vec2 uv{0.5f + 0.5f * c[0], 0.5f - 0.5f * c[1]};
        // Squeezes the face's 0..1 square into one cell of an atlas 3 wide and 2 high. Cell 4 is
        // column 1, row 1, so its middle (0.5, 0.5) lands at (1.5 / 3, 1.5 / 2) = (0.5, 0.75).
        if (dieAtlas) uv = {(float(cell % 3) + uv.x) / 3.0f, (float(cell / 3) + uv.y) / 2.0f};
        m.vertices.push_back({p, n, uv});
    }
    // Keep the outward winding whichever way right and up were chosen.
    Vec3 p0 = m.vertices[base].position, p1 = m.vertices[base + 1].position, p2 = m.vertices[base + 2].position;
    // With right = cross(n, up), right x up is -n, so those faces take the swapped branch. The
    // board top, whose right was set by hand, is the one already wound outward.
    bool outward = dot(cross(p1 - p0, p2 - p0), n) > 0;
    if (outward) {
        addTriangle(m, base, base + 1, base + 2);
        addTriangle(m, base, base + 2, base + 3);
    } else {
        addTriangle(m, base, base + 2, base + 1);
        addTriangle(m, base, base + 3, base + 2);
    }
}

struct Registry {
    std::map<std::string, MeshData> meshes;
    std::map<std::string, std::uint64_t> revisions;
    // One counter serves all names, so no two adds share a revision. It starts at 1 because
    // revision() answers 0 for a name that was never added.
    std::uint64_t next = 1;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

// The component with the largest size picks the axis and its sign picks the cell, so n need not be
// exactly on an axis: (0, 0.6, -0.8) gives 5. On a tie x wins over y, and y over z.
int dieAtlasCell(Vec3 n) {
    float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    if (ax >= ay && ax >= az) return n.x > 0 ? 0 : 1;
    if (ay >= az) return n.y > 0 ? 2 : 3;
    return n.z > 0 ? 4 : 5;
}

namespace Meshes {

MeshData box(bool dieAtlas) {
    MeshData m;
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (Vec3 n : normals) addCubeFace(m, n, dieAtlas);
    return m;
}

MeshData quad() {
    MeshData m;
    m.vertices = {{{-0.5f, 0, -0.5f}, {0, 1, 0}, {0, 0}},
                  {{0.5f, 0, -0.5f}, {0, 1, 0}, {1, 0}},
                  {{0.5f, 0, 0.5f}, {0, 1, 0}, {1, 1}},
                  {{-0.5f, 0, 0.5f}, {0, 1, 0}, {0, 1}}};
    // cross((1,0,0), (1,0,1)) = (0,-1,0): the order below turns it up.
    m.indices = {0, 2, 1, 0, 3, 2};
    return m;
}

// Vertex 0 is the centre and the rim starts at 1. The rim's first point is repeated at the end, so
// the last triangle can use 2 + i without wrapping: disc(4) has 6 vertices and 4 triangles.
MeshData disc(int segments) {
    if (segments < 3) segments = 3;
    MeshData m;
    m.vertices.push_back({{0, 0, 0}, {0, 1, 0}, {0.5f, 0.5f}});
    for (int i = 0; i <= segments; ++i) {
        float a = 2 * kPi * float(i) / float(segments);
        float x = 0.5f * std::cos(a), z = 0.5f * std::sin(a);
        m.vertices.push_back({{x, 0, z}, {0, 1, 0}, {0.5f + x, 0.5f + z}});
    }
    for (int i = 0; i < segments; ++i) {
        auto a = std::uint32_t(1 + i), b = std::uint32_t(2 + i);
        // cross((x1,0,z1), (x2,0,z2)) has y = z1*x2 - x1*z2, negative for increasing angle: swap.
        addTriangle(m, 0, b, a);
    }
    return m;
}

// Spins the profile (x is the radius, y the height) around the y axis. The points must run from
// bottom to top: the normals, the winding and the choice of which end gets the bottom cap rely on
// it. With fewer than two points there is no surface, and the result is empty.
MeshData lathe(const std::vector<Vec2>& profile, int segments) {
    MeshData m;
    if (profile.size() < 2) return m;
    if (segments < 3) segments = 3;
    const auto rows = profile.size();
    // One column more than there are segments: the seam's vertices exist twice, with u = 0 and u =
    // 1, so the texture does not run backwards across the last strip.
    const auto cols = std::uint32_t(segments + 1);
    for (std::size_t r = 0; r < rows; ++r) {
        // Normal of the profile at this point, from its neighbours (radius grows outward, height up).
        Vec2 prev = profile[r == 0 ? 0 : r - 1], next = profile[r + 1 < rows ? r + 1 : r];
        float dr = next.x - prev.x, dh = next.y - prev.y;
        float len = std::sqrt(dr * dr + dh * dh);
        // Turns the slope (dr, dh) a quarter turn to (dh, -dr), which points away from the axis on
        // a rising profile. Where both neighbours coincide there is no slope, and the normal
        // points straight out.
        float nr = len > 0 ? dh / len : 1, nh = len > 0 ? -dr / len : 0;
        for (std::uint32_t c = 0; c < cols; ++c) {
            float a = 2 * kPi * float(c) / float(segments);
            float ca = std::cos(a), sa = std::sin(a);
            Vec3 p{profile[r].x * ca, profile[r].y, profile[r].x * sa};
            Vec3 n{nr * ca, nh, nr * sa};
            m.vertices.push_back({p, n.normalized(), {float(c) / float(segments), 1.0f - float(r) / float(rows - 1)}});
        }
    }
    for (std::uint32_t r = 0; r + 1 < rows; ++r)
        for (std::uint32_t c = 0; c < cols - 1; ++c) {
            // a and b are neighbours on one row, d and e the points above them. With 41 columns, r
            // = 1 and c = 0 give 41, 42, 82 and 83.
            std::uint32_t a = r * cols + c, b = a + 1, d = a + cols, e = d + 1;
            addTriangle(m, a, d, b);
            addTriangle(m, b, d, e);
        }
    // Caps where the profile ends away from the axis.
    auto cap = [&](const Vec2& p, bool top) {
        if (p.x <= 1e-5f) return;
        MeshData d = disc(segments);
        auto base = std::uint32_t(m.vertices.size());
        for (auto v : d.vertices) {
            // disc() has radius 0.5, hence the factor 2: for p.x = 0.3 the rim lands at 0.5 * 2 *
            // 0.3 = 0.3. The cap has its own vertices, so the edge to the side stays sharp in the
            // shading.
            v.position = {v.position.x * 2 * p.x, p.y, v.position.z * 2 * p.x};
            if (!top) v.normal = {0, -1, 0};
            m.vertices.push_back(v);
        }
        for (std::size_t i = 0; i < d.indices.size(); i += 3) {
            // disc() faces up, so the bottom cap needs its last two indices swapped as well as its
            // normal turned.
            if (top) addTriangle(m, base + d.indices[i], base + d.indices[i + 1], base + d.indices[i + 2]);
            else addTriangle(m, base + d.indices[i], base + d.indices[i + 2], base + d.indices[i + 1]);
        }
    };
    cap(profile.front(), false);
    cap(profile.back(), true);
    return m;
}

MeshData cylinder(int segments) {
    return lathe({{0.5f, -0.5f}, {0.5f, -0.5f + 1e-4f}, {0.5f, 0.5f - 1e-4f}, {0.5f, 0.5f}}, segments);
}

MeshData sphere(int rings, int segments) {
    if (rings < 2) rings = 2;
    std::vector<Vec2> profile;
    for (int i = 0; i <= rings; ++i) {
        float a = -kPi / 2 + kPi * float(i) / float(rings);
        profile.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
    }
    // Rounding can leave the cosine at the poles slightly off zero; this puts both ends exactly on
    // the axis, where lathe() adds no cap.
    profile.front().x = profile.back().x = 0;
    return lathe(profile, segments);
}

void add(const std::string& name, MeshData mesh) {
    auto& r = registry();
    r.meshes[name] = std::move(mesh);
    r.revisions[name] = r.next++;
}

// The pointer stays valid while other names are added, since a std::map does not move its entries.
// Adding the same name again replaces the mesh behind it, which a changed revision() reveals.
const MeshData* find(const std::string& name) {
    auto& r = registry();
    auto it = r.meshes.find(name);
    return it == r.meshes.end() ? nullptr : &it->second;
}

std::uint64_t revision(const std::string& name) {
    auto& r = registry();
    auto it = r.revisions.find(name);
    return it == r.revisions.end() ? 0 : it->second;
}

const MeshData* builtin(MeshKind kind) {
    // The first call builds all six shapes, whichever kind is asked for; the returned pointers
    // then hold until the program ends.
    static const MeshData boxMesh = box(false), dieMesh = box(true), cyl = cylinder(40), sph = sphere(16, 32),
                          quadMesh = quad(), discMesh = disc(48);
    switch (kind) {
    case MeshKind::Box: return &boxMesh;
    case MeshKind::DieBox: return &dieMesh;
    case MeshKind::Cylinder: return &cyl;
    case MeshKind::Sphere: return &sph;
    case MeshKind::Quad: return &quadMesh;
    case MeshKind::Disc: return &discMesh;
    case MeshKind::Named: return nullptr;
    }
    return nullptr;
}

}  // namespace Meshes

Mat4 MeshRenderer::modelMatrix() const {
    // The renderer's own offset, rotation and scale stand on the right, so they act inside the
    // object's space before its world transform.
    return transform().localToWorld() * Mat4::trs(offset, Quat::euler(rotation), scale);
}

bool MeshRenderer::shouldDraw() const {
    return visible && enabled() && gameObject().activeInHierarchy() && !gameObject().destroyed();
}

}  // namespace platform
