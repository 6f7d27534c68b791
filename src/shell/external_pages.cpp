/*
 * Finds an address by comparing the key with each row of a constant table; the view it answers
 * points into that table, so it stays valid for the whole run.
 */
#include "shell/external_pages.h"

#include <array>
#include <utility>

namespace CompleteProject {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kPages = {{
    {"twitter", "https://twitter.com/brevalogame"},
    {"youtube", "https://www.youtube.com/@brevalogame"},
    {"help", "https://brevalo.example/help"},
    {"about", "https://brevalo.example/about"},
    {"privacy", "https://brevalo.example/privacy"},
}};

}  // namespace

std::string_view externalPageURL(std::string_view key) {
    for (const auto& [k, url] : kPages)
        if (k == key) return url;
    return {};
}

}  // namespace CompleteProject
