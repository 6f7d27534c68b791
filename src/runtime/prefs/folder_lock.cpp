#include "runtime/prefs/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <utility>

namespace platform {
namespace {

// Folders are told apart by device and inode, so two spellings of one folder share one lock.
using FolderId = std::pair<dev_t, ino_t>;

[[maybe_unused]] std::map<FolderId, std::weak_ptr<FolderLock>>& held() {
    static std::map<FolderId, std::weak_ptr<FolderLock>> locks;
    return locks;
}

[[maybe_unused]] std::mutex& heldMutex() {
    static std::mutex m;
    return m;
}

}  // namespace

std::shared_ptr<FolderLock> FolderLock::take(const std::filesystem::path& dir, bool& heldElsewhere) {
    heldElsewhere = false;
#ifdef __EMSCRIPTEN__
    // The page is the only process of its store.
    (void)dir;
    return std::make_shared<FolderLock>(-1);
#else
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return nullptr;
    }
    const std::lock_guard<std::mutex> guard(heldMutex());
    const FolderId id{st.st_dev, st.st_ino};
    if (auto mine = held()[id].lock()) {
        ::close(fd);
        return mine;
    }
    // A lock is on the open folder, not its name: a second flock of this process on a new descriptor would wait
    // on our own, so one descriptor per folder serves every store.
    int r;
    do r = ::flock(fd, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    if (r != 0 && errno == EWOULDBLOCK) {
        heldElsewhere = true;
        ::close(fd);
        return nullptr;
    }
    // A file system without locks (r != 0 otherwise) leaves the folder as it was before locks: written.
    auto lock = std::make_shared<FolderLock>(fd);
    held()[id] = lock;
    return lock;
#endif
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform
