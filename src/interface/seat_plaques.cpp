/*
 * Each late frame rewrites the counts lines if they changed, then looks at the view. Only when the
 * camera, screen, canvas scale or slots differ from the last look are the nests projected to
 * canvas units and matched to slots, and only a new matching makes the layout run again. Both
 * checks share seen_: writeCounts() updates its counts and language, viewChanged() the rest.
 */
#include "interface/seat_plaques.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "board/board.h"
#include "board/game_token.h"
#include "engine/game_engine.h"
#include "platform/camera_rig.h"
#include "platform/input.h"
#include "platform/localisation.h"
#include "platform/ui_layout.h"

namespace CompleteProject {

using platform::Vec2;

void SeatPlaques::start() {
    if (platform::GameObject* board = gameObject().scene().findIncludingInactive("tablero")) engine_ = board->getComponent<GameEngine>();
}

bool SeatPlaques::nestsOnScreen(std::array<Vec2, 4>& out) const {
    auto* canvas = gameObject().getComponent<platform::Canvas>();
    if (!canvas || !platform::Camera::main()) return false;
    platform::GameObject* tokens = gameObject().scene().findIncludingInactive("Fichas");
    const float scale = canvas->scaleFactor();
    for (int c = 0; c < 4; ++c) {
        auto spots = Board::nestSpotsOf(c);
        platform::Vec3 mid{};
        for (const auto& s : spots) mid = mid + s * (1.0f / float(spots.size()));
        if (tokens) mid = tokens->transform().transformPoint(mid);
        const platform::Vec3 p = platform::Input::worldToScreenPoint(mid);
        // A nest behind the camera has no usable screen position, and one such nest fails the
        // whole call. Written as a negation so that NaN fails too.
        if (!(p.z > 0)) return false;
        // Pixels become canvas units: x = 960 at scale 1.5 gives 640.
        out[size_t(c)] = {p.x / scale, p.y / scale};
    }
    return true;
}

// Tries all 24 assignments and keeps the least sum of squared distances. The start order must be
// ascending, or next_permutation would stop before visiting them all.
std::array<int, 4> SeatPlaques::bestSlots(const std::array<Vec2, 4>& nests, const std::array<Vec2, 4>& slots) {
    std::array<int, 4> perm{0, 1, 2, 3}, best = perm;
    float bestCost = -1;
    do {
        float cost = 0;
        for (int c = 0; c < 4; ++c) {
            const Vec2 d{nests[size_t(c)].x - slots[size_t(perm[size_t(c)])].x,
                         nests[size_t(c)].y - slots[size_t(perm[size_t(c)])].y};
            cost += d.x * d.x + d.y * d.y;
        }
        // A negative bestCost means nothing is measured yet. The small margin lets near ties keep
        // the earlier permutation, so rounding noise does not swap plaques.
        if (bestCost < 0 || cost < bestCost - 1e-3f) {
            bestCost = cost;
            best = perm;
        }
    } while (std::next_permutation(perm.begin(), perm.end()));
    return best;
}

std::string SeatPlaques::countsText(int home, int goal) {
    const auto& texts = platform::localisation();
    return texts.translate("HOME") + " " + std::to_string(home) + "   " + texts.translate("GOAL") + " " +
           std::to_string(goal);
}

void SeatPlaques::writeCounts() {
    if (!engine_) return;
    std::array<int, 8> counts{};
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 4; ++k) {
            const GameToken* t = engine_->fichas[size_t(4 * c + k)];
            if (!t) continue;
            // Home and goal counts sit in pairs: colour 2 uses entries 4 and 5.
            counts[size_t(2 * c)] += t->status == HOME;
            counts[size_t(2 * c + 1)] += t->status == GOAL;
        }
    const std::string& language = platform::localisation().currentLanguage();
    if (countsWritten_ && counts == seen_.counts && language == seen_.language) return;
    countsWritten_ = true;
    seen_.counts = counts;
    seen_.language = language;
    for (int c = 0; c < 4; ++c) {
        platform::GameObject* o = gameObject().scene().findIncludingInactive("SeatCount" + std::to_string(c + 1));
        if (auto* text = o ? o->getComponent<platform::Text>() : nullptr)
            text->text = countsText(counts[size_t(2 * c)], counts[size_t(2 * c + 1)]);
    }
}

bool SeatPlaques::viewChanged() {
    const platform::Camera* cam = platform::Camera::main();
    auto* canvas = gameObject().getComponent<platform::Canvas>();
    // Reported as a change without touching seen_; nestsOnScreen() then fails for the same reason
    // and slotOf stays as it was.
    if (!cam || !canvas) return true;
    Seen now = seen_;
    now.cameraAt = cam->transform().position();
    now.cameraTurn = cam->transform().rotation();
    now.lens = cam->orthographic ? cam->orthographicSize : cam->fieldOfView;
    now.orthographic = cam->orthographic;
    now.zoom = cam->lensZoom;
    now.shift = cam->lensShift;
    now.scale = canvas->scaleFactor();
    now.width = platform::Screen::width();
    now.height = platform::Screen::height();
    // The layout sets these centres, so a relayout that moves them causes one more matching on a
    // later frame.
    now.slots = slotCentres;
    // The counts and the language are carried over, so only the view decides.
    const bool same = viewSeen_ && now == seen_;
    seen_ = now;
    viewSeen_ = true;
    return !same;
}

void SeatPlaques::lateUpdate(float) {
    writeCounts();
    // A still view puts the plaques where they already are.
    if (!viewChanged()) return;
    std::array<Vec2, 4> nests{};
    if (!nestsOnScreen(nests)) return;
    const std::array<int, 4> slots = bestSlots(nests, slotCentres);
    if (slots == slotOf) return;
    // Stored before relayout(), because the layout reads the slots from here.
    slotOf = slots;
    if (auto* screen = gameObject().getComponent<platform::ScreenLayout>()) screen->relayout();
}

}  // namespace CompleteProject
