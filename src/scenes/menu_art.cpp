// The menu scene's backdrop: the board on its table, with a few pawns and dice, turning slowly under a camera
// that looks down at it from an angle, behind the menu's panels.

#include "platform/camera_rig.h"
#include "platform/resources.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "scenes/art.h"
#include "scenes/art_paint.h"

namespace CompleteProject {

namespace {

using platform::GameObject;
using platform::MeshKind;
using platform::MeshRenderer;
using platform::Vec3;

// Turns its object about the vertical axis, a few degrees a second.
class Turntable : public platform::Component {
public:
    float degreesPerSecond = 4.0f;
    void update(float dt) override {
        Vec3 e = transform().localEulerAngles();
        transform().setLocalEulerAngles({e.x, e.y + degreesPerSecond * dt, e.z});
    }
};

void piece(platform::Scene& scene, GameObject& parent, int colour, Vec3 at, bool die) {
    GameObject& o = scene.createObject(die ? "MenuDie" : "MenuPawn", &parent);
    o.transform().setLocalPosition(at);
    if (die) {
        o.transform().setLocalEulerAngles({0, 25.0f * float(colour + 1), 0});
        auto& r = o.addComponent<MeshRenderer>(MeshKind::DieBox);
        r.texture = art::diePicture(colour);
        r.shininess = 0.45f;
    } else {
        o.transform().setLocalScale({0.5f, 0.5f, 0.5f});
        auto& r = o.addComponent<MeshRenderer>(MeshKind::Named, art::seatColour(colour));
        r.meshName = art::kPawnMesh;
        r.shininess = 0.6f;
    }
}

}  // namespace

namespace art {

void ensureMenuIcons() {
    constexpr int kPixels = 64;
    const Color white{1, 1, 1, 1};
    if (!platform::Resources::picture(kYoutubePicture)) {
        // A white play mark on red.
        Painter p(kYoutubePicture, kPixels, kPixels, 0, 0, 1, 1);
        p.fillAll({0.86f, 0.12f, 0.1f, 1});
        p.triangle({0.38f, 0.3f}, {0.38f, 0.7f}, {0.72f, 0.5f}, white);
        platform::Resources::addPicture(p.take());
    }
    if (!platform::Resources::picture(kTwitterPicture)) {
        // A little white bird on sky blue: body, head, wing, tail and beak.
        Painter p(kTwitterPicture, kPixels, kPixels, 0, 0, 1, 1);
        p.fillAll({0.11f, 0.63f, 0.95f, 1});
        p.circle({0.46f, 0.56f}, 0.2f, white);
        p.circle({0.64f, 0.4f}, 0.12f, white);
        p.triangle({0.3f, 0.5f}, {0.18f, 0.3f}, {0.5f, 0.46f}, white);
        p.triangle({0.3f, 0.64f}, {0.14f, 0.7f}, {0.36f, 0.74f}, white);
        p.triangle({0.72f, 0.34f}, {0.86f, 0.34f}, {0.74f, 0.44f}, white);
        platform::Resources::addPicture(p.take());
    }
}

}  // namespace art

void addMenuArt(platform::Scene& scene) {
    art::ensureMenuIcons();
    art::ensureDicePictures();
    art::ensurePawnMesh();
    GameObject& board = scene.createObject("MenuBackdrop");
    board.addComponent<Turntable>();
    art::addBoardMeshes(board);
    const float top = 0.52f;
    piece(scene, board, 0, {-3.2f, top, 3.2f}, false);
    piece(scene, board, 1, {-3.2f, top, -3.2f}, false);
    piece(scene, board, 2, {3.2f, top, -3.2f}, false);
    piece(scene, board, 3, {3.2f, top, 3.2f}, false);
    piece(scene, board, 2, {1.4f, top + 0.5f, 2.3f}, true);
    piece(scene, board, 1, {2.6f, top + 0.5f, 1.7f}, true);

    GameObject& cam = scene.createObject("MenuCamera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 9.5f, 11.5f});
    cam.transform().setRotation(platform::Quat::lookRotation(Vec3{0, -9.5f, -11.5f}));
    cam.addComponent<platform::Camera>().fieldOfView = 45.0f;
}

}  // namespace CompleteProject
