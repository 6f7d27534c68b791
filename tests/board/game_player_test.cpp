/*
 * Checks the seat component: its colour decides its squares and index, its status decides whether
 * it counts as playing or finished, and initplayer resets it for a match and picks its picture.
 * The fixture builds four seats, each with an image on a child object, and keeps plain pointers to
 * them. Each test starts from a newly loaded scene in which the seats have their colours but
 * initplayer has not run.
 */
#include <gtest/gtest.h>

#include "board/game_player.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "runtime/core/runtime.h"

namespace {

using namespace CompleteProject;

class GamePlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt.registerScene("seats", [this](platform::Scene& s) {
            for (int i = 0; i < 4; ++i) {
                auto& o = s.createObject("btPlayer" + std::to_string(i + 1));
                seats[i] = &o.addComponent<GamePlayer>();
                // Set while the scene is being built, because the first test expects the squares
                // to be there without calling initColors itself.
                seats[i]->gameColor = static_cast<Colors>(i);
                images[i] = &s.createObject("icon", &o).addComponent<platform::Image>();
            }
        });
        // The tests use the pointers right after this, so the builder must have run by the time
        // the call returns.
        rt.requestLoad("seats");
    }
    platform::Runtime rt;
    GamePlayer* seats[4]{};
    platform::Image* images[4]{};
};

TEST_F(GamePlayerTest, SceneStartSetsTheStartAndLaneSquaresOfTheColour) {
    const int start[] = {4, 21, 38, 55};
    const int lane[] = {68, 76, 84, 92};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(seats[i]->startCoord, start[i]);
        EXPECT_EQ(seats[i]->beginSafe, lane[i]);
        EXPECT_EQ(seats[i]->playerStatus, PARKED);
        EXPECT_EQ(seats[i]->gameResult, -1);
    }
    // A colour outside the four takes green's squares but has no seat index.
    seats[0]->gameColor = static_cast<Colors>(9);
    seats[0]->initColors();
    EXPECT_EQ(seats[0]->startCoord, 55);
    EXPECT_EQ(seats[0]->beginSafe, 92);
    EXPECT_EQ(seats[0]->getIndex(), -1);
    EXPECT_EQ(seats[2]->getIndex(), 2);
}

TEST_F(GamePlayerTest, InitplayerSetsTheSeatUpAndShowsItsPicture) {
    for (auto* s : seats) s->gameObject().setActive(false);
    // A left-over dice value, put there to show that initplayer clears it.
    seats[1]->startDice = 5;
    seats[1]->initplayer(BLUE, true, "Núria");
    seats[2]->initplayer(RED, false, "Ana");
    EXPECT_TRUE(seats[1]->gameObject().activeSelf());
    EXPECT_FALSE(seats[0]->gameObject().activeSelf());
    EXPECT_EQ(seats[1]->playerStatus, INGAME);
    EXPECT_TRUE(seats[1]->playerIsBot);
    EXPECT_EQ(seats[1]->playerName, "Núria");
    EXPECT_EQ(seats[1]->gameResult, 4);
    EXPECT_EQ(seats[1]->startDice, 0);
    EXPECT_EQ(seats[1]->startCoord, 21);
    EXPECT_EQ(images[1]->picture, "icono_robot");
    EXPECT_EQ(images[2]->picture, "icono_player");
    EXPECT_EQ(seats[2]->pictureName, "icono_player");
    EXPECT_FALSE(seats[2]->playerIsBot);
}

TEST_F(GamePlayerTest, PlayingAndFinishedFollowTheStatus) {
    struct Case {
        PlayerStatus status;
        bool ingame, ended;
    };
    // SKIPTURN still counts as playing, and SURRENDER is neither playing nor finished, so a false
    // getIngame does not mean that the seat has finished.
    const Case cases[] = {{PARKED, false, false}, {INGAME, true, false},  {SKIPTURN, true, false},
                          {FINISH, false, true},  {SURRENDER, false, false}};
    for (const auto& c : cases) {
        seats[3]->setPlayerStatus(c.status);
        EXPECT_EQ(seats[3]->getPlayerStatus(), c.status);
        EXPECT_EQ(seats[3]->getIngame(), c.ingame) << c.status;
        EXPECT_EQ(seats[3]->getEndGame(), c.ended) << c.status;
    }
}

TEST_F(GamePlayerTest, ASeatWithoutAnImageStillKeepsItsPicture) {
    // No child with an Image is added, so only pictureName can hold the choice.
    platform::GameObject& bare = rt.scene()->createObject("btPlayerX");
    auto& seat = bare.addComponent<GamePlayer>();
    seat.initplayer(GREEN, true, "bot");
    EXPECT_EQ(seat.pictureName, "icono_robot");
    EXPECT_EQ(seat.startCoord, 55);
}

}  // namespace
