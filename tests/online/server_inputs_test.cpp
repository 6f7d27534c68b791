// What the server makes of outside text before it reaches a room or the disk: names, room codes, web paths, and
// the dice drawn from a seed.
#include <gtest/gtest.h>

#include <array>
#include <fstream>

#include "server/fair_dice.h"
#include "server/http_files.h"
#include "server/names.h"
#include "server/secrets.h"

namespace server {
namespace {

TEST(ServerInputs, NamesAreCleanTextOfBoundedLength) {
    const struct {
        std::string typed, kept;
    } cases[] = {
        {"Ana", "Ana"},
        {"  Ana   María  ", "Ana María"},
        {"Bo\x1b[31m\x07", "Bo[31m"},
        {"tab\tand\nnewline", "tab andnewline"},
        {"\xff\xfe" "broken\xc3", "broken"},
        {"\xc0\xaf" "overlong", "overlong"},
        {"abc\xe2\x80\xae" "fed", "abcfed"},                       // a right-to-left override
        {"%s%n%x", "%s%n%x"},                                     // kept as text, never a format
        {std::string(200, 'x'), std::string(kNameCharacters, 'x')},
        {"ñññññññññññññññññññññññññ", "ññññññññññññññññññññ"},   // cut by characters, not bytes
    };
    for (const auto& c : cases) EXPECT_EQ(cleanName(c.typed), c.kept) << c.typed;
}

TEST(ServerInputs, RoomCodesUseTheAlphabetWithoutLookAlikes) {
    for (int i = 0; i < 200; ++i) {
        const std::string code = newRoomCode();
        ASSERT_EQ(code.size(), kCodeLength);
        for (char ch : code) EXPECT_NE(kCodeAlphabet.find(ch), std::string_view::npos) << code;
        EXPECT_EQ(normaliseCode(code), code);
    }
    for (const char* c : {"0OIL1U", "ABC", "ABCDEFG", "ABC DE", "ABCDE\n"}) EXPECT_EQ(normaliseCode(c), "") << c;
    EXPECT_EQ(normaliseCode("abcdef"), "ABCDEF");
    EXPECT_NE(newToken(), newToken());
    EXPECT_EQ(newToken().size(), 32u);
}

TEST(ServerInputs, WebPathsStayInsideTheWebFolder) {
    const auto root = std::filesystem::temp_directory_path() / ("brevalo-web-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "assets");
    std::ofstream(root / "index.html") << "page";
    std::ofstream(root / "assets" / "brevalo.wasm") << "wasm";
    std::ofstream(root / ".secret") << "no";
    std::ofstream(root.parent_path() / "outside.txt") << "no";
    std::filesystem::create_symlink(root.parent_path() / "outside.txt", root / "link.txt");
    EXPECT_EQ(webFile(root, "/"), std::filesystem::canonical(root / "index.html"));
    EXPECT_EQ(webFile(root, "/assets/brevalo.wasm"), std::filesystem::canonical(root / "assets" / "brevalo.wasm"));
    for (const char* bad : {"/../outside.txt", "/assets/../../outside.txt", "/.secret", "/%2e%2e/outside.txt",
                            "/assets\\..\\..\\outside.txt", "/link.txt", "//etc/passwd", "/missing.html", "index.html",
                            "/assets"})
        EXPECT_FALSE(webFile(root, bad)) << bad;
    EXPECT_STREQ(contentType("x.wasm"), "application/wasm");
    std::filesystem::remove_all(root);
    std::filesystem::remove(root.parent_path() / "outside.txt");
}

TEST(ServerInputs, ThrowsAreEvenAndFixedBySeedAndNumber) {
    const Seed seed = newSeed();
    std::array<int, 7> faces{};
    for (std::uint64_t n = 0; n < 60000; ++n) {
        const int v = throwValue(seed, n);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 6);
        ++faces[v];
    }
    // 10000 expected per face; six standard deviations is about 550.
    for (int v = 1; v <= 6; ++v) EXPECT_NEAR(faces[v], 10000, 600) << v;
    EXPECT_EQ(throwValue(seed, 17), throwValue(seed, 17));
    const Seed other = newSeed();
    int same = 0;
    for (std::uint64_t n = 0; n < 600; ++n) same += throwValue(seed, n) == throwValue(other, n);
    EXPECT_LT(same, 200);
    // The all-zero seed's first throws, as the openssl command line computes the documented function
    // (printf 'brevalo-throw:N:0' | openssl dgst -sha256 -mac HMAC -macopt hexkey:00...00, first byte below 252).
    const std::array<int, 8> zeroSeed{1, 1, 6, 1, 5, 2, 3, 5};
    for (std::uint64_t n = 0; n < zeroSeed.size(); ++n) EXPECT_EQ(throwValue(Seed{}, n), zeroSeed[n]) << n;
    // The commitment is the seed's SHA-256: the empty-looking all-zero seed has a known one.
    EXPECT_EQ(commitment(Seed{}), "66687aadf862bd776c8fc18b8e9f8e20089714856ee233b3902a591d0d5f2925");
    EXPECT_EQ(fingerprint("66687aadf862"), "6668-7aad");
    EXPECT_EQ(seedFromHex(toHex(seed.data(), seed.size())), seed);
    EXPECT_FALSE(seedFromHex("zz"));
}

}  // namespace
}  // namespace server
