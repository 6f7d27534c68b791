#pragma once
// Diagnostic lines for developers. The game writes them only when its debug setting is on.

#include <string_view>

namespace platform {
void log(std::string_view line);
}  // namespace platform
