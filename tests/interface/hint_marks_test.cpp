// The hints a human seat sees while it chooses: the risk mark's words, and the arrow that the suggestion stands
// over the very token it chose, even where two tokens share a square.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/match_session.h"
#include "app/protocol.h"
#include "board/game_token.h"
#include "engine/game_engine.h"
#include "interface/hint_marks.h"
#include "platform/input.h"
#include "platform/localisation.h"
#include "platform/ui.h"

namespace {

using namespace CompleteProject;
using nlohmann::json;

TEST(HintMarks, ALandingNoFoeCanReachReadsNoRiskNotSafe) {
    platform::Localisation texts;
    // The previous localisation is kept and put back at the end, because texts dies with this test
    // and must not stay the current one.
    platform::Localisation* before = platform::setCurrentLocalisation(&texts);
    EXPECT_EQ(HintMarks::caption(0), "No risk") << "\"Safe\" names the board's safe squares";
    // 0.001 is a tenth of a percent and would round to 0%, so small risks get their own wording
    // and stay distinct from a true zero.
    EXPECT_EQ(HintMarks::caption(0.001), "Risk <1%");
    EXPECT_EQ(HintMarks::caption(0.25), "Risk 25%");
    platform::setCurrentLocalisation(before);
}

class SuggestMark : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's stored
        // options; leftovers under the same name are removed first.
        dir_ = std::filesystem::path(::testing::TempDir()) / ("hint_marks_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        brevaloapp::SessionOptions o;
        o.seed = 3;
        o.prefsDir = dir_;
        p_ = std::make_unique<brevaloapp::Protocol>(o);
    }
    void TearDown() override {
        // The session was given this directory for its options, so it is ended before the
        // directory is deleted.
        p_.reset();
        std::filesystem::remove_all(dir_);
    }
    // Sends one protocol line and returns the reply. A reply without an "ok" field counts as
    // failed, and the test carries on after a failure because this is an EXPECT.
    json ok(const std::string& line) {
        json j = json::parse(p_->handle(line), nullptr, false);
        EXPECT_EQ(j.value("ok", false), true) << line << " -> " << j.dump();
        return j;
    }
    // Projects the token's world position to the screen, so that it can be compared with the
    // arrow's screen rectangle.
    platform::Vec2 screenOf(const std::string& name) {
        platform::GameObject* o = p_->session().runtime().scene()->find(name);
        const platform::Vec3 s = platform::Input::worldToScreenPoint(o->transform().position());
        return {s.x, s.y};
    }
    std::unique_ptr<brevaloapp::Protocol> p_;
    std::filesystem::path dir_;
};

TEST_F(SuggestMark, TheArrowStandsOverTheSuggestedTokenOfTwoOnOneSquare) {
    ok("seats Y:human:Ana,B:bot:Bo");
    ok("set key_opt_hints 1");
    ok("load brevalogame");
    // The opening roll is fixed at 6 for Ana and 2 for Bo, then Y2 is placed to make the pair.
    // Each roll waits for the state named by the "until" before it.
    for (const char* line : {"until throw 30", "roll 6", "touch diceY", "until value 30", "roll 2", "until value 30",
                             "until throw 30", "place Y2 0"})
        ok(line);
    // Side by side, as two tokens that meet on a square stand.
    GameEngine& engine = *p_->session().engine();
    engine.fichas[0]->displaceToken(1);
    engine.fichas[1]->displaceToken(2);
    for (const char* line : {"roll 6", "touch diceY", "until choose 30"}) ok(line);
    platform::Scene& scene = *p_->session().runtime().scene();
    auto* hints = scene.findIncludingInactive("HintMarks")->getComponent<HintMarks>();
    ASSERT_NE(hints, nullptr);
    EXPECT_EQ(scene.find("SuggestMark"), nullptr) << "no arrow before the suggestion is asked for";
    ok("click btSuggest");
    ok("step 0.1");
    ASSERT_NE(hints->suggested(), nullptr);
    const std::string chosen = hints->suggested()->name();
    ASSERT_TRUE(chosen == "Y1" || chosen == "Y2") << "a six must open the barrier: " << chosen;
    // Either token is a valid suggestion, so the test takes whichever was chosen and measures
    // against the other one.
    const std::string partner = chosen == "Y1" ? "Y2" : "Y1";
    platform::GameObject* arrow = scene.find("SuggestMark");
    ASSERT_NE(arrow, nullptr) << "the arrow shows";
    const platform::Vec2 at = arrow->getComponent<platform::UiRect>()->screenRect().center();
    const platform::Vec2 mine = screenOf(chosen), other = screenOf(partner);
    // The arrow stands a little above its token on the screen; along the line between the two tokens it is
    // nearer the one it means.
    const platform::Vec2 d{other.x - mine.x, other.y - mine.y};
    // This projects the arrow onto the line between the tokens: 0 is the chosen one, 1 its
    // partner, 0.5 halfway. With the tokens at (100, 200) and (140, 200) and the arrow at (104,
    // 170), it gives 4 * 40 / 1600 = 0.1, and the height above the token drops out. The
    // displacement above keeps the two apart, so the divisor is not zero.
    const float along = ((at.x - mine.x) * d.x + (at.y - mine.y) * d.y) / (d.x * d.x + d.y * d.y);
    EXPECT_LT(along, 0.25f)
        << "the arrow stands over " << chosen << ", not over " << partner << " beside it";
    ok("touch " + partner);
    ok("step 0.1");
    EXPECT_EQ(scene.find("SuggestMark"), nullptr) << "touching the other token takes the arrow away";
}

}  // namespace
