// The menu's rules page states the rules the game plays by: the token that starts out, the goal (not home) that
// wins, the duty of a five to bring a token out and of a six to open the seat's own barrier.

#include <gtest/gtest.h>

#include <string>

#include "platform/localisation.h"

namespace {

TEST(RulesPage, StatesTheStartTheGoalAndTheDutiesOfAFiveAndASix) {
    platform::Localisation texts;
    const std::string page = texts.translateIn("English", "PAGE_RULES");
    for (const char* fact : {"one starts on its start square, three wait at home", "a five must bring it out",
                             "unless your own barrier holds your start square", "a six must open one of your barriers",
                             "not even your own", "all four tokens into the goal wins"})
        EXPECT_NE(page.find(fact), std::string::npos) << fact;
    for (const char* wrong : {"takes four tokens from home", "all four tokens home"})
        EXPECT_EQ(page.find(wrong), std::string::npos) << wrong;
    for (const std::string& language : texts.languages()) {
        if (language == "English") continue;
        EXPECT_NE(texts.translateIn(language, "PAGE_RULES"), page) << language << " is translated";
    }
}

}  // namespace
