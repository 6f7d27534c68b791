#pragma once
// Puts a drawn configuration into a fresh harness as the menu would leave it: seats, stored options and the
// view. Shared by the match runner and the monkey.

#include "soak_config.h"
#include "support/harness.h"

namespace soak {

void applyConfig(harness::GameHarness& h, const SoakConfig& c);

}  // namespace soak
