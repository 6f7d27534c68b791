/*
 * Tests text lookup by key, both on the shipped language files and on small sample files written
 * to a temporary folder. A language is named after its JSON file, and choosing one by name selects
 * the table that lookups read. A key without a text there falls back to English and then to the
 * key itself. The shipped-data tests compare the files with each other directly, because that
 * fallback would otherwise hide a gap.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/localisation.h"
#include "runtime/prefs/temp_dir.h"
#include "shell/term_keys.h"

using platform::Localisation;
namespace fs = std::filesystem;
using testutil::TempDir;
using testutil::writeFile;

namespace {

const fs::path kShippedDir = fs::path(BREVALO_DATA_DIR) / "lang";

// Returns a set, so the order of keys in a file does not matter when two are compared. Malformed
// JSON throws from parse and fails the calling test.
std::set<std::string> keysOf(const fs::path& file) {
    const auto doc = nlohmann::json::parse(testutil::readFile(file));
    std::set<std::string> keys;
    for (const auto& [k, v] : doc.items()) keys.insert(k);
    return keys;
}

// Decodes UTF-8 and answers whether every character is one the game's font draws (Latin-1).
bool latin1Utf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            // Control characters, line breaks and tabs included, count as not drawable.
            if (c < 0x20) return false;
            ++i;
        } else if ((c & 0xE0) == 0xC0 && i + 1 < s.size() && (static_cast<unsigned char>(s[i + 1]) & 0xC0) == 0x80) {
            // Joins five bits of the first byte with six of the second: "ú" is C3 BA, so (3 << 6)
            // | 0x3A = 0xFA, which is in range. The lower bound also refuses the control codes
            // 0x80 to 0x9F and two-byte forms of plain ASCII.
            const unsigned cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
            if (cp < 0xA0 || cp > 0xFF) return false;
            i += 2;
        } else {
            // Reached by a stray continuation byte, a pair cut off at the end, and longer
            // sequences, whose characters lie beyond Latin-1.
            return false;
        }
    }
    return true;
}

// English, plus a language that lacks one key, a broken file and one that is not an object.
struct SampleDir {
    TempDir dir;
    SampleDir() {
        writeFile(dir.path / "English.json",
                  R"({"HOME": "Home", "ONLY_ENGLISH": "Only in English", "EMPTY": "", "NUMBER": 5})");
        writeFile(dir.path / "Spanish.json", R"({"HOME": "Casa", "EMPTY": "", "NUMBER": "Número"})");
        // The delimiter x is needed because the text itself contains a bracket followed by a
        // quote, which would end a plain raw string early.
        writeFile(dir.path / "Chinese (Traditional).json", R"x({"HOME": "Home (zh-Hant)"})x");
        // Three kinds of unusable file: JSON cut off inside a string, valid JSON that is a list,
        // and a file with another extension.
        writeFile(dir.path / "Broken.json", R"x({"HOME": "Kaput)x");
        writeFile(dir.path / "Listed.json", R"(["HOME", "Home"])");
        writeFile(dir.path / "notes.txt", "not a language");
    }
};

}  // namespace

TEST(LanguageData, EveryShippedLanguageHasEveryKeyOfEnglishWithAText) {
    // English is the yardstick. The key lists used by the code must be contained in it, and every
    // other language must then have exactly its set, so an extra key fails as well as a missing
    // one.
    const std::set<std::string> english = keysOf(kShippedDir / "English.json");
    for (std::string_view key : CompleteProject::kGameTermKeys) EXPECT_TRUE(english.count(std::string(key))) << key;
    for (std::string_view key : CompleteProject::kSceneLabelKeys) EXPECT_TRUE(english.count(std::string(key))) << key;
    for (std::string_view key : CompleteProject::kBotLevelKeys) EXPECT_TRUE(english.count(std::string(key))) << key;

    Localisation shipped(kShippedDir);
    const std::vector<std::string> languages = shipped.languages();
    EXPECT_TRUE(shipped.hasLanguage("English"));
    EXPECT_TRUE(shipped.hasLanguage("Spanish"));
    // Every file in the folder must have been usable: a broken one would silently show English instead.
    size_t files = 0;
    for (const auto& e : fs::directory_iterator(kShippedDir)) files += e.path().extension() == ".json";
    EXPECT_EQ(languages.size(), files);

    for (const std::string& language : languages) {
        SCOPED_TRACE(language);
        const fs::path file = kShippedDir / (language + ".json");
        EXPECT_EQ(keysOf(file), english);
        const auto doc = nlohmann::json::parse(testutil::readFile(file));
        for (const auto& [key, value] : doc.items()) {
            // Must stop the test here, since reading a non-string value as a string would throw.
            ASSERT_TRUE(value.is_string()) << key;
            const std::string text = value.get<std::string>();
            EXPECT_FALSE(text.empty()) << key;
            EXPECT_TRUE(latin1Utf8(text)) << key << ": " << text;
            EXPECT_EQ(text, text.substr(text.find_first_not_of(' '))) << key << " starts with a space";
            EXPECT_NE(text.back(), ' ') << key << " ends with a space";
        }
        ASSERT_TRUE(shipped.setLanguage(language));
        // A lookup without a text returns the key, so a different result proves that a text was
        // found. It follows that no term may use its own key as its text.
        for (std::string_view key : CompleteProject::kGameTermKeys) EXPECT_NE(shipped.translate(key), key);
    }
}

TEST(LanguageData, SpanishIsReallyTranslated) {
    // A copied English file would pass the key checks; the languages must differ where words differ.
    Localisation shipped(kShippedDir);
    ASSERT_TRUE(shipped.setLanguage("Spanish"));
    EXPECT_EQ(shipped.translate("HOME"), "Casa");
    EXPECT_EQ(shipped.translate("GOAL"), "Meta");
    ASSERT_TRUE(shipped.setLanguage("English"));
    EXPECT_EQ(shipped.translate("HOME"), "Home");
    EXPECT_EQ(shipped.translate("GQ3"), "Ultra");
    EXPECT_EQ(shipped.translate("GQ1"), "Low");
}

TEST(Localisation, LanguageNamesMatchIgnoringCaseAndRegion) {
    SampleDir sample;
    Localisation loc(sample.dir.path);
    struct Case {
        const char* name;
        const char* expected;  // the language chosen, or nullptr when there is none
    };
    // An exact name wins, ignoring case; otherwise outer spaces and whatever follows a bracket,
    // underscore or comma are dropped. "Chinese (Simplified)" shrinks to "Chinese", which has no
    // file, and "Span" shows that a mere prefix is not enough.
    const Case cases[] = {
        {"English", "English"},
        {"english", "English"},
        {"ENGLISH", "English"},
        {"English (United Kingdom)", "English"},
        {"Spanish_Mexico", "Spanish"},
        {"Spanish, Spain", "Spanish"},
        {"  Spanish  ", "Spanish"},
        {"Spanish(Spain)", "Spanish"},
        {"Chinese (Traditional)", "Chinese (Traditional)"},
        {"Chinese (Simplified)", nullptr},
        {"Span", nullptr},
        {"Klingon", nullptr},
        {"", nullptr},
        {"(English)", nullptr},
        {"Broken", nullptr},
        {"Listed", nullptr},
        {"notes", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(loc.hasLanguage(c.name), c.expected != nullptr);
        // Starting from Spanish shows that a failed choice really resets to English and does not
        // just leave the earlier language in place.
        loc.setLanguage("Spanish");
        EXPECT_EQ(loc.setLanguage(c.name), c.expected != nullptr);
        EXPECT_EQ(loc.currentLanguage(), c.expected ? c.expected : "English");
    }
}

TEST(Localisation, TextsFallBackToEnglishThenToTheKey) {
    SampleDir sample;
    Localisation loc(sample.dir.path);
    EXPECT_EQ(loc.currentLanguage(), "English");
    EXPECT_EQ(loc.translate("HOME"), "Home");
    ASSERT_TRUE(loc.setLanguage("Spanish (Spain)"));
    struct Case {
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"HOME", "Casa"},
        {"ONLY_ENGLISH", "Only in English"},  // missing in Spanish
        {"NUMBER", "Número"},                 // English has no text (a number), Spanish has
        {"EMPTY", "EMPTY"},                   // empty everywhere counts as no text
        {"NO_SUCH_KEY", "NO_SUCH_KEY"},
        {"", ""},
        {"home", "home"},  // keys are exact
    };
    for (const Case& c : cases) EXPECT_EQ(loc.translate(c.key), c.text) << c.key;
}

TEST(Localisation, ABrokenLanguageFileFallsBackToEnglish) {
    SampleDir sample;
    Localisation loc(sample.dir.path);
    // A parse failure has to come back as false, not as an exception.
    EXPECT_FALSE(loc.setLanguage("Broken"));
    EXPECT_EQ(loc.currentLanguage(), "English");
    EXPECT_EQ(loc.translate("HOME"), "Home");
}

TEST(Localisation, WithoutAnyUsableFileKeysShowThemselves) {
    TempDir empty;
    writeFile(empty.path / "English.json", "{");
    // Covers a folder whose only file does not parse and a folder that does not exist. English is
    // still reported as the current language although there is no table behind it.
    for (const fs::path& dir : {empty.path, empty.path / "missing"}) {
        Localisation loc(dir);
        EXPECT_TRUE(loc.languages().empty());
        EXPECT_FALSE(loc.setLanguage("Spanish"));
        EXPECT_EQ(loc.currentLanguage(), "English");
        EXPECT_EQ(loc.translate("MSGTURN"), "MSGTURN");
    }
}

TEST(Localisation, ChangingDirectoryKeepsTheLanguageOnlyWhenItExists) {
    SampleDir sample;
    TempDir englishOnly;
    writeFile(englishOnly.path / "English.json", R"({"HOME": "House"})");
    Localisation loc(sample.dir.path);
    ASSERT_TRUE(loc.setLanguage("Spanish"));
    // This folder has no Spanish file, so the language drops to English. Its "House" differs from
    // the sample's "Home", which proves that the texts were read again and not kept from the old
    // folder.
    loc.setDirectory(englishOnly.path);
    EXPECT_EQ(loc.currentLanguage(), "English");
    EXPECT_EQ(loc.translate("HOME"), "House");
    loc.setDirectory(sample.dir.path);
    ASSERT_TRUE(loc.setLanguage("Spanish"));
    loc.setDirectory(sample.dir.path);
    EXPECT_EQ(loc.currentLanguage(), "Spanish");
}

TEST(Localisation, TheCurrentServiceCanBeReplaced) {
    SampleDir sample;
    Localisation mine(sample.dir.path);
    mine.setLanguage("Spanish");
    Localisation* previous = platform::setCurrentLocalisation(&mine);
    EXPECT_EQ(platform::localisation().translate("HOME"), "Casa");
    // Puts the former service back and checks the returned pointer in one step. It has to happen
    // before mine goes out of scope, or the global pointer would refer to a destroyed object.
    EXPECT_EQ(platform::setCurrentLocalisation(previous), &mine);
}
