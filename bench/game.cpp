// One whole game of four bots in the built game scene, headless, from the opening roll to the results: game
// seconds simulated per wall second and per CPU second of the playing thread (the honest figure on a busy
// machine), and frames run per wall second. Argument 0 runs every frame; 1 skips the frames in which nothing
// moves, as `brevalo --headless` does (the same match).

#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "board/board.h"
#include "match/round_manager.h"
#include "platform/device.h"
#include "platform/dice_kit.h"
#include "platform/localisation.h"
#include "platform/prefs.h"
#include "runtime/core/runtime.h"
#include "scenes/scenes.h"
#include "shell/save_data.h"

namespace {

using namespace CompleteProject;

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

constexpr double kGameLimit = 4 * 3600;  // game seconds; a game that runs longer is cut off and reported

void BM_WholeFourBotGame(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("brevalo-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    platform::Localisation lang(std::filesystem::path(BREVALO_DATA_DIR) / "lang");
    platform::Localisation* oldLang = platform::setCurrentLocalisation(&lang);

    const bool skipIdle = state.range(0) != 0;
    double gameSeconds = 0, wallSeconds = 0, cpuSeconds = 0;
    long frames = 0, unfinished = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(dir / platform::Prefs::kFileName);
        platform::Prefs prefs(dir);
        platform::Prefs* oldPrefs = platform::setCurrentPrefs(&prefs);
        SaveData::reset();
        SaveData::writeDefaults(prefs);
        for (int k = 1; k <= 4; ++k) prefs.setInt("key_robot" + std::to_string(k), 1);
        platform::DiceDebug::reset();
        platform::Random::seed(seed++);
        {
            platform::Runtime rt;
            registerMenuScene();
            registerGameScene();
            rt.requestLoad(kGameScene);
            RoundManager* rounds = nullptr;
            if (auto* board = rt.scene()->find("tablero")) rounds = board->getComponent<RoundManager>();
            state.ResumeTiming();

            const auto start = std::chrono::steady_clock::now();
            const double cpu0 = threadCpuSeconds();
            const double t0 = rt.time();
            const long limit = long(kGameLimit / platform::Runtime::kHeadlessFrame);
            long run = 0, skipped = 0;
            while (rounds && rounds->Fase != ENDGAME && run + skipped < limit) {
                rt.frame(platform::Runtime::kHeadlessFrame);
                ++run;
                if (skipIdle) skipped += rt.skipIdleFrames(platform::Runtime::kHeadlessFrame, limit - run - skipped);
            }
            wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            cpuSeconds += threadCpuSeconds() - cpu0;
            gameSeconds += rt.time() - t0;
            frames += run;
            if (!rounds || rounds->Fase != ENDGAME) ++unfinished;

            state.PauseTiming();
        }
        platform::setCurrentPrefs(oldPrefs);
        state.ResumeTiming();
    }
    platform::setCurrentLocalisation(oldLang);
    std::filesystem::remove_all(dir);

    state.counters["game_s_per_wall_s"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["game_s_per_cpu_s"] = cpuSeconds > 0 ? gameSeconds / cpuSeconds : 0;
    state.counters["frames_per_wall_s"] = wallSeconds > 0 ? frames / wallSeconds : 0;
    state.counters["game_s_per_game"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
    state.counters["unfinished"] = double(unfinished);
}

BENCHMARK(BM_WholeFourBotGame)->Unit(benchmark::kSecond)->Arg(0)->Arg(1)->Iterations(4);

}  // namespace
