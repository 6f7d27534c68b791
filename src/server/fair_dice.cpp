/*
 * Turns a random seed into a repeatable sequence of dice throws, and seeds and their hashes into
 * text. The functions share no state: newSeed draws the bytes, commitment hashes them for
 * publication, and throwValue works out a throw from the seed and its number alone. Throws can
 * therefore be computed in whatever order, or again later, with the same result.
 */
#include "server/fair_dice.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <cstdlib>
#include <cstdio>

namespace server {

Seed newSeed() {
    Seed seed{};
    if (RAND_bytes(seed.data(), static_cast<int>(seed.size())) != 1) {
        // Without a working random source there are no fair dice; a room with a guessable seed would be worse
        // than no room.
        std::fputs("brevalo-server: the system's random source failed\n", stderr);
        std::abort();
    }
    return seed;
}

std::string toHex(const std::uint8_t* bytes, std::size_t size) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

// Takes exactly 64 hex digits of either case and yields nothing otherwise; a seed written by toHex
// reads back unchanged.
std::optional<Seed> seedFromHex(std::string_view hex) {
    if (hex.size() != kSeedBytes * 2) return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    Seed seed{};
    for (std::size_t i = 0; i < kSeedBytes; ++i) {
        const int hi = nibble(hex[2 * i]), lo = nibble(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // For example, "a7" gives 10 * 16 + 7 = 167.
        seed[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return seed;
}

std::string commitment(const Seed& seed) {
    std::uint8_t digest[SHA256_DIGEST_LENGTH];
    SHA256(seed.data(), seed.size(), digest);
    return toHex(digest, sizeof digest);
}

std::string fingerprint(std::string_view commitmentHex) {
    // Short text comes back whole and without a dash; substr(4, 4) would throw on fewer than four
    // characters.
    if (commitmentHex.size() < 8) return std::string(commitmentHex);
    return std::string(commitmentHex.substr(0, 4)) + "-" + std::string(commitmentHex.substr(4, 4));
}

int throwValue(const Seed& seed, std::uint64_t n) {
    for (std::uint64_t k = 0;; ++k) {
        // The colon between the numbers keeps throw 1 with k = 11 apart from throw 11 with k = 1.
        const std::string message = "brevalo-throw:" + std::to_string(n) + ":" + std::to_string(k);
        std::uint8_t digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        HMAC(EVP_sha256(), seed.data(), static_cast<int>(seed.size()),
             reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest, &length);
        // A byte of 251 gives 1 + 251 % 6 = 6, while 252 to 255 are passed over; if the whole
        // digest is, the next k gives a new one.
        for (unsigned int i = 0; i < length; ++i)
            if (digest[i] < 252) return 1 + digest[i] % 6;
    }
}

}  // namespace server
