#pragma once
// Localisation: turns a term key into the text of the current language, from data/lang/<Language>.json files
// named by each language's English name. The game reaches the current service through localisation().

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Localisation {
public:
    static constexpr const char* kFallbackLanguage = "English";

    // Reads the languages of the game's data directory; the current language is English.
    Localisation();
    // Reads the languages of `langDir` instead.
    explicit Localisation(const std::filesystem::path& langDir);

    // Forgets the languages read so far and reads those of `langDir`; the current language is kept when the
    // new directory has it, otherwise it becomes English.
    void setDirectory(const std::filesystem::path& langDir);
    const std::filesystem::path& directory() const { return dir_; }

    // The languages that can be used (files that parse as an object of texts), sorted by name.
    std::vector<std::string> languages() const;

    // Whether a language of that name can be used. The match ignores letter case and a region part: whatever
    // follows the first '(', '_' or ',' is dropped and the rest trimmed, so "English (United Kingdom)",
    // "Spanish_Mexico" and "spanish, Spain" name English and Spanish. A full name that is itself a language
    // (say "Chinese (Traditional)") is matched before the region part is dropped.
    bool hasLanguage(std::string_view name) const;
    // Makes that language current and answers true; otherwise English becomes current and the answer is false.
    bool setLanguage(std::string_view name);
    const std::string& currentLanguage() const { return current_; }

    // The text of `termKey` in the current language; a key without a text there takes the English text, and a
    // key that has no text at all shows as the key itself.
    std::string translate(std::string_view termKey) const;
    // The text of `termKey` in a given language (English when that language lacks it, the key when none has it).
    std::string translateIn(std::string_view language, std::string_view termKey) const;

    // The term keys that have a text in a language (English when that language is not known).
    std::vector<std::string> termKeys(std::string_view language) const;

    // The base name `name` is matched by, as described for hasLanguage.
    static std::string withoutRegion(std::string_view name);

private:
    using Texts = std::map<std::string, std::string, std::less<>>;

    const std::string* resolve(std::string_view name) const;
    static const std::string* lookup(const Texts& texts, std::string_view key);

    std::filesystem::path dir_;
    std::map<std::string, Texts, std::less<>> languages_;
    std::string current_ = kFallbackLanguage;
};

// The service the game translates with; by default one reading the game's data directory.
Localisation& localisation();
// Makes `service` the current one (nullptr restores the default) and answers the one it replaces, or nullptr
// when that was the default. The caller keeps `service` alive while it is current.
Localisation* setCurrentLocalisation(Localisation* service);

}  // namespace platform
