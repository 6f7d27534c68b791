// The menu scene's backdrop: the board on its table, with a few pawns and dice, turning slowly under a camera
// that looks down at it from an angle, behind the menu's panels.

#include "platform/camera_rig.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "scenes/art.h"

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

void addMenuArt(platform::Scene& scene) {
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
