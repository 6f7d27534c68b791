// What the stores could not do reaches the player: a failed save is told on the menu's note and on the game's
// message line, in the game's language, once per cause.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/protocol.h"
#include "shell/menu_fixture.h"

namespace {

namespace fs = std::filesystem;

// The store's folder is taken away and a file put in its place: no save can land until it is given back, and
// root's powers make no difference to that.
void breakFolder(const fs::path& dir) {
    fs::remove_all(dir);
    std::ofstream(dir) << "in the way";
}

TEST(StoreNotice, AFailedSaveIsToldOnTheMenuOnce) {
    shelltest::MenuRun run;
    run.openMenu();
    run.settle();
    platform::takeStoreNotices();
    breakFolder(run.dir.path);
    run.store.setInt("key_opt_quality", 1);
    run.store.setInt("key_opt_quality", 2);
    run.rt.advance(0.1);
    const platform::GameObject& note = run.object("lbResumeNote");
    EXPECT_TRUE(note.activeSelf());
    const std::string text = note.getComponent<platform::Text>()->text;
    EXPECT_EQ(text.rfind("Could not save: cannot write " + (run.dir.path / "prefs.json").string(), 0), 0u) << text;
    EXPECT_TRUE(platform::takeStoreNotices().empty()) << "one cause, told once";
    fs::remove(run.dir.path);
}

TEST(StoreNotice, AFailedSaveIsToldOnTheGamesMessageLine) {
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
        EXPECT_NE(p.handle("set key_opt_quality 1").find("could not save"), std::string::npos);
        p.handle("step 0.1");
        const auto& shown = p.session().messages();
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                                [](const std::string& m) { return m.rfind("No se pudo guardar: cannot write", 0) == 0; }))
            << (shown.empty() ? "no message" : shown.back());
    }
    fs::remove_all(dir);
}

}  // namespace
