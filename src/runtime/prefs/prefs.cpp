// The preference file is replaced whole on every change (temp file, fsync, rename, fsync of the directory), so
// a crash at any moment leaves either the old file or the new one, never a mixture. A file that cannot be
// understood is kept aside for inspection rather than overwritten, and the game goes on from its defaults; one
// that cannot be read now is left alone and never written over.

#include "platform/prefs.h"

#include <signal.h>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/log.h"
#include "runtime/prefs/folder_lock.h"
#include "runtime/prefs/store_file.h"
#include "runtime/prefs/store_notices.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

std::string errnoText(const char* what, const fs::path& p) {
    return std::string(what) + " " + p.string() + ": " + std::strerror(errno);
}

// The browser's files live in memory: the page copies the store out to IndexedDB once the directory holds what
// it should, so a reload or a closed tab keeps it.
void persistDirectory() {
#ifdef __EMSCRIPTEN__
    EM_ASM({ if (Module.brevaloPersist) Module.brevaloPersist(); });
#endif
}

// Round-trips the text through the JSON writer so that whatever is kept in memory is exactly what a reload
// of the file would give.
std::string sanitisedUtf8(std::string_view s) {
    const std::string quoted = Json(std::string(s)).dump(-1, ' ', false, Json::error_handler_t::replace);
    const Json back = Json::parse(quoted, nullptr, false);
    return back.is_string() ? back.get<std::string>() : std::string();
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
    saveError_.clear();
    notWriting_.clear();
    toldCause_.clear();
    lock_.reset();
    heldElsewhere_ = false;
    readFailed_ = false;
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
        notWriting_ = lastError_;
        return false;
    }
    dir_ = dir;
    if (!takeFolder()) {
        // What is there is read all the same: the game starts as this folder's owner left it.
        readOnly_ = true;
        load();
        readOnly_ = false;
        return false;
    }
    persistent_ = true;
    storefile::removeStaleTempFiles(dir_);
    load();
    return persistent_;
}

// The folder becomes this process's to write, unless another holds it or it takes no files.
bool Prefs::takeFolder() {
    lock_ = FolderLock::take(dir_, heldElsewhere_);
    if (heldElsewhere_) {
        lastError_ = "another running Brevalo is using " + dir_.string() + "; changes made here are not kept";
        notWriting_ = lastError_;
        log("preferences: " + lastError_);
        tellPlayer({"MSGSTOREINUSE", dir_.string()});
        return false;
    }
    if (const std::string why = storefile::probeWritable(dir_); !why.empty()) {
        lastError_ = "preference directory " + dir_.string() + " " + why;
        notWriting_ = lastError_;
        lock_.reset();
        return false;
    }
    return true;
}

fs::path Prefs::filePath() const { return dir_.empty() ? fs::path() : dir_ / fileName_; }

void Prefs::load() {
    const fs::path file = filePath();
    const storefile::ReadResult read = storefile::readWhole(file);
    using Status = storefile::ReadResult::Status;
    if (read.status == Status::Absent) return;  // first run: an empty store
    if (read.status == Status::Unreadable) {
        // Nothing is known of what it holds: it stays as it is, and so that it is never replaced by a store
        // that does not know it either, changes are kept in memory only.
        readFailed_ = true;
        lastError_ = file.string() + " " + read.why + "; left as it is, changes are kept in memory only";
        if (persistent_) notWriting_ = lastError_;
        persistent_ = false;
        log("preferences: " + lastError_);
        return;
    }
    if (read.status == Status::Unusable) {
        moveAside(read.why);
        return;
    }
    if (!parse(read.text)) return;
    if (dropped_.empty()) return;
    if (!readOnly_) {
        // The file as it was stays aside for inspection; the store on disk then holds only what was understood.
        keepCopyAside();
        save();
    }
    log("preferences: " + lastError_);
}

bool Prefs::parse(const std::string& text) {
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        moveAside("is not valid JSON");
        return false;
    }
    if (!doc.is_object()) {
        moveAside("does not hold an object of settings");
        return false;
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
    if (!dropped_.empty())
        lastError_ = filePath().string() + ": neither an integer nor a string, so read as absent: " + bad;
    return true;
}

bool Prefs::claimAsideName(bool keepOriginal, std::string_view why) {
    const fs::path target = storefile::claimAsideName(filePath(), keepOriginal, why);
    if (target.empty()) return false;
    movedAside_ = target;
    return true;
}

void Prefs::keepCopyAside() {
    if (claimAsideName(true, "corrupt")) lastError_ += "; the file as it was is kept as " + movedAside_.string();
}

void Prefs::moveAside(const std::string& why) {
    const fs::path file = filePath();
    lastError_ = file.string() + " " + why;
    if (readOnly_) {
        lastError_ += "; read as an empty store";
        return;
    }
    if (claimAsideName(false, "corrupt")) {
        lastError_ += "; moved to " + movedAside_.string();
    } else {
        // It could not be kept aside: rather than overwrite it, work in memory only.
        lastError_ += "; could not be moved aside (" + std::string(std::strerror(errno)) +
                      "), preferences kept in memory";
        notWriting_ = lastError_;
        persistent_ = false;
    }
    log("preferences: " + lastError_);
}

long processIdAfter(std::string_view name, std::string_view prefix) {
    if (name.substr(0, prefix.size()) != prefix) return 0;
    long pid = 0;
    const char* digits = name.data() + prefix.size();
    const auto [rest, err] = std::from_chars(digits, name.data() + name.size(), pid);
    return err != std::errc() || rest == digits || pid <= 0 ? 0 : pid;
}

bool processEnded(long pid) { return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

bool Prefs::removeFile() {
    entries_.clear();
    unsaved_ = false;
    if (!persistent_ || readOnly_) return false;
    const fs::path file = filePath();
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) {
        lastError_ = errnoText("cannot remove", file);
        failed(lastError_);
        return false;
    }
    storefile::syncDirectory(dir_);
    persistDirectory();
    return true;
}

bool Prefs::setFileAside(std::string_view why) {
    entries_.clear();
    unsaved_ = false;
    std::error_code ec;
    if (!persistent_ || readOnly_ || !fs::exists(fs::symlink_status(filePath(), ec))) return false;
    if (!claimAsideName(false, why)) return false;
    persistDirectory();
    return true;
}

void Prefs::endBatch() {
    if (--batchDepth_ == 0 && unsaved_) save();
}

// Told once per cause: a full disk would otherwise fill the log and the screen at every change.
void Prefs::failed(const std::string& why) {
    saveError_ = why;
    if (why == toldCause_) return;
    toldCause_ = why;
    log("preferences: could not save: " + why);
    // A folder held by another copy of the game was told as such when it was opened.
    if (!heldElsewhere_) tellPlayer({"MSGNOSAVE", why});
}

void Prefs::save() {
    if (!persistent_) {
        // A store that was meant to write but cannot says so at each change; one meant for memory does not.
        if (!notWriting_.empty()) failed(notWriting_);
        return;
    }
    if (batchDepth_ > 0) {
        unsaved_ = true;
        return;
    }
    unsaved_ = false;
    Json doc = Json::object();
    for (const Entry& e : entries_) {
        const Value* v = e.thisRunOnly ? (e.kept ? &*e.kept : nullptr) : &e.value;
        if (!v) continue;
        if (const int* i = std::get_if<int>(v)) doc[e.key] = *i;
        else doc[e.key] = std::get<std::string>(*v);
    }
    const std::string text = doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    const std::string error = storefile::replaceWhole(filePath(), text);
    if (!error.empty()) {
        lastError_ = error;
        failed(error);
        return;
    }
    saveError_.clear();
    toldCause_.clear();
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
            e.thisRunOnly = false;
            e.kept.reset();
            save();
            return;
        }
    }
    entries_.push_back({key, std::move(value)});
    save();
}

// Nothing is written: the file is as it was.
void Prefs::setForThisRun(std::string_view rawKey, Value value) {
    const std::string key = sanitisedUtf8(rawKey);
    for (Entry& e : entries_) {
        if (e.key == key) {
            if (!e.thisRunOnly) e.kept = std::move(e.value);
            e.thisRunOnly = true;
            e.value = std::move(value);
            return;
        }
    }
    entries_.push_back({key, std::move(value), true, std::nullopt});
}

void Prefs::setIntForThisRun(std::string_view key, int value) { setForThisRun(key, value); }

void Prefs::setStringForThisRun(std::string_view key, std::string_view value) {
    setForThisRun(key, sanitisedUtf8(value));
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
