// Window soak: bot matches in a real window (under Xvfb on a server) for a set time, one match after another,
// timing every frame. Prints the frame-time figures, the longest frames with the game time they came at, and
// the CPU the process used. Used to find and prove gone the stalls of software renderers, and to compare the
// quality levels and the frame cap.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" build/brevalo_window_soak --seconds 120 [--quality 0|1|2|auto]
//       [--cap FPS] [--seed N] [--view 2d]

#include <sys/resource.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/match_session.h"
#include "app/seat_spec.h"
#include "board/board.h"
#include "match/round_manager.h"
#include "platform/prefs.h"
#include "runtime/app/frame_pacer.h"
#include "runtime/app/window.h"
#include "shell/save_data.h"

namespace {

struct Args {
    double seconds = 60;
    std::string quality = "";   // empty: whatever the game picks
    double cap = -1;            // < 0: the game's own cap
    std::uint64_t seed = 1;
    bool flat = false;
};

Args parse(int argc, char** argv) {
    Args a;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string k = argv[i], v = argv[i + 1];
        if (k == "--seconds") a.seconds = std::atof(v.c_str());
        else if (k == "--quality") a.quality = v;
        else if (k == "--cap") a.cap = std::atof(v.c_str());
        else if (k == "--seed") a.seed = std::strtoull(v.c_str(), nullptr, 10);
        else if (k == "--view") a.flat = v == "2d";
    }
    return a;
}

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Frame {
    double wall;      // whole frame: events, game frame, draw, present
    double present;   // the buffer swap alone
    double gameTime;
    int match;
};

}  // namespace

int main(int argc, char** argv) {
    const Args args = parse(argc, argv);
    brevaloapp::SessionOptions so;
    so.seed = args.seed;
    brevaloapp::MatchSession session(so);
    if (!session.error().empty()) {
        std::fprintf(stderr, "soak: %s\n", session.error().c_str());
        return 2;
    }
    brevaloapp::storeSeats(session.prefs(), brevaloapp::parseSeats("Y:bot,B:bot,R:bot,G:bot").seats);
    if (!args.quality.empty() && args.quality != "auto") {
        session.prefs().setInt("key_opt_quality", std::atoi(args.quality.c_str()));
        session.prefs().setInt("key_opt_quality_chosen", 1);
    }
    SaveData::gameMode = args.flat ? "2D" : "3D";

    platform::Window window;
    if (!window.open({})) {
        std::fprintf(stderr, "soak: no window: %s\n", window.error().c_str());
        return 1;
    }
    session.load("brevalogame");
    platform::FramePacer pacer(args.cap >= 0 ? args.cap : window.frameCap());

    std::vector<Frame> frames;
    const double freq = double(SDL_GetPerformanceFrequency());
    const Uint64 begin = SDL_GetPerformanceCounter();
    const double cpu0 = cpuSeconds();
    Uint64 last = begin;
    int match = 1;
    double endedAt = -1;
    for (;;) {
        const Uint64 t0 = SDL_GetPerformanceCounter();
        const float dt = float(double(t0 - last) / freq);
        last = t0;
        if (!window.pumpAndFrame(session.runtime(), dt)) break;
        const Uint64 t1 = SDL_GetPerformanceCounter();
        window.present();
        const Uint64 t2 = SDL_GetPerformanceCounter();
        pacer.endFrame();
        frames.push_back({double(t2 - t0) / freq, double(t2 - t1) / freq, session.runtime().time(), match});
        if (double(SDL_GetPerformanceCounter() - begin) / freq >= args.seconds) break;
        auto* rounds = session.rounds();
        if (rounds && rounds->Fase == CompleteProject::ENDGAME) {
            if (endedAt < 0) endedAt = session.runtime().time();
            else if (session.runtime().time() - endedAt > 3) {
                session.load("brevalogame");
                endedAt = -1;
                ++match;
            }
        }
    }
    const double wall = double(SDL_GetPerformanceCounter() - begin) / freq;
    const double cpu = cpuSeconds() - cpu0;
    if (frames.empty()) return 1;

    std::vector<double> times;
    for (const Frame& f : frames) times.push_back(f.wall);
    std::sort(times.begin(), times.end());
    auto pct = [&](double p) { return times[std::min(times.size() - 1, size_t(p * double(times.size())))]; };
    double sum = 0;
    int over100 = 0, over250 = 0;
    for (double t : times) {
        sum += t;
        over100 += t > 0.1;
        over250 += t > 0.25;
    }
    std::printf("window soak: %.1f s wall, %d match(es) started, %zu frames (%.1f fps), cap %.0f fps\n", wall, match,
                frames.size(), double(frames.size()) / wall, pacer.maxFps());
    std::printf("frame ms: mean %.2f  p50 %.2f  p99 %.2f  max %.2f;  frames over 100 ms: %d, over 250 ms: %d\n",
                1e3 * sum / double(times.size()), 1e3 * pct(0.5), 1e3 * pct(0.99), 1e3 * times.back(), over100,
                over250);
    std::printf("cpu: %.1f s used in %.1f s (%.2f cores)\n", cpu, wall, cpu / wall);
    std::vector<Frame> worst = frames;
    std::sort(worst.begin(), worst.end(), [](const Frame& a, const Frame& b) { return a.wall > b.wall; });
    std::printf("longest frames (ms total / ms in the swap @ match, game s):");
    for (size_t i = 0; i < std::min<size_t>(5, worst.size()); ++i)
        std::printf("  %.0f/%.0f @%d,%.1f", 1e3 * worst[i].wall, 1e3 * worst[i].present, worst[i].match,
                    worst[i].gameTime);
    std::printf("\n");
    return 0;
}
