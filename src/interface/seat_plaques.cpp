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
        if (!(p.z > 0)) return false;
        out[size_t(c)] = {p.x / scale, p.y / scale};
    }
    return true;
}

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
    for (int c = 0; c < 4; ++c) {
        int home = 0, goal = 0;
        for (int k = 0; k < 4; ++k) {
            const GameToken* t = engine_->fichas[size_t(4 * c + k)];
            if (!t) continue;
            home += t->status == HOME;
            goal += t->status == GOAL;
        }
        platform::GameObject* o = gameObject().scene().findIncludingInactive("SeatCount" + std::to_string(c + 1));
        if (auto* text = o ? o->getComponent<platform::Text>() : nullptr) text->text = countsText(home, goal);
    }
}

void SeatPlaques::lateUpdate(float) {
    writeCounts();
    std::array<Vec2, 4> nests{};
    if (!nestsOnScreen(nests)) return;
    const std::array<int, 4> slots = bestSlots(nests, slotCentres);
    if (slots == slotOf) return;
    slotOf = slots;
    if (auto* screen = gameObject().getComponent<platform::ScreenLayout>()) screen->relayout();
}

}  // namespace CompleteProject
