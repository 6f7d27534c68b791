#pragma once
// The search bots' judgement of a position, in squares of progress: each token's way along its path, less what
// it risks standing where a foe can land on it before the seat's next throw, plus what it threatens, what a
// barrier or a safe square is worth, and the bonus counts granted; a seat that has finished outweighs all that.

#include <string_view>

#include "rules/position.h"

namespace bots {

// The evaluation's weights, in squares of progress. The defaults are the game's; the tournament program may set
// them (setWeight) before any match starts, to try others.
struct Weights {
    double home = -12;          // a token at home still needs a five
    double goal = 84;           // 72 squares walked and the goal's 10 played
    double lane = 6;            // in its lane no foe can reach it any more
    double safe = 3;            // on a safe square
    // Standing in a barrier of its own: a small cost. It holds foes back, but it holds the seat's own tokens back
    // too and a six must open it; in the tournament a cost did better than a bonus (and a term for the foes held
    // back behind it did not help).
    double barrier = -2;
    double lostOnCapture = 40;  // a captured token also gives the captor a 20, and must wait for a five
    double threat = 3.5;        // a lone foe within one throw ahead
    double bonus = 0.8;         // a granted bonus count is nearly as good as the squares it walks
    double leader = 0.6;        // how much of the rivals' judgement is the strongest rival's (the rest their mean)
    // The plain reading of risk and threat (the hard level's): a foe one to six squares behind is a face that
    // captures, a lone foe one to six ahead a face that takes it, whatever the rules would let the mover choose.
    bool plain = false;
};
Weights& weights();
// Sets the weight named home, goal, lane, safe, barrier, lost, threat, bonus or leader; false for another name.
bool setWeight(std::string_view name, double value);

// What the position is worth to one seat on its own.
double seatScore(const rules::Position& p, int seat, const Weights& w = weights());

// The chance that some foe lands on the token in `slot` with its next throw (0 on a safe square or in the lane).
double captureRisk(const rules::Position& p, int slot, bool plain = false);

// What the position is worth to `me` against its rivals: its own score less a blend of the strongest rival's
// and the rivals' mean, so that it keeps the leader in check without ignoring the rest.
double evaluate(const rules::Position& p, int me, const Weights& w = weights());

}  // namespace bots
