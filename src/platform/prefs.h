#pragma once
// Stored preferences: a small persistent store of integer and string settings, kept in one JSON file.
// The game reaches the current store through prefs(); the command line and tests choose where it lives.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

class FolderLock;

// Something the player should be told about the stores: a save that failed ("MSGNOSAVE", the reason in
// `detail`), or a folder that another running copy of the game writes ("MSGSTOREINUSE", the folder).
struct StoreNotice {
    std::string termKey;
    std::string detail;
};
// The notices not yet shown, oldest first; taking them empties the list. Each cause is told once a run.
std::vector<StoreNotice> takeStoreNotices();

class Prefs {
public:
    // The file that holds the store inside its directory.
    static constexpr const char* kFileName = "prefs.json";

    // Opens the per-user directory (userDirectory()), first moving over the files of the folder older versions
    // used. When no directory can be had the store still works, in memory only.
    Prefs();
    // Opens the store kept in `dir` (created when missing).
    explicit Prefs(const std::filesystem::path& dir);
    // Opens a store of its own kept in another file of `dir` (a saved match beside the settings), written,
    // checked and set aside exactly as the settings are.
    Prefs(const std::filesystem::path& dir, std::string_view fileName);

    // The per-user directory the default store uses, or empty when there is none. Asking makes no folder:
    // $BREVALO_PREFS_DIR when set, else $XDG_CONFIG_HOME/brevalo (~/.config/brevalo); the browser's own store
    // in the browser build.
    static std::filesystem::path userDirectory();
    // Where a run that only reads finds the user's store: userDirectory(), or the folder of older versions while
    // no window has moved its files over yet.
    static std::filesystem::path userDirectoryToRead();
    // A copy in memory of the store kept in `dir`: nothing there is created, moved or written, and changes to
    // the copy stay in memory.
    static Prefs readOnlyCopy(const std::filesystem::path& dir);
    static Prefs readOnlyCopy(const std::filesystem::path& dir, std::string_view fileName);

    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;
    Prefs(Prefs&&) = default;

    // Drops what is in memory and loads the store of `dir`. Never fails hard: a missing file is an empty store,
    // a corrupt one (not JSON, not a store, larger than any store, not a file) is moved aside (see movedAside())
    // and the store starts empty. A file that is there but cannot be read now (permission, input/output error)
    // is left where it is and the store works in memory only, so it is never written over. A sound file
    // with some values that are neither an integer nor a string keeps every other value: those keys read as
    // absent, are named in the log and in droppedKeys(), and a copy of the file as it was is kept aside.
    // Temporary files left by a save that was killed are removed. Answers whether later changes will be
    // written to disk: not when the folder cannot be made or written, nor while another process writes it (see
    // heldElsewhere()).
    bool open(const std::filesystem::path& dir);

    bool hasKey(std::string_view key) const;
    // Whether the key is present and holds an integer.
    bool holdsInt(std::string_view key) const;
    // The stored integer, or 0 when the key is absent or holds a string.
    int getInt(std::string_view key) const;
    // The stored string, or "" when the key is absent or holds an integer.
    std::string getString(std::string_view key) const;

    // Each change is written through to disk at once, replacing the file whole. A write that fails keeps the
    // change in memory, is told in saveError(), logged and given to the player (takeStoreNotices()) once per
    // cause; the next change tries again.
    void setInt(std::string_view key, int value);
    // Text that is not valid UTF-8 is stored with the bad bytes replaced, so it reads back as it was saved.
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    void deleteAll();
    // Values for this run only: reads answer them, but the file keeps what it held for the key (or goes on
    // lacking it) until the key is set again the ordinary way. A set-up given on the command line (or in the
    // browser's address) is played without rewriting the one the menu stored.
    void setIntForThisRun(std::string_view key, int value);
    void setStringForThisRun(std::string_view key, std::string_view value);
    // Removes the store's file from its directory (the store is then empty); false when it could not be removed.
    bool removeFile();
    // Keeps the file as it is under a free name "<file>.<why>-N" beside it (never over an earlier copy) and
    // empties the store: a file the game cannot use is kept for inspection. False when it could not be moved.
    bool setFileAside(std::string_view why);

    // While a Batch lives, changes stay in memory; the file is written once when the last batch ends, so a
    // run of changes costs one file replacement instead of one each.
    class Batch {
    public:
        explicit Batch(Prefs& store) : store_(store) { ++store_.batchDepth_; }
        ~Batch() { store_.endBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Prefs& store_;
    };

    // Keys in the order they were first stored (the order of the file).
    std::vector<std::string> keys() const;

    // The directory and file in use; empty when the store lives in memory only.
    const std::string& fileName() const { return fileName_; }
    const std::filesystem::path& directory() const { return dir_; }
    std::filesystem::path filePath() const;
    bool persistent() const { return persistent_; }
    // Where the last corrupt file was moved (or, for a partly sound one, copied), or empty.
    const std::filesystem::path& movedAside() const { return movedAside_; }
    // The keys whose stored values the last load could not use.
    const std::vector<std::string>& droppedKeys() const { return dropped_; }
    // A readable description of the last load or save problem, or empty.
    const std::string& lastError() const { return lastError_; }
    // Why the latest change did not reach the disk, or empty when it did (or the store is meant to live in
    // memory: a read-only copy, or no directory given).
    const std::string& saveError() const { return saveError_; }
    // Whether another running process writes this folder: this store then only reads it.
    bool heldElsewhere() const { return heldElsewhere_; }
    // Whether the file is there but could not be read (it is left as it is).
    bool readFailed() const { return readFailed_; }

private:
    using Value = std::variant<int, std::string>;
    struct Entry {
        std::string key;
        Value value;
        bool thisRunOnly = false;          // value is not written; the file keeps `kept` (or lacks the key)
        std::optional<Value> kept = std::nullopt;
    };

    const Entry* find(std::string_view key) const;
    void set(std::string_view key, Value value);
    void setForThisRun(std::string_view key, Value value);
    Prefs(const std::filesystem::path& dir, std::string_view fileName, bool readOnly);
    bool takeFolder();
    void load();
    bool parse(const std::string& text);
    void moveAside(const std::string& why);
    void keepCopyAside();
    bool claimAsideName(bool keepOriginal, std::string_view why);
    void save();
    void failed(const std::string& why);
    void endBatch();

    std::vector<Entry> entries_;
    std::string fileName_ = kFileName;
    std::filesystem::path dir_;
    std::filesystem::path movedAside_;
    std::string lastError_;
    std::string saveError_;
    std::string notWriting_;   // why a store meant to write cannot, told at each change
    std::string toldCause_;    // the failure last logged and told, until a save succeeds
    std::vector<std::string> dropped_;
    std::shared_ptr<FolderLock> lock_;
    bool heldElsewhere_ = false;
    bool readFailed_ = false;
    bool persistent_ = false;
    bool readOnly_ = false;
    int batchDepth_ = 0;
    bool unsaved_ = false;
};

// The store the game reads "at each use". By default a lazily opened per-user store.
Prefs& prefs();
// Makes `store` the current one (nullptr restores the default) and answers the one it replaces, or nullptr when
// that was the default. The caller keeps `store` alive while it is current.
Prefs* setCurrentPrefs(Prefs* store);

// Files and folders left by a run that was killed are named after its process: `prefix`, then the process id.
// The id such a name carries, or 0 when the name is not one of them.
long processIdAfter(std::string_view name, std::string_view prefix);
// Whether the process of that id has ended (it is not running and the system says there is none).
bool processEnded(long pid);

}  // namespace platform
