// The menu scene's backdrop: the board on its table, with a few pawns and dice, turning slowly under a camera
// that looks down at it from an angle, behind the menu's panels.

#include <algorithm>
#include <cmath>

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

// Turns its object about the vertical axis, a few degrees a second, for a while after the menu opens, then
// slows to rest: a menu left open then shows a still picture, which the window need not draw again.
class Turntable : public platform::Component {
public:
    float degreesPerSecond = 4.0f;
    float turnSeconds = 10.0f;   // at full speed
    float slowSeconds = 3.0f;    // then slowing to rest
    void update(float dt) override {
        elapsed_ += dt;
        const float left = turnSeconds + slowSeconds - elapsed_;
        if (left <= 0) return;
        const float speed = degreesPerSecond * std::min(1.0f, left / slowSeconds);
        Vec3 e = transform().localEulerAngles();
        transform().setLocalEulerAngles({e.x, e.y + speed * dt, e.z});
    }

private:
    float elapsed_ = 0;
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

namespace {

// A strip of board squares, left to right, in a picture 7 units wide and 3 high.
constexpr Color kSquare{0.97f, 0.95f, 0.9f, 1}, kLine{0.35f, 0.25f, 0.15f, 1}, kBack{0.22f, 0.36f, 0.27f, 1};

void squares(Painter& p, int from, int to) {
    for (int i = from; i <= to; ++i) {
        p.rect({float(i) + 0.5f, 1.5f}, {0.45f, 0.7f}, 0.06f, kSquare);
        p.rectOutline({float(i) + 0.5f, 1.5f}, {0.45f, 0.7f}, 0.06f, 0.05f, kLine);
    }
}

void token(Painter& p, Vec2 at, int colour) {
    p.circle(at, 0.3f, seatColour(colour));
    p.ring(at, 0.3f, 0.06f, {0.1f, 0.1f, 0.1f, 1});
}

// An arrow from a to b (horizontal or slanted), with its head at b.
void arrow(Painter& p, Vec2 a, Vec2 b, Color c) {
    const float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0) return;
    const Vec2 u{dx / len, dy / len}, n{-u.y, u.x};
    const Vec2 neck{b.x - u.x * 0.3f, b.y - u.y * 0.3f};
    p.shape({std::min(a.x, b.x) - 0.2f, std::min(a.y, b.y) - 0.2f}, {std::max(a.x, b.x) + 0.2f, std::max(a.y, b.y) + 0.2f},
            [=](Vec2 q) {
                const float t = std::clamp(((q.x - a.x) * u.x + (q.y - a.y) * u.y) / len, 0.0f, 1.0f);
                const float ex = q.x - (a.x + dx * t), ey = q.y - (a.y + dy * t);
                return std::sqrt(ex * ex + ey * ey) - 0.06f;
            },
            c, [=](Vec2 q) { return (q.x - neck.x) * u.x + (q.y - neck.y) * u.y < 0; });
    p.triangle(b, {neck.x + n.x * 0.18f, neck.y + n.y * 0.18f}, {neck.x - n.x * 0.18f, neck.y - n.y * 0.18f}, c);
}

}  // namespace

void ensureRuleDiagrams() {
    const Color white{1, 1, 1, 1};
    // Each diagram is painted once, on the board's green, 7 units wide and 3 high.
    auto diagram = [](const char* name, auto&& paint) {
        if (platform::Resources::picture(name)) return;
        Painter p(name, 280, 120, 0, 0, 7, 3);
        p.fillAll(kBack);
        paint(p);
        platform::Resources::addPicture(p.take());
    };
    // A die showing five; the yellow token goes from its home to its start square.
    diagram(kRuleStartPicture, [&](Painter& p) {
        p.rect({0.9f, 1.5f}, {0.7f, 0.7f}, 0.15f, white);
        for (Vec2 d : {Vec2{0.55f, 1.15f}, Vec2{1.25f, 1.15f}, Vec2{0.9f, 1.5f}, Vec2{0.55f, 1.85f}, Vec2{1.25f, 1.85f}})
            p.circle(d, 0.11f, {0.1f, 0.1f, 0.1f, 1});
        p.circle({2.6f, 1.5f}, 0.55f, mix(seatColour(0), white, 0.5f));
        token(p, {2.6f, 1.5f}, 0);
        squares(p, 4, 6);
        p.star({4.5f, 1.5f}, 0.35f, 0.15f, 0, {0.75f, 0.7f, 0.6f, 1});
        arrow(p, {3.0f, 1.5f}, {4.2f, 1.5f}, white);
    });
    // Two blue tokens on one square stop the red token behind them.
    diagram(kRuleBarrierPicture, [&](Painter& p) {
        squares(p, 0, 6);
        token(p, {0.5f, 1.5f}, 2);
        token(p, {4.5f, 1.15f}, 1);
        token(p, {4.5f, 1.85f}, 1);
        arrow(p, {0.9f, 1.5f}, {3.7f, 1.5f}, white);
        const Color stop{0.9f, 0.1f, 0.1f, 1};
        p.shape({3.6f, 0.9f}, {4.0f, 2.1f}, [](Vec2 q) { return std::fabs(q.x - 3.85f) - 0.06f; }, stop);
    });
    // The yellow token lands on the lone red token, which goes home.
    diagram(kRuleCapturePicture, [&](Painter& p) {
        squares(p, 0, 5);
        token(p, {0.5f, 1.5f}, 0);
        token(p, {3.5f, 1.5f}, 2);
        arrow(p, {0.9f, 1.2f}, {3.1f, 1.2f}, white);
        p.circle({6.4f, 0.7f}, 0.45f, mix(seatColour(2), white, 0.5f));
        arrow(p, {3.9f, 1.3f}, {5.9f, 0.8f}, {1, 0.85f, 0.3f, 1});
    });
}

}  // namespace art

void addMenuArt(platform::Scene& scene) {
    art::ensureMenuIcons();
    art::ensureRuleDiagrams();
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
