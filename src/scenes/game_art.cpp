// The look of the game scene, attached by name to what the builder made: the board on its table inside the dice
// tray, the sixteen pawns, the four dice and the landing marker. Every piece keeps the transform the game moves.

#include <cmath>
#include <string>
#include <vector>

#include "interface/landing_marker.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "scenes/art.h"
#include "scenes/game_scene.h"

namespace CompleteProject {

namespace {

using platform::Color;
using platform::GameObject;
using platform::MeshKind;
using platform::MeshRenderer;
using platform::Vec2;
using platform::Vec3;
namespace L = GameSceneLayout;

const Color kWood{0.52f, 0.32f, 0.18f, 1};
const Color kDarkWood{0.34f, 0.2f, 0.11f, 1};
const Color kCloth{0.16f, 0.33f, 0.24f, 1};

GameObject* named(platform::Scene& scene, const std::string& name) { return scene.findIncludingInactive(name); }

}  // namespace

// A pawn one unit tall from its base at the pivot, for tokens whose local scale is the token scale.
void art::ensurePawnMesh() {
    if (platform::Meshes::find(art::kPawnMesh)) return;
    std::vector<Vec2> profile{{0.0f, 0.0f},   {0.44f, 0.0f},  {0.45f, 0.05f}, {0.43f, 0.13f}, {0.34f, 0.19f},
                              {0.25f, 0.26f}, {0.19f, 0.40f}, {0.16f, 0.56f}, {0.27f, 0.62f}, {0.27f, 0.66f},
                              {0.15f, 0.69f}};
    // The head: a ball on the collar.
    const float cy = 0.84f, r = 0.19f;
    for (int i = -6; i <= 8; ++i) {
        float a = platform::kPi / 2 * float(i) / 8.0f;
        profile.push_back({r * std::cos(a), cy + r * std::sin(a)});
    }
    profile.back().x = 0;
    platform::Meshes::add(art::kPawnMesh, platform::Meshes::lathe(profile, 40));
}

namespace {

MeshRenderer& add(GameObject& o, MeshKind kind, Color c, Vec3 offset, Vec3 scale, float shine = 0.2f) {
    auto& r = o.addComponent<MeshRenderer>(kind, c);
    r.offset = offset;
    r.scale = scale;
    r.shininess = shine;
    return r;
}

}  // namespace

namespace art {

void addBoardMeshes(GameObject& table) {
    ensureBoardPicture();
    const float top = L::kBoardTop, thick = L::kBoardThickness, half = L::kBoardHalf;
    const float bottom = top - thick;
    // The board itself: a wooden slab with the painted board just above its top.
    add(table, MeshKind::Box, kWood, {0, top - thick / 2, 0}, {2 * half, thick, 2 * half}, 0.15f);
    auto& face = add(table, MeshKind::Quad, Color::white(), {0, top + 0.002f, 0}, {2 * half, 1, 2 * half}, 0.12f);
    face.texture = kBoardPicture;
    // The tray the dice roll in: a low wooden rim on the cloth, where the dice' walls stand.
    const float t = L::kTrayHalf, w = 0.3f, h = 0.75f;
    add(table, MeshKind::Box, kCloth, {0, bottom - 0.05f, 0}, {2 * t + 2 * w, 0.1f, 2 * t + 2 * w}, 0.02f);
    add(table, MeshKind::Box, kDarkWood, {0, bottom + h / 2 - 0.05f, t + w / 2}, {2 * t + 2 * w, h, w});
    add(table, MeshKind::Box, kDarkWood, {0, bottom + h / 2 - 0.05f, -t - w / 2}, {2 * t + 2 * w, h, w});
    add(table, MeshKind::Box, kDarkWood, {t + w / 2, bottom + h / 2 - 0.05f, 0}, {w, h, 2 * t});
    add(table, MeshKind::Box, kDarkWood, {-t - w / 2, bottom + h / 2 - 0.05f, 0}, {w, h, 2 * t});
    // The room's table far beyond the tray.
    add(table, MeshKind::Quad, {0.30f, 0.19f, 0.12f, 1}, {0, bottom - 0.1f, 0}, {80, 1, 80}, 0.05f);
}

}  // namespace art

void addGameArt(platform::Scene& scene) {
    art::ensureDicePictures();
    art::ensureMarkPictures();
    art::ensurePawnMesh();
    if (GameObject* table = named(scene, "table")) art::addBoardMeshes(*table);

    for (int slot = 0; slot < int(kTokenObjectNames.size()); ++slot) {
        GameObject* token = named(scene, kTokenObjectNames[size_t(slot)]);
        if (!token) continue;
        auto& r = token->addComponent<MeshRenderer>(MeshKind::Named, art::seatColour(slot / 4));
        r.meshName = art::kPawnMesh;
        r.shininess = 0.6f;
        // The colour's mark on the pawn's head, seen from above (2D) and at an angle (3D); shown by the option.
        auto& mark = token->addComponent<MeshRenderer>(MeshKind::Quad, Color::white());
        mark.texture = art::markPicture(slot / 4);
        mark.lit = false;
        mark.offset = {0, 1.04f, 0};
        mark.scale = {0.6f, 1, 0.6f};
        mark.visible = false;
        // A bright ring at the pawn's foot, well wider than its base, unlit so it glows in any view and light:
        // a dark edge under a pale glow, so it reads on white squares and on the coloured ones alike.
        if (GameObject* light = named(scene, std::string(kTokenObjectNames[size_t(slot)]) + "Light")) {
            auto& edge = light->addComponent<MeshRenderer>(MeshKind::Disc, Color{0.05f, 0.05f, 0.1f, 0.85f});
            edge.lit = false;
            edge.offset = {0, 0.015f, 0};
            edge.scale = {1.9f, 1, 1.9f};
            auto& glow = light->addComponent<MeshRenderer>(MeshKind::Disc, Color{0.55f, 1.0f, 1.0f, 1.0f});
            glow.lit = false;
            glow.offset = {0, 0.03f, 0};
            glow.scale = {1.6f, 1, 1.6f};
        }
    }
    for (int c = 0; c < int(kDieObjectNames.size()); ++c) {
        GameObject* die = named(scene, kDieObjectNames[size_t(c)]);
        if (!die) continue;
        auto& r = die->addComponent<MeshRenderer>(MeshKind::DieBox, Color::white());
        r.texture = art::diePicture(c);
        r.scale = {2 * L::kDieHalfEdge, 2 * L::kDieHalfEdge, 2 * L::kDieHalfEdge};
        r.shininess = 0.45f;
    }
    // The landing marker: a see-through pawn where the chosen token would land, in the colour of the seat on
    // turn (LandingMarker), on a dark disc a little wider than its base that outlines it on any square.
    if (GameObject* ghost = named(scene, "GhostToken")) {
        auto& r = ghost->addComponent<MeshRenderer>(MeshKind::Named, Color{1, 1, 1, LandingMarker::kBodyOpacity});
        r.meshName = art::kPawnMesh;
        r.scale = {L::kTokenScale, L::kTokenScale, L::kTokenScale};
        r.shininess = 0.8f;
        constexpr float kDisc = 2 * 0.45f * L::kTokenScale * 1.35f;   // the pawn's base is 0.45 across its scale
        auto& disc = ghost->addComponent<MeshRenderer>(MeshKind::Cylinder, Color{0.06f, 0.06f, 0.09f, 1});
        disc.scale = {kDisc, 0.02f, kDisc};
        disc.offset = {0, 0.01f, 0};
        disc.lit = false;
        ghost->addComponent<LandingMarker>();
    }
}

}  // namespace CompleteProject
