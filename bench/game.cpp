// One whole game of four bots in the built game scene, headless, from the opening roll to the results: game
// seconds simulated per wall second and frames per wall second.

#include <benchmark/benchmark.h>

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

constexpr double kGameLimit = 4 * 3600;  // game seconds; a game that runs longer is cut off and reported

void BM_WholeFourBotGame(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("brevalo-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    platform::Localisation lang(std::filesystem::path(BREVALO_DATA_DIR) / "lang");
    platform::Localisation* oldLang = platform::setCurrentLocalisation(&lang);

    double gameSeconds = 0, wallSeconds = 0;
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
            const double t0 = rt.time();
            const long f0 = rt.frameCount();
            while (rounds && rounds->Fase != ENDGAME && rt.time() - t0 < kGameLimit)
                rt.frame(platform::Runtime::kHeadlessFrame);
            wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            gameSeconds += rt.time() - t0;
            frames += rt.frameCount() - f0;
            if (!rounds || rounds->Fase != ENDGAME) ++unfinished;

            state.PauseTiming();
        }
        platform::setCurrentPrefs(oldPrefs);
        state.ResumeTiming();
    }
    platform::setCurrentLocalisation(oldLang);
    std::filesystem::remove_all(dir);

    state.counters["game_s_per_wall_s"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["frames_per_wall_s"] = wallSeconds > 0 ? frames / wallSeconds : 0;
    state.counters["game_s_per_game"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
    state.counters["unfinished"] = double(unfinished);
}

BENCHMARK(BM_WholeFourBotGame)->Unit(benchmark::kSecond)->Iterations(2);

}  // namespace
