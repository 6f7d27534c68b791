// The store under the faults a player's machine has: a folder removed or made read-only while the game runs, a
// full disk, a file it may not read, two copies of the game on one folder, files no store could be (gigabytes,
// a pipe, a link to either), and what killed saves of any store leave.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/prefs.h"
#include "runtime/prefs/temp_dir.h"
#include "support/child_process.h"

using platform::Prefs;
namespace fs = std::filesystem;

namespace {

using testsupport::inChild;
using testsupport::withoutRootPowers;
using testutil::readFile;
using testutil::TempDir;
using testutil::writeFile;

// Collects a child's failures as text: the child has no test framework to report to.
struct Failures {
    // Stays empty as long as nothing fails; the child hands it back as its result and the parent
    // compares it with "".
    std::string text;
    // A failed check adds a line and goes on, unlike an ASSERT, so one run of the child tells
    // every check that failed.
    void check(bool ok, const std::string& what) {
        if (!ok) text += what + "\n";
    }
};

// Takes the waiting notices and counts those with this key; any others that come along are
// dropped. A test that needs an exact count first calls takeStoreNotices() and throws the result
// away, so that earlier notices are not counted.
int noticesOf(const std::string& termKey) {
    int n = 0;
    for (const platform::StoreNotice& notice : platform::takeStoreNotices()) n += notice.termKey == termKey;
    return n;
}

}  // namespace

TEST(PrefsFaults, AFolderRemovedWhileTheGameRunsIsMadeAgainAtTheNextSave) {
    TempDir dir;
    const fs::path store = dir.path / "brevalo";
    Prefs prefs(store);
    prefs.setInt("key_active1", 1);
    // From here on key_active1 lives only in the memory of prefs. Finding it on disk below shows
    // that a save writes all keys and not just the changed one.
    fs::remove_all(store);
    prefs.setString("key_player1", "Ana");
    EXPECT_EQ(prefs.saveError(), "");
    EXPECT_EQ(Prefs::readOnlyCopy(store).getString("key_player1"), "Ana");
    EXPECT_EQ(Prefs::readOnlyCopy(store).getInt("key_active1"), 1) << "the whole store is written again";
}

TEST(PrefsFaults, AFullDiskFailsTheSaveOnceToldKeepsTheOldFileAndTheNextSaveLands) {
    TempDir dir;
    // This store is a temporary, gone at the end of the statement, so the parent has none open on
    // the folder when the child opens its own.
    Prefs(dir.path).setInt("key_active1", 1);
    const std::string before = readFile(dir.path / "prefs.json");
    // A file size limit stands for a full disk: the write of the new file fails part way, as it would there.
    const std::string failure = inChild([&] {
        Failures f;
        ::signal(SIGXFSZ, SIG_IGN);
        Prefs prefs(dir.path);
        platform::takeStoreNotices();
        // Only the soft limit is 64 bytes; the hard limit stays unlimited so that the child may
        // raise the soft one again. Going over the limit raises SIGXFSZ, which would end the
        // process by default. With the signal ignored, the write fails with EFBIG instead, whose
        // text is the "File too large" looked for below.
        rlimit small{64, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &small);
        prefs.setString("key_player1", std::string(200, 'x'));
        f.check(prefs.saveError().find("File too large") != std::string::npos, "the reason is told: " + prefs.saveError());
        // A second save that fails for the same reason: the change is taken, but the notice count
        // must stay at one.
        prefs.setString("key_player2", std::string(200, 'y'));
        f.check(noticesOf("MSGNOSAVE") == 1, "one notice for one cause");
        f.check(readFile(dir.path / "prefs.json") == before, "the old file is kept whole");
        f.check(prefs.getString("key_player1").size() == 200, "the change holds in memory");
        rlimit big{RLIM_INFINITY, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &big);
        // A small change to a third key sets off the save that must also bring both long strings
        // to disk.
        prefs.setInt("key_active2", 1);
        f.check(prefs.saveError().empty(), "space again: the save lands");
        f.check(Prefs::readOnlyCopy(dir.path).getString("key_player2").size() == 200, "with what failed before");
        return f.text;
    });
    EXPECT_EQ(failure, "");
    EXPECT_EQ(fs::directory_iterator(dir.path)->path().filename(), "prefs.json") << "no temporary file is left";
}

TEST(PrefsFaults, AFolderMadeReadOnlyFailsEachSaveWithTheReason) {
    TempDir dir;
    const std::string failure = inChild([&] {
        Failures f;
        // Root is not bound by permission bits, so with its capabilities kept the chmod would stop
        // nothing and the test would prove nothing.
        f.check(withoutRootPowers(), "capabilities dropped");
        Prefs prefs(dir.path);
        prefs.setInt("key_active1", 1);
        ::chmod(dir.path.c_str(), 0500);
        // Mode 0500 allows listing and reading but no new files in the folder. The save therefore
        // fails before the old file is touched: memory now holds 0 while the file still says 1.
        prefs.setInt("key_active1", 0);
        f.check(prefs.saveError().find("Permission denied") != std::string::npos, "told: " + prefs.saveError());
        f.check(Prefs::readOnlyCopy(dir.path).getInt("key_active1") == 1, "the file as it was");
        ::chmod(dir.path.c_str(), 0700);
        return f.text;
    });
    EXPECT_EQ(failure, "");
}

// Here the folder is read-only before the store is opened, so the constructor itself has to find
// out: persistent() and lastError() tell it before any value is set.
TEST(PrefsFaults, AFolderThatTakesNoFilesIsRefusedWhenOpened) {
    TempDir dir;
    ::chmod(dir.path.c_str(), 0500);
    const std::string failure = inChild([&] {
        Failures f;
        f.check(withoutRootPowers(), "capabilities dropped");
        Prefs prefs(dir.path);
        f.check(!prefs.persistent(), "not a store that lasts");
        f.check(prefs.lastError().find("cannot be written") != std::string::npos, "why: " + prefs.lastError());
        prefs.setInt("key_active1", 1);
        f.check(prefs.getInt("key_active1") == 1, "it works in memory");
        f.check(!prefs.saveError().empty(), "and says the change is not kept");
        return f.text;
    });
    ::chmod(dir.path.c_str(), 0700);
    EXPECT_EQ(failure, "");
}

TEST(PrefsFaults, AFileThatCannotBeReadIsLeftWhereItIsAndNeverWrittenOver) {
    TempDir dir;
    writeFile(dir.path / "prefs.json", "{\"key_player1\": \"Ana\"}");
    ::chmod((dir.path / "prefs.json").c_str(), 0);
    const std::string failure = inChild([&] {
        Failures f;
        f.check(withoutRootPowers(), "capabilities dropped");
        Prefs prefs(dir.path);
        f.check(prefs.readFailed(), "told as unreadable");
        f.check(prefs.movedAside().empty(), "not called corrupt and moved");
        f.check(prefs.lastError().find("Permission denied") != std::string::npos, "with the real reason: " + prefs.lastError());
        // The folder itself is writable, so a rename over the unreadable file would succeed. Only
        // the store's own refusal keeps "Ana" from being replaced by a store that never saw her.
        prefs.setString("key_player1", "Bo");
        f.check(!prefs.saveError().empty(), "a change is not kept");
        return f.text;
    });
    ::chmod((dir.path / "prefs.json").c_str(), 0600);
    EXPECT_EQ(failure, "");
    EXPECT_EQ(readFile(dir.path / "prefs.json"), "{\"key_player1\": \"Ana\"}");
    // One entry means that neither a corrupt copy nor a temporary file was made beside the
    // original.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
}

TEST(PrefsFaults, WhileOneProcessWritesAFolderASecondOnlyReadsIt) {
    TempDir dir;
    // The child sends a byte through ready once both its stores have saved; the parent sends one
    // through done after its checks. This order makes sure that the folder is held when the second
    // store opens it, and still held during every check on it.
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        Prefs prefs(dir.path);
        prefs.setString("key_player1", "first");
        Prefs match(dir.path, "match.json");
        match.setString("format", "kept by the first");
        char c = 1;
        (void)!::write(ready[1], &c, 1);
        (void)!::read(done[0], &c, 1);  // holds the folder until told
        // Written after the second process tried its own change, so the final file shows whether
        // the first kept control. The child leaves through _exit, which skips the test framework's
        // exit code, and its status tells whether this save worked.
        prefs.setString("key_player2", "first, later");
        ::_exit(prefs.saveError().empty() ? 0 : 1);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    platform::takeStoreNotices();
    {
        // The block ends the parent's stores before the child is told to go on, so they play no
        // part in the last opening below.
        Prefs second(dir.path);
        EXPECT_TRUE(second.heldElsewhere());
        EXPECT_FALSE(second.persistent());
        EXPECT_EQ(second.getString("key_player1"), "first") << "it starts from what the first keeps";
        EXPECT_EQ(noticesOf("MSGSTOREINUSE"), 1) << "the player is told";
        second.setString("key_player1", "second");
        EXPECT_NE(second.saveError(), "");
        // The first process holds the folder and not single files, so another file name in it is
        // refused as well, and removeFile() must not delete what the first one saved.
        Prefs match(dir.path, "match.json");
        EXPECT_FALSE(match.persistent());
        EXPECT_FALSE(match.removeFile());
        EXPECT_TRUE(fs::exists(dir.path / "match.json"));
    }
    (void)!::write(done[1], &c, 1);
    int status = 0;
    ::waitpid(first, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first goes on writing";
    const Prefs after = Prefs::readOnlyCopy(dir.path);
    EXPECT_EQ(after.getString("key_player1"), "first");
    EXPECT_EQ(after.getString("key_player2"), "first, later");
    // The child ended without running the destructors of its stores, so the end of the process
    // alone must set the folder free.
    Prefs next(dir.path);
    EXPECT_TRUE(next.persistent()) << "once the first has gone the folder is free";
    for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
}

TEST(PrefsFaults, StoresOfOneProcessShareTheFolder) {
    TempDir dir;
    // Being held counts between processes, not between objects. The second path is the same folder
    // spelled with "/./" at its end and must not be taken for another one.
    Prefs a(dir.path), b(dir.path / "." / ""), match(dir.path, "match.json");
    EXPECT_TRUE(a.persistent() && b.persistent() && match.persistent());
}

TEST(PrefsFaults, FilesNoStoreCouldBeAreSetAsideWithoutBeingReadWhole) {
    TempDir elsewhere;
    // Sparse: three gigabytes that take no room.
    auto sparse = [](const fs::path& p) {
        const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        // The shift is done in off_t because 3 << 30 is 3221225472, more than a 32-bit int holds.
        ASSERT_EQ(::ftruncate(fd, off_t(3) << 30), 0);
        ::close(fd);
    };
    const fs::path huge = elsewhere.path / "huge";
    sparse(huge);
    ASSERT_EQ(::mkfifo((elsewhere.path / "pipe").c_str(), 0600), 0);
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> plant;
        const char* why;
    };
    // Links are judged by what they lead to, so each kind of target appears both directly and
    // behind a link. The last text is a part of the expected lastError().
    const std::vector<Case> cases = {
        {"a multi-gigabyte file", sparse, "larger than any store"},
        {"a link to one", [&](const fs::path& p) { fs::create_symlink(huge, p); }, "larger than any store"},
        {"a pipe", [&](const fs::path& p) { ::mkfifo(p.c_str(), 0600); }, "not a regular file"},
        {"a link to a pipe", [&](const fs::path& p) { fs::create_symlink(elsewhere.path / "pipe", p); }, "not a regular file"},
        {"a link to nothing", [&](const fs::path& p) { fs::create_symlink(elsewhere.path / "none", p); }, "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir store;
        c.plant(store.path / "match.json");
        // Opening a pipe for plain reading waits until somebody opens it for writing, which nobody
        // does here, so a store that did so would hang in its constructor.
        const auto began = std::chrono::steady_clock::now();
        Prefs prefs(store.path, "match.json");
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5)) << "not read whole, never waited on";
        EXPECT_TRUE(prefs.keys().empty());
        EXPECT_NE(prefs.lastError().find(c.why), std::string::npos) << prefs.lastError();
        EXPECT_EQ(prefs.movedAside(), store.path / "match.json.corrupt-1") << prefs.lastError();
        EXPECT_TRUE(prefs.persistent());
        EXPECT_FALSE(Prefs::readOnlyCopy(store.path, "match.json").persistent());
    }
    EXPECT_EQ(fs::file_size(huge), std::uintmax_t(3) << 30) << "what a link pointed at is untouched";
}

TEST(PrefsFaults, TempFilesOfKilledSavesOfEveryStoreAreRemovedWhenTheFolderIsOpened) {
    const pid_t gone = testutil::endedProcessId();
    ASSERT_GT(gone, 0);
    TempDir dir;
    const std::string dead = std::to_string(gone);
    // Only prefs.json is opened below, yet the leftovers of the other names must go too: the
    // clean-up covers the folder, not one store.
    for (const std::string& name : {"match.json.tmp-" + dead + "-3-7", "prefs.json.tmp-" + dead + "-1-2", "probe.json.tmp-" + dead + "-1-1"})
        writeFile(dir.path / name, "{");
    // The parent process is alive, so this file could belong to a save still under way and must
    // stay.
    const std::string live = "match.json.tmp-" + std::to_string(::getppid()) + "-1-1";
    writeFile(dir.path / live, "{");
    // The process is gone, but the name has no ".json" before ".tmp-", so the file is not taken
    // for a store's leftover.
    writeFile(dir.path / ("notes.tmp-" + dead), "mine");
    Prefs prefs(dir.path);
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir.path)) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{live, "notes.tmp-" + dead}));
}
