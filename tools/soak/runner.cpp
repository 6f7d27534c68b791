/*
 * Plays a plan of seeded sessions in forked children, several at a time, and turns the way each
 * one ended into counts and a failure report. runPlan draws the configurations, forks and polls.
 * The child plays its session, sends one line of text through a pipe and leaves its verdict in the
 * exit code, and finish puts the two together once waitpid has reaped the process. Between fork
 * and reaping, the map of running jobs, keyed by pid, holds the read end of each pipe. One Tally
 * gathers the results for the closing lines and the return value.
 */
#include "runner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace soak {

namespace {

using Clock = std::chrono::steady_clock;

// Exit codes of a child; anything else (a sanitizer's exit, a signal) is a crash.
constexpr int kExitOk = 0;
constexpr int kExitViolation = 10;
constexpr int kExitUnended = 11;
constexpr int kExitException = 12;

// The parent's record of one live child. The pipe here is the read end, which finish drains and
// closes.
struct Job {
    SoakConfig config;
    pid_t pid = -1;
    int pipe = -1;
    Clock::time_point started;
    std::filesystem::path errFile;
    // Tells a hang from a signal the child brought on itself, and keeps the parent from sending
    // SIGKILL again while the child waits to be reaped.
    bool killed = false;
};

struct Tally {
    int crashes = 0, violations = 0, unended = 0;
    std::vector<double> matchSeconds;   // game time of the matches that ended
    // Only monkeys that passed add their game time here.
    double monkeySeconds = 0;
};

// The child's side: one session, its outcome written as one line to the pipe, the verdict as the exit code.
[[noreturn]] void child(const SoakConfig& c, const SessionOptions& o, int fd, const std::filesystem::path& errFile) {
    // Sanitizer reports and anything else on stderr go to a file of this session, shown if it fails.
    int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // If the file cannot be opened, the session still runs and writes to the stderr inherited from
    // the parent.
    if (err >= 0) {
        ::dup2(err, STDERR_FILENO);
        ::close(err);
    }
    int code = kExitOk;
    std::string line;
    try {
        const Outcome out = runSession(c, o);
        code = out.status == Status::Ok ? kExitOk : out.status == Status::Violation ? kExitViolation : kExitUnended;
        char head[96];
        // finish parses this in the same order: seconds, frames, then the rest of the line as the
        // detail.
        std::snprintf(head, sizeof head, "%.3f %ld ", out.gameSeconds, out.frames);
        line = head + out.detail;
    } catch (const std::exception& e) {
        code = kExitException;
        // The two zeros stand where seconds and frames go, so finish can parse this line like any
        // other.
        line = std::string("0 0 exception: ") + e.what();
    }
    // finish takes the detail with getline, so a line break inside it would cut off the rest.
    for (char& ch : line)
        if (ch == '\n') ch = ' ';
    line += '\n';
    // The line is short, so one write to the pipe cannot block or tear.
    if (::write(fd, line.data(), std::min<std::size_t>(line.size(), 4000)) < 0) code = kExitException;
    ::close(fd);
    std::fflush(nullptr);
    // exit, not _exit: the leak checker of a sanitizer build runs at exit.
    std::exit(code);
}

std::string readAll(int fd) {
    std::string s;
    char buf[4096];
    // Reading ends when no process holds the write end any more. The parent closes its own copy
    // right after the fork; without that this loop would wait forever.
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) s.append(buf, std::size_t(n));
    return s;
}

std::string head(const std::filesystem::path& file, int lines) {
    std::ifstream in(file);
    std::string s, l;
    for (int i = 0; i < lines && std::getline(in, l); ++i) s += "    | " + l + "\n";
    return s;
}

// Kind and seed are enough, since drawConfig builds the whole configuration from those two.
std::string replayCommand(const SoakConfig& c) {
    return "brevalo_soak --replay " + std::to_string(c.seed) + (c.kind == Kind::Monkey ? " --monkey" : "");
}

// Runs once per child, after it has been reaped, so whatever the child wrote is already in the
// pipe. A pass prints nothing, and the error file is removed either way.
void finish(Job& job, int wstatus, Tally& t, std::ostream& out) {
    const std::string line = readAll(job.pipe);
    ::close(job.pipe);
    double gameSeconds = 0;
    long frames = 0;
    std::string detail;
    {
        // A child that died before writing leaves an empty line: both numbers stay 0 and the
        // detail stays empty.
        std::istringstream in(line);
        in >> gameSeconds >> frames;
        std::getline(in, detail);
        if (!detail.empty() && detail.front() == ' ') detail.erase(0, 1);
    }
    std::string verdict;
    int code = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    // This has to come before the signal test, because a child ended by SIGKILL would match that
    // one too.
    if (job.killed) {
        verdict = "crash (hung: killed after the wall-clock limit)";
        ++t.crashes;
    } else if (WIFSIGNALED(wstatus)) {
        const int sig = WTERMSIG(wstatus);
        // sigabbrev_np answers null for a number it does not know. Signal 11 on Linux gives "crash
        // (signal 11 SEGV)".
        verdict = "crash (signal " + std::to_string(sig) + " " + (sigabbrev_np(sig) ? sigabbrev_np(sig) : "") + ")";
        ++t.crashes;
    } else if (code == kExitOk) {
        if (job.config.kind == Kind::Match) t.matchSeconds.push_back(gameSeconds);
        else t.monkeySeconds += gameSeconds;
    } else if (code == kExitViolation) {
        verdict = "violation";
        ++t.violations;
    } else if (code == kExitUnended) {
        verdict = "unended";
        ++t.unended;
    } else {
        verdict = code == kExitException ? "crash (exception)" : "crash (exit " + std::to_string(code) + ")";
        ++t.crashes;
    }
    if (!verdict.empty()) {
        out << "FAIL " << verdict << ": " << describe(job.config) << "\n";
        if (!detail.empty()) out << "    " << detail << " (game time " << gameSeconds << " s, frame " << frames << ")\n";
        out << "    replay: " << replayCommand(job.config) << "\n";
        out << head(job.errFile, 40);
        out.flush();
    }
    std::error_code ec;
    std::filesystem::remove(job.errFile, ec);
}

// Nearest rank on a sorted copy. With 11 values, q 0.5 gives index int(5.5) = 5, the sixth value,
// and q 0.99 gives int(10.4) = 10, the largest.
double percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(q * double(v.size() - 1) + 0.5))];
}

}  // namespace

// Answers 1 when a session failed and 2 when a pipe or a fork could not be made.
int runPlan(const RunPlan& plan, std::ostream& out) {
    std::vector<SoakConfig> todo;
    for (int i = 0; i < plan.matches; ++i) todo.push_back(drawConfig(Kind::Match, plan.firstSeed + std::uint64_t(i)));
    for (int i = 0; i < plan.monkeys; ++i) todo.push_back(drawConfig(Kind::Monkey, plan.firstSeed + std::uint64_t(i)));
    // Monkeys are spread evenly among the matches so that a short run, or the first minutes of a long one,
    // sees both kinds.
    auto place = [&](const SoakConfig& c) {
        // The i-th of n sessions of a kind sits at (i + 0.5) / n. Four matches land on 0.125,
        // 0.375, 0.625 and 0.875, two monkeys on 0.25 and 0.75, so the order is match, monkey,
        // match, match, monkey, match.
        const int n = c.kind == Kind::Match ? plan.matches : plan.monkeys;
        return (double(c.seed - plan.firstSeed) + 0.5) / double(std::max(1, n));
    };
    // Stable, so at equal places the match, pushed first, stays ahead of the monkey.
    std::stable_sort(todo.begin(), todo.end(),
                     [&](const SoakConfig& a, const SoakConfig& b) { return place(a) < place(b); });

    // The pid in the name keeps two runners on one machine out of each other's files.
    const auto errDir = std::filesystem::temp_directory_path() / ("brevalo-soak-" + std::to_string(::getpid()));
    std::filesystem::create_directories(errDir);
    const auto wallStart = Clock::now();
    Tally tally;
    std::map<pid_t, Job> running;
    std::size_t next = 0;
    const int jobs = std::max(1, plan.jobs);
    // A fork copies unwritten stdio buffers, and the child's exit would print them a second time.
    std::fflush(nullptr);
    out.flush();

    while (next < todo.size() || !running.empty()) {
        while (next < todo.size() && int(running.size()) < jobs) {
            Job job;
            job.config = todo[next++];
            job.errFile = errDir / ((job.config.kind == Kind::Match ? "match-" : "monkey-") +
                                   std::to_string(job.config.seed) + ".err");
            int fds[2];
            if (::pipe(fds) != 0) {
                out << "soak: cannot make a pipe: " << std::strerror(errno) << "\n";
                return 2;
            }
            const pid_t pid = ::fork();
            if (pid < 0) {
                out << "soak: cannot fork: " << std::strerror(errno) << "\n";
                return 2;
            }
            if (pid == 0) {
                ::close(fds[0]);
                // Never returns, so the child cannot fall through into the parent's loop and fork
                // sessions of its own.
                child(job.config, plan.session, fds[1], job.errFile);
            }
            ::close(fds[1]);
            job.pid = pid;
            job.pipe = fds[0];
            job.started = Clock::now();
            running.emplace(pid, std::move(job));
        }
        int wstatus = 0;
        // WNOHANG makes this answer 0 at once when no child has ended, which lets the wall-clock
        // check below run.
        const pid_t done = ::waitpid(-1, &wstatus, WNOHANG);
        if (done > 0) {
            auto it = running.find(done);
            if (it == running.end()) continue;
            finish(it->second, wstatus, tally, out);
            running.erase(it);
            // Goes back to fill the free slot and reap further children before any sleep.
            continue;
        }
        // Nothing finished: kill what has run past the wall-clock limit, then look again shortly.
        for (auto& [pid, job] : running)
            if (!job.killed && Clock::now() - job.started > std::chrono::duration<double>(plan.wallLimit)) {
                ::kill(pid, SIGKILL);
                // The job stays in the map; a later waitpid reports it and finish counts it.
                job.killed = true;
            }
        ::usleep(2000);
    }
    std::error_code ec;
    std::filesystem::remove_all(errDir, ec);

    const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
    // Only matches that passed are in the list, so with none of them the line is left out.
    if (!tally.matchSeconds.empty()) {
        char buf[256];
        std::snprintf(buf, sizeof buf,
                      "soak: match game time in seconds: min %.0f, median %.0f, p99 %.0f, max %.0f (bound %.0f)\n",
                      percentile(tally.matchSeconds, 0), percentile(tally.matchSeconds, 0.5),
                      percentile(tally.matchSeconds, 0.99), percentile(tally.matchSeconds, 1),
                      plan.session.matchBound);
        out << buf;
    }
    char buf[128];
    std::snprintf(buf, sizeof buf, "soak: wall time %.1f s on %d jobs, monkey game time %.0f s\n", wall, jobs,
                  tally.monkeySeconds);
    out << buf;
    out << "soak: " << plan.matches << " matches, " << plan.monkeys << " monkey sessions, " << tally.crashes
        << " crashes, " << tally.violations << " violations, " << tally.unended << " unended\n";
    return tally.crashes + tally.violations + tally.unended == 0 ? 0 : 1;
}

}  // namespace soak
