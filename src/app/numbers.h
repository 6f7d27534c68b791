#pragma once
// Numbers typed on the command line and in protocol lines. A number is read whole or refused: no trailing
// text, no nan or infinity. A number too small to be held (1e-400) reads as zero, as floating point rounds it;
// one too large is refused.

#include <cstdint>
#include <string_view>

namespace brevaloapp {

// A finite decimal number, optionally signed ("2", "-0.5", "+1e3", "1e-400" as 0). `tiny`, when given, tells
// whether the text named a number other than zero too small to be held.
bool parseNumber(std::string_view text, double& value, bool* tiny = nullptr);

// A whole number that fits an int, optionally signed ("7", "+7", "-1").
bool parseInt(std::string_view text, int& value);

// A size "WxH" (or "WXH"): two whole numbers that fit an int, each read as parseInt reads one.
bool parseSize(std::string_view text, int& width, int& height);

// A seed: the digits of a whole number from 0 to 2^64-1, optionally after a "+"; a minus sign is refused.
bool parseSeed(std::string_view text, std::uint64_t& value);

}  // namespace brevaloapp
