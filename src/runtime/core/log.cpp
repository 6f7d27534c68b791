/*
 * Writes one line to stderr; the explicit length allows text without a terminating null.
 */
#include "platform/log.h"

#include <cstdio>

namespace platform {
void log(std::string_view line) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}
}  // namespace platform
