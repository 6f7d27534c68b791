/*
 * Keeps the device settings of the whole process in one record: vibration, rotations, quality
 * level, language and opened web pages. Setters write the record and, for rotations and quality,
 * push the effect on at once, to SDL's orientation hint or to the particle density. The quality in
 * force is either the starting level or one chosen through setQualityLevel, and a flag tells
 * which. reset puts back the defaults and repeats those outward effects.
 */
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "platform/device.h"
#include "platform/particles.h"
#include "runtime/device/render_quality.h"

namespace platform::Device {

namespace {

struct DeviceState {
    long vibrations = 0;
    void (*vibrator)() = nullptr;
    ScreenRotations rotations{};
    int quality = 0;
    int startingQuality = 0;
    bool followStart = true;   // no level chosen: the starting level is in force
    std::string languageOverride;
    std::vector<std::string> opened;
    bool browser = false;
};

// A function-local static is built on the first call, so the record is ready even for callers that
// run during static initialisation.
DeviceState& state() {
    static DeviceState s;
    return s;
}

// The mobile builds of SDL read the allowed orientations from this hint when the window is made.
void applyRotationHint(const ScreenRotations& r) {
    std::string hint;
    auto add = [&hint](bool on, const char* name) {
        if (!on) return;
        if (!hint.empty()) hint += ' ';
        hint += name;
    };
    add(r.landscapeLeft, "LandscapeLeft");
    add(r.landscapeRight, "LandscapeRight");
    add(r.portrait, "Portrait");
    add(r.portraitUpsideDown, "PortraitUpsideDown");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, hint.c_str());
}

struct LanguageEntry {
    const char* code;
    const char* name;
};

// ISO 639-1 codes (and the 639-2 codes some systems report for languages without one).
constexpr std::array kLanguages{
    LanguageEntry{"af", "Afrikaans"},   LanguageEntry{"ar", "Arabic"},      LanguageEntry{"be", "Belarusian"},
    LanguageEntry{"bg", "Bulgarian"},   LanguageEntry{"ca", "Catalan"},     LanguageEntry{"cs", "Czech"},
    LanguageEntry{"da", "Danish"},      LanguageEntry{"de", "German"},      LanguageEntry{"el", "Greek"},
    LanguageEntry{"en", "English"},     LanguageEntry{"es", "Spanish"},     LanguageEntry{"et", "Estonian"},
    LanguageEntry{"eu", "Basque"},      LanguageEntry{"fa", "Persian"},     LanguageEntry{"fi", "Finnish"},
    LanguageEntry{"fo", "Faroese"},     LanguageEntry{"fr", "French"},      LanguageEntry{"gl", "Galician"},
    LanguageEntry{"he", "Hebrew"},      LanguageEntry{"hi", "Hindi"},       LanguageEntry{"hr", "Croatian"},
    LanguageEntry{"hu", "Hungarian"},   LanguageEntry{"id", "Indonesian"},  LanguageEntry{"is", "Icelandic"},
    LanguageEntry{"it", "Italian"},     LanguageEntry{"ja", "Japanese"},    LanguageEntry{"ko", "Korean"},
    LanguageEntry{"lt", "Lithuanian"},  LanguageEntry{"lv", "Latvian"},     LanguageEntry{"ms", "Malay"},
    LanguageEntry{"nb", "Norwegian"},   LanguageEntry{"nl", "Dutch"},       LanguageEntry{"nn", "Norwegian"},
    LanguageEntry{"no", "Norwegian"},   LanguageEntry{"pl", "Polish"},      LanguageEntry{"pt", "Portuguese"},
    LanguageEntry{"ro", "Romanian"},    LanguageEntry{"ru", "Russian"},     LanguageEntry{"sk", "Slovak"},
    LanguageEntry{"sl", "Slovenian"},   LanguageEntry{"sr", "Serbian"},     LanguageEntry{"sv", "Swedish"},
    LanguageEntry{"th", "Thai"},        LanguageEntry{"tr", "Turkish"},     LanguageEntry{"uk", "Ukrainian"},
    LanguageEntry{"vi", "Vietnamese"},  LanguageEntry{"zh", "Chinese"},     LanguageEntry{"cat", "Catalan"},
    LanguageEntry{"glg", "Galician"},   LanguageEntry{"eus", "Basque"},     LanguageEntry{"baq", "Basque"},
};

constexpr const char* kUnknownLanguage = "Unknown";

bool iequalsPrefix(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

void vibrate() {
    ++state().vibrations;
    if (state().vibrator) state().vibrator();
}
void setVibrator(void (*vibrator)()) { state().vibrator = vibrator; }
long vibrationCount() { return state().vibrations; }

void setAllowedRotations(ScreenRotations rotations) {
    state().rotations = rotations;
    applyRotationHint(rotations);
}
ScreenRotations allowedRotations() { return state().rotations; }

const std::vector<std::string>& qualityNames() {
    static const std::vector<std::string> names{"Ultra", "High", "Low"};
    return names;
}

// A call counts as a choice even when it names the level already in force, and it ends the
// following of the starting level. The level is clamped to the list: with three names, 7 becomes 2
// and -1 becomes 0.
void setQualityLevel(int level, bool /*applyExpensiveChanges*/) {
    // Every change is cheap enough to take at once: the renderer rebuilds its targets on its next frame.
    int last = int(qualityNames().size()) - 1;
    state().followStart = false;
    state().quality = std::clamp(level, 0, last);
    ParticleSystem::setDensity(renderQuality(state().quality).particleShare);
}

bool followsStartingQualityLevel() { return state().followStart; }

void followStartingQualityLevel() {
    state().followStart = true;
    state().quality = state().startingQuality;
    ParticleSystem::setDensity(renderQuality(state().quality).particleShare);
}
int qualityLevel() { return state().quality; }

// The level is stored even while a chosen one is in force, so that followStartingQualityLevel can
// return to it later.
void setStartingQualityLevel(int level) {
    state().startingQuality = std::clamp(level, 0, int(qualityNames().size()) - 1);
    if (state().followStart) followStartingQualityLevel();
}
int startingQualityLevel() { return state().startingQuality; }

std::string languageName(std::string_view isoCode) {
    // "pt-BR", "es_ES.UTF-8", "ca@valencia": the language is what comes before the first separator.
    size_t end = isoCode.find_first_of("-_.@ ");
    // Without a separator end is npos and substr takes the whole string; "pt-BR" gives end 2 and
    // so "pt".
    std::string code(isoCode.substr(0, end));
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const auto& e : kLanguages)
        if (code == e.code) return e.name;
    return kUnknownLanguage;
}

std::string systemLanguage() {
    // The override is returned as given, without a lookup in kLanguages; an empty one means that
    // none is set.
    if (!state().languageOverride.empty()) return state().languageOverride;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return kUnknownLanguage;
    std::string name = kUnknownLanguage;
    // SDL ends the list with an entry whose language is null. The first entry not skipped decides,
    // even if its code is not in kLanguages.
    for (const SDL_Locale* l = locales; l->language; ++l) {
        std::string_view code = l->language;
        // "C" and "POSIX" say that no language was chosen; a later entry may still name one.
        if (code == "C" || code == "POSIX") continue;
        name = languageName(code);
        break;
    }
    SDL_free(locales);
    return name;
}

void setSystemLanguageOverride(std::string name) { state().languageOverride = std::move(name); }

// Decides from the text alone: the scheme first, then each character, then the host, which starts
// where the scheme ends.
bool isOpenableURL(std::string_view url) {
    size_t hostStart;
    if (iequalsPrefix(url, "https://"))
        hostStart = 8;
    else if (iequalsPrefix(url, "http://"))
        hostStart = 7;
    else
        return false;
    // Printable ASCII only: no spaces, quotes of a shell line, control characters or line breaks.
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        // The upper bound refuses DEL and the bytes of multi-byte UTF-8 characters, so an
        // international host name must come in its ASCII form.
        if (u <= 0x20 || u >= 0x7F || c == '"' || c == '\'' || c == '\\' || c == '`') return false;
    }
    std::string_view rest = url.substr(hostStart);
    // In "a.b:80/c@d" the host is "a.b:80": the port stays in it, and an @ after the slash does
    // not count. With no such character the host runs to the end.
    size_t hostEnd = rest.find_first_of("/?#");
    std::string_view host = rest.substr(0, hostEnd);
    // A user part ("http://good@evil/") hides where the page really is.
    if (host.empty() || host.find('@') != std::string_view::npos) return false;
    return host.front() != ':' && host.front() != '.';
}

bool openURL(const std::string& url) {
    if (!isOpenableURL(url)) return false;
    // Recorded before the browser is tried, so the list also holds pages not shown because the
    // browser is disabled, which still returns true, or because SDL failed. Refused addresses are
    // not recorded.
    state().opened.push_back(url);
    if (!state().browser) return true;
    return SDL_OpenURL(url.c_str()) == 0;
}

const std::vector<std::string>& openedURLs() { return state().opened; }
void setBrowserEnabled(bool enabled) { state().browser = enabled; }
bool browserEnabled() { return state().browser; }

// A fresh record also drops the vibrator, the language override and the opened pages. The particle
// density and the SDL hint live outside the record, so they are set separately; 1.0 is the
// particle share of level 0, the default.
void reset() {
    state() = DeviceState{};
    ParticleSystem::setDensity(1.0f);
    applyRotationHint(state().rotations);
}

}  // namespace platform::Device
