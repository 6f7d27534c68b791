#pragma once
// The legality table's cases: fixed board positions x counts -> the tokens of the seat on turn that may be
// chosen. The engine's test checks them on a scene, the rules core's test on a Position, both with every colour
// turned one seat on.

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "rules/enums.h"

namespace legalitycases {

using namespace CompleteProject;

struct Case {
    const char* name;
    int seat;                                     // colour on turn
    std::vector<std::pair<std::string, int>> at;  // token -> path index (-1 home, 71 goal); others stay home
    std::map<int, std::set<std::string>> expected;  // count -> tokens that may be chosen
};

// Every expected set below was derived by hand from the rules, square by square (yellow path index i is square
// 4 + i; blue (21 + i) % 68; red (38 + i) % 68; green (55 + i) % 68; 64..71 the colour's lane).
inline const std::vector<Case>& positions() {
    static const std::vector<Case> p = {
        {"opening: one token out per seat",
         YELLOW,
         {{"Y1", 0}, {"B1", 0}, {"R1", 0}, {"G1", 0}},
         {{1, {"Y1"}}, {2, {"Y1"}}, {3, {"Y1"}}, {4, {"Y1"}}, {5, {"Y2", "Y3", "Y4"}}, {6, {"Y1"}}, {7, {"Y1"}},
          {10, {"Y1"}}, {20, {"Y1"}}}},
        {"own barrier on 14, a red barrier on 40 six ahead of Y3",
         YELLOW,
         {{"Y1", 10}, {"Y2", 10}, {"Y3", 30}, {"R1", 2}, {"R2", 2}, {"B1", 0}},
         {{1, {"Y1", "Y2", "Y3"}}, {2, {"Y1", "Y2", "Y3"}}, {3, {"Y1", "Y2", "Y3"}}, {4, {"Y1", "Y2", "Y3"}},
          {5, {"Y4"}}, {6, {"Y1", "Y2"}}, {7, {"Y1", "Y2"}}, {10, {"Y1", "Y2"}}, {20, {"Y1", "Y2"}}}},
        {"goal lane: the goal needs the exact count",
         YELLOW,
         {{"Y1", 66}, {"Y2", 70}, {"Y3", 71}, {"Y4", 60}, {"G1", 10}},
         {{1, {"Y1", "Y2", "Y4"}}, {2, {"Y1", "Y4"}}, {3, {"Y1", "Y4"}}, {4, {"Y1", "Y4"}}, {5, {"Y1", "Y4"}},
          {6, {"Y4"}}, {7, {"Y4"}}, {10, {"Y4"}}, {20, {}}}},
        {"a foreign pair on the start square",
         BLUE,
         {{"Y1", 17}, {"Y2", 17}, {"B1", 5}, {"B2", 40}},
         {{1, {"B1", "B2"}}, {2, {"B1", "B2"}}, {3, {"B1", "B2"}}, {4, {"B1", "B2"}}, {5, {"B3", "B4"}},
          {6, {"B1", "B2"}}, {7, {"B1", "B2"}}, {10, {"B1", "B2"}}, {20, {"B1", "B2"}}}},
        {"own barrier on the start square with a token at home",
         RED,
         {{"R1", 0}, {"R2", 0}, {"R4", 20}},
         {{1, {"R1", "R2", "R4"}}, {2, {"R1", "R2", "R4"}}, {3, {"R1", "R2", "R4"}}, {4, {"R1", "R2", "R4"}},
          {5, {"R1", "R2", "R4"}}, {6, {"R1", "R2"}}, {7, {"R1", "R2"}}, {10, {"R1", "R2", "R4"}},
          {20, {"R1", "R2", "R4"}}}},
        {"two own barriers, one stopped by a red barrier six ahead",
         GREEN,
         {{"G1", 10}, {"G2", 10}, {"G3", 30}, {"G4", 30}, {"R1", 33}, {"R2", 33}},
         {{1, {"G1", "G2", "G3", "G4"}}, {2, {"G1", "G2", "G3", "G4"}}, {3, {"G1", "G2", "G3", "G4"}},
          {4, {"G1", "G2", "G3", "G4"}}, {5, {"G1", "G2", "G3", "G4"}}, {6, {"G3", "G4"}}, {7, {"G3", "G4"}},
          {10, {"G3", "G4"}}, {20, {"G3", "G4"}}}},
    };
    return p;
}

// "Y3" turned `seats` colours on: "B3", "R3", "G3", then "Y3" again.
inline std::string turned(const std::string& name, int seats) {
    static const std::string letters = "YBRG";
    int c = int(letters.find(name[0]));
    return std::string(1, letters[(c + seats) % 4]) + name.substr(1);
}

}  // namespace legalitycases
