#pragma once
// Positions for the rules core's tests, written as the engine tests place tokens: a token name and its path
// index (-1 home, 71 the goal); tokens not named stay at home, all four seats play.

#include <string>
#include <utility>
#include <vector>

#include "rules/position.h"

namespace rulestest {

using namespace CompleteProject;

inline int slotNamed(const std::string& name) {
    static const std::string letters = "YBRG";
    return 4 * int(letters.find(name[0])) + (name[1] - '1');
}

inline rules::Position positionWith(int turn, int count, const std::vector<std::pair<std::string, int>>& at) {
    rules::Position p;
    for (auto& s : p.seats) s = INGAME;
    for (auto& t : p.tokens) t = {-1, HOME};
    for (const auto& [name, index] : at)
        p.tokens[slotNamed(name)] = {std::int8_t(index), std::uint8_t(index == 71 ? GOAL : index < 0 ? HOME : PATH)};
    p.turn = std::int8_t(turn);
    p.count = std::int8_t(count);
    p.stage = rules::Stage::Choose;
    return p;
}

}  // namespace rulestest
