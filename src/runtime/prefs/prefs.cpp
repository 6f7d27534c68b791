// The preference file is replaced whole on every change (temp file, fsync, rename, fsync of the directory), so
// a crash at any moment leaves either the old file or the new one, never a mixture. A file that cannot be
// understood is kept aside for inspection rather than overwritten, and the game goes on from its defaults.

#include "platform/prefs.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace platform {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

std::string errnoText(const char* what, const fs::path& p) {
    return std::string(what) + " " + p.string() + ": " + std::strerror(errno);
}

// Round-trips the text through the JSON writer so that whatever is kept in memory is exactly what a reload
// of the file would give.
std::string sanitisedUtf8(std::string_view s) {
    const std::string quoted = Json(std::string(s)).dump(-1, ' ', false, Json::error_handler_t::replace);
    const Json back = Json::parse(quoted, nullptr, false);
    return back.is_string() ? back.get<std::string>() : std::string();
}

bool writeAll(int fd, const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Makes a finished rename durable: without it the directory entry may still point at the old file after a
// power cut.
void syncDirectory(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool pathTaken(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

}  // namespace

Prefs::Prefs() {
    if (const char* env = std::getenv("BREVALO_PREFS_DIR"); env != nullptr && *env != '\0') {
        open(env);
        return;
    }
    char* base = SDL_GetPrefPath("Brevalo", "Brevalo");
    if (base == nullptr) {
        lastError_ = std::string("no per-user directory, preferences kept in memory: ") + SDL_GetError();
        return;
    }
    const fs::path dir(base);
    SDL_free(base);
    open(dir);
}

Prefs::Prefs(const fs::path& dir) { open(dir); }

bool Prefs::open(const fs::path& dir) {
    entries_.clear();
    movedAside_.clear();
    lastError_.clear();
    persistent_ = false;
    unsaved_ = false;
    dir_.clear();
    if (dir.empty()) {
        lastError_ = "no preference directory given, preferences kept in memory";
        return false;
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec)) {
        lastError_ = "preference directory " + dir.string() + " is not usable, preferences kept in memory";
        return false;
    }
    dir_ = dir;
    persistent_ = true;
    load();
    return persistent_;
}

fs::path Prefs::filePath() const { return dir_.empty() ? fs::path() : dir_ / kFileName; }

void Prefs::load() {
    const fs::path file = filePath();
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(file, ec);
    if (!fs::exists(st)) return;  // first run: an empty store
    if (!fs::is_regular_file(fs::status(file, ec))) {
        moveAside("is not a regular file");
        return;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        moveAside("cannot be read");
        return;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        moveAside("cannot be read");
        return;
    }
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        moveAside("is not valid JSON");
        return;
    }
    if (!doc.is_object()) {
        moveAside("does not hold an object of settings");
        return;
    }
    std::vector<Entry> loaded;
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string()) {
            loaded.push_back({key, value.get<std::string>()});
        } else if (value.is_number_unsigned() && value.get<std::uint64_t>() <= INT_MAX) {
            loaded.push_back({key, static_cast<int>(value.get<std::uint64_t>())});
        } else if (value.is_number_integer() && !value.is_number_unsigned() && value.get<std::int64_t>() >= INT_MIN &&
                   value.get<std::int64_t>() <= INT_MAX) {
            loaded.push_back({key, static_cast<int>(value.get<std::int64_t>())});
        } else {
            moveAside("holds a value for \"" + key + "\" that is neither an integer nor a string");
            return;
        }
    }
    entries_ = std::move(loaded);
}

void Prefs::moveAside(const std::string& why) {
    const fs::path file = filePath();
    lastError_ = file.string() + " " + why;
    for (int n = 1; n < 100000; ++n) {
        const fs::path target = dir_ / (std::string(kFileName) + ".corrupt-" + std::to_string(n));
        // A hard link claims the name atomically and fails on an existing copy instead of replacing it.
        if (::link(file.c_str(), target.c_str()) == 0) {
            ::unlink(file.c_str());
            syncDirectory(dir_);
            movedAside_ = target;
            lastError_ += "; moved to " + target.string();
            return;
        }
        if (errno == EEXIST) continue;
        // No hard links here (or a directory in the way): fall back to a rename onto a name seen free.
        if (pathTaken(target)) continue;
        if (::rename(file.c_str(), target.c_str()) == 0) {
            syncDirectory(dir_);
            movedAside_ = target;
            lastError_ += "; moved to " + target.string();
            return;
        }
        break;
    }
    // It could not be kept aside: rather than overwrite it, work in memory only.
    lastError_ += "; could not be moved aside (" + std::string(std::strerror(errno)) + "), preferences kept in memory";
    persistent_ = false;
}

void Prefs::endBatch() {
    if (--batchDepth_ == 0 && unsaved_) save();
}

void Prefs::save() {
    if (!persistent_) return;
    if (batchDepth_ > 0) {
        unsaved_ = true;
        return;
    }
    unsaved_ = false;
    Json doc = Json::object();
    for (const Entry& e : entries_) {
        if (const int* i = std::get_if<int>(&e.value)) doc[e.key] = *i;
        else doc[e.key] = std::get<std::string>(e.value);
    }
    const std::string text = doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    const fs::path file = filePath();
    const fs::path tmp = dir_ / (std::string(kFileName) + ".tmp-" + std::to_string(::getpid()));

    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        lastError_ = errnoText("cannot create", tmp);
        return;
    }
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    if (!ok) lastError_ = errnoText("cannot write", tmp);
    if (::close(fd) != 0 && ok) {
        ok = false;
        lastError_ = errnoText("cannot close", tmp);
    }
    if (ok && ::rename(tmp.c_str(), file.c_str()) != 0) {
        ok = false;
        lastError_ = errnoText("cannot replace", file);
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return;
    }
    syncDirectory(dir_);
#ifdef __EMSCRIPTEN__
    // The browser's files live in memory: the page copies the store out to IndexedDB now that the new file is
    // whole, so a reload or a closed tab keeps it.
    EM_ASM({ if (Module.brevaloPersist) Module.brevaloPersist(); });
#endif
}

const Prefs::Entry* Prefs::find(std::string_view key) const {
    for (const Entry& e : entries_)
        if (e.key == key) return &e;
    return nullptr;
}

bool Prefs::hasKey(std::string_view key) const { return find(key) != nullptr; }

int Prefs::getInt(std::string_view key) const {
    const Entry* e = find(key);
    if (e == nullptr) return 0;
    const int* i = std::get_if<int>(&e->value);
    return i ? *i : 0;
}

std::string Prefs::getString(std::string_view key) const {
    const Entry* e = find(key);
    if (e == nullptr) return {};
    const std::string* s = std::get_if<std::string>(&e->value);
    return s ? *s : std::string();
}

void Prefs::set(std::string_view rawKey, Value value) {
    const std::string key = sanitisedUtf8(rawKey);
    for (Entry& e : entries_) {
        if (e.key == key) {
            e.value = std::move(value);
            save();
            return;
        }
    }
    entries_.push_back({key, std::move(value)});
    save();
}

void Prefs::setInt(std::string_view key, int value) { set(key, value); }

void Prefs::setString(std::string_view key, std::string_view value) { set(key, sanitisedUtf8(value)); }

void Prefs::deleteKey(std::string_view key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->key == key) {
            entries_.erase(it);
            save();
            return;
        }
    }
}

void Prefs::deleteAll() {
    entries_.clear();
    save();
}

std::vector<std::string> Prefs::keys() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const Entry& e : entries_) out.push_back(e.key);
    return out;
}

namespace {
Prefs* currentStore = nullptr;

Prefs& defaultStore() {
    static Prefs store;
    return store;
}
}  // namespace

Prefs& prefs() { return currentStore != nullptr ? *currentStore : defaultStore(); }

Prefs* setCurrentPrefs(Prefs* store) {
    Prefs* previous = currentStore;
    currentStore = store;
    return previous;
}

}  // namespace platform
