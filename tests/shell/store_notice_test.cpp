// What the stores could not do reaches the player: a failed save is told on the menu's note and on the game's
// message line, in the game's language, once per cause.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/match_session.h"
#include "app/protocol.h"
#include "match/match_keeper.h"
#include "shell/menu_fixture.h"

namespace {

namespace fs = std::filesystem;

// The store's folder is taken away and a file put in its place: no save can land until it is given back, and
// root's powers make no difference to that.
void breakFolder(const fs::path& dir) {
    fs::remove_all(dir);
    // The unnamed stream closes at the end of the statement, so the file is in place before the
    // caller's next save.
    std::ofstream(dir) << "in the way";
}

TEST(StoreNotice, AFailedSaveIsToldOnTheMenuOnce) {
    shelltest::MenuRun run;
    run.openMenu();
    run.settle();
    // Drains notices left from opening the menu, so what follows can only come from the broken
    // folder.
    platform::takeStoreNotices();
    breakFolder(run.dir.path);
    run.store.setInt("key_opt_quality", 1);
    // A second failure with the same cause: it must not leave another notice after the menu has
    // shown the first.
    run.store.setInt("key_opt_quality", 2);
    run.rt.advance(0.1);
    const platform::GameObject& note = run.object("lbResumeNote");
    EXPECT_TRUE(note.activeSelf());
    const std::string text = note.getComponent<platform::Text>()->text;
    // rfind with position 0 only tests the start of the text, so whatever follows the path is free
    // to vary.
    EXPECT_EQ(text.rfind("Could not save: cannot write " + (run.dir.path / "prefs.json").string(), 0), 0u) << text;
    EXPECT_TRUE(platform::takeStoreNotices().empty()) << "one cause, told once";
    fs::remove(run.dir.path);
}

TEST(StoreNotice, AFailedSaveIsToldOnTheGamesMessageLine) {
    // The process id keeps test processes running side by side out of each other's folders.
    const fs::path dir = fs::path(::testing::TempDir()) / ("store_notice_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        brevaloapp::SessionOptions o;
        o.prefsDir = dir;
        o.language = "Spanish";
        brevaloapp::Protocol p(o);
        ASSERT_NE(p.handle("seats Y:bot,B:bot").find("\"ok\":true"), std::string::npos);
        ASSERT_NE(p.handle("load brevalogame").find("\"ok\":true"), std::string::npos);
        platform::takeStoreNotices();
        breakFolder(dir);
        // The reply to the command reports the failure at once in English; the message line needs
        // a step, and there only the lead is in Spanish while the cause stays "cannot write".
        EXPECT_NE(p.handle("set key_opt_quality 1").find("could not save"), std::string::npos);
        p.handle("step 0.1");
        const auto& shown = p.session().messages();
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                                [](const std::string& m) { return m.rfind("No se pudo guardar: cannot write", 0) == 0; }))
            << (shown.empty() ? "no message" : shown.back());
    }
    // The protocol ended with the block above, so its store is gone before the path is cleared.
    // remove_all takes the blocking file as readily as a folder.
    fs::remove_all(dir);
}

TEST(StoreNotice, ASecondWindowOnAFolderInUseSaysItKeepsNothingAndKeepsNoMatch) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("store_in_use_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // Two pipes order the processes: ready tells the parent that the child has opened the folder,
    // done tells the child that it may leave.
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    // The child waits in read until the parent writes to done. It leaves through _exit, so it
    // never returns into the test framework to run the remaining tests a second time.
    if (first == 0) {
        // The first window: it holds the folder while it runs.
        platform::Prefs prefs(dir);
        char c = 1;
        (void)!::write(ready[1], &c, 1);
        (void)!::read(done[0], &c, 1);
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    const char* was = std::getenv("BREVALO_PREFS_DIR");
    // The value is copied because setenv may invalidate the pointer getenv returned; afterwards
    // was only tells whether the variable was set.
    const std::string previous = was ? was : "";
    ::setenv("BREVALO_PREFS_DIR", dir.c_str(), 1);
    {
        brevaloapp::SessionOptions o;
        o.userPrefs = true;
        brevaloapp::MatchSession second(o);
        EXPECT_EQ(second.error(), "") << "a window opens all the same";
        EXPECT_FALSE(second.prefs().persistent());
        EXPECT_FALSE(CompleteProject::MatchKeeper::keeping()) << "a match it cannot keep is not kept over the first's";
        ASSERT_TRUE(second.load("brevalomenu"));
        second.step(0.1);
        // The lookup includes inactive objects, so a note that stayed hidden fails the activeSelf
        // check and not the null check.
        platform::GameObject* note = second.runtime().scene()->findIncludingInactive("lbResumeNote");
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->activeSelf());
        const std::string text = note->getComponent<platform::Text>()->text;
        EXPECT_EQ(text.rfind("Another Brevalo window is using the stored settings", 0), 0u) << text;
    }
    if (was) ::setenv("BREVALO_PREFS_DIR", previous.c_str(), 1);
    else ::unsetenv("BREVALO_PREFS_DIR");
    (void)!::write(done[1], &c, 1);
    ::waitpid(first, nullptr, 0);
    for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
    fs::remove_all(dir);
}

}  // namespace
