#pragma once
// JSON text for the line protocol: string escaping that keeps valid UTF-8 (names with accents or emoji) and turns
// anything else into U+FFFD, so every answer is one valid JSON line whatever a name holds.

#include <string>
#include <string_view>

namespace brevaloapp {

// s as a quoted JSON string.
std::string jsonString(std::string_view s);

}  // namespace brevaloapp
