#pragma once
// A player's name as the server keeps it: text and nothing else. Control characters and invalid UTF-8 are
// removed, runs of spaces become one, and the name is cut to a number of characters (never inside one).

#include <string>
#include <string_view>

namespace server {

inline constexpr std::size_t kNameCharacters = 20;

std::string cleanName(std::string_view typed);

}  // namespace server
