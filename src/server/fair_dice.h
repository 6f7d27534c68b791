#pragma once
// Dice nobody can bend and everybody can check. A room draws a secret seed when it is made and publishes the
// SHA-256 of it (the commitment) before anyone throws; every throw of the room is a fixed function of the seed
// and the throw's number, so once the seed is revealed at the end anyone can recompute the whole match's dice.
//
// The throw function (docs/online.md says it in full): for throw number n (0, 1, 2... over the whole room, the
// opening roll included) take D_k = HMAC-SHA256(key = seed, message = "brevalo-throw:" n ":" k) for k = 0, 1...
// and read the bytes of D_0, then D_1, ... in order; the first byte b below 252 gives the value 1 + b mod 6.
// 252 is the largest multiple of six up to 256, so each face has exactly 42 of the accepted bytes: no face is
// favoured, as a plain modulo of a byte would favour 1 to 4.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

inline constexpr std::size_t kSeedBytes = 32;
using Seed = std::array<std::uint8_t, kSeedBytes>;

// A seed from the system's cryptographic random source (OpenSSL's RAND_bytes).
Seed newSeed();

// The commitment to a seed: its SHA-256 in lower-case hex (64 characters).
std::string commitment(const Seed& seed);

// The short form the lobby shows, easy to read aloud and compare: the commitment's first 8 hex digits as
// "xxxx-xxxx".
std::string fingerprint(std::string_view commitmentHex);

// Throw number n of the seed: 1..6.
int throwValue(const Seed& seed, std::uint64_t n);

std::string toHex(const std::uint8_t* bytes, std::size_t size);
std::optional<Seed> seedFromHex(std::string_view hex);

}  // namespace server
