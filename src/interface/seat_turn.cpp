// SeatPlaques, second concern: the seat on turn. Its plate glows in the seat's colour; while a human is to throw,
// the plate pulses and its counts line says how ("Hold the die to throw"); a throw's value, once read, shows large
// on that line for a moment, where the player is looking for it.

#include <algorithm>
#include <cmath>
#include <string>

#include "board/game_player.h"
#include "dice/dice_manager.h"
#include "dice/dice_roller.h"
#include "interface/game_interface.h"
#include "interface/seat_plaques.h"
#include "match/round_manager.h"
#include "platform/localisation.h"
#include "platform/time.h"

namespace CompleteProject {

namespace {

constexpr float kGlowOnTurn = 0.45f;   // share of the seat's colour in the plate of the seat on turn
constexpr float kPulseLow = 0.3f, kPulseHigh = 0.8f;
// The glow is a deep shade of the seat's colour, so the plate's light texts and the name still read on it.
constexpr float kGlowShade = 0.4f;
constexpr float kPulseHz = 1.2f;

platform::Color mix(platform::Color a, platform::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

template <class T>
T* componentIn(platform::Scene& scene, const std::string& name) {
    platform::GameObject* o = scene.findIncludingInactive(name);
    return o ? o->getComponent<T>() : nullptr;
}

}  // namespace

bool SeatPlaques::humanToThrow(int seat) const {
    if (!rounds_ || !dice_ || rounds_->playerIndex != seat) return false;
    const GamePlayer* p = rounds_->players[size_t(seat)];
    if (!p || p->playerIsBot) return false;
    const platform::GameObject* die = dice_->diceOf(seat);
    const auto* roller = die && die->activeInHierarchy() ? die->getComponent<DiceRoller>() : nullptr;
    return roller && roller->isClickable && roller->waitsBeside();
}

void SeatPlaques::writeTurn(float dt) {
    platform::Scene& scene = gameObject().scene();
    if (!rounds_) rounds_ = componentIn<RoundManager>(scene, "tablero");
    if (!dice_) dice_ = componentIn<DiceManager>(scene, "tablero");
    pulse_ += dt;
    for (int c = 0; c < 4; ++c) {
        const std::string k = std::to_string(c + 1);
        // A new value on the seat's die badge: shown large on the counts line for a moment.
        auto* score = componentIn<platform::Text>(scene, "Score" + k);
        const std::string value = score ? score->text : "";
        if (value != lastValue_[size_t(c)]) {
            if (!value.empty() && value != "-") valueLeft_[size_t(c)] = kValueSeconds;
            lastValue_[size_t(c)] = value;
        }
        valueLeft_[size_t(c)] = std::max(0.0f, valueLeft_[size_t(c)] - dt);
        const bool cue = humanToThrow(c);
        const Line line = valueLeft_[size_t(c)] > 0 ? Line::Value : cue ? Line::Cue : Line::Counts;
        if (auto* text = componentIn<platform::Text>(scene, "SeatCount" + k)) {
            if (line == Line::Value) text->text = value;
            if (line == Line::Cue) text->text = platform::localisation().translate("UI_HOLD_TO_THROW");
            // Back to the counts: written again by writeCounts.
            if (line == Line::Counts && line_[size_t(c)] != Line::Counts) countsWritten_ = false;
            text->fontSize = line == Line::Value ? valueTextSize : countsTextSize;
        }
        line_[size_t(c)] = line;
        if (auto* plate = componentIn<platform::Image>(scene, "SeatPlate" + k)) {
            const bool onTurn = rounds_ && rounds_->playerIndex == c;
            float glow = onTurn ? kGlowOnTurn : 0;
            if (cue) {
                const float wave = 0.5f + 0.5f * std::sin(2 * platform::kPi * kPulseHz * pulse_);
                glow = kPulseLow + (kPulseHigh - kPulseLow) * wave;
            }
            const platform::Color seat = GameInterface::getLabelColor(Colors(c));
            const platform::Color deep{seat.r * kGlowShade, seat.g * kGlowShade, seat.b * kGlowShade, 1};
            plate->color = mix(GameInterface::kDarkBacking, deep, glow);
        }
        if (cue || line == Line::Value) platform::Time::keepFrames();
    }
}

}  // namespace CompleteProject
