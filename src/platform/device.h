#pragma once
// Device services: vibration, allowed screen rotations, graphics quality levels, the system language, opening a
// web page, and the one seedable random source that everything random in the game draws from.

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// An independent stream of uniform random numbers. Mersenne Twister 64 with the conversion to ranges written out
// here (not the standard distributions, whose output differs between standard libraries), so that a seed gives
// the same numbers on every platform.
class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 5489u) { reseed(seed); }
    void reseed(uint64_t seed);
    uint64_t nextBits();                      // 64 raw bits
    float value();                            // uniform in [0, 1)
    float range(float a, float b);            // uniform in [a, b); a when b <= a
    int rangeInt(int a, int bExclusive);      // uniform integer in [a, bExclusive); a when bExclusive <= a

private:
    std::mt19937_64 engine_;
};

// The game's random source. Dice headings, throw forces and deviations draw from the main stream; looks-only
// effects (particles) draw from their own stream so that a window run, whose frame rate differs, still replays
// the same match as a headless run of the same seed.
namespace Random {
void seed(uint64_t s);                        // reseeds both streams
uint64_t currentSeed();                       // the seed last given (5489 until then)
float value();                                // uniform in [0, 1)
float range(float a, float b);                // uniform in [a, b); a when b <= a
int rangeInt(int a, int bExclusive);          // uniform integer in [a, bExclusive); a when bExclusive <= a
RandomStream& game();                         // the main stream itself
RandomStream& visual();                       // the looks-only stream
}  // namespace Random

// Screen orientations the device may turn to by itself.
struct ScreenRotations {
    bool portrait = true;
    bool portraitUpsideDown = true;
    bool landscapeLeft = true;
    bool landscapeRight = true;
    bool operator==(const ScreenRotations&) const = default;
};

namespace Device {
// Asks for a short vibration. Counted, so that tests can see the requests, and handed to the device's
// vibrator when one is set (the browser build's, which follows the effects option).
void vibrate();
long vibrationCount();
void setVibrator(void (*vibrator)());

void setAllowedRotations(ScreenRotations rotations);
ScreenRotations allowedRotations();

// The graphics quality levels by name, best first: index 0 "Ultra", 1 "High", 2 "Low".
const std::vector<std::string>& qualityNames();
// Selects a level the player chose; an index outside the list is clamped into it. The level sets the particles' density at once
// and the window's drawing (multisampling, scale, filtering) from its next frame.
void setQualityLevel(int level, bool applyExpensiveChanges = true);
int qualityLevel();
// The level this device can hold, for a player who has chosen none: the window sets it from the renderer it
// finds (a software rasteriser gets "Low"); 0 until then and without a window.
// Until a level is selected (and again after followStartingQualityLevel) the level in force is this one, also
// when the window finds its renderer after a scene has loaded.
void setStartingQualityLevel(int level);
int startingQualityLevel();
void followStartingQualityLevel();
bool followsStartingQualityLevel();

// The device's first preferred language as an English name ("English", "Spanish", "Catalan" ...), or "Unknown"
// when the device names none or one this table does not know.
std::string systemLanguage();
// The English name of an ISO 639 language code ("es", "es_ES", "pt-BR" ...), or "Unknown".
std::string languageName(std::string_view isoCode);
// Overrides what systemLanguage() answers (tests, --lang); an empty name goes back to the device's.
void setSystemLanguageOverride(std::string name);

// Whether a URL may be opened: http or https, a host, and printable characters only.
bool isOpenableURL(std::string_view url);
// Opens a web page in the browser. Refused (false) unless isOpenableURL. Every accepted URL is recorded; the
// browser itself is asked (through SDL only, never a shell) only after setBrowserEnabled(true), which the
// window app does, so tests and headless runs never open one.
bool openURL(const std::string& url);
const std::vector<std::string>& openedURLs();
void setBrowserEnabled(bool enabled);
bool browserEnabled();

// Back to the state at process start (tests): counters, records, rotations, quality, override.
void reset();
}  // namespace Device

}  // namespace platform
