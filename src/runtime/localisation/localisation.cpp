// Language files are read once, when the directory is set: they are small, and reading them up front means a
// broken file is found before the game asks for it, so the game simply never sees that language.

#include "platform/localisation.h"
#include "platform/resources.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace platform {
namespace {

namespace fs = std::filesystem;

// The casts matter because std::tolower is undefined for negative char values other than EOF; the
// size test keeps std::equal inside b.
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The result is a view into the caller's text and must not outlive it.
std::string_view trimmed(std::string_view s) {
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// The languages ship in lang/ of the game's data directory; $BREVALO_LANG_DIR points elsewhere.
fs::path defaultDirectory() {
    // An empty variable counts as unset.
    if (const char* env = std::getenv("BREVALO_LANG_DIR"); env != nullptr && *env != '\0') return env;
    return Resources::dataDirectory() / "lang";
}

}  // namespace

Localisation::Localisation() { setDirectory(defaultDirectory()); }

Localisation::Localisation(const fs::path& langDir) { setDirectory(langDir); }

// Replaces all loaded languages. A missing or unreadable directory sets ec rather than throwing,
// which leaves no languages, so translate then returns the keys themselves.
void Localisation::setDirectory(const fs::path& langDir) {
    dir_ = langDir;
    languages_.clear();
    std::error_code ec;
    for (fs::directory_iterator it(langDir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& file = it->path();
        if (file.extension() != ".json" || !it->is_regular_file(ec)) continue;
        std::ifstream in(file, std::ios::binary);
        if (!in) continue;
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // With exceptions off, broken JSON comes back as a discarded value and only that file is
        // skipped.
        const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) continue;
        Texts texts;
        for (const auto& [key, value] : doc.items()) {
            // Anything but a non-empty text counts as no text, so the key falls back rather than showing blank.
            if (value.is_string() && !value.get_ref<const std::string&>().empty())
                texts.emplace(key, value.get<std::string>());
        }
        // The file name without its extension is the language name, so French.json loads as
        // French.
        languages_.emplace(file.stem().string(), std::move(texts));
    }
    // Keeps the language chosen before if the new directory has it.
    if (!setLanguage(current_)) current_ = kFallbackLanguage;
}

std::vector<std::string> Localisation::languages() const {
    std::vector<std::string> names;
    for (const auto& [name, texts] : languages_) names.push_back(name);
    return names;
}

std::vector<std::string> Localisation::termKeys(std::string_view language) const {
    auto it = languages_.find(language);
    // The name is looked up as given, without resolve's trimming or region cut; a miss lists the
    // fallback's keys.
    if (it == languages_.end()) it = languages_.find(std::string_view(kFallbackLanguage));
    std::vector<std::string> keys;
    if (it != languages_.end())
        for (const auto& [key, text] : it->second) keys.push_back(key);
    return keys;
}

std::string Localisation::withoutRegion(std::string_view name) {
    // Cuts at the first region mark, so "Portuguese (Brazil)" and "Portuguese_BR" both give
    // "Portuguese". Without a mark the whole name is kept.
    const size_t cut = name.find_first_of("(_,");
    return std::string(trimmed(name.substr(0, cut)));
}

const std::string* Localisation::resolve(std::string_view name) const {
    const std::string_view full = trimmed(name);
    const std::string base = withoutRegion(name);
    // The full name goes first, so a file for one region wins over the plain language. The
    // returned pointer refers to a key of languages_ and dangles once setDirectory clears them.
    for (const std::string_view wanted : {full, std::string_view(base)}) {
        if (wanted.empty()) continue;
        for (const auto& [language, texts] : languages_)
            if (sameName(language, wanted)) return &language;
    }
    return nullptr;
}

bool Localisation::hasLanguage(std::string_view name) const { return resolve(name) != nullptr; }

bool Localisation::setLanguage(std::string_view name) {
    if (const std::string* language = resolve(name)) {
        // Stores the loaded spelling rather than the caller's, so that translateIn can find it
        // directly.
        current_ = *language;
        return true;
    }
    // An unknown name drops the previous choice as well.
    current_ = kFallbackLanguage;
    return false;
}

const std::string* Localisation::lookup(const Texts& texts, std::string_view key) {
    const auto it = texts.find(key);
    return it == texts.end() ? nullptr : &it->second;
}

std::string Localisation::translate(std::string_view termKey) const { return translateIn(current_, termKey); }

std::string Localisation::translateIn(std::string_view wanted, std::string_view termKey) const {
    // The wanted language comes first, then the fallback; if neither has the text, the key itself
    // is returned.
    for (const std::string_view language : {wanted, std::string_view(kFallbackLanguage)}) {
        const auto it = languages_.find(language);
        if (it == languages_.end()) continue;
        if (const std::string* text = lookup(it->second, termKey)) return *text;
    }
    return std::string(termKey);
}

namespace {
// Not owned: whoever sets it must keep it alive until it is replaced.
Localisation* currentService = nullptr;

// Built on first use, so the default directory isn't read if a service is set before anyone asks.
Localisation& defaultService() {
    static Localisation service;
    return service;
}
}  // namespace

Localisation& localisation() { return currentService != nullptr ? *currentService : defaultService(); }

// Pass the returned pointer back in to restore the earlier service; null selects the default one.
Localisation* setCurrentLocalisation(Localisation* service) {
    Localisation* previous = currentService;
    currentService = service;
    return previous;
}

}  // namespace platform
