#pragma once
// One writer per store folder. Every store of the game keeps its whole content in memory and replaces its file
// whole, so two processes writing one folder would each undo the other's changes. A process that writes holds
// an advisory lock on the folder itself (flock, released by the system when the process ends, however it ends);
// a second process finds it held and works on what it read, without writing.

#include <filesystem>
#include <memory>

namespace platform {

class FolderLock {
public:
    // The lock of `dir` for this process: shared by every store of this process in that folder, taken from the
    // system on first use. Null when another process holds it (`heldElsewhere` is then true) or when the folder
    // cannot be opened at all.
    static std::shared_ptr<FolderLock> take(const std::filesystem::path& dir, bool& heldElsewhere);

    explicit FolderLock(int fd) : fd_(fd) {}
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_;
};

}  // namespace platform
