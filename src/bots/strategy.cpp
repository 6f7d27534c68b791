#include "bots/strategy.h"

#include "bots/easy_bot.h"
#include "bots/normal_bot.h"
#include "bots/search.h"

namespace bots {

namespace {

// The expert looks two throws ahead; a position whose search would pass this many positions (none of the
// thousands met in the benchmark's matches comes near: at most about 3,800) is decided one throw ahead, so no
// move can take long.
constexpr long kExpertNodes = 6000;

}  // namespace

std::optional<BotLevel> levelNamed(std::string_view word) {
    if (word == "easy") return BotLevel::Easy;
    if (word == "bot") return BotLevel::Normal;
    if (word == "hard") return BotLevel::Hard;
    if (word == "expert") return BotLevel::Expert;
    return std::nullopt;
}

const char* levelName(BotLevel level) {
    switch (level) {
        case BotLevel::Easy: return "easy";
        case BotLevel::Normal: return "bot";
        case BotLevel::Hard: return "hard";
        case BotLevel::Expert: return "expert";
    }
    return "bot";
}

int chooseMove(BotLevel level, const rules::Position& p, int count) {
    rules::Position q = p;
    q.count = std::int8_t(count);
    switch (level) {
        case BotLevel::Easy: return easyChoice(q, count);
        case BotLevel::Normal: return normalChoice(q, count);
        case BotLevel::Hard: {
            Weights plain = weights();
            plain.plain = true;
            return searchChoice(q, 1, plain);
        }
        case BotLevel::Expert: return searchChoice(q, 2, weights(), kExpertNodes);
    }
    return normalChoice(q, count);
}

}  // namespace bots
