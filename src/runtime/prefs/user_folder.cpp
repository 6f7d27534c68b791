// Where the user's store lives. On the desktop: $XDG_CONFIG_HOME/brevalo (~/.config/brevalo), holding the
// settings and the saved match. Older versions kept them in SDL's preference path, ~/.local/share/Brevalo/Brevalo;
// the first window of this version moves those files over, never over a file already there. In the browser the
// store stays in SDL's folder, which the page keeps in IndexedDB.

#include <SDL.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/log.h"
#include "platform/prefs.h"
#include "runtime/prefs/folder_lock.h"
#include "runtime/prefs/store_file.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

[[maybe_unused]] std::string envPath(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && v[0] == '/' ? std::string(v) : std::string();
}

fs::path homeDirectory() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) return pw->pw_dir;
    return {};
}

// The folder older versions used, as SDL names it on this system (SDL_GetPrefPath, which would also make it).
[[maybe_unused]] fs::path legacyDirectory() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr) return fs::path(data) / "Brevalo" / "Brevalo";
    const fs::path home = homeDirectory();
    return home.empty() ? fs::path() : home / ".local" / "share" / "Brevalo" / "Brevalo";
}

bool isDirectory(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::is_directory(fs::symlink_status(p, ec));
}

bool taken(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// Moves one file without ever replacing one at the target: a hard link claims the name or fails, and only then
// is the old name let go; across file systems, a copy that refuses an existing target.
bool moveWithoutReplacing(const fs::path& from, const fs::path& to) {
    if (::link(from.c_str(), to.c_str()) == 0) return ::unlink(from.c_str()) == 0 || errno == ENOENT;
    if (errno == EEXIST) return false;
    std::error_code ec;
    if (!fs::copy_file(from, to, fs::copy_options::none, ec)) return false;
    return ::unlink(from.c_str()) == 0;
}

// Moves the old folder's files into `to` (the caller holds its lock). A name already taken in the new folder
// keeps the old file where it is: nothing is lost either way.
[[maybe_unused]] void moveOldFiles(const fs::path& from, const fs::path& to) {
    if (!isDirectory(from)) return;
    storefile::removeStaleTempFiles(from);
    int moved = 0, left = 0;
    std::error_code ec;
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        if (!fs::is_regular_file(it->symlink_status())) {
            ++left;
            continue;
        }
        const fs::path target = to / it->path().filename();
        if (!taken(target) && moveWithoutReplacing(it->path(), target)) ++moved;
        else ++left;
    }
    if (moved > 0) {
        storefile::syncDirectory(to);
        storefile::syncDirectory(from);
    }
    if (left > 0) {
        log("preferences: " + std::to_string(left) + " file(s) of the old folder " + from.string() +
            " were left there (their names are taken in " + to.string() + ")");
        return;
    }
    // The old folders go once empty; "Brevalo/Brevalo" had an outer folder of its own.
    fs::remove(from, ec);
    fs::remove(from.parent_path(), ec);
    if (moved > 0) log("preferences: moved the stored files from " + from.string() + " to " + to.string());
}

}  // namespace

fs::path Prefs::userDirectory() {
    if (const char* env = std::getenv("BREVALO_PREFS_DIR"); env != nullptr && *env != '\0') return env;
#ifdef __EMSCRIPTEN__
    char* base = SDL_GetPrefPath("Brevalo", "Brevalo");
    if (base == nullptr) return {};
    const fs::path dir(base);
    SDL_free(base);
    return dir;
#else
    if (const std::string config = envPath("XDG_CONFIG_HOME"); !config.empty()) return fs::path(config) / "brevalo";
    const fs::path home = homeDirectory();
    return home.empty() ? fs::path() : home / ".config" / "brevalo";
#endif
}

fs::path Prefs::userDirectoryToRead() {
    const fs::path dir = userDirectory();
#ifndef __EMSCRIPTEN__
    if (std::getenv("BREVALO_PREFS_DIR") == nullptr && !dir.empty() && !taken(dir / kFileName)) {
        const fs::path old = legacyDirectory();
        if (!old.empty() && taken(old / kFileName)) return old;
    }
#endif
    return dir;
}

Prefs::Prefs() {
    const fs::path dir = userDirectory();
    if (dir.empty()) {
        lastError_ = "no per-user directory (no HOME), preferences kept in memory";
        return;
    }
#ifndef __EMSCRIPTEN__
    if (const char* env = std::getenv("BREVALO_PREFS_DIR"); env == nullptr || *env == '\0') {
        std::error_code ec;
        fs::create_directories(dir, ec);
        bool heldElsewhere = false;
        // Moved under the folder's lock, so two windows started together cannot both move them.
        if (const auto lock = FolderLock::take(dir, heldElsewhere); lock != nullptr) {
            moveOldFiles(legacyDirectory(), dir);
            open(dir);
            return;
        }
    }
#endif
    open(dir);
}

}  // namespace platform
