#include "shell/phrases.h"

#include "platform/localisation.h"

namespace CompleteProject {

namespace {
constexpr std::string_view kNameMark = "{name}";
}

std::string fillName(const std::string& pattern, const std::string& name) {
    if (pattern.find(kNameMark) == std::string::npos) return name.empty() ? pattern : pattern + " " + name;
    std::string out;
    out.reserve(pattern.size() + name.size());
    std::size_t from = 0;
    for (std::size_t at; (at = pattern.find(kNameMark, from)) != std::string::npos; from = at + kNameMark.size()) {
        out.append(pattern, from, at - from);
        out += name;
    }
    out.append(pattern, from, std::string::npos);
    return out;
}

std::string phraseWithName(std::string_view termKey, const std::string& name) {
    return fillName(platform::localisation().translate(termKey), name);
}

}  // namespace CompleteProject
