// A language chosen in the game's options shows at once on the message line too, not only from the next message.

#include <gtest/gtest.h>

#include "interface/game_interface.h"
#include "platform/localisation.h"
#include "platform/ui.h"
#include "shell/language_choice.h"
#include "shell/phrases.h"
#include "support/harness.h"

namespace {

using namespace CompleteProject;

TEST(MessageLanguage, TheMessageShownTakesTheLanguageChosenInTheOptions) {
    harness::GameHarness h(2);
    h.seat({{YELLOW, false, "Ana"}, {BLUE, true, "Bo"}});
    h.loadGame();
    ASSERT_TRUE(h.runUntil([&] { return h.interface().lastMessage == fillName(platform::localisation().translateIn("English", "MSGTURN"), "Ana"); }, 30))
        << h.interface().lastMessage;
    ASSERT_TRUE(h.click("btConfig"));
    h.interface().optLanguage->setValueWithoutNotify(LanguageChoice::entryOf("Spanish"));
    ASSERT_TRUE(h.click("btApply"));
    EXPECT_EQ(h.interface().messageLine->text, fillName(platform::localisation().translateIn("Spanish", "MSGTURN"), "Ana"));
    EXPECT_EQ(h.interface().lastMessage, h.interface().messageLine->text) << "repeating it repeats it in Spanish";
}

}  // namespace
