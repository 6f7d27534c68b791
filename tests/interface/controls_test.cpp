/*
 * Drives the dice labels, the token button panel and the throw button through the interface's own
 * methods, then reads label texts, tints and active flags back from the scene. Tests of the token
 * panel first call setupScreenTokensIndex, which stores in tokensIdx the four board slots that the
 * buttons stand for; the panel is then filled from those slots. Token and engine state is written
 * by hand instead of being reached through play, so each test starts from a known position.
 */
#include <gtest/gtest.h>

#include <string>

#include "interface/interface_scene.h"

namespace interftest {
namespace {

class Controls : public InterfaceScene {
protected:
    // Inactive objects are searched too, so a caption can still be read after the panel has been
    // hidden. k runs from 1 to 4, the button numbers that build creates.
    std::string caption(int k) {
        return scene().findIncludingInactive("btToken" + std::to_string(k))
            ->getComponentInChildren<platform::Text>(true)
            ->text;
    }
    platform::Color tint(int k) {
        return scene().findIncludingInactive("btToken" + std::to_string(k))
            ->getComponentInChildren<platform::Image>(true)
            ->color;
    }
};

TEST_F(Controls, DiceLabelsShowValuesAndClearToDashes) {
    interf->setScreenDice(RED, 6);
    interf->setScreenDice(Colors(7), 5);  // any other colour is the fourth label
    EXPECT_EQ(text("Score3"), "6");
    EXPECT_EQ(text("Score4"), "5");
    EXPECT_TRUE(tweenOf("Score3")->isPlaying());
    interf->clearScreenDices();
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(text("Score" + std::to_string(k)), "-") << k;
    // A missing label is skipped.
    scene().destroy(*scene().find("Score2"));
    run(kFrame);
    // BLUE's label is the one just destroyed, so this write has no target, and the clear after it
    // meets the same gap in the row of labels.
    interf->setScreenDice(BLUE, 3);
    interf->clearScreenDices();
    EXPECT_EQ(text("Score1"), "-");
}

TEST_F(Controls, TokenButtonsAddressTheColoursSlots) {
    struct Case {
        int colour;
        int first;
    };
    // A colour's block starts at four times its number: RED is 2, so its slots are 8 to 11. The 9
    // is no seat colour and falls into the last block, 12 to 15, as GREEN does.
    for (Case c : {Case{YELLOW, 0}, Case{BLUE, 4}, Case{RED, 8}, Case{GREEN, 12}, Case{9, 12}}) {
        interf->setupScreenTokensIndex(Colors(c.colour));
        EXPECT_EQ(interf->tokensIdx, (std::array<int, 4>{c.first, c.first + 1, c.first + 2, c.first + 3}));
    }
}

TEST_F(Controls, TokenButtonsShowWhereEachTokenIsInItsColour) {
    seatUp({{BLUE, false}, {RED, false}}, BLUE);
    interf->setupScreenTokensIndex(BLUE);
    tok(4).Init();                      // B1 in its nest
    tok(5).setupToken(0);               // B2 on its start square
    tok(6).status = GOAL;               // B3 finished
    tok(7).status = INACTIVE;           // B4 not in play
    // The click opens the panel and fills the captions in one go, so the four token states have to
    // be set before it.
    interf->OnbuttonTokensClick();
    EXPECT_TRUE(interf->panelTokens->activeSelf());
    // -1 stands for no button chosen; opening the panel must not preselect one.
    EXPECT_EQ(interf->selected_token_index, -1);
    EXPECT_EQ(caption(1), "Nest");
    EXPECT_EQ(caption(2), "71 to go") << "the board prints no square numbers: the squares still to go";
    EXPECT_EQ(caption(3), "Finish");
    EXPECT_EQ(caption(4), "-");
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(tint(k), GameInterface::getLabelColor(BLUE)) << k;
}

TEST_F(Controls, TokenButtonTextIsBlackOrWhiteWhicheverReadsOnTheSeatsColour) {
    for (Colors c : {YELLOW, BLUE, RED, GREEN}) {
        const platform::Color text = GameInterface::textOnSeatColor(c);
        EXPECT_TRUE(text == platform::Color::white() || text == platform::Color::black()) << c;
        EXPECT_GE(platform::contrastRatio(text, GameInterface::getLabelColor(c)), 5.0f) << c;
    }
    EXPECT_EQ(GameInterface::textOnSeatColor(YELLOW), platform::Color::black()) << "not light grey on yellow";
}

TEST_F(Controls, ATokenOnTheBoardShowsTheSquaresItHasStillToGo) {
    struct Case {
        int colourSlot, ipath;
        const char* shown;
    };
    // The number shown is 71 minus ipath: 71 - 63 = 8 and 71 - 70 = 1. Slots 0 and 12 belong to
    // different colours yet read the same at ipath 0, because ipath counts along the token's own
    // route.
    const Case cases[] = {{0, 0, "71 to go"}, {12, 0, "71 to go"}, {4, 63, "8 to go"}, {8, 70, "1 to go"}};
    for (const Case& c : cases) {
        GameToken& t = tok(c.colourSlot);
        t.status = PATH;
        t.ipath = c.ipath;
        EXPECT_EQ(GameInterface::tokenPlaceText(t), c.shown) << c.colourSlot << " at " << c.ipath;
    }
}

TEST_F(Controls, TogglingTwiceHidesThePanelWithoutRefreshingIt) {
    seatUp({{YELLOW, false}, {RED, false}}, YELLOW);
    interf->setupScreenTokensIndex(YELLOW);
    tok(0).Init();
    interf->OnbuttonTokensClick();
    EXPECT_EQ(caption(1), "Nest");
    // The token moves while the panel is open. A refresh would now give "68 to go", so a caption
    // still reading "Nest" proves that the second click only hides.
    tok(0).setupToken(3);
    interf->OnbuttonTokensClick();
    EXPECT_FALSE(interf->panelTokens->activeSelf());
    EXPECT_FALSE(interf->showTokenButtons);
    EXPECT_EQ(caption(1), "Nest");
}

TEST_F(Controls, TokenPanelFollowsTheSeatOnTurnAndTheUsersChoice) {
    seatUp({{YELLOW, false}, {RED, true}}, YELLOW);
    interf->setupScreenTokensIndex(YELLOW);
    interf->setTokenButtonActive(true);  // not asked for
    EXPECT_FALSE(interf->panelTokens->activeSelf());
    // showTokenButtons holds the user's wish. The panel appears only when that wish, the argument
    // and a human seat on turn come together.
    interf->showTokenButtons = true;
    interf->setTokenButtonActive(true);
    EXPECT_TRUE(interf->panelTokens->activeSelf());
    // A bot on turn: hidden, although the user asked for it.
    engine->currentPlayer = rounds->players[RED];
    interf->setTokenButtonActive(true);
    EXPECT_FALSE(interf->panelTokens->activeSelf());
    // No seat on turn: left as it is.
    interf->panelTokens->setActive(true);
    engine->currentPlayer = nullptr;
    // Passing false with the panel open tells "left alone" apart from "hidden", which passing true
    // could not do.
    interf->setTokenButtonActive(false);
    EXPECT_TRUE(interf->panelTokens->activeSelf());
}

TEST_F(Controls, ATokenButtonSelectsFirstAndPlaysOnTheSecondPress) {
    seatUp({{YELLOW, false}, {RED, false}}, YELLOW);
    rounds->players[YELLOW]->playerStatus = INGAME;
    interf->setupScreenTokensIndex(YELLOW);
    interf->showTokenButtons = true;
    interf->updateTokenButtons();
    tok(1).setupToken(10);
    engine->currentDice = 4;
    engine->canClick = true;
    // Button 2 is index 1, counted from zero. The first press selects the token and makes it
    // blink, but its ipath stays 10.
    interf->screenTokenClick("btToken2");
    EXPECT_EQ(interf->selected_token_index, 1);
    EXPECT_TRUE(tok(1).isBlinking);
    EXPECT_EQ(tok(1).ipath, 10);
    // A name that is not one of the four acts on the slot chosen last.
    interf->screenTokenClick("btToken9");
    EXPECT_EQ(interf->selected_token_index, 1);
    // The move is played out over frames, so time has to pass before the token stands on 10 + 4 =
    // 14.
    run(3.0);
    EXPECT_EQ(tok(1).ipath, 14);
    // After a refresh no slot is chosen, so a stray name selects nothing.
    interf->updateTokenButtons();
    interf->screenTokenClick("other");
    EXPECT_EQ(interf->selected_token_index, -1);
}

TEST_F(Controls, ThrowButtonShowsAndHides) {
    interf->setButtonDiceActive(true);
    EXPECT_TRUE(interf->btDice->activeSelf());
    interf->setButtonDiceActive(false);
    EXPECT_FALSE(interf->btDice->activeSelf());
}

}  // namespace
}  // namespace interftest
