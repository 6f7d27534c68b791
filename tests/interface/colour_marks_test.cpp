// The colour-blind aid: with the option on, every token carries its colour's mark on its head, every die its
// mark on each face and every plaque its mark by the picture, in the 3D view and the 2D view alike (the marks
// are part of the scene, which both views draw); the in-game options switch it at Apply, and it is stored.

#include <gtest/gtest.h>

#include <string>

#include "interface/game_interface.h"
#include "match/round_manager.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "scenes/art.h"
#include "support/harness.h"

using namespace platform;
using namespace CompleteProject;

namespace {

// Whether every token, die and plaque shows its mark.
struct Marks {
    int tokens = 0, dice = 0, plaques = 0;
};

Marks shown(harness::GameHarness& h) {
    Marks m;
    static constexpr char kColours[4] = {'Y', 'B', 'R', 'G'};
    static constexpr const char* kDice[4] = {"diceY", "diceB", "diceR", "diceG"};
    for (int c = 0; c < 4; ++c) {
        for (int k = 1; k <= 4; ++k) {
            GameObject* t = h.scene().findIncludingInactive(std::string(1, kColours[c]) + std::to_string(k));
            if (!t) continue;
            for (auto& comp : t->components())
                if (auto* r = dynamic_cast<MeshRenderer*>(comp.get());
                    r && r->kind == MeshKind::Quad && r->visible && r->texture == art::markPicture(c))
                    ++m.tokens;
        }
        if (GameObject* d = h.scene().findIncludingInactive(kDice[c]))
            if (auto* r = d->getComponent<MeshRenderer>(); r && r->texture == art::markedDiePicture(c)) ++m.dice;
        if (GameObject* p = h.scene().findIncludingInactive("SeatMark" + std::to_string(c + 1)))
            if (p->activeSelf() && p->getComponent<Image>()->picture == art::markPicture(c)) ++m.plaques;
    }
    return m;
}

TEST(ColourMarks, TheOptionMarksEveryTokenDieAndPlaqueAndTheOptionsSwitchIt) {
    harness::GameHarness h(4);
    h.seat({{YELLOW, false, "Ana"}, {BLUE, true, "Bruno"}, {RED, true, ""}, {GREEN, true, ""}});
    h.loadGame();
    h.frames(2);
    Marks m = shown(h);
    EXPECT_EQ(m.tokens + m.dice + m.plaques, 0) << "off by default";

    ASSERT_TRUE(h.click("btConfig"));
    ASSERT_TRUE(h.click("optColourMarks"));
    ASSERT_TRUE(h.click("btApply"));
    h.frames(2);
    m = shown(h);
    EXPECT_EQ(m.tokens, 16);
    EXPECT_EQ(m.dice, 4);
    EXPECT_EQ(m.plaques, 4);
    EXPECT_EQ(h.prefs().getInt("key_opt_colourmarks"), 1);
    // The four marks are four different pictures.
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) EXPECT_STRNE(art::markPicture(a), art::markPicture(b));

    // A new game reads the stored option; switched off, every mark goes.
    h.loadGame();
    h.frames(2);
    EXPECT_EQ(shown(h).tokens, 16);
    ASSERT_TRUE(h.click("btConfig"));
    ASSERT_TRUE(h.click("optColourMarks"));
    ASSERT_TRUE(h.click("btApply"));
    m = shown(h);
    EXPECT_EQ(m.tokens + m.dice + m.plaques, 0);
}

}  // namespace
