/*
 * Maps seats and options to their stored preferences and turns the stored values into settings.
 * Seat readers build a key first; the empty key of a seat outside 0..3 ends in off, no name or the
 * Normal bot without a read of the store. The quality functions share two stored values, the level
 * and the mark that the player chose it: chooseQuality writes both, and qualityValue and
 * applyQuality weigh both to decide between the player's level and the device's own.
 */
#include "shell/stored_keys.h"

#include "platform/device.h"
#include "platform/prefs.h"
#include "platform/text.h"

namespace CompleteProject::StoredPrefs {
namespace {

std::string seatKey(std::string_view prefix, int seat) {
    if (seat < 0 || seat > 3) return {};
    return std::string(prefix) + std::to_string(seat + 1);
}

bool storedOne(std::string_view key) { return !key.empty() && platform::prefs().getInt(key) == 1; }

}  // namespace

std::string playerKey(int seat) { return seatKey("key_player", seat); }
std::string activeKey(int seat) { return seatKey("key_active", seat); }
std::string robotKey(int seat) { return seatKey("key_robot", seat); }

std::string seatName(int seat) {
    const std::string key = playerKey(seat);
    // A file edited by hand may hold anything: a name read back is plain text.
    return key.empty() ? std::string() : platform::plainText(platform::prefs().getString(key));
}

bool seatTakesPart(int seat) { return storedOne(activeKey(seat)); }
bool seatIsBot(int seat) { return storedOne(robotKey(seat)); }

std::string botLevelKey(int seat) { return seatKey("key_botlevel", seat); }

bots::BotLevel botLevel(int seat) {
    const std::string key = botLevelKey(seat);
    if (key.empty()) return bots::BotLevel::Normal;
    return bots::levelNamed(platform::prefs().getString(key)).value_or(bots::BotLevel::Normal);
}

bool autoTurnOn() { return platform::prefs().getInt(kKeyAutoTurn) != 0; }
bool timeLimitOn() { return storedOne(kKeyTimeLimit); }
bool musicOff() { return storedOne(kKeyMusicOff); }
bool effectsOffToggle() { return storedOne(kKeyEffectsOff); }
// Parts from effectsOffToggle on odd values: a stored 2 shows the toggle as off, yet no sound
// plays.
bool soundEffectsAllowed() { return platform::prefs().getInt(kKeyEffectsOff) == 0; }
bool autoMoveOn() { return storedOne(kKeyAutoMove); }
bool hintsOn() { return storedOne(kKeyHints); }

int qualityValue() {
    platform::Prefs& store = platform::prefs();
    // A chosen 0 returns here as 0; only an unchosen 0 goes on to ask the device.
    const int stored = store.getInt(kKeyQuality);
    // Only the first-run default gives way to the device: a 1 or a 2 was picked by the player.
    if (store.getInt(kKeyQualityChosen) == 1 || stored != 0) return stored;
    // The device's level is matched by name, since its position in the device's list may differ:
    // "Low" gives 2 here. A name outside kQualityLevels leaves the stored 0.
    const std::string& level = platform::Device::qualityNames()[size_t(platform::Device::startingQualityLevel())];
    for (size_t i = 0; i < kQualityLevels.size(); ++i)
        if (kQualityLevels[i] == level) return int(i);
    return stored;
}

void applyQuality() {
    platform::Prefs& store = platform::prefs();
    const int stored = store.getInt(kKeyQuality);
    if (store.getInt(kKeyQualityChosen) != 1 && stored == 0) {
        platform::Device::followStartingQualityLevel();
        return;
    }
    // Stored values name levels; a value outside them plays the first level.
    const std::string_view name = qualityLevelName(stored);
    const std::vector<std::string>& names = platform::Device::qualityNames();
    // Stays 0 when the device lists no level of that name.
    int level = 0;
    for (int i = 0; i < int(names.size()); ++i)
        if (names[size_t(i)] == name) level = i;
    platform::Device::setQualityLevel(level, true);
}

void chooseQuality(int entry) {
    platform::Prefs& store = platform::prefs();
    // Must be declared before the two writes, as its scope is what joins them.
    const platform::Prefs::Batch oneWrite(store);
    store.setInt(kKeyQuality, entry);
    // Without this mark a picked 0 would read as the first-run default and give way to the device.
    store.setInt(kKeyQualityChosen, 1);
}

std::optional<int> qualityEntry() {
    const int stored = qualityValue();
    if (stored < 0 || stored > 2) return std::nullopt;
    return stored;
}

std::string_view qualityLevelName(int stored) {
    if (stored < 0 || stored > 2) return {};
    return kQualityLevels[static_cast<size_t>(stored)];
}

}  // namespace CompleteProject::StoredPrefs
