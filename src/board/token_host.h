#pragma once
// TokenHost: what a token needs from the rules engine on "tablero": the selection steps of a human's two touches,
// the goal counters and the last-arrival records of the start squares. GameEngine implements it.

#include <string>

namespace CompleteProject {

class GameToken;

class TokenHost {
public:
    virtual ~TokenHost() = default;

    // True when a human seat is on turn, a move may be chosen and the token is of that seat's colour.
    virtual bool preProcessClick(GameToken& t) = 0;
    // Stops the blink of every token of t's colour and hides the landing marker.
    virtual void clearTokensBlink(GameToken& t) = 0;
    // Shows the landing marker on the square the current count leads t to.
    virtual void setGhostToken(GameToken& t) = 0;
    virtual void clearGhostToken() = 0;
    // Plays the chosen move of the token named name ("Y1".."G4").
    virtual void ProcessClick(const std::string& name, bool botclick) = 0;
    // Plays the chosen move of t: by its name unless the host knows its tokens by themselves.
    virtual void choose(GameToken& t, bool botclick);

    // How many tokens of the colour are already in the goal (numYellowGoal ... numGreenGoal).
    virtual int goalCount(int colour) const = 0;
    // t has just arrived by a move on square, a start square (lastYellow ... lastGreen).
    virtual void setLastOnStart(int square, GameToken& t) = 0;
    // The share of its normal length a walk started now takes (0: it ends at once).
    virtual float walkTimeFactor() const { return 1.0f; }
};

}  // namespace CompleteProject
