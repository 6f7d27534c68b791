// The menu offers a saved match only when it can be taken up, takes it up with its seats, levels, options and
// view, and says once why a damaged or older one cannot be.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "match/match_keeper.h"
#include "match/saved_match.h"
#include "rules/turns.h"
#include "shell/menu_fixture.h"

namespace {

using namespace CompleteProject;
using shelltest::MenuRun;
namespace ui = platform::ui;
namespace fs = std::filesystem;

// Seats 0 and 1 play, a human and a "hard" computer, and the other two stay empty. Each call
// builds an equal match, so a test can compare a restored position with a new copy.
SavedMatch twoSeatMatch() {
    SavedMatch m;
    m.position = rules::newGame({true, true, false, false}, 1);
    m.seats[0] = {"human", "Ana", INGAME, 0, 0};
    m.seats[1] = {"hard", "Bo", INGAME, 0, 0};
    m.view = "2D";
    m.options = {{"key_opt_botspeed", 1}, {"key_opt_undo", 1}};
    return m;
}

fs::path saveFile(MenuRun& run) { return run.dir.path / std::string(SavedMatch::kFileName); }

TEST(MenuResume, ASavedMatchIsOfferedAndTakenUpWithItsSetUp) {
    MenuRun run;
    {
        // The writing store is closed before the menu opens and looks for the file.
        platform::Prefs file(run.dir.path, SavedMatch::kFileName);
        writeMatch(file, twoSeatMatch());
    }
    run.openMenu();
    ASSERT_TRUE(run.object("btResume").activeSelf());
    EXPECT_FALSE(run.object("lbResumeNote").activeSelf());
    ASSERT_TRUE(ui::click("btResume"));
    EXPECT_EQ(run.store.getString("key_player1"), "Ana");
    EXPECT_EQ(run.store.getInt("key_robot1"), 0);
    EXPECT_EQ(run.store.getInt("key_robot2"), 1);
    // Seats count from 0 in the match and from 1 in the keys, so the "hard" seats[1] comes back as
    // key_robot2 = 1 and key_botlevel2.
    EXPECT_EQ(run.store.getString("key_botlevel2"), "hard");
    EXPECT_EQ(run.store.getInt("key_active3"), 0);
    EXPECT_EQ(run.store.getInt("key_opt_botspeed"), 1);
    EXPECT_EQ(run.store.getInt("key_opt_undo"), 1);
    // MenuRun resets the mode to "3D", so "2D" can only come from the saved view.
    EXPECT_EQ(SaveData::gameMode, "2D");
    ASSERT_TRUE(MatchKeeper::pending());
    EXPECT_EQ(MatchKeeper::pending()->position, twoSeatMatch().position);
    run.rt.advance(1.2);
    EXPECT_EQ(run.sceneName(), "brevalogame");
    MatchKeeper::pending().reset();
}

TEST(MenuResume, ARefusedSaveIsExplainedOnceAndNotOffered) {
    struct Case {
        const char* what;
        const char* termKey;
    };
    for (const Case c : {Case{"damaged", "MSGSAVEDAMAGED"}, Case{"older", "MSGSAVEOLD"}, Case{"none", ""}}) {
        SCOPED_TRACE(c.what);
        MenuRun run;
        // Held as a std::string so that the comparisons below look at the text and not at
        // pointers.
        const std::string what = c.what;
        if (what != "none") {
            {
                platform::Prefs file(run.dir.path, SavedMatch::kFileName);
                writeMatch(file, twoSeatMatch());
            }
            if (what == "damaged") {
                // The text breaks off inside a key, so it cannot be parsed at all.
                std::ofstream(saveFile(run), std::ios::trunc) << "{\"format\": \"brevalo match\", \"vers";
            } else {
                platform::Prefs file(run.dir.path, SavedMatch::kFileName);
                // Here the file stays readable and only its version changes, which must lead to
                // the "older" note and not the "damaged" one.
                file.setInt("version", 0);
            }
        }
        run.openMenu();
        EXPECT_FALSE(run.object("btResume").activeSelf());
        const bool noted = what != "none";
        EXPECT_EQ(run.object("lbResumeNote").activeSelf(), noted);
        if (noted) {
            EXPECT_EQ(ui::label("lbResumeNote"), run.texts.translate(c.termKey));
        }
        EXPECT_FALSE(fs::exists(saveFile(run))) << "set aside, not offered again";
        // The second opening finds no save file, so the note must be gone too.
        run.openMenu();
        run.rt.frame(1.0f / 60);
        EXPECT_FALSE(run.object("lbResumeNote").activeSelf());
    }
}

}  // namespace
