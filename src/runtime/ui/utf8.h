#pragma once
// Plain-text hygiene for text the user types: decode UTF-8 strictly, replace what is malformed, drop control
// characters, and cut at a number of characters. Used by the input fields.

#include <string>
#include <string_view>

namespace platform::utf8 {

// Valid UTF-8 with malformed sequences replaced by U+FFFD and control characters (C0, DEL, C1) removed, holding at
// most `limit` code points (0: no limit).
std::string sanitize(std::string_view in, int limit = 0);
// Number of code points in valid UTF-8.
int length(std::string_view s);

}  // namespace platform::utf8
