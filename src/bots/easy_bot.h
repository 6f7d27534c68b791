#pragma once
// The easy bot: any legal move, with mild preferences a child soon learns to beat. It walks into the goal when
// the count fits, likes a safe square, and otherwise moves its rearmost token, never chasing or guarding.

#include "rules/position.h"

namespace bots {

int easyChoice(const rules::Position& p, int count);

}  // namespace bots
