// Protocol lines of any content, a fresh session for each input: every line gets exactly one line in answer, a
// JSON object with "ok", and nothing crashes. Commands that run game time (step, until) would make one input
// run for minutes, so their numbers go through the number reader alone.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "app/numbers.h"
#include "app/protocol.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr int kMaxLines = 32;

bool runsGameTime(const std::string& line) {
    const std::size_t b = line.find_first_not_of(' ');
    if (b == std::string::npos) return false;
    return line.compare(b, 5, "step ") == 0 || line.compare(b, 6, "until ") == 0 || line.substr(b) == "step" ||
           line.substr(b) == "until";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    brevaloapp::SessionOptions options;
    options.seed = size;
    options.prefsDir = fuzzsupport::freshDir();
    brevaloapp::Protocol protocol(options);
    std::size_t start = 0;
    for (int n = 0; n < kMaxLines && start <= input.size() && !protocol.quitRequested(); ++n) {
        std::size_t end = input.find('\n', start);
        if (end == std::string::npos) end = input.size();
        const std::string line = input.substr(start, end - start);
        start = end + 1;
        if (runsGameTime(line)) {
            double v = 0;
            std::uint64_t u = 0;
            const std::string rest = line.substr(line.find(' ') + 1);
            brevaloapp::parseNumber(rest, v);
            brevaloapp::parseSeed(rest, u);
            continue;
        }
        const std::string answer = protocol.handle(line);
        if (answer.find('\n') != std::string::npos) fuzzsupport::broken("an answer of more than one line");
        const auto j = nlohmann::json::parse(answer, nullptr, false);
        if (j.is_discarded() || !j.is_object() || !j.contains("ok") || !j["ok"].is_boolean())
            fuzzsupport::broken("an answer that is not a JSON object with ok");
    }
    return 0;
}
