#include "app/numbers.h"

#include <cerrno>
#include <cfloat>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace brevaloapp {

namespace {

// Drops one leading "+" before a digit or a point, which from_chars does not take.
std::string_view withoutPlus(std::string_view s) {
    if (s.size() >= 2 && s[0] == '+' && (std::isdigit(static_cast<unsigned char>(s[1])) || s[1] == '.'))
        s.remove_prefix(1);
    return s;
}

}  // namespace

bool parseNumber(std::string_view text, double& value, bool* tiny) {
    const std::string_view s = withoutPlus(text);
    if (s.empty()) return false;
    double v = 0;
    bool underflow = false;
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (end != s.data() + s.size()) return false;
#else
    // A library without floating-point from_chars (the browser build's): strtod, held to the same plain decimal
    // form (no leading space or second sign, no hexadecimal, no inf or nan).
    if (s.find_first_not_of("0123456789.-+eE") != std::string_view::npos || s[0] == '+') return false;
    const std::string text0(s);
    char* stop = nullptr;
    errno = 0;
    v = std::strtod(text0.c_str(), &stop);
    if (stop != text0.c_str() + text0.size()) return false;
    const std::errc ec = errno == ERANGE ? std::errc::result_out_of_range : std::errc();
#endif
    if (ec == std::errc::result_out_of_range) {
        // Out of range either way: strtod tells an underflow (a tiny value or zero) from an overflow.
        const std::string copy(s);
        errno = 0;
        const double r = std::strtod(copy.c_str(), nullptr);
        if (!(std::fabs(r) <= DBL_MIN)) return false;
        v = r;
        underflow = true;
    } else if (ec != std::errc()) {
        return false;
    }
    if (!std::isfinite(v)) return false;
    value = v;
    if (tiny) *tiny = underflow;
    return true;
}

bool parseInt(std::string_view text, int& value) {
    const std::string_view s = text.substr(!text.empty() && text[0] == '+' ? 1 : 0);
    if (s.empty()) return false;
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    value = v;
    return true;
}

bool parseSize(std::string_view text, int& width, int& height) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    int w = 0, h = 0;
    if (!parseInt(text.substr(0, x), w) || !parseInt(text.substr(x + 1), h)) return false;
    width = w;
    height = h;
    return true;
}

bool parseSeed(std::string_view text, std::uint64_t& value) {
    const std::string_view s = withoutPlus(text);
    if (s.empty() || !std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    std::uint64_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    value = v;
    return true;
}

}  // namespace brevaloapp
