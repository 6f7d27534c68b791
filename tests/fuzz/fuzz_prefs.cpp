// The preferences loader on any file: it never crashes, and whatever it understood survives a save and a reload
// unchanged, as a later start of the game would read it.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/prefs.h"

namespace {

using Snapshot = std::vector<std::pair<std::string, std::pair<int, std::string>>>;

Snapshot snapshot(const platform::Prefs& store) {
    Snapshot out;
    for (const std::string& k : store.keys()) out.push_back({k, {store.getInt(k), store.getString(k)}});
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& dir = fuzzsupport::freshDir();
    std::ofstream(dir / platform::Prefs::kFileName, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));

    const Snapshot peeked = snapshot(platform::Prefs::readOnlyCopy(dir));
    platform::Prefs store(dir);
    const Snapshot loaded = snapshot(store);
    if (loaded != peeked) fuzzsupport::broken("a read-only copy reads the file otherwise than the store");
    store.setInt("fuzz_extra", 7);
    if (!store.persistent()) return 0;

    platform::Prefs again(dir);
    Snapshot expected = loaded;
    bool had = false;
    for (auto& [k, v] : expected)
        if (k == "fuzz_extra") v = {7, ""}, had = true;
    if (!had) expected.push_back({"fuzz_extra", {7, ""}});
    if (snapshot(again) != expected) fuzzsupport::broken("a value changed across a save and a reload");
    if (!again.droppedKeys().empty() || !again.movedAside().empty()) fuzzsupport::broken("a saved file did not load cleanly");
    return 0;
}
