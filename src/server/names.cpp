#include "server/names.h"

#include <cstdint>

namespace server {

namespace {

// The length of the valid UTF-8 sequence at s[i] and its code point, or 0 when none starts there.
std::size_t sequenceAt(std::string_view s, std::size_t i, std::uint32_t& cp) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    if (b < 0x80) { cp = b; return 1; }
    if (b >= 0xC2 && b <= 0xDF) { n = 2; cp = b & 0x1F; }
    else if (b >= 0xE0 && b <= 0xEF) { n = 3; cp = b & 0x0F; }
    else if (b >= 0xF0 && b <= 0xF4) { n = 4; cp = b & 0x07; }
    else return 0;
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    const bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// Control characters of C0, DEL, C1, and the invisible marks that turn text around or hide it.
bool unwanted(std::uint32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2066 && cp <= 0x2069) || cp == 0xFEFF;
}

}  // namespace

std::string cleanName(std::string_view typed) {
    std::string out;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < typed.size() && characters < kNameCharacters;) {
        std::uint32_t cp = 0;
        const std::size_t n = sequenceAt(typed, i, cp);
        if (n == 0) { ++i; continue; }
        const bool space = cp == ' ' || cp == 0xA0 || cp == '\t';
        if (space) {
            if (!out.empty() && out.back() != ' ') { out += ' '; ++characters; }
        } else if (!unwanted(cp)) {
            out.append(typed.substr(i, n));
            ++characters;
        }
        i += n;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

}  // namespace server
