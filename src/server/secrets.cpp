/*
 * Draws room codes and tokens from OpenSSL's random generator, and digests and compares tokens for
 * the rooms that keep only the digest.
 */
#include "server/secrets.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <cstdio>
#include <cstdlib>

#include "server/fair_dice.h"

namespace server {

namespace {

void randomBytes(unsigned char* out, int n) {
    // A failed draw ends the process, so no code or token is ever built from unfilled bytes.
    if (RAND_bytes(out, n) != 1) {
        std::fputs("brevalo-server: the system's random source failed\n", stderr);
        std::abort();
    }
}

}  // namespace

std::string newRoomCode() {
    // Rejection sampling keeps every character equally likely: bytes from 240 up (the largest multiple of the
    // alphabet's 30 below 256) are drawn again.
    const unsigned limit = 256 - 256 % kCodeAlphabet.size();
    std::string code;
    while (code.size() < kCodeLength) {
        unsigned char b = 0;
        randomBytes(&b, 1);
        // Each character owns eight byte values: 'A' comes from 0, 30, 60 and so on to 210, and
        // 239 gives index 29, '9'.
        if (b < limit) code += kCodeAlphabet[b % kCodeAlphabet.size()];
    }
    return code;
}

std::string normaliseCode(std::string_view typed) {
    if (typed.size() != kCodeLength) return {};
    std::string code;
    for (char c : typed) {
        // Folds ASCII letters only, whatever the locale; a typed 'o' becomes 'O' and is then
        // refused.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (kCodeAlphabet.find(c) == std::string_view::npos) return {};
        code += c;
    }
    return code;
}

std::string newToken() {
    std::array<unsigned char, 16> bits{};
    randomBytes(bits.data(), static_cast<int>(bits.size()));
    return toHex(bits.data(), bits.size());
}

std::string tokenDigest(std::string_view token) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(token.data()), token.size(), digest);
    return toHex(digest, sizeof digest);
}

bool sameDigest(std::string_view a, std::string_view b) {
    // Lengths are compared first because CRYPTO_memcmp reads a.size() bytes from both sides.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace server
