#pragma once
// Names and other one-line texts from outside (a stored file, the command line, the protocol): valid UTF-8
// without control characters, which would otherwise steer the terminal of whoever prints them (an ESC starts a
// colour or a cursor move) or cut a line in two.

#include <string>
#include <string_view>

namespace platform {

// The text with malformed UTF-8 replaced by U+FFFD and every control character (C0, DEL, C1) removed.
std::string plainText(std::string_view text);

}  // namespace platform
