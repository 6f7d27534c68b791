#pragma once
// The file operations under a store kept in one small file: reading it whole with a ceiling on its size, replacing
// it atomically, keeping an unusable copy aside under a name of its own, and clearing what killed saves left.
// The stored preferences and the saved match both stand on these.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform::storefile {

// No store of this game comes near this; anything larger is not one of ours and is never read whole.
inline constexpr std::size_t kMaxBytes = 1 << 20;

struct ReadResult {
    enum class Status {
        Absent,      // no file there: a first run
        Read,        // `text` holds the whole file
        Unreadable,  // there, but it cannot be read now (permission, input/output error): leave it alone
        Unusable,    // there and readable, but it cannot be a store (too large, not a regular file)
    };
    Status status = Status::Absent;
    std::string text;
    std::string why;  // for Unreadable and Unusable: what is wrong, for the log and the player
};

// Reads `file` (following a symbolic link) without blocking on a pipe or a device and without reading more
// than kMaxBytes + 1 bytes.
ReadResult readWhole(const std::filesystem::path& file);

// Replaces `file` with `text`: a fresh temporary file beside it (created exclusively, never through a link,
// private to the user), fsync, rename over the file, fsync of the folder. The folder is made again when it was
// removed. Answers "" or what went wrong, as "cannot write|replace <file>: <system's reason>".
std::string replaceWhole(const std::filesystem::path& file, const std::string& text);

// The temporary name a save of this process would use for `file` now.
std::string tempNameFor(std::string_view fileName);

// Removes the temporary files of saves that were killed before their rename: "<name>.json.tmp-<pid>-..." of any
// store in `dir` whose process has ended (or is this one).
void removeStaleTempFiles(const std::filesystem::path& dir);

// Gives `file` a free name "<file>.<why>-N" beside it, never over an earlier copy; with keepOriginal the file
// stays where it is too. Answers the new name, or empty when it could not be had (errno tells why).
std::filesystem::path claimAsideName(const std::filesystem::path& file, bool keepOriginal, std::string_view why);

// Makes a finished rename or unlink durable: without it the folder entry may still be the old one after a power
// cut.
void syncDirectory(const std::filesystem::path& dir);

// Whether `dir` takes new files: a file is made there and removed again. Answers "" or the reason it does not.
std::string probeWritable(const std::filesystem::path& dir);

}  // namespace platform::storefile
