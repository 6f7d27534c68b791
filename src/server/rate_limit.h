#pragma once
// A token bucket: `burst` actions at once, then one every `interval`. Connections limit their messages with
// one, addresses their joins.

#include <algorithm>
#include <chrono>

namespace server {

class TokenBucket {
public:
    using Clock = std::chrono::steady_clock;
    TokenBucket(double burst, Clock::duration interval) : burst_(burst), tokens_(burst), interval_(interval) {}

    bool take(Clock::time_point now) {
        refill(now);
        if (tokens_ < 1) return false;
        tokens_ -= 1;
        return true;
    }
    // Full again: nothing was taken for long enough to forget it.
    bool full(Clock::time_point now) {
        refill(now);
        return tokens_ >= burst_;
    }

private:
    void refill(Clock::time_point now) {
        if (last_ != Clock::time_point{}) {
            const double gained = std::chrono::duration<double>(now - last_) / std::chrono::duration<double>(interval_);
            tokens_ = std::min(burst_, tokens_ + gained);
        }
        last_ = now;
    }

    double burst_;
    double tokens_;
    Clock::duration interval_;
    Clock::time_point last_{};
};

}  // namespace server
