#pragma once
// Protocol: the line protocol of `brevalo --protocol`. Each command line gets one JSON object line in answer,
// {"ok":true,...} or {"ok":false,"error":"..."}; bad input of any kind is an answer, never a crash. Tools, bots
// in other languages and tests drive the headless game through it (docs/protocol.md).

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/match_session.h"

namespace brevaloapp {

class Protocol {
public:
    static constexpr std::size_t kMaxLine = 1 << 20;   // bytes, without the line end
    static constexpr double kDefaultUntil = 600.0;      // game seconds an `until` waits by default
    static constexpr double kMaxSeconds = 24 * 3600.0;  // the most game time one command may run

    explicit Protocol(const SessionOptions& options);
    // Drives a session owned elsewhere (the running page of the browser build); it must outlive the protocol.
    explicit Protocol(MatchSession& running);

    // Answers one command line (without its line end).
    std::string handle(const std::string& line);
    bool quitRequested() const { return quit_; }
    MatchSession& session() { return *session_; }

    // Screen pixels per unit of the rectangles `rects` answers: 1 answers pixels; the browser build gives the
    // device pixel ratio so that tests get CSS pixels. Where the host owns the screen size (a browser page),
    // `screen` is refused.
    void setPixelsPerUnit(float ratio) { pixelsPerUnit_ = ratio > 0 ? ratio : 1.0f; }
    void setScreenFixed(bool fixed) { screenFixed_ = fixed; }

    // Reads commands until `quit` or the end of the input; lines longer than kMaxLine are refused without being
    // kept in memory. Answers the exit code (0).
    int run(std::istream& in, std::ostream& out);

private:
    std::string dispatch(const std::string& command, const std::string& rest);
    std::string state() const;
    std::string drainMessages();
    std::string until(const std::string& rest);
    std::string rects() const;
    std::string resizeScreen(const std::string& rest);

    std::unique_ptr<MatchSession> owned_;
    MatchSession* session_ = nullptr;
    float pixelsPerUnit_ = 1.0f;
    bool screenFixed_ = false;
    std::size_t messagesSent_ = 0;
    bool quit_ = false;
};

// The answers' shapes.
std::string okAnswer(const std::string& fields = "");
std::string errorAnswer(const std::string& message);

}  // namespace brevaloapp
