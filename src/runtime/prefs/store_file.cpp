#include "runtime/prefs/store_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>

#include "platform/prefs.h"

namespace platform::storefile {
namespace {

namespace fs = std::filesystem;

std::string errnoText(const char* what, const fs::path& p) {
    return std::string(what) + " " + p.string() + ": " + std::strerror(errno);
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

bool pathTaken(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// Permission and the device's own failures say nothing about the file's content: it may read fine tomorrow.
bool passingTrouble(int err) { return err == EACCES || err == EPERM || err == EIO || err == ENOMEM || err == EMFILE || err == ENFILE; }

ReadResult failed(ReadResult::Status status, std::string why) {
    ReadResult r;
    r.status = status;
    r.why = std::move(why);
    return r;
}

}  // namespace

ReadResult readWhole(const fs::path& file) {
    // Non-blocking, so a pipe planted at the name cannot hold the game up.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT && !pathTaken(file)) return {};
        const std::string why = std::string("cannot be read (") + std::strerror(err) + ")";
        return failed(passingTrouble(err) ? ReadResult::Status::Unreadable : ReadResult::Status::Unusable, why);
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return failed(ReadResult::Status::Unreadable, std::string("cannot be read (") + std::strerror(errno) + ")");
    if (!S_ISREG(st.st_mode)) return failed(ReadResult::Status::Unusable, "is not a regular file");
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxBytes)
        return failed(ReadResult::Status::Unusable, "is " + std::to_string(st.st_size) + " bytes, larger than any store (" +
                                                        std::to_string(kMaxBytes) + ")");
    ReadResult r;
    r.status = ReadResult::Status::Read;
    r.text.resize(static_cast<size_t>(st.st_size) + 1);
    size_t got = 0;
    // One byte more than the size, so a file that grows meanwhile is still caught at the ceiling.
    while (got < r.text.size() && got <= kMaxBytes) {
        const ssize_t n = ::read(fd, r.text.data() + got, r.text.size() - got);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return failed(ReadResult::Status::Unreadable, std::string("cannot be read (") + std::strerror(errno) + ")");
        }
        got += static_cast<size_t>(n);
        if (got == r.text.size() && got <= kMaxBytes) r.text.resize(std::min(r.text.size() * 2, kMaxBytes + 1));
    }
    if (got > kMaxBytes) return failed(ReadResult::Status::Unusable, "is larger than any store (" + std::to_string(kMaxBytes) + " bytes)");
    r.text.resize(got);
    return r;
}

// <file>.tmp-<pid>-<n>-<ticks>: the process id lets a later start tell a leftover of a killed save from the file
// of a save under way; the counter and the clock keep names apart within a process.
std::string tempNameFor(std::string_view fileName) {
    static std::uint64_t counter = 0;
    const auto ticks = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return std::string(fileName) + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + "-" +
           std::to_string(ticks % 1000000007ull);
}

std::string replaceWhole(const fs::path& file, const std::string& text) {
    const fs::path dir = file.parent_path();
    std::error_code made;
    // A folder removed while the game runs is made again: the next save lands instead of failing for good.
    if (!fs::is_directory(dir, made)) fs::create_directories(dir, made);
    fs::path tmp;
    int fd = -1;
    // A fresh name, created exclusively and never through a symbolic link: whatever already sits at a name is
    // left alone and another name is tried.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        tmp = dir / tempNameFor(file.filename().string());
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST && errno != ELOOP) break;
    }
    // Failures name the store's file, not the passing temporary name, so one cause reads the same each time.
    if (fd < 0) return errnoText("cannot write", file);
    std::string error;
    if (!writeAll(fd, text) || ::fsync(fd) != 0) error = errnoText("cannot write", file);
    if (::close(fd) != 0 && error.empty()) error = errnoText("cannot write", file);
    if (error.empty() && ::rename(tmp.c_str(), file.c_str()) != 0) error = errnoText("cannot replace", file);
    if (!error.empty()) {
        ::unlink(tmp.c_str());
        return error;
    }
    syncDirectory(dir);
    return {};
}

void removeStaleTempFiles(const fs::path& dir) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const size_t mark = name.find(".json.tmp-");
        if (mark == std::string::npos || mark == 0) continue;
        const long pid = processIdAfter(name, name.substr(0, mark) + ".json.tmp-");
        if (pid != 0 && (pid == ::getpid() || processEnded(pid))) ::unlink(it->path().c_str());
    }
}

fs::path claimAsideName(const fs::path& file, bool keepOriginal, std::string_view why) {
    const fs::path dir = file.parent_path();
    for (int n = 1; n < 100000; ++n) {
        const fs::path target = dir / (file.filename().string() + "." + std::string(why) + "-" + std::to_string(n));
        // A hard link claims the name atomically and fails on an existing copy instead of replacing it. Saves
        // replace the file by rename, so a link kept beside it goes on holding the old content.
        if (::link(file.c_str(), target.c_str()) == 0) {
            if (!keepOriginal) ::unlink(file.c_str());
            syncDirectory(dir);
            return target;
        }
        if (errno == EEXIST) continue;
        // No hard links here (or a directory in the way): fall back to a rename or copy onto a name seen free.
        if (pathTaken(target)) continue;
        std::error_code ec;
        const bool done = keepOriginal ? fs::copy_file(file, target, fs::copy_options::none, ec)
                                       : ::rename(file.c_str(), target.c_str()) == 0;
        if (done) {
            syncDirectory(dir);
            return target;
        }
        if (ec) errno = ec.value();
        break;
    }
    return {};
}

void syncDirectory(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string probeWritable(const fs::path& dir) {
    const fs::path probe = dir / tempNameFor("probe.json");
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return std::string("cannot be written (") + std::strerror(errno) + ")";
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

}  // namespace platform::storefile
