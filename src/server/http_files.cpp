/*
 * Maps a request path to a regular file under a root folder and picks a content type from a file's
 * extension. webFile checks a path twice: its parts by their characters before the disk is
 * touched, then the resolved location against the resolved root. Refused names and missing files
 * give the same empty result.
 */
#include "server/http_files.h"

#include <algorithm>
#include <system_error>

namespace server {

namespace {

// The leading-dot test rules out ".", ".." and hidden files at once. Percent signs, backslashes
// and question marks fail the character list.
bool plainName(std::string_view part) {
    if (part.empty() || part.front() == '.') return false;
    for (char c : part) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

std::optional<std::filesystem::path> webFile(const std::filesystem::path& root, std::string_view target) {
    if (root.empty() || target.empty() || target.front() != '/' || target.size() > 256) return std::nullopt;
    std::filesystem::path rel;
    std::string_view rest = target.substr(1);
    // A folder path stands for its index page: "/" becomes "/index.html". The new target no longer
    // ends in a slash, so this recurses only once, and the length limit applies again to the
    // longer text.
    if (rest.empty() || rest.back() == '/') return webFile(root, std::string(target) + "index.html");
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        if (!plainName(part)) return std::nullopt;
        rel /= std::string(part);
        // A double slash, as in "/a//b", leaves an empty part, which plainName refuses.
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    std::error_code ec;
    const auto base = std::filesystem::canonical(root, ec);
    if (ec) return std::nullopt;
    const auto file = std::filesystem::canonical(base / rel, ec);
    if (ec || !std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    // A link inside the folder may point out of it; such a file is not served.
    const auto inside = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
    // Compared name by name, not as text: with base /srv/web, the file /srv/web2/x differs at web2
    // and is refused.
    if (inside.first != base.end()) return std::nullopt;
    return file;
}

const char* contentType(const std::filesystem::path& file) {
    // The extension keeps its case, so ".PNG" gets the generic type at the end.
    const std::string ext = file.extension().string();
    if (ext == ".html") return "text/html; charset=utf-8";
    if (ext == ".js" || ext == ".mjs") return "text/javascript; charset=utf-8";
    if (ext == ".wasm") return "application/wasm";
    if (ext == ".json" || ext == ".webmanifest") return "application/json";
    if (ext == ".css") return "text/css; charset=utf-8";
    if (ext == ".png") return "image/png";
    if (ext == ".svg") return "image/svg+xml";
    if (ext == ".ico") return "image/x-icon";
    if (ext == ".data") return "application/octet-stream";
    return "application/octet-stream";
}

}  // namespace server
