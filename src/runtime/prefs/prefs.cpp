// The preference file is replaced whole on every change (temp file, fsync, rename, fsync of the directory), so
// a crash at any moment leaves either the old file or the new one, never a mixture. A file that cannot be
// understood is kept aside for inspection rather than overwritten, and the game goes on from its defaults.

#include "platform/prefs.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/log.h"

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

std::string quoted(const std::string& key) { return Json(key).dump(-1, ' ', false, Json::error_handler_t::replace); }

// An integer the store can hold: JSON has one kind of number, so 1.0 is the integer 1; 1.5, a number beyond
// int, true or null are not.
std::optional<int> storedInt(const Json& v) {
    if (v.is_number_unsigned()) {
        const std::uint64_t u = v.get<std::uint64_t>();
        if (u <= INT_MAX) return static_cast<int>(u);
    } else if (v.is_number_integer()) {
        const std::int64_t i = v.get<std::int64_t>();
        if (i >= INT_MIN && i <= INT_MAX) return static_cast<int>(i);
    } else if (v.is_number_float()) {
        const double d = v.get<double>();
        if (std::isfinite(d) && d == std::trunc(d) && d >= INT_MIN && d <= INT_MAX) return static_cast<int>(d);
    }
    return std::nullopt;
}

}  // namespace

// prefs.json.tmp-<pid>-<n>: the process id lets a later start tell a leftover of a killed save from the file
// of a save under way; the counter and the clock keep names apart within a process.
std::string Prefs::tempName() const {
    static std::uint64_t counter = 0;
    const auto ticks = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return fileName_ + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + "-" +
           std::to_string(ticks % 1000000007ull);
}

fs::path Prefs::userDirectory() {
    if (const char* env = std::getenv("BREVALO_PREFS_DIR"); env != nullptr && *env != '\0') return env;
    char* base = SDL_GetPrefPath("Brevalo", "Brevalo");
    if (base == nullptr) return {};
    const fs::path dir(base);
    SDL_free(base);
    return dir;
}

Prefs::Prefs() {
    const fs::path dir = userDirectory();
    if (dir.empty()) {
        lastError_ = std::string("no per-user directory, preferences kept in memory: ") + SDL_GetError();
        return;
    }
    open(dir);
}

Prefs::Prefs(const fs::path& dir) { open(dir); }

Prefs::Prefs(const fs::path& dir, std::string_view fileName) : fileName_(fileName) { open(dir); }

Prefs::Prefs(const fs::path& dir, std::string_view fileName, bool readOnly)
    : fileName_(fileName), dir_(dir), readOnly_(readOnly) {
    if (!dir_.empty()) load();
}

Prefs Prefs::readOnlyCopy(const fs::path& dir) { return Prefs(dir, kFileName, true); }

Prefs Prefs::readOnlyCopy(const fs::path& dir, std::string_view fileName) { return Prefs(dir, fileName, true); }

bool Prefs::open(const fs::path& dir) {
    entries_.clear();
    movedAside_.clear();
    dropped_.clear();
    lastError_.clear();
    persistent_ = false;
    readOnly_ = false;
    unsaved_ = false;
    dir_.clear();
    if (dir.empty()) {
        lastError_ = "no preference directory given, preferences kept in memory";
        return false;
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::error_code isDir;
    if (!fs::is_directory(dir, isDir)) {
        const std::string why = fs::exists(dir, isDir) ? "is not a directory" : "cannot be made: " + ec.message();
        lastError_ = "preference directory " + dir.string() + " " + why;
        return false;
    }
    dir_ = dir;
    persistent_ = true;
    removeStaleTempFiles();
    load();
    return persistent_;
}

fs::path Prefs::filePath() const { return dir_.empty() ? fs::path() : dir_ / fileName_; }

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
    std::string bad;
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string()) {
            loaded.push_back({key, value.get<std::string>()});
        } else if (const std::optional<int> i = storedInt(value)) {
            loaded.push_back({key, *i});
        } else {
            dropped_.push_back(key);
            bad += (bad.empty() ? "" : ", ") + quoted(key) + " = " + value.dump(-1, ' ', false, Json::error_handler_t::replace);
        }
    }
    entries_ = std::move(loaded);
    if (dropped_.empty()) return;
    lastError_ = file.string() + ": neither an integer nor a string, so read as absent: " + bad;
    if (!readOnly_) {
        // The file as it was stays aside for inspection; the store on disk then holds only what was understood.
        keepCopyAside();
        save();
    }
    log("preferences: " + lastError_);
}

bool Prefs::claimCorruptName(const fs::path& file, bool keepOriginal, std::string_view why) {
    for (int n = 1; n < 100000; ++n) {
        const fs::path target = dir_ / (fileName_ + "." + std::string(why) + "-" + std::to_string(n));
        // A hard link claims the name atomically and fails on an existing copy instead of replacing it. Saves
        // replace the file by rename, so a link kept beside it goes on holding the old content.
        if (::link(file.c_str(), target.c_str()) == 0) {
            if (!keepOriginal) ::unlink(file.c_str());
            syncDirectory(dir_);
            movedAside_ = target;
            return true;
        }
        if (errno == EEXIST) continue;
        // No hard links here (or a directory in the way): fall back to a rename or copy onto a name seen free.
        if (pathTaken(target)) continue;
        std::error_code ec;
        const bool done = keepOriginal ? fs::copy_file(file, target, fs::copy_options::none, ec)
                                       : ::rename(file.c_str(), target.c_str()) == 0;
        if (done) {
            syncDirectory(dir_);
            movedAside_ = target;
            return true;
        }
        if (ec) errno = ec.value();
        break;
    }
    return false;
}

void Prefs::keepCopyAside() {
    if (claimCorruptName(filePath(), true))
        lastError_ += "; the file as it was is kept as " + movedAside_.string();
}

void Prefs::moveAside(const std::string& why) {
    const fs::path file = filePath();
    lastError_ = file.string() + " " + why;
    if (readOnly_) {
        lastError_ += "; read as an empty store";
        return;
    }
    if (claimCorruptName(file, false)) {
        lastError_ += "; moved to " + movedAside_.string();
    } else {
        // It could not be kept aside: rather than overwrite it, work in memory only.
        lastError_ += "; could not be moved aside (" + std::string(std::strerror(errno)) +
                      "), preferences kept in memory";
        persistent_ = false;
    }
    log("preferences: " + lastError_);
}

// A temporary file is named after the process that writes it; one whose process is gone was left by a save
// that was killed before its rename.
void Prefs::removeStaleTempFiles() {
    const std::string prefix = fileName_ + ".tmp-";
    std::error_code ec;
    for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
        const long pid = processIdAfter(it->path().filename().string(), prefix);
        if (pid != 0 && (pid == ::getpid() || processEnded(pid))) ::unlink(it->path().c_str());
    }
}

long processIdAfter(std::string_view name, std::string_view prefix) {
    if (name.substr(0, prefix.size()) != prefix) return 0;
    long pid = 0;
    const char* digits = name.data() + prefix.size();
    const auto [rest, err] = std::from_chars(digits, name.data() + name.size(), pid);
    return err != std::errc() || rest == digits || pid <= 0 ? 0 : pid;
}

bool processEnded(long pid) { return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

namespace {
// The browser's files live in memory: the page copies the store out to IndexedDB once the directory holds what
// it should, so a reload or a closed tab keeps it.
void persistDirectory() {
#ifdef __EMSCRIPTEN__
    EM_ASM({ if (Module.brevaloPersist) Module.brevaloPersist(); });
#endif
}
}  // namespace

bool Prefs::removeFile() {
    entries_.clear();
    unsaved_ = false;
    if (!persistent_ || readOnly_) return false;
    const fs::path file = filePath();
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) {
        lastError_ = errnoText("cannot remove", file);
        return false;
    }
    syncDirectory(dir_);
    persistDirectory();
    return true;
}

bool Prefs::setFileAside(std::string_view why) {
    entries_.clear();
    unsaved_ = false;
    if (!persistent_ || readOnly_ || !pathTaken(filePath())) return false;
    if (!claimCorruptName(filePath(), false, why)) return false;
    persistDirectory();
    return true;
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
    // A fresh name, created exclusively and never through a symbolic link: whatever already sits at a name is
    // left alone and another name is tried.
    fs::path tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        tmp = dir_ / tempName();
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST && errno != ELOOP) break;
    }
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
    persistDirectory();
}

const Prefs::Entry* Prefs::find(std::string_view key) const {
    for (const Entry& e : entries_)
        if (e.key == key) return &e;
    return nullptr;
}

bool Prefs::hasKey(std::string_view key) const { return find(key) != nullptr; }

bool Prefs::holdsInt(std::string_view key) const {
    const Entry* e = find(key);
    return e != nullptr && std::holds_alternative<int>(e->value);
}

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
