// Cost of keeping a match on disk: one save (the whole file replaced: temp file, fsync, rename, fsync of the
// directory) and one read with every value checked, as the game does after each settled move and at resume.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "match/saved_match.h"
#include "platform/prefs.h"
#include "rules/turns.h"

namespace {

using namespace CompleteProject;
namespace fs = std::filesystem;

SavedMatch fourSeats() {
    SavedMatch m;
    m.position = rules::newGame({true, true, true, true}, 2);
    const char* kinds[4] = {"human", "expert", "hard", "bot"};
    for (int s = 0; s < 4; ++s) m.seats[s] = {kinds[s], "Seat name " + std::to_string(s + 1), INGAME, 0, 0};
    for (std::string_view k : kMatchOptionKeys) m.options.emplace_back(std::string(k), 0);
    return m;
}

fs::path benchDir() {
    const fs::path dir = fs::temp_directory_path() / ("bench_match_save_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

void BM_SaveMatch(benchmark::State& state) {
    const fs::path dir = benchDir();
    platform::Prefs store(dir, SavedMatch::kFileName);
    SavedMatch m = fourSeats();
    for (auto _ : state) {
        m.position.count = std::int8_t(1 + state.iterations() % 6);
        writeMatch(store, m);
    }
    state.counters["bytes"] = double(fs::file_size(dir / std::string(SavedMatch::kFileName)));
    fs::remove_all(dir);
}
BENCHMARK(BM_SaveMatch)->Unit(benchmark::kMicrosecond);

void BM_ReadMatch(benchmark::State& state) {
    const fs::path dir = benchDir();
    {
        platform::Prefs store(dir, SavedMatch::kFileName);
        writeMatch(store, fourSeats());
    }
    for (auto _ : state) {
        const platform::Prefs copy = platform::Prefs::readOnlyCopy(dir, SavedMatch::kFileName);
        const SaveRead r = readMatch(copy, !copy.lastError().empty());
        benchmark::DoNotOptimize(r.match.has_value());
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_ReadMatch)->Unit(benchmark::kMicrosecond);

}  // namespace
