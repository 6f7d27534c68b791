#pragma once
// What the HTTP side answers: a file of the web folder, the QR code of a room's invite link, or a refusal.
// A request's path never leaves the web folder: only plain names of letters, digits, '.', '-' and '_' are
// looked up, no part may start with a dot, and the file found must lie inside the folder once links are resolved.

#include <boost/beast/http.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// The file of the web folder that `target` (the request's path, query removed) names; nullopt when it names none.
std::optional<std::filesystem::path> webFile(const std::filesystem::path& root, std::string_view target);
const char* contentType(const std::filesystem::path& file);

}  // namespace server
