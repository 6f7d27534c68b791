#pragma once
// GameInterface: the in-game heads-up layer on "InterfaceHolder": message line, turn timer and power bar, seat
// indicators, token and dice controls, options, view switch, seat panel and results. The rules engine, the round
// manager, the opening roll, the dice, the tokens and the camera director show through it what they decided; it
// calls back into them only for the user's own actions (throw, token choice, surrender, exit).
//
// One class in four files by concern: game_interface.cpp (start-up, messages, timer, seat indicators),
// interface_controls.cpp (throw button, dice labels, token buttons), interface_panels.cpp (options, views, seat
// panel, results), interface_confirm.cpp (the dialog that asks before a match is given up or left).
//
// Observing messages: every text put on the message line is appended to `messageLog` (in order, repeats
// included) and handed to the process-wide `onMessageShown` observer when one is set. The headless command line
// sets the observer to print each message as it is shown; tests read `messageLog` or set the observer.
// Reading the results: `resultTexts()` answers the four result lines of the results panel, first place first.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "board/board.h"
#include "platform/color.h"
#include "shell/play_options.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace platform {
class AudioSource;
class Dropdown;
class Slider;
class Text;
class Toggle;
}  // namespace platform

namespace CompleteProject {

class CamManager;
class DiceManager;
class GameEngine;
class GameToken;
class RoundManager;

class GameInterface : public platform::Component {
public:
    // Seconds a human has to throw and to choose a token, and the time the power bar takes to fill.
    static constexpr float kDiceTime = 10.0f;
    static constexpr float kRoundTime = 30.0f;
    static constexpr float kPowerTime = 1.0f;
    // Orthographic size of the main camera in the 2D view.
    static constexpr float kOrthoSize2D = 6.0f;
    // Opacity of the options panel's own background while a camera slider is dragged.
    static constexpr float kDragOpacity = 0.25f;

    // ---- Fields, in the order the rest of the game knows them --------------------------------------------
    platform::GameObject* game = nullptr;  // "tablero"
    GameEngine* engine = nullptr;
    DiceManager* diceman = nullptr;
    CamManager* cam = nullptr;
    RoundManager* rounds = nullptr;
    platform::GameObject* fovSlider_object = nullptr;    // "FovSlider"
    platform::GameObject* orthoSlider_object = nullptr;  // "OrthoSlider"
    platform::GameObject* Player1 = nullptr;             // seat objects "btPlayer1".."btPlayer4", each a button
    platform::GameObject* Player2 = nullptr;
    platform::GameObject* Player3 = nullptr;
    platform::GameObject* Player4 = nullptr;
    int playerLeaveIdx = 0;                              // seat chosen on the seat panel
    platform::GameObject* panelOptions = nullptr;
    platform::GameObject* panelMensajes = nullptr;
    platform::GameObject* panelTokens = nullptr;
    platform::GameObject* panelConfirm = nullptr;  // "PanelConfirm": asks before giving up or leaving
    platform::GameObject* timeSlider = nullptr;
    platform::GameObject* powerSlider = nullptr;
    platform::Slider* timeS = nullptr;
    platform::Slider* powerS = nullptr;
    platform::GameObject* btGameResult = nullptr;
    platform::Toggle* optAutoTurn = nullptr;
    platform::Toggle* optTiempo = nullptr;
    platform::Toggle* optMusicOff = nullptr;
    platform::Toggle* optEffectsOff = nullptr;
    platform::Toggle* optColourMarks = nullptr;  // the colour-blind aid, stored by Apply like the others
    platform::Dropdown* optLanguage = nullptr;  // the game's language, stored by Apply like the toggles
    PlayOptions play;                           // the bot speed, the single-move option and the hints
    platform::GameObject* btConfig = nullptr;
    platform::GameObject* btFullScreen = nullptr;
    platform::GameObject* btDice = nullptr;    // the throw button; the engine shows and hides it directly
    platform::GameObject* btTokens = nullptr;  // shows or hides the token buttons
    platform::GameObject* token1 = nullptr;
    platform::GameObject* token2 = nullptr;
    platform::GameObject* token3 = nullptr;
    platform::GameObject* token4 = nullptr;
    platform::AudioSource* music = nullptr;
    platform::Text* messageLine = nullptr;
    bool windowOver = false;  // a panel covers the board: touches on the board are ignored, the timer pauses
    timerMode timer_mode = TIMER_VOID;
    float timer_time = kRoundTime;
    float timer_count = 0;
    std::string lastMessage;
    bool showTokenButtons = false;
    int selected_token_index = 0;
    std::array<int, 4> tokensIdx{};

    // Every text shown on the message line, in order.
    std::vector<std::string> messageLog;
    // Hears every text as it is shown on the message line, whichever interface shows it.
    static std::function<void(const std::string&)> onMessageShown;

    // Starts after the camera director (-300), whose catalogue it uses, and before the opening roll (-100),
    // which applies the view through it.
    int executionOrder() const override { return -200; }
    void awake() override;
    void onDestroy() override;
    void start() override;
    // The turn timer counts fixed steps, so a throw or a choice gets the same time at any frame rate.
    void fixedUpdate(float dt) override;

    // ---- Messages, timer and seat indicators ------------------------------------------------------------
    // Tests of other parts stand in for some of these, hence the virtual ones.
    void ReadPreferences();
    void UpdateMusic();
    // Shows texto, already translated, until the next message; persistent changes nothing.
    virtual void sayMessage(const std::string& texto, bool persistent);
    void messageOFF();
    void repeatMessage();
    virtual void enableTimer(timerMode mode);
    // Stops the turn timer and hides both bars.
    virtual void disableTimer();
    virtual void EnableActivePlayersButtons(bool b);
    void DisablePlayersButtons();
    void enablePlayerButton(bool b, int idx);
    // Marks seat idx as the one on turn.
    virtual void setBlink(int playerindex);
    void stopBlink();
    // Shows or hides the colour-blind aid's marks on the tokens, the dice and the plaques, as stored.
    void showColourMarks();
    virtual void updateName(Colors c, const std::string& s);
    // The colour a seat is shown in (labels, token buttons, results); any value but yellow, blue, red is green.
    static platform::Color getLabelColor(Colors c) {
        switch (c) {
            case YELLOW: return {1.0f, 0.92156863f, 0.015686275f, 1.0f};
            case BLUE: return {0, 0, 1, 1};
            case RED: return {1, 0, 0, 1};
            default: return {0, 1, 0, 1};
        }
    }
    // The dark backing of the plaques and panels at its lightest (laid over white), and a seat's name colour as
    // it is written on it: the seat's colour, lightened where needed to keep 4.5:1 of contrast (the blue).
    static constexpr platform::Color kDarkBacking{0.1f, 0.11f, 0.15f, 0.92f};
    static platform::Color nameColor(Colors c) {
        return platform::readableOn(getLabelColor(c), platform::over(kDarkBacking, platform::Color::white()));
    }
    // Text on a face of the seat's colour (the token buttons): white or black, whichever reads better; never a
    // grey that only just reaches the contrast asked for.
    static platform::Color textOnSeatColor(Colors c) {
        const platform::Color face = getLabelColor(c);
        return platform::contrastRatio(platform::Color::white(), face) >= platform::contrastRatio(platform::Color::black(), face)
                   ? platform::Color::white()
                   : platform::Color::black();
    }
    // Restores smooth camera blends n seconds from now.
    platform::Sequence genericPause(float n);
    // The stored quality option as a platform quality level (0 when no level matches).
    static int qualityLevelFor(int storedQuality);

    // ---- Token and dice controls ------------------------------------------------------------------------
    virtual void setButtonDiceActive(bool b);
    void btDiceDown();
    void btDiceUp();
    void OnbtDiceClick() {}
    virtual void setScreenDice(Colors c, int value);
    virtual void clearScreenDices();
    virtual void setupScreenTokensIndex(Colors c);
    virtual void setTokenButtonActive(bool b);
    virtual void updateTokenButtons();
    void setScreenToken(const GameToken& f);
    void OnbuttonTokensClick();
    void screenTokenClick(const std::string& s);
    void setAfterlaunchCam();
    void initCam();
    // What a token button shows for a token: "-", the translation of "HOME" or "GOAL", or the squares it has
    // still to go to its goal ("12 to go").
    static std::string tokenPlaceText(const GameToken& f);

    // ---- Options, views, seat panel and results ---------------------------------------------------------
    void enableIcons(bool b);
    void OnbtConfigClick();
    void CloseOptions();
    void OnbtApplyClick();
    void SavePrefs();
    void OnbtExitOptionsClick();
    void OnView2DClick();
    void OnView3DClick();
    void OnBtFullScreenClick();
    void OnFovSliderValueChange();
    void OnOrthoSliderValueChange();
    void OnSliderValueChange();
    void OnFovSlideDown();
    void OnOrthoSlideDown();
    void OnSlideDown();
    void OnFovSlideUp();
    void OnOrthoSlideUp();
    void OnSlideUp();
    void OnBtPlayerClick(const std::string& s);
    int getPlayerLeaveIndex() const { return playerLeaveIdx; }
    void OnbtClosePlayerOptionsClick();
    void OnbtSurrenderClick();
    void OnbtSwitchViewClick();
    // The game is over: the standings are worked out and shown, every control of the game goes inert.
    virtual void SetGameEnd();
    void OnbtShowResultsClick();
    void OnbtCloseResultsClick();
    // From the results: a new game with the same seats, or back to the menu.
    void OnbtPlayAgainClick();
    void OnbtResultsMenuClick();
    void enableGameResultsButton(bool b);
    void OnExitButtonClick();
    void OnLive();

    // ---- Asking before a match is lost ------------------------------------------------------------------
    // The give-up and leave buttons ask first; the dialog's yes button then acts as the seat panel's surrender
    // or the options' exit. Only a human seat may be given up. Without a dialog in the scene they act at once.
    enum class Confirm { None, Surrender, Exit };
    void OnbtAskSurrenderClick();
    void OnbtAskExitClick();
    void OnbtConfirmYesClick();
    void OnbtConfirmNoClick();
    Confirm pendingConfirm() const { return confirm_; }
    // The panel opened last and not closed since ("PanelOptions", "PanelPlayer", "PanelResults"), or "".
    const std::string& openPanel() const { return openPanel_; }
    // Whether the seat may be given up from the seat panel: a human seat still in the game.
    bool canSurrender(int idx) const;
    // The texts of the four result lines, first place first; "" for a line the scene does not have.
    std::array<std::string, 4> resultTexts() const;

private:
    platform::GameObject* lookup(const std::string& name) const;
    // The labels of each seat the turn changes ("PlayerNameK", "TurnMarkK", "ScoreK"), bound once.
    struct SeatLabels {
        platform::GameObject* name = nullptr;
        platform::GameObject* turnMark = nullptr;
        platform::GameObject* score = nullptr;
    };
    const SeatLabels& seatLabels(int k) const;
    // o while it is active in the scene, else none (what a look-up of active objects by name would find).
    static platform::GameObject* shown(platform::GameObject* o);
    mutable std::array<SeatLabels, 4> seatLabels_{};
    mutable long seatLabelsBoundAt_ = -1;   // the scene's removals() when they were bound
    platform::GameObject* seatObject(int idx) const;
    void setButtonInteractable(platform::GameObject* o, bool b, bool onlyWhenActive) const;
    void playPanel(const std::string& name, bool open) const;
    mutable std::string openPanel_;
    void closePlayerPanel();
    void setDragOpacity(platform::GameObject* sliderObject, float alpha) const;
    void openConfirm(Confirm what, const std::string& question, const std::string& yesCaption);
    void closeConfirm();
    // The message last shown, shown in `from` until now, in the current language.
    void retranslateMessage(const std::string& from);

    Confirm confirm_ = Confirm::None;
};

}  // namespace CompleteProject
