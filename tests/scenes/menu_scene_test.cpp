/*
 * Drives the menu scene through its widgets, by name, and checks what reaches the screen, the key
 * store, SaveData::gameMode and the device. A test builds a MenuRun, puts any special values into
 * its store and only then opens the menu, because the widgets take their state from the store
 * while the menu opens. Clicks on switches and lists stay in the widgets until the start or the
 * apply button writes them, and many checks compare the two sides of that gap. Panels slide, so
 * settle() comes before a position is read, and advance() moves the clock where a delay matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/device.h"
#include "platform/tween.h"
#include "shell/menu_controller.h"
#include "shell/menu_fixture.h"
#include "shell/save_data.h"
#include "shell/version.h"

using platform::Button;
using platform::Dropdown;
using platform::InputField;
using platform::Toggle;
using shelltest::MenuRun;
namespace ui = platform::ui;

namespace {

// Builds both widget names and store keys: seatKey("key_player", 3) gives "key_player3". Seats
// count from 1 in these names.
std::string seatKey(const char* prefix, int k) { return prefix + std::to_string(k); }

// An ASSERT that fails in here leaves only this helper, and the calling test goes on. The button
// used also sets the view to "3D", so a test that is about the view has to click for itself.
void openPlayers(MenuRun& run) {
    ASSERT_TRUE(ui::click("btPlay3D"));
    run.settle();
}

}  // namespace

TEST(MenuScene, FirstRunShowsTheDefaults) {
    MenuRun run;
    run.openMenu();
    ASSERT_EQ(run.sceneName(), "brevalomenu");
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        // Stored as "player1".., shown in the menu's language.
        EXPECT_EQ(run.widget<InputField>(seatKey("NamePlace", k)).text(), "Player " + std::to_string(k));
        // Guards against the translated text being written back as the name, which would tie the
        // seat to the language of the first run.
        EXPECT_EQ(run.store.getString(seatKey("key_player", k)), seatKey("player", k));
        EXPECT_TRUE(run.widget<Toggle>(seatKey("active", k)).isOn());
        EXPECT_FALSE(run.widget<Toggle>(seatKey("bot", k)).isOn());
    }
    for (const char* option : {"optAutoTurn", "optTiempo", "optMusicOff", "optEffectsOff"})
        EXPECT_FALSE(run.widget<Toggle>(option).isOn()) << option;
    const Dropdown& quality = run.widget<Dropdown>("quality");
    EXPECT_EQ(quality.value(), 0);
    // The stored quality is the index into this list, so 0 stands for "Ultra" and 2 for "Low"; a
    // different order would change the meaning of values already stored.
    EXPECT_EQ(quality.options(), (std::vector<std::string>{"Ultra", "High", "Low"}));
    EXPECT_EQ(ui::label("btPlay3D"), "Play in 3D");
    // The menu music plays, the device keeps to landscape.
    EXPECT_TRUE(run.menu().musica->isPlaying());
    const platform::ScreenRotations rot = platform::Device::allowedRotations();
    EXPECT_FALSE(rot.portrait);
    EXPECT_FALSE(rot.portraitUpsideDown);
    EXPECT_TRUE(rot.landscapeLeft && rot.landscapeRight);
    // Showing the stored switches is not a click: no interface sound plays at start-up.
    for (const char* source : {"ButtonClickSound", "ButtonPressSound", "WindowMoveLeftSound", "WindowMoveRightSound",
                               "WindowCloseSound", "SoundOption", "ButtonPlayerSound"})
        EXPECT_FALSE(run.widget<platform::AudioSource>(source).isPlaying()) << source;
    // A user's click on a seat switch sounds.
    ASSERT_TRUE(ui::click("btPlay3D"));
    ASSERT_TRUE(ui::click("bot2"));
    // This also shows that the source can be heard playing in this set-up, which gives the silence
    // checked above its meaning.
    EXPECT_TRUE(run.widget<platform::AudioSource>("ButtonPlayerSound").isPlaying());
}

// Follows one start from end to end: the store is written and the buttons lock at the click, then
// the menu fades, and the scene changes when the second is over.
TEST(MenuScene, StartStoresTheSetUpFadesOutAndLoadsTheGameOneSecondLater) {
    MenuRun run;
    run.openMenu();
    ASSERT_TRUE(ui::click("btPlay2D"));
    run.settle();
    EXPECT_EQ(SaveData::gameMode, "2D");
    // The four seats are put into different states on purpose: a name emptied, a name typed, a
    // seat switched off with its name untouched, and a seat given to the computer.
    ASSERT_TRUE(ui::setText("NamePlace1", ""));
    ASSERT_TRUE(ui::setText("NamePlace2", "Núria"));
    ASSERT_TRUE(ui::click("active3"));  // off
    ASSERT_TRUE(ui::click("bot4"));     // on
    // Taken right before the click, as the one-second delay is measured from here.
    const double pressed = run.rt.time();
    ASSERT_TRUE(ui::click("btStartGame"));

    // An emptied name is stored as "Player1" with a capital, unlike the default "player1"; the
    // untouched third seat below keeps its small letter.
    EXPECT_EQ(run.store.getString("key_player1"), "Player1");
    EXPECT_EQ(run.store.getString("key_player2"), "Núria");
    EXPECT_EQ(run.store.getString("key_player3"), "player3");
    EXPECT_EQ(run.store.getInt("key_active3"), 0);
    // Seat 4 still takes part: the computer switch and the take-part switch are stored
    // independently of each other.
    EXPECT_EQ(run.store.getInt("key_active4"), 1);
    EXPECT_EQ(run.store.getInt("key_robot4"), 1);
    EXPECT_EQ(run.store.getInt("key_robot1"), 0);
    EXPECT_FALSE(run.widget<Button>("btPlay3D").isInteractable());
    EXPECT_FALSE(run.widget<Button>("btPlay2D").isInteractable());
    EXPECT_FALSE(ui::click("btStartGame"));  // no second start

    const platform::DisplayGroup* group = run.menu().grupo;
    run.rt.advance(0.5);
    EXPECT_EQ(run.sceneName(), "brevalomenu");
    // Half of the one-second fade has passed, so the opacity is about 1 - 0.5 = 0.5; the tolerance
    // leaves room for the steps between frames.
    EXPECT_NEAR(group->opacity(), 0.5f, 0.05f);
    // The limit of two seconds ends the loop if the game never loads; the check after the loop
    // then fails.
    while (run.sceneName() == "brevalomenu" && run.rt.time() - pressed < 2.0) {
        // The time before the frame is kept because the scene changes somewhere within it. The
        // start of that frame may lie one frame, 1/60 second, to either side of 1.0, which allows
        // about 0.983 to 1.017; the 1e-6 covers rounding.
        const double before = run.rt.time();
        run.rt.frame(1.0f / 60);
        if (run.sceneName() == "brevalogame") {
            EXPECT_NEAR(before - pressed, 1.0, 1.0 / 60 + 1e-6);
        }
    }
    EXPECT_EQ(run.sceneName(), "brevalogame");
    EXPECT_EQ(SaveData::gameMode, "2D");  // travels with the settings object
}

// Seats 1 and 2 begin as computers with stored levels, seats 3 and 4 as humans. The clicks change
// seat 1 to a human and seat 3 to a computer, and the store is read both before and after the
// start.
TEST(MenuScene, EachComputerSeatHasAStoredLevelChosenWhileItIsAComputer) {
    MenuRun run;
    run.store.setInt("key_robot1", 1);
    run.store.setString("key_botlevel1", "expert");
    run.store.setInt("key_robot2", 1);
    run.store.setString("key_botlevel2", "wizard");  // names no level: the normal bot
    run.openMenu();
    openPlayers(run);
    const Dropdown& one = run.widget<Dropdown>("level1");
    EXPECT_EQ(one.options(), (std::vector<std::string>{"Easy", "Normal", "Hard", "Expert"}));
    // The value is an index into the options above, so the stored "expert" shows as 3.
    EXPECT_EQ(one.value(), 3);
    EXPECT_EQ(run.widget<Dropdown>("level2").value(), 1);
    EXPECT_TRUE(one.isInteractable());
    EXPECT_FALSE(run.widget<Dropdown>("level3").isInteractable()) << "a human seat has no level to choose";

    ASSERT_TRUE(ui::selectOption("level2", 0));
    ASSERT_TRUE(ui::click("bot3"));  // a computer now
    EXPECT_TRUE(run.widget<Dropdown>("level3").isInteractable());
    ASSERT_TRUE(ui::selectOption("level3", 2));
    ASSERT_TRUE(ui::click("bot1"));  // a human now: its level stays for another time
    // The reference still reads the live widget, so the change made by the click on bot1 is seen
    // here.
    EXPECT_FALSE(one.isInteractable());
    EXPECT_EQ(run.store.getString("key_botlevel2"), "wizard") << "stored with the set-up, at the start";
    ASSERT_TRUE(ui::click("btStartGame"));
    EXPECT_EQ(run.store.getString("key_botlevel1"), "expert");
    // Option 0 is "Easy". Its stored word replaces the unknown "wizard", which the menu had left
    // alone until now.
    EXPECT_EQ(run.store.getString("key_botlevel2"), "easy");
    EXPECT_EQ(run.store.getString("key_botlevel3"), "hard");
    // Nobody touched this seat. Its level is stored as "bot", not as the option's text "Normal",
    // so the stored words cannot be derived from the labels.
    EXPECT_EQ(run.store.getString("key_botlevel4"), "bot");
    // Seat 1 is stored as a human although its level "expert" was kept above: the two keys do not
    // depend on each other.
    EXPECT_EQ(run.store.getInt("key_robot1"), 0);
}

TEST(MenuScene, AStartWithFewerThanTwoSeatsIsRefusedSilently) {
    for (int seatsOn : {0, 1}) {
        SCOPED_TRACE(seatsOn);
        MenuRun run;
        run.openMenu();
        openPlayers(run);
        // All four seats start switched on, so each click turns one off: with seatsOn at 1 these
        // are seats 2, 3 and 4, with 0 all of them.
        for (int k = seatsOn + 1; k <= 4; ++k) ASSERT_TRUE(ui::click(seatKey("active", k)));
        ASSERT_TRUE(ui::click("btStartGame"));
        // Twice the one-second delay of a start, so that a load which was merely late would still
        // be noticed.
        run.rt.advance(2.0);
        EXPECT_EQ(run.sceneName(), "brevalomenu");
        EXPECT_TRUE(run.widget<Button>("btPlay3D").isInteractable());
        EXPECT_FLOAT_EQ(run.menu().grupo->opacity(), 1.0f);
        // The switches are stored all the same; the start can be tried again with a second seat.
        EXPECT_EQ(run.store.getInt("key_active4"), 0);
        ASSERT_TRUE(ui::click("active4"));
        ASSERT_TRUE(ui::click("btStartGame"));
        // Seat 4 joins seat 1 only in the second pass, which makes the two seats a start needs. In
        // the first pass it is alone, so no load is expected.
        if (seatsOn == 1) {
            run.rt.advance(1.1);
            EXPECT_EQ(run.sceneName(), "brevalogame");
        }
    }
}

TEST(MenuScene, OptionsAreStoredOnlyAsApplied) {
    MenuRun run;
    run.openMenu();
    ASSERT_TRUE(ui::click("btOptions"));
    run.settle();
    // Nothing is stored by closing without applying, the quality included.
    ASSERT_TRUE(ui::selectOption("quality", 2));
    ASSERT_TRUE(ui::click("optTiempo"));
    ASSERT_TRUE(ui::click("optMusicOff"));
    ASSERT_TRUE(ui::click("btCloseOptions"));
    run.settle();
    EXPECT_EQ(run.store.getInt("key_opt_quality"), 0);
    // The quality has a second key beside its index; it too has to stay 0 as long as nothing was
    // applied.
    EXPECT_EQ(run.store.getInt("key_opt_quality_chosen"), 0);
    EXPECT_EQ(run.store.getInt("key_opt_timelimit"), 0);
    EXPECT_EQ(run.store.getInt("key_opt_musicoff"), 0);
    // The music switch was clicked on, but the sound follows the applied option and not the
    // switch.
    EXPECT_TRUE(run.menu().musica->isPlaying());

    // Opening again shows the stored options, not the unapplied clicks.
    ASSERT_TRUE(ui::click("btOptions"));
    run.settle();
    EXPECT_FALSE(run.widget<Toggle>("optTiempo").isOn());
    EXPECT_EQ(run.widget<Dropdown>("quality").value(), 0);
    // One click each turns all four on only because reopening reset them to off. Had the earlier
    // clicks survived, optTiempo and optMusicOff would now go off and be stored as 0.
    for (const char* t : {"optAutoTurn", "optTiempo", "optMusicOff", "optEffectsOff"}) ASSERT_TRUE(ui::click(t));
    ASSERT_TRUE(ui::selectOption("quality", 2));
    // Applying also stores the seat switches as they stand.
    ASSERT_TRUE(ui::click("active2"));
    ASSERT_TRUE(ui::click("bot3"));
    ASSERT_TRUE(ui::click("btApplyOptions"));
    for (const char* key : {"key_opt_autoturn", "key_opt_timelimit", "key_opt_musicoff", "key_opt_effectsoff"})
        EXPECT_EQ(run.store.getInt(key), 1) << key;
    EXPECT_EQ(run.store.getInt("key_opt_quality"), 2);
    // Both seat switches were moved away from their defaults, active2 from on to off and bot3 from
    // off to on, so neither value can be left over from the first opening.
    EXPECT_EQ(run.store.getInt("key_active2"), 0);
    EXPECT_EQ(run.store.getInt("key_robot3"), 1);
    EXPECT_FALSE(run.menu().musica->isPlaying());

    // A menu opened again (as after a game) reads it all back; the music stays off.
    run.openMenu();
    EXPECT_FALSE(run.menu().musica->isPlaying());
    EXPECT_EQ(run.widget<Dropdown>("quality").value(), 2);
    EXPECT_TRUE(run.widget<Toggle>("optEffectsOff").isOn());
    EXPECT_FALSE(run.widget<Toggle>("active2").isOn());
    EXPECT_TRUE(run.widget<Toggle>("bot3").isOn());
}

TEST(MenuScene, ThePlayButtonsChooseTheViewEvenWithoutAStart) {
    MenuRun run;
    run.openMenu();
    // "2D" comes twice, with "3D" between, so the view has to change in both directions and not
    // just once.
    const struct {
        const char* button;
        const char* mode;
    } presses[] = {{"btPlay2D", "2D"}, {"btPlay3D", "3D"}, {"btPlay2D", "2D"}};
    for (const auto& p : presses) {
        ASSERT_TRUE(ui::click(p.button));
        run.settle();
        EXPECT_EQ(SaveData::gameMode, p.mode) << p.button;
        // Closing the players' panel brings the main panel back, which holds the play buttons for
        // the next round.
        ASSERT_TRUE(ui::click("btCloseGame"));
        run.settle();
    }
    // Any parameter but "2D" means the 3D view.
    for (const char* param : {"3D", "", "2d", "4D"}) {
        // The handler is called directly, since here the parameter is what varies. "2d" shows that
        // the comparison minds the case of the letter.
        run.menu().ONbtOfflineClick(param);
        EXPECT_EQ(SaveData::gameMode, "3D") << param;
    }
    run.openMenu();  // a menu loaded again keeps the last view until a play button sets it
    EXPECT_EQ(SaveData::gameMode, "3D");
}

TEST(MenuScene, PanelsSlideInAndOutWithTheMainPanel) {
    MenuRun run;
    run.openMenu();
    // Where a panel stands on the canvas: shown at its place, hidden wholly off the canvas to one side.
    auto x = [&run](const char* panel) { return run.widget<platform::UiRect>(panel).anchoredPosition().x; };
    // Uses canvas coordinates, unlike x, which is relative to the panel's anchor. The left edge
    // has to be at or past the canvas width: on a canvas 1280 wide, 1280 counts as hidden and 1279
    // does not.
    auto offRight = [&run](const char* panel) {
        auto& r = run.widget<platform::UiRect>(panel);
        return r.canvasRect().x >= r.canvas()->canvasRect().width;
    };
    // The mirror case: the right edge has to be at or before 0, so a panel 1280 wide is hidden
    // from x = -1280 on.
    auto offLeft = [&run](const char* panel) {
        const platform::Rect r = run.widget<platform::UiRect>(panel).canvasRect();
        return r.x + r.width <= 0;
    };
    EXPECT_FLOAT_EQ(x("PanelMain"), 0);
    EXPECT_TRUE(offRight("PanelHelp"));
    const struct {
        const char* open;
        const char* close;
        const char* panel;
    } panels[] = {{"btPlay3D", "btCloseGame", "PanelGame"},
                  {"btOptions", "btCloseOptions", "PanelOptions"},
                  {"btHelp", "btCloseHelp", "PanelHelp"}};
    // The main panel leaves to the left while the other comes in from the right. Each row ends
    // with both back in place, which is where the next row starts.
    for (const auto& p : panels) {
        SCOPED_TRACE(p.panel);
        ASSERT_TRUE(ui::click(p.open));
        run.settle();
        EXPECT_FLOAT_EQ(x(p.panel), 0);
        EXPECT_TRUE(offLeft("PanelMain"));
        ASSERT_TRUE(ui::click(p.close));
        run.settle();
        EXPECT_TRUE(offRight(p.panel));
        EXPECT_FLOAT_EQ(x("PanelMain"), 0);
    }
}

TEST(MenuScene, BadStoredValuesShowSoundlyAndNothingStoredIsLost) {
    // Which widget a row is about follows from its fields: no strValue means an integer key, shown
    // by the quality list or else by a toggle; a strValue means a name field, and a null shown
    // there stands for the name cut to 20 characters.
    struct Case {
        const char* what;
        const char* key;
        int intValue;          // for integer keys
        const char* strValue;  // for names (nullptr: integer key)
        const char* widget;
        bool toggleOn;         // what a toggle shows
        const char* shown;     // what a name field shows
    };
    // Has to outlive the table below, which keeps only the pointer from c_str().
    const std::string longName(500, 'x');
    // The toggles do not share one rule for odd numbers: 2 for taking part, -1 for the bot flag
    // and 5 for the time limit show as off, but 5 for auto-turn shows as on.
    const Case cases[] = {
        {"quality 7", "key_opt_quality", 7, nullptr, "quality", false, nullptr},
        {"quality -3", "key_opt_quality", -3, nullptr, "quality", false, nullptr},
        {"take-part 2", "key_active2", 2, nullptr, "active2", false, nullptr},
        {"negative bot flag", "key_robot3", -1, nullptr, "bot3", false, nullptr},
        {"time limit 5", "key_opt_timelimit", 5, nullptr, "optTiempo", false, nullptr},
        {"auto-turn 5", "key_opt_autoturn", 5, nullptr, "optAutoTurn", true, nullptr},
        {"500-character name", "key_player1", 0, longName.c_str(), "NamePlace1", false, nullptr},
        {"accents", "key_player2", 0, "Núria Peña Ærø", "NamePlace2", false, "Núria Peña Ærø"},
        {"emoji", "key_player3", 0, "Ana 🎲🙂", "NamePlace3", false, "Ana 🎲🙂"},
        {"format directives", "key_player4", 0, "%s%n%d%%", "NamePlace4", false, "%s%n%d%%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuRun run;
        // The defaults go in first so that every key exists already; otherwise opening the menu
        // would add the missing ones and the key lists compared below would differ.
        SaveData::writeDefaults(run.store);
        if (c.strValue) run.store.setString(c.key, c.strValue);
        else run.store.setInt(c.key, c.intValue);
        const std::vector<std::string> keysBefore = run.store.keys();

        run.openMenu();
        if (!c.strValue && std::string(c.widget) == "quality") {
            // Both 7 and -3 lie outside the three options and show as the first one, while the
            // store keeps the odd number.
            EXPECT_EQ(run.widget<Dropdown>("quality").value(), 0);
        } else if (!c.strValue) {
            EXPECT_EQ(run.widget<Toggle>(c.widget).isOn(), c.toggleOn);
        } else if (c.shown) {
            EXPECT_EQ(run.widget<InputField>(c.widget).text(), c.shown);
        } else {
            EXPECT_EQ(run.widget<InputField>(c.widget).text(), std::string(20, 'x'));
        }
        // Opening, browsing and closing the panels writes nothing.
        for (const char* b : {"btOptions", "btCloseOptions", "btHelp", "btCloseHelp"}) {
            ASSERT_TRUE(ui::click(b));
            run.settle();
        }
        // The list of keys shows anything added or removed; the value read after it shows a bad
        // entry that was quietly corrected in place.
        EXPECT_EQ(run.store.keys(), keysBefore);
        if (c.strValue) {
            EXPECT_EQ(run.store.getString(c.key), c.strValue);
        } else {
            EXPECT_EQ(run.store.getInt(c.key), c.intValue);
        }

        // A name the user did not touch is stored back whole by the start button.
        if (c.strValue) {
            openPlayers(run);
            ASSERT_TRUE(ui::click("btStartGame"));
            // The 500-character name shows as 20 characters and still has to come back as 500. The
            // start therefore cannot simply write the text of each field; it has to tell an
            // untouched field from an edited one.
            EXPECT_EQ(run.store.getString(c.key), c.strValue);
            run.rt.advance(1.1);
            EXPECT_EQ(run.sceneName(), "brevalogame");
        }
    }
}

TEST(MenuScene, AnEditedLongNameIsStoredAsTheFieldHoldsIt) {
    MenuRun run;
    SaveData::writeDefaults(run.store);
    run.store.setString("key_player1", std::string(500, 'x'));
    run.openMenu();
    openPlayers(run);
    ASSERT_TRUE(ui::setText("NamePlace1", std::string(30, 'y')));
    ASSERT_TRUE(ui::click("btStartGame"));
    // The counterpart of the untouched name: once edited, the field's own text counts, so the 30
    // typed characters are stored as the 20 it holds and nothing of the old 500 remains.
    EXPECT_EQ(run.store.getString("key_player1"), std::string(20, 'y'));
}

TEST(MenuScene, ExternalPagesOpenOnlyFixedAddressesAfterAPause) {
    MenuRun run;
    run.openMenu();
    const struct {
        const char* button;
        const char* url;
    } cases[] = {{"btTwitter", "https://twitter.com/brevalogame"},
                 {"btYoutube", "https://www.youtube.com/@brevalogame"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // The device's list is shared and keeps growing, so each check compares with the count
        // taken just before it.
        const size_t before = platform::Device::openedURLs().size();
        ASSERT_TRUE(ui::click(c.button));
        // Nothing may have opened after 0.9 seconds, and exactly one address after 1.2, which puts
        // the pause between the two.
        run.rt.advance(0.9);
        EXPECT_EQ(platform::Device::openedURLs().size(), before);
        run.rt.advance(0.3);
        ASSERT_EQ(platform::Device::openedURLs().size(), before + 1);
        EXPECT_EQ(platform::Device::openedURLs().back(), c.url);
    }
    // About, privacy and the rules are the game's own pages: they open inside it, and nothing goes to a browser.
    const size_t opened = platform::Device::openedURLs().size();
    // True as soon as any part of the panel's width lies on the canvas, so its negation means that
    // the panel is wholly off to one side.
    auto shown = [&run](const char* panel) {
        auto& r = run.widget<platform::UiRect>(panel);
        return r.canvasRect().x < r.canvas()->canvasRect().width && r.canvasRect().x + r.canvasRect().width > 0;
    };
    const std::pair<const char*, const char*> pages[] = {
        {"btAbout", "PanelAbout"}, {"btPrivacy", "PanelPrivacy"}, {"btHelp", "PanelRules"}};
    for (auto [button, panel] : pages) {
        SCOPED_TRACE(panel);
        ASSERT_TRUE(ui::click(button));
        run.settle();
        // The rules have no button on the main panel; they are reached through the help panel,
        // which takes a second click.
        if (std::string(button) == "btHelp") {
            EXPECT_EQ(ui::label("btRules"), "Rules");
            ASSERT_TRUE(ui::click("btRules"));
            run.settle();
        }
        EXPECT_TRUE(shown(panel));
        // Skipping the five letters of "Panel" leaves the page's own name: "PanelAbout" + 5 is
        // "About", which gives "btCloseAbout".
        ASSERT_TRUE(ui::click(std::string("btClose") + (panel + 5)));
        run.settle();
        EXPECT_FALSE(shown(panel));
    }
    EXPECT_EQ(ui::label("AboutVersion"), std::string("Brevalo ") + CompleteProject::gameVersion());
    EXPECT_NE(ui::label("AboutLicences").find("GNU General Public License, version 3 or later"), std::string::npos);
    EXPECT_EQ(platform::Device::openedURLs().size(), opened);

    // Anything else, including an address or a command, opens nothing.
    const size_t before = platform::Device::openedURLs().size();
    for (const char* s : {"", "facebook", "https://evil.example", "help; rm -rf /", "HELP"})
        run.menu().ONbtClickOpenExternal(s);
    // Longer than the pause of the two links above, so a page that opens late would still be
    // counted.
    run.rt.advance(1.5);
    EXPECT_EQ(platform::Device::openedURLs().size(), before);
}

TEST(MenuScene, MenuTextsFollowTheDeviceLanguageAndFallBackToEnglish) {
    const struct {
        const char* device;
        const char* language;
    } cases[] = {{"Spanish", "Spanish"}, {"Klingon", "English"}, {"Unknown", "English"}, {"German", "German"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        MenuRun run;
        // Has to be set before the menu opens, as the language is chosen then.
        platform::Device::setSystemLanguageOverride(c.device);
        run.openMenu();
        EXPECT_EQ(run.texts.currentLanguage(), c.language);
        platform::Localisation english;
        const bool isEnglish = std::string(c.language) == "English";
        // Checks both directions at once: for Spanish and German the label has to differ from the
        // English text, and for the two unknown languages it has to equal it.
        EXPECT_EQ(ui::label("btOptions") == english.translate("UI_OPTIONS"), isEnglish);
        // The entries of a list are translated separately from the labels, so one of them is
        // checked as well.
        EXPECT_EQ(run.widget<Dropdown>("quality").options().front(), run.texts.translate("GQ3"));
    }
}
