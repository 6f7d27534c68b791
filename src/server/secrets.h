#pragma once
// The room's random names and keys, all from the system's cryptographic random source: the 6-character room
// codes and the 128-bit reconnect tokens. A room keeps only the SHA-256 of a token, so a token is never held in
// the clear after it was handed to its player, and never written to a log.

#include <string>
#include <string_view>

namespace server {

// The code alphabet leaves out the characters people mistake for one another (0 O, 1 I L, and U beside V).
inline constexpr std::string_view kCodeAlphabet = "ABCDEFGHJKMNPQRSTVWXYZ23456789";
inline constexpr std::size_t kCodeLength = 6;

std::string newRoomCode();
// A code as typed, upper-cased; empty when it cannot be one (wrong length, a character outside the alphabet).
std::string normaliseCode(std::string_view typed);

// 128 random bits as 32 hex digits.
std::string newToken();
std::string tokenDigest(std::string_view token);
// Compares two digests in constant time.
bool sameDigest(std::string_view a, std::string_view b);

}  // namespace server
