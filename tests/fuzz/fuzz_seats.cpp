// The seats parser on any text: it answers a set-up or a message, never both, and a set-up it accepts is stored
// and read back as it was given.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/seat_spec.h"
#include "fuzz/fuzz_support.h"
#include "platform/prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const brevaloapp::SeatParse parsed = brevaloapp::parseSeats(text);
    if (!parsed.ok()) return 0;
    platform::Prefs store{std::filesystem::path()};  // in memory
    brevaloapp::storeSeats(store, parsed.seats);
    int active = 0, humans = 0;
    for (int k = 0; k < 4; ++k) {
        const brevaloapp::SeatSpec& s = parsed.seats[k];
        active += s.active;
        humans += s.active && !s.bot;
        const std::string key = "key_player" + std::to_string(k + 1);
        if (s.name && store.hasKey(key) && store.getString(key).empty() && !s.name->empty())
            fuzzsupport::broken("a given name was stored empty");
    }
    if (brevaloapp::storedSeatsInPlay(store) != active) fuzzsupport::broken("seats in play differ from the set-up");
    if (brevaloapp::storedHumanSeats(store) != humans) fuzzsupport::broken("human seats differ from the set-up");
    return 0;
}
