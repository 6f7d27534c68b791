#pragma once
// killRepeatedly: the crash test of saving. A forked child repeats some work for ever and is killed with SIGKILL
// after a random pause, again and again; after each kill the parent checks what the child left on disk. The pauses
// come from a seed drawn for the run and printed (and named in every failure); BREVALO_KILL_SEED=N draws the same
// pauses again to replay a failure.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <thread>

namespace testsupport {

// `work` runs in the child in a loop (it should save something); `check(round)` runs in the parent after each
// kill. The pauses are drawn from 0..maxPause, so kills land before, during and between saves.
inline void killRepeatedly(int rounds, std::chrono::microseconds maxPause, const std::function<void(long)>& work,
                           const std::function<void(int)>& check) {
    const char* given = std::getenv("BREVALO_KILL_SEED");
    const unsigned seed = given && *given ? unsigned(std::strtoul(given, nullptr, 10)) : std::random_device{}();
    std::printf("kill test: seed %u (BREVALO_KILL_SEED=%u replays its pauses)\n", seed, seed);
    std::fflush(stdout);
    SCOPED_TRACE("BREVALO_KILL_SEED=" + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<long> pause(0, maxPause.count());
    for (int round = 0; round < rounds; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (long i = 0;; ++i) work(i);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(pause(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child must run until killed";
        check(round);
    }
}

}  // namespace testsupport
