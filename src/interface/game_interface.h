#pragma once
// GameInterface: the in-game interface on "InterfaceHolder" (message line, timer, seat indicators, token and dice
// controls, options, results). The rules engine and the round manager show through it what they decided.

#include <string>

#include "board/board.h"
#include "platform/color.h"
#include "platform/scene.h"

namespace CompleteProject {

class GameInterface : public platform::Component {
public:
    // The throw button and the token-buttons toggle, shown or hidden by the engine; none when absent.
    platform::GameObject* btDice = nullptr;
    platform::GameObject* btTokens = nullptr;
    // True while a panel covers the board.
    bool windowOver = false;

    // Shows texto (already translated) on the message line.
    virtual void sayMessage(const std::string& /*texto*/, bool /*persistent*/) {}
    virtual void enableTimer(timerMode /*mode*/) {}
    // Stops the turn timer and hides both bars.
    virtual void disableTimer() {}
    virtual void clearScreenDices() {}
    virtual void setScreenDice(Colors /*c*/, int /*value*/) {}
    virtual void setButtonDiceActive(bool /*b*/) {}
    virtual void setupScreenTokensIndex(Colors /*c*/) {}
    virtual void setTokenButtonActive(bool /*b*/) {}
    virtual void updateTokenButtons() {}
    // Marks seat idx as the one on turn.
    virtual void setBlink(int /*idx*/) {}
    virtual void EnableActivePlayersButtons(bool /*b*/) {}
    virtual void updateName(Colors /*c*/, const std::string& /*s*/) {}
    // The colour a seat is shown in (labels, results); any value but yellow, blue, red is green.
    static platform::Color getLabelColor(Colors c) {
        switch (c) {
            case YELLOW: return {1.0f, 0.92156863f, 0.015686275f, 1.0f};
            case BLUE: return {0, 0, 1, 1};
            case RED: return {1, 0, 0, 1};
            default: return {0, 1, 0, 1};
        }
    }
    // Computes the standings through the round manager and shows the results panel.
    virtual void SetGameEnd() {}
};

}  // namespace CompleteProject
