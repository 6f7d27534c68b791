// The interface of the game scene: "InterfaceHolder" with the in-game interface and its music, and "MainCanvas"
// with the message line, seat buttons, dice labels, token buttons, bars and the three panels that cover the
// board. Each control is wired to the interface handler named after it.

#include <string>
#include <tuple>

#include "board/game_player.h"
#include "board/object_names.h"
#include "interface/game_interface.h"
#include "interface/seat_plaques.h"
#include "match/match_keeper.h"
#include "match/round_manager.h"
#include "platform/audio.h"
#include "platform/localisation.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "platform/ui_layout.h"
#include "scenes/scene_parts.h"
#include "interface/keyboard_play.h"
#include "scenes/art.h"
#include "shell/localized_text.h"
#include "shell/store_notice_line.h"

namespace CompleteProject::scenebuild {

using platform::Color;
using platform::GameObject;
using platform::Scene;
using platform::Vec2;
using platform::Vec3;

namespace {

constexpr Color kPanelColor{0.08f, 0.1f, 0.14f, 0.92f};
constexpr Color kButtonColor{0.22f, 0.3f, 0.42f, 1.0f};
constexpr Color kTimeBarColor{0.45f, 0.75f, 1.0f, 1.0f};  // the countdown's fill, unlike the power's amber
// The last throw shows on a small ivory die beside the seat's name.
constexpr Color kDieBadgeColor{0.97f, 0.95f, 0.9f, 1.0f};
constexpr Color kDieDotColor{0.12f, 0.1f, 0.08f, 1.0f};
constexpr Color kSeatPlateColor = GameInterface::kDarkBacking;
constexpr Color kCountsColor{0.9f, 0.91f, 0.94f, 1.0f};

// Builds the interface objects below one parent.
class Layout {
public:
    Layout(Scene& scene) : scene_(scene) {}

    GameObject& rect(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 pos,
                     Vec2 pivot = {0.5f, 0.5f}) {
        GameObject& o = scene_.createObject(name, &parent);
        auto& r = o.addComponent<platform::UiRect>();
        r.anchorMin = r.anchorMax = anchor;
        r.pivot = pivot;
        r.sizeDelta = size;
        r.setAnchoredPosition(pos);
        return o;
    }
    // A rectangle filling its parent, inset by `inset` on every side.
    GameObject& fill(GameObject& parent, const std::string& name, float inset = 0) {
        GameObject& o = scene_.createObject(name, &parent);
        auto& r = o.addComponent<platform::UiRect>();
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 1};
        r.sizeDelta = {-2 * inset, -2 * inset};
        return o;
    }
    platform::Text& label(GameObject& parent, const std::string& name, const std::string& text, float size = 22,
                          Color color = Color::white()) {
        auto& t = fill(parent, name, 4).addComponent<platform::Text>();
        t.text = text;
        t.fontSize = size;
        t.color = color;
        return t;
    }
    // The caption shows `termKey` in the language chosen before the scene was built; `caption` names it here.
    platform::Button& button(GameObject& parent, const std::string& name, const std::string& caption,
                             Vec2 anchor, Vec2 size, Vec2 pos, const std::string& termKey = "") {
        GameObject& o = rect(parent, name, anchor, size, pos);
        o.addComponent<platform::Image>().color = kButtonColor;
        auto& b = o.addComponent<platform::Button>();
        if (!caption.empty()) localise(label(o, name + "Text", caption), termKey);
        return b;
    }
    // Translated while the scene is built rather than by a start-up component: the start-up order of the game
    // scene belongs to the director, the interface and the opening roll.
    // The caption also keeps its key, so a language picked in the options shows on it at once.
    static void localise(platform::Text& t, const std::string& termKey) {
        if (termKey.empty()) return;
        t.text = platform::localisation().translate(termKey);
        t.gameObject().addComponent<LocalizedText>(termKey, true);
    }
    platform::Slider& slider(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 pos,
                             float lo, float hi, float value) {
        GameObject& o = rect(parent, name, anchor, size, pos);
        o.addComponent<platform::Image>().color = kButtonColor;
        auto& s = o.addComponent<platform::Slider>();
        s.setRange(lo, hi);
        s.setValueWithoutNotify(value);
        return s;
    }
    platform::Toggle& toggle(GameObject& parent, const std::string& name, const std::string& caption, Vec2 pos,
                             const std::string& termKey) {
        GameObject& o = rect(parent, name, {0.5f, 0}, {560, 44}, pos, {0.5f, 0});
        o.addComponent<platform::Image>().color = kButtonColor;
        auto& t = o.addComponent<platform::Toggle>();
        platform::Text& text = label(o, name + "Text", caption, 20);
        text.alignment = platform::TextAlign::Left;
        // The caption starts right of the tick box the painter draws at the toggle's left end.
        auto* r = text.gameObject().getComponent<platform::UiRect>();
        r->sizeDelta = {-54, -8};
        r->setAnchoredPosition({19, 0});
        localise(text, termKey);
        return t;
    }
    // A panel that waits off screen at `hidden` and slides in to the centre; played backwards it leaves again.
    GameObject& panel(GameObject& parent, const std::string& name, Vec2 size, Vec2 hidden) {
        GameObject& o = rect(parent, name, {0.5f, 0.5f}, size, hidden);
        o.addComponent<platform::Image>().color = kPanelColor;
        o.addComponent<platform::Tween>().add(
            platform::TweenClip::slide("show", {hidden.x, hidden.y, 0}, {0, 0, 0}, 0.4f));
        return o;
    }

private:
    Scene& scene_;
};

struct Seat {
    const char* object;
    const char* word;  // what the seat button tells the interface
    const char* nameLabel;
    const char* scoreLabel;
};
constexpr Seat kSeats[4] = {{"btPlayer1", "yellow", "PlayerName1", "Score1"},
                            {"btPlayer2", "blue", "PlayerName2", "Score2"},
                            {"btPlayer3", "red", "PlayerName3", "Score3"},
                            {"btPlayer4", "green", "PlayerName4", "Score4"}};

void buildSeats(Layout& ui, GameObject& canvas, GameInterface& gi) {
    GameObject* seats[4] = {};
    for (int i = 0; i < 4; ++i) {
        // A seat plaque: the seat object is the player's picture (human or bot), small at the left; beside it a
        // plate with the name and, below the name, the last throw on a die-coloured badge and the counts of
        // tokens at home and in the goal. The screen layout puts it by its colour's corner of the board.
        GameObject& o = ui.rect(canvas, kSeats[i].object, {0, 0}, {84, 84}, {0, 0}, {0, 0});
        o.addComponent<platform::Image>().picture = GamePlayer::kHumanPicture;
        auto& b = o.addComponent<platform::Button>();
        o.addComponent<GamePlayer>().gameColor = Colors(i);
        const std::string word = kSeats[i].word;
        b.onClick.addListener([&gi, word](auto&&...) { gi.OnBtPlayerClick(word); });

        // The plate catches touches too, so the whole plaque answers as the seat's button.
        GameObject& plate = ui.rect(o, std::string("SeatPlate") + char('1' + i), {1, 0.5f}, {146, 100}, {4, 0},
                                    {0, 0.5f});
        plate.addComponent<platform::Image>().color = kSeatPlateColor;

        GameObject& name = ui.rect(o, kSeats[i].nameLabel, {1, 0.5f}, {136, 40}, {10, -26}, {0, 0.5f});
        auto& nameText = name.addComponent<platform::Text>();
        nameText.color = GameInterface::nameColor(Colors(i));
        nameText.fontSize = 24;
        nameText.alignment = platform::TextAlign::Left;
        nameText.singleLine = true;   // a long name ends in an ellipsis on its plate
        // The seat on turn: a stripe of its colour blinks at the plate's left edge, and the name stays whole.
        GameObject& mark = ui.rect(o, std::string("TurnMark") + char('1' + i), {1, 0.5f}, {8, 100}, {4, 0}, {0, 0.5f});
        mark.addComponent<platform::Image>().color = GameInterface::nameColor(Colors(i));
        mark.addComponent<platform::Tween>().add(platform::TweenClip::blink("blink", 0.25f, 0.35f));
        mark.setActive(false);
        // The colour-blind aid's mark of the seat's colour, at the picture's corner; shown by the option.
        GameObject& shape = ui.rect(o, std::string("SeatMark") + char('1' + i), {0, 0}, {26, 26}, {0, 0}, {0, 0});
        shape.addComponent<platform::Image>().picture = art::markPicture(i);
        shape.setActive(false);

        GameObject& score = ui.rect(o, kSeats[i].scoreLabel, {1, 0.5f}, {48, 48}, {0, 0}, {0, 0.5f});
        score.addComponent<platform::Image>().color = kDieBadgeColor;
        auto& scoreText = score.addComponent<platform::Text>();
        scoreText.text = "-";
        scoreText.fontSize = 32;
        scoreText.color = kDieDotColor;
        score.addComponent<platform::Tween>().add(
            platform::TweenClip::slide("pop", {0, -12, 0}, {0, 0, 0}, 0.25f, platform::Ease::OutBack));

        GameObject& counts = ui.rect(o, std::string("SeatCount") + char('1' + i), {1, 0.5f}, {90, 40}, {66, 20},
                                     {0, 0.5f});
        auto& countsText = counts.addComponent<platform::Text>();
        countsText.fontSize = 15;
        countsText.alignment = platform::TextAlign::Left;
        countsText.color = kCountsColor;
        seats[i] = &o;
    }
    gi.Player1 = seats[0];
    gi.Player2 = seats[1];
    gi.Player3 = seats[2];
    gi.Player4 = seats[3];
}

void buildControls(Layout& ui, GameObject& canvas, GameInterface& gi) {
    // Message line at the top; a tap on it shows the last message again.
    GameObject& messages = ui.rect(canvas, "PanelMensajes", {0.5f, 0}, {620, 64}, {0, 10}, {0.5f, 0});
    messages.addComponent<platform::Image>().color = kPanelColor;
    auto& repeat = messages.addComponent<platform::Button>();
    repeat.onClick.addListener([&gi](auto&&...) { gi.repeatMessage(); });
    // A new message brightens in place, so the line never moves over its neighbours.
    messages.addComponent<platform::DisplayGroup>();
    messages.addComponent<platform::Tween>().add(platform::TweenClip::fade("pop", 0.85f, 1, 0.2f));
    ui.label(messages, "MessageText", "", 26);
    // After the line's label: the interface takes the panel's first text as its message line.
    auto& dismiss = ui.button(messages, "btMessageOff", "x", {1, 0.5f}, {44, 44}, {-28, 0});
    dismiss.onClick.addListener([&gi](auto&&...) { gi.messageOFF(); });
    gi.panelMensajes = &messages;

    auto& config = ui.button(canvas, "btConfig", "Options", {1, 0}, {150, 56}, {-85, 40}, "UI_OPTIONS");
    config.onClick.addListener([&gi](auto&&...) { gi.OnbtConfigClick(); });
    auto& full = ui.button(canvas, "btFullScreen", "Whole board", {1, 0}, {150, 56}, {-245, 40}, "UI_FULLVIEW");
    full.onClick.addListener([&gi](auto&&...) { gi.OnBtFullScreenClick(); });
    auto& result = ui.button(canvas, "btResult", "Results", {0.5f, 0}, {200, 50}, {0, 110}, "UI_RESULTS");
    result.onClick.addListener([&gi](auto&&...) { gi.OnbtShowResultsClick(); });

    auto& dice = ui.button(canvas, "btDice", "Throw", {1, 1}, {160, 160}, {-95, -95}, "UI_THROW");
    dice.onPress.addListener([&gi](auto&&...) { gi.btDiceDown(); });
    dice.onRelease.addListener([&gi](auto&&...) { gi.btDiceUp(); });
    dice.onClick.addListener([&gi](auto&&...) { gi.OnbtDiceClick(); });
    auto& tokens = ui.button(canvas, "btTokens", "Tokens", {0, 1}, {150, 60}, {85, -40}, "UI_TOKENS");
    tokens.onClick.addListener([&gi](auto&&...) { gi.OnbuttonTokensClick(); });

    GameObject& panelTokens = ui.rect(canvas, "PanelTokens", {0.5f, 1}, {560, 110}, {0, -10}, {0.5f, 1});
    panelTokens.addComponent<platform::Image>().color = {0, 0, 0, 0.3f};
    GameObject* tokenButtons[4] = {};
    for (int k = 0; k < 4; ++k) {
        const std::string name = "btToken" + std::to_string(k + 1);
        auto& b = ui.button(panelTokens, name, "-", {0.125f + 0.25f * k, 0.5f}, {125, 95}, {0, 0});
        b.onClick.addListener([&gi, name](auto&&...) { gi.screenTokenClick(name); });
        tokenButtons[k] = &b.gameObject();
    }

    auto& time = ui.slider(canvas, "TimeSlider", {0.5f, 1}, {420, 22}, {0, -135}, 0, 1, 1);
    auto& power = ui.slider(canvas, "PowerSlider", {0.5f, 1}, {420, 22}, {0, -165}, 0, 1, 0);
    time.interactable = power.interactable = false;  // bars only show
    time.meter = power.meter = true;
    // Each bar says what it measures and has its own colour, so the countdown is never taken for the power.
    time.fill = kTimeBarColor;
    for (auto [bar, name, caption, key] : {std::tuple{&time, "TimeSliderCaption", "Time left", "UI_TIMELEFT"},
                                           {&power, "PowerSliderCaption", "Throw power", "UI_POWER"}}) {
        GameObject& o = ui.rect(bar->gameObject(), name, {0.5f, 0}, {180, 24}, {0, -2}, {0.5f, 1});
        o.addComponent<platform::Image>().color = {0.05f, 0.05f, 0.08f, 0.85f};  // it reads over any board
        auto& t = o.addComponent<platform::Text>();
        t.text = caption;
        t.fontSize = 18;
        Layout::localise(t, key);
    }

    gi.btConfig = &config.gameObject();
    gi.btFullScreen = &full.gameObject();
    gi.btGameResult = &result.gameObject();
    gi.btDice = &dice.gameObject();
    gi.btTokens = &tokens.gameObject();
    gi.panelTokens = &panelTokens;
    gi.token1 = tokenButtons[0];
    gi.token2 = tokenButtons[1];
    gi.token3 = tokenButtons[2];
    gi.token4 = tokenButtons[3];
    gi.timeSlider = &time.gameObject();
    gi.powerSlider = &power.gameObject();
}

void buildOptions(Layout& ui, GameObject& canvas, GameInterface& gi) {
    GameObject& p = ui.panel(canvas, "PanelOptions", {720, 600}, {0, -720});
    Layout::localise(ui.label(ui.rect(p, "OptionsTitle", {0.5f, 0}, {600, 50}, {0, 10}, {0.5f, 0}), "OptionsTitleText",
                              "Options", 30),
                     "UI_OPTIONS");

    struct Opt {
        const char* name;
        const char* caption;
        const char* termKey;
    };
    constexpr Opt kOpts[5] = {{"optAutoTurn", "Turn the view to the seat on turn", "UI_OPT_AUTOTURN"},
                              {"optTiempo", "Turn time limit", "UI_OPT_TIMELIMIT"},
                              {"optMusicOff", "Music off", "UI_OPT_MUSICOFF"},
                              {"optEffectsOff", "Sound effects off", "UI_OPT_EFFECTSOFF"},
                              {"optColourMarks", "A mark for each colour", "UI_OPT_COLOURMARKS"}};
    platform::Toggle* toggles[5] = {};
    for (int k = 0; k < 5; ++k) toggles[k] = &ui.toggle(p, kOpts[k].name, kOpts[k].caption, {0, 70.0f + 52 * k}, kOpts[k].termKey);
    Layout::localise(ui.label(ui.rect(p, "LanguageCaption", {0.5f, 0}, {200, 40}, {-180, 428}), "LanguageCaptionText",
                              "Language", 20),
                     "UI_LANGUAGE");
    GameObject& language = ui.rect(p, "optLanguage", {0.5f, 0}, {300, 40}, {90, 428});
    language.addComponent<platform::Image>().color = kButtonColor;
    gi.optLanguage = &language.addComponent<platform::Dropdown>();
    gi.play.optAutoMove = &ui.toggle(p, "optAutoMove", "Play a single possible move at once", {0, 480}, "UI_OPT_AUTOMOVE");
    gi.play.optHints = &ui.toggle(p, "optHints", "Hints", {0, 530}, "UI_OPT_HINTS");
    Layout::localise(ui.label(ui.rect(p, "BotSpeedCaption", {0.5f, 0}, {200, 40}, {-180, 580}), "BotSpeedCaptionText",
                              "Computer speed", 20),
                     "UI_BOTSPEED");
    GameObject& speed = ui.rect(p, "optBotSpeed", {0.5f, 0}, {300, 40}, {90, 580});
    speed.addComponent<platform::Image>().color = kButtonColor;
    gi.play.botSpeed = &speed.addComponent<platform::Dropdown>();
    gi.optAutoTurn = toggles[0];
    gi.optTiempo = toggles[1];
    gi.optMusicOff = toggles[2];
    gi.optEffectsOff = toggles[3];
    gi.optColourMarks = toggles[4];

    // Camera sliders: side-camera height (the side cameras stand 6.5 above the board), close-up field of view
    // and 2D close-up size, each captioned at its left.
    for (auto [name, key, y] : {std::tuple{"HeightCaption", "UI_HEIGHT", 300.0f}, {"ZoomCaption", "UI_ZOOM", 350.0f}})
        Layout::localise(ui.label(ui.rect(p, name, {0.5f, 0}, {130, 40}, {-215, y}), std::string(name) + "Text", key, 20),
                         key);
    // Shown while the zoom cannot act: it sets a close-up, and there is none until the board is tapped.
    Layout::localise(ui.label(ui.rect(p, "ZoomHint", {0.5f, 0}, {420, 30}, {70, 385}), "ZoomHintText",
                              "Tap the board to zoom in first", 16, {1, 1, 1, 0.75f}),
                     "UI_ZOOM_HINT");
    auto& height = ui.slider(p, "Slider", {0.5f, 0}, {420, 30}, {70, 300}, 3.0f, 12.0f, 6.5f);
    height.onValueChanged.addListener([&gi](auto&&...) { gi.OnSliderValueChange(); });
    height.onPress.addListener([&gi](auto&&...) { gi.OnSlideDown(); });
    height.onRelease.addListener([&gi](auto&&...) { gi.OnSlideUp(); });
    auto& fov = ui.slider(p, "FovSlider", {0.5f, 0}, {420, 30}, {70, 350}, 10.0f, 60.0f, 20.0f);
    fov.onValueChanged.addListener([&gi](auto&&...) { gi.OnFovSliderValueChange(); });
    fov.onPress.addListener([&gi](auto&&...) { gi.OnFovSlideDown(); });
    fov.onRelease.addListener([&gi](auto&&...) { gi.OnFovSlideUp(); });
    auto& ortho = ui.slider(p, "OrthoSlider", {0.5f, 0}, {420, 30}, {70, 350}, 1.0f, 5.0f, 2.5f);
    ortho.onValueChanged.addListener([&gi](auto&&...) { gi.OnOrthoSliderValueChange(); });
    ortho.onPress.addListener([&gi](auto&&...) { gi.OnOrthoSlideDown(); });
    ortho.onRelease.addListener([&gi](auto&&...) { gi.OnOrthoSlideUp(); });
    gi.fovSlider_object = &fov.gameObject();
    gi.orthoSlider_object = &ortho.gameObject();

    auto& v2 = ui.button(p, "btView2D", "2D view", {0.3f, 1}, {190, 56}, {0, -120}, "UI_VIEW2D");
    v2.onClick.addListener([&gi](auto&&...) { gi.OnView2DClick(); });
    auto& v3 = ui.button(p, "btView3D", "3D view", {0.7f, 1}, {190, 56}, {0, -120}, "UI_VIEW3D");
    v3.onClick.addListener([&gi](auto&&...) { gi.OnView3DClick(); });
    auto& apply = ui.button(p, "btApply", "Apply", {0.2f, 1}, {200, 56}, {0, -45}, "UI_APPLY");
    apply.onClick.addListener([&gi](auto&&...) { gi.OnbtApplyClick(); });
    auto& close = ui.button(p, "btCloseOptions", "Close", {0.5f, 1}, {200, 56}, {0, -45}, "UI_CLOSE");
    close.onClick.addListener([&gi](auto&&...) { gi.OnbtExitOptionsClick(); });
    auto& exit = ui.button(p, "btExit", "Leave the game", {0.8f, 1}, {200, 56}, {0, -45}, "UI_EXIT");
    exit.onClick.addListener([&gi](auto&&...) { gi.OnbtAskExitClick(); });
    gi.panelOptions = &p;
}

void buildPlayerPanel(Layout& ui, GameObject& canvas, GameInterface& gi) {
    GameObject& p = ui.panel(canvas, "PanelPlayer", {520, 300}, {0, 720});
    auto& leaveName = ui.rect(p, "lbLeaveName", {0.5f, 0}, {460, 60}, {0, 20}, {0.5f, 0}).addComponent<platform::Text>();
    leaveName.fontSize = 30;
    leaveName.singleLine = true;
    auto& surrender = ui.button(p, "btSurrender", "Give up", {0.5f, 0.5f}, {300, 56}, {0, 10}, "UI_SURRENDER");
    surrender.onClick.addListener([&gi](auto&&...) { gi.OnbtAskSurrenderClick(); });
    auto& view = ui.button(p, "btSwitchView", "View from this side", {0.5f, 1}, {300, 56}, {-80, -45}, "UI_SWITCHVIEW");
    view.onClick.addListener([&gi](auto&&...) { gi.OnbtSwitchViewClick(); });
    auto& close = ui.button(p, "btClosePlayer", "Close", {0.5f, 1}, {150, 56}, {160, -45}, "UI_CLOSE");
    close.onClick.addListener([&gi](auto&&...) { gi.OnbtClosePlayerOptionsClick(); });
}

void buildResults(Layout& ui, GameObject& canvas, GameInterface& gi, RoundManager* rounds) {
    GameObject& p = ui.panel(canvas, "PanelResults", {620, 420}, {1280, 0});
    Layout::localise(ui.label(ui.rect(p, "ResultsTitle", {0.5f, 0}, {560, 50}, {0, 10}, {0.5f, 0}), "ResultsTitleText",
                              "Results", 30),
                     "UI_RESULTS");
    platform::Text* lines[4] = {};
    for (int k = 0; k < 4; ++k) {
        GameObject& o = ui.rect(p, "Result" + std::to_string(k + 1), {0.5f, 0}, {520, 52}, {0, 80.0f + 60 * k},
                                {0.5f, 0});
        lines[k] = &o.addComponent<platform::Text>();
        lines[k]->fontSize = 28;
        lines[k]->alignment = platform::TextAlign::Left;
        lines[k]->singleLine = true;   // the seat's name: cut short, never wrapped
        // The place at the line's left, the seat's counts at its right.
        for (auto [name, align, size] : {std::tuple{"ResultPlace", platform::TextAlign::Right, 28.0f},
                                         {"ResultCounts", platform::TextAlign::Right, 18.0f}}) {
            GameObject& side = ui.rect(p, name + std::to_string(k + 1), {0.5f, 0}, {120, 52}, {0, 80.0f + 60 * k},
                                       {0.5f, 0});
            auto& t = side.addComponent<platform::Text>();
            t.fontSize = size;
            t.alignment = align;
            if (rounds) (std::string(name) == "ResultPlace" ? rounds->resultPlaces : rounds->resultCounts)[size_t(k)] = &t;
        }
    }
    if (rounds) {
        rounds->result1 = lines[0];
        rounds->result2 = lines[1];
        rounds->result3 = lines[2];
        rounds->result4 = lines[3];
    }
    // Said on the results when the match was played with moves that could be taken back.
    GameObject& undoNote = ui.rect(p, "lbUndoAllowed", {0.5f, 0}, {520, 40}, {0, 320}, {0.5f, 0});
    Layout::localise(ui.label(undoNote, "lbUndoAllowedText", "Taking back moves was allowed", 18), "UI_UNDO_ALLOWED");
    undoNote.setActive(false);
    auto& again = ui.button(p, "btPlayAgain", "Play again", {0.5f, 1}, {200, 56}, {-210, -45}, "UI_PLAYAGAIN");
    again.onClick.addListener([&gi](auto&&...) { gi.OnbtPlayAgainClick(); });
    auto& menu = ui.button(p, "btResultsMenu", "Main menu", {0.5f, 1}, {200, 56}, {0, -45}, "UI_MAINMENU");
    menu.onClick.addListener([&gi](auto&&...) { gi.OnbtResultsMenuClick(); });
    auto& close = ui.button(p, "btCloseResults", "Close", {0.5f, 1}, {200, 56}, {210, -45}, "UI_CLOSE");
    close.onClick.addListener([&gi](auto&&...) { gi.OnbtCloseResultsClick(); });
}

// Over everything: a veil that keeps the panel beneath from being touched, and the question with its two answers.
void buildConfirm(Layout& ui, GameObject& canvas, GameInterface& gi) {
    GameObject& veil = ui.fill(canvas, "PanelConfirm");
    veil.addComponent<platform::Image>().color = {0, 0, 0, 0.55f};
    GameObject& box = ui.rect(veil, "ConfirmBox", {0.5f, 0.5f}, {640, 260}, {0, 0});
    box.addComponent<platform::Image>().color = kPanelColor;
    GameObject& question = ui.rect(box, "lbConfirmText", {0.5f, 0}, {600, 130}, {0, 20}, {0.5f, 0});
    auto& text = question.addComponent<platform::Text>();
    text.fontSize = 26;
    auto& yes = ui.button(box, "btConfirmYes", "Yes", {0.28f, 1}, {250, 60}, {0, -50});
    yes.onClick.addListener([&gi](auto&&...) { gi.OnbtConfirmYesClick(); });
    auto& no = ui.button(box, "btConfirmNo", "Keep playing", {0.72f, 1}, {250, 60}, {0, -50}, "UI_CANCEL");
    no.onClick.addListener([&gi](auto&&...) { gi.OnbtConfirmNoClick(); });
    veil.setActive(false);
    gi.panelConfirm = &veil;
}

}  // namespace

void buildInterface(Scene& scene) {
    GameObject& holder = scene.createObject(names::kInterface);
    auto& gi = holder.addComponent<GameInterface>();
    holder.addComponent<KeyboardPlay>().interf = &gi;
    holder.addComponent<StoreNoticeLine>().show = [&gi](const std::string& text) { gi.sayMessage(text, false); };
    auto& music = holder.addComponent<platform::AudioSource>("game_music", 0.5f, true);
    gi.music = &music;

    GameObject& canvasObject = scene.createObject(names::kCanvas);
    auto& canvas = canvasObject.addComponent<platform::Canvas>();
    canvas.scaling = platform::Canvas::Scaling::Device;
    canvasObject.addComponent<platform::UiRect>();
    canvasObject.addComponent<SeatPlaques>();

    GameObject* board = scene.findIncludingInactive("tablero");
    RoundManager* rounds = board ? board->getComponent<RoundManager>() : nullptr;

    Layout ui(scene);
    buildSeats(ui, canvasObject, gi);
    buildControls(ui, canvasObject, gi);
    // Panels last, so they are drawn over (and hit before) everything they cover.
    buildOptions(ui, canvasObject, gi);
    buildPlayerPanel(ui, canvasObject, gi);
    buildResults(ui, canvasObject, gi, rounds);
    // Taking a human's last move back: shown by the match keeper only while there is one to take back.
    if (auto* keeper = board ? board->getComponent<MatchKeeper>() : nullptr) {
        auto& undo = ui.button(canvasObject, "btUndo", "Take back", {1, 1}, {160, 56}, {-95, -210}, "UI_UNDO");
        undo.onClick.addListener([keeper](auto&&...) { keeper->takeBack(); });
        undo.gameObject().setActive(false);
    }
    buildConfirm(ui, canvasObject, gi);
    canvasObject.addComponent<platform::ScreenLayout>(layoutGameScreen);
}

}  // namespace CompleteProject::scenebuild
