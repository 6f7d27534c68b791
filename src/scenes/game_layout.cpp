// The game screen's layout, computed from the screen: in landscape the seat plaques stand in columns at the
// board's sides with the token and throw buttons between them; in portrait the board takes the width, the
// plaques sit above and below it and the throw button is at the bottom right, under the thumb. Each plaque
// takes the slot nearest its colour's corner of the board (SeatPlaques). The panels are laid out as rows.

#include <algorithm>
#include <array>
#include <string>

#include "interface/seat_plaques.h"
#include "platform/camera_rig.h"
#include "platform/tween.h"
#include "scenes/panel_layout.h"
#include "scenes/scene_parts.h"

namespace CompleteProject::scenebuild {

using platform::GameObject;
using platform::LayoutFrame;
using platform::Rect;
using platform::Scene;
using platform::Vec2;
namespace layout = platform::layout;

namespace {

struct Hud {
    Sizes s;
    float plaqueW = 240, plaqueH = 96;
    float throwSide = 140;
    float message = 64;
};

Hud hudSizes(const LayoutFrame& f) {
    Hud h;
    h.s = Sizes::of(f);
    if (h.s.compact) {
        h.plaqueW = 210;
        h.plaqueH = 64;
        h.throwSide = 88;
        h.message = 56;
    }
    return h;
}

// One plaque in its slot: the picture (the seat's button) at the left, the plate at its right with the name on
// top and, below it, the last throw on its die badge and the counts of tokens at home and in the goal.
void layPlaque(Scene& scene, int seat, Rect slot, const Hud& h) {
    const std::string k = std::to_string(seat + 1);
    const float pic = std::min(slot.height, h.plaqueH);
    const Rect r = layout::aligned(slot, {std::min(slot.width, h.plaqueW), pic});
    layout::place(scene, "btPlayer" + k, {r.x, r.y, pic, pic});
    // The rest is laid relative to the picture.
    const float plateW = r.width - pic - 4;
    layout::place(scene, "SeatPlate" + k, {pic + 4, 0, plateW, pic});
    const float half = pic * 0.5f;
    layout::place(scene, "TurnMark" + k, {pic + 4, 0, 6, pic});
    layout::place(scene, "SeatMark" + k, {pic - 26, pic - 26, 24, 24});
    layout::place(scene, "PlayerName" + k, {pic + 14, 2, plateW - 16, half - 2});
    const float die = half - 6;
    layout::place(scene, "Score" + k, {pic + 10, half + 2, die, die});
    layout::place(scene, "SeatCount" + k, {pic + 16 + die, half, plateW - die - 22, half - 2});
    setTextSize(scene, "PlayerName" + k, h.s.compact ? 16 : 22);
    setTextSize(scene, "Score" + k, std::max(layout::kMinText, die * 0.6f));
    setTextSize(scene, "SeatCount" + k, h.s.compact ? 12 : 15);
    if (auto* o = scene.findIncludingInactive("Score" + k))
        if (auto* tween = o->getComponent<platform::Tween>()) tween->rekey("pop", {0, -12, 0}, {0, 0, 0});
}

void layPlaques(Scene& scene, const std::array<Rect, 4>& slots, const Hud& h) {
    GameObject* canvas = scene.findIncludingInactive("MainCanvas");
    auto* plaques = canvas ? canvas->getComponent<SeatPlaques>() : nullptr;
    std::array<int, 4> slotOf{0, 1, 2, 3};
    if (plaques) {
        for (int i = 0; i < 4; ++i) plaques->slotCentres[size_t(i)] = slots[size_t(i)].center();
        slotOf = plaques->slotOf;
    }
    for (int seat = 0; seat < 4; ++seat) layPlaque(scene, seat, slots[size_t(slotOf[size_t(seat)])], h);
}

// The message line: its text left of the close button, which keeps to the line's right end.
void layMessage(Scene& scene, Rect line, const Hud& h) {
    layout::place(scene, "PanelMensajes", line);
    const float close = layout::kMinTouch;
    layout::place(scene, "btMessageOff", {line.width - close - 6, (line.height - close) * 0.5f, close, close});
    layout::place(scene, "MessageText", {10, 2, line.width - close - 22, line.height - 4});
    setTextSize(scene, "MessageText", h.s.compact ? 17 : 24);
}

// The board takes the part of the screen left between the plaques and the message line: the main camera frames
// its view there.
void frameBoard(Scene& scene, const LayoutFrame& f, Rect board) {
    GameObject* o = scene.findIncludingInactive("Camera");
    auto* camera = o ? o->getComponent<platform::Camera>() : nullptr;
    if (!camera || !(f.screen.width > 0) || !(f.screen.height > 0)) return;
    camera->viewWindow = {(board.x - f.screen.x) / f.screen.width, (board.y - f.screen.y) / f.screen.height,
                          board.width / f.screen.width, board.height / f.screen.height};
}

void layTokenPanel(Scene& scene, Rect panel, const Hud& h) {
    layout::place(scene, "PanelTokens", panel);
    const auto cells = layout::row(layout::inset({0, 0, panel.width, panel.height}, 4), 4, h.s.gap);
    for (int k = 0; k < 4; ++k) layout::place(scene, "btToken" + std::to_string(k + 1), cells[size_t(k)]);
    for (int k = 0; k < 4; ++k) setTextSize(scene, "btToken" + std::to_string(k + 1), h.s.compact ? 15 : 20);
}

void layLandscape(Scene& scene, const LayoutFrame& f, const Hud& h) {
    const Sizes& s = h.s;
    Rect area = layout::inset(f.safe, s.margin);
    Rect top = layout::takeTop(area, h.message, s.gap);
    const float wide = s.compact ? 128 : 150;
    layout::place(scene, "btConfig", layout::aligned(layout::takeRight(top, wide, s.gap), {wide, s.button}, {1, 0}));
    layout::place(scene, "btFullScreen", layout::aligned(layout::takeRight(top, wide, s.gap), {wide, s.button}, {1, 0}));
    layMessage(scene, layout::aligned(top, {std::min(top.width, 660.0f), h.message}, {0.5f, 0}), h);

    const float side = std::min(h.plaqueW, area.width * 0.3f);
    Rect left = layout::takeLeft(area, side, s.gap);
    Rect right = layout::takeRight(area, side, s.gap);
    frameBoard(scene, f, area);
    // Between a column's two plaques: the token-panel button and, under it, the hints' suggest button.
    const float ph = std::min(h.plaqueH, (left.height - 2 * s.button - 3 * s.gap) * 0.5f);
    std::array<Rect, 4> slots{layout::takeTop(left, ph, s.gap), layout::takeTop(right, ph, s.gap),
                              layout::takeBottom(left, ph, s.gap), layout::takeBottom(right, ph, s.gap)};
    layPlaques(scene, slots, h);
    const Rect buttonsAt = layout::aligned(left, {std::min(left.width, wide), 2 * s.button + s.gap});
    layout::place(scene, "btTokens", {buttonsAt.x, buttonsAt.y, buttonsAt.width, s.button});
    layout::place(scene, "btSuggest", {buttonsAt.x, buttonsAt.y + s.button + s.gap, buttonsAt.width, s.button});
    // The take-back button under the throw button: what a player presses instead of throwing.
    const float undoH = std::min(s.button, std::max(layout::kMinTouch, (right.height - s.gap) * 0.3f));
    layout::place(scene, "btUndo", layout::aligned(layout::takeBottom(right, undoH, s.gap), {std::min(right.width, wide), undoH}));
    const float t = std::min({h.throwSide, right.width, right.height});
    layout::place(scene, "btDice", layout::aligned(right, {t, t}));

    // Between the columns: the results button under the message line, the bars and the token buttons at the
    // bottom.
    layout::place(scene, "btResult", layout::aligned(area, {std::min(area.width, 220.0f), s.button}, {0.5f, 0}));
    const float tokensH = s.compact ? 52 : 96;
    layTokenPanel(scene, layout::aligned(layout::takeBottom(area, tokensH, s.gap),
                                         {std::min(area.width, 560.0f), tokensH}, {0.5f, 1}),
                  h);
    const Rect bar = layout::aligned(layout::takeBottom(area, 22, s.gap), {std::min(area.width, 420.0f), 22});
    layout::place(scene, "TimeSlider", bar);
    layout::place(scene, "PowerSlider", bar);
}

// The bottom strip of a portrait screen: the token-panel and suggest buttons at the left, the take-back
// button, and the bars between them; the throw button, when it has room here, in the corner under the thumb.
void layPortraitBottom(Scene& scene, Rect bottom, bool withThrow, const Hud& h) {
    const Sizes& s = h.s;
    if (withThrow) layout::place(scene, "btDice", layout::takeRight(bottom, h.throwSide, s.gap));
    const float tw = std::min(150.0f, withThrow ? bottom.width * 0.4f : (bottom.width - 3 * s.gap) / 4.5f);
    Rect left = layout::takeLeft(bottom, tw, s.gap);
    const float bh = std::min(s.button, withThrow ? (left.height - s.gap) * 0.5f : left.height);
    if (withThrow) {
        layout::place(scene, "btTokens", layout::aligned(left, {tw, bh}, {0, 1}));
        layout::place(scene, "btSuggest", layout::aligned(left, {tw, bh}, {0, 0}));
    } else {
        layout::place(scene, "btTokens", layout::aligned(left, {tw, bh}, {0, 0.5f}));
        layout::place(scene, "btSuggest", layout::aligned(layout::takeLeft(bottom, tw, s.gap), {tw, bh}, {0, 0.5f}));
    }
    layout::place(scene, "btUndo", layout::aligned(layout::takeRight(bottom, tw, s.gap), {tw, bh}, {1, 0.5f}));
    const Rect bar = layout::aligned(bottom, {bottom.width, 22}, {0.5f, 0.5f});
    layout::place(scene, "TimeSlider", bar);
    layout::place(scene, "PowerSlider", bar);
}

// Portrait: the buttons and the message line at the top, the board at the full width between a row of plaques
// above it and a row below, and the controls at the bottom. On a short screen the throw button joins the lower
// row of plaques so that the board keeps its width.
void layPortrait(Scene& scene, const LayoutFrame& f, const Hud& h) {
    const Sizes& s = h.s;
    Rect area = layout::inset(f.safe, s.margin);
    Rect buttons = layout::takeTop(area, s.button, s.gap);
    const float wide = std::min(s.compact ? 128.0f : 150.0f, (buttons.width - s.gap) / 3);
    layout::place(scene, "btConfig", layout::takeRight(buttons, wide, s.gap));
    layout::place(scene, "btFullScreen", layout::takeRight(buttons, wide, s.gap));
    layout::place(scene, "btResult", layout::takeLeft(buttons, std::min(buttons.width - s.gap, wide + 20)));
    layMessage(scene, layout::takeTop(area, h.message, s.gap), h);

    float ph = std::min(h.plaqueH, area.height * 0.18f);
    // Room for the throw button in the corner, and for the two buttons stacked beside it.
    const float cornerH = std::max(h.throwSide, 2 * layout::kMinTouch + s.gap);
    const bool roomy = area.height - 2 * ph - cornerH - 3 * s.gap >= f.safe.width;
    if (!roomy) ph = std::max(layout::kMinTouch + 4, std::min(ph, (area.height - f.safe.width - s.button - 3 * s.gap) * 0.5f));
    layPortraitBottom(scene, layout::takeBottom(area, roomy ? cornerH : s.button, s.gap), roomy, h);
    Rect above = layout::takeTop(area, ph, s.gap);
    Rect below = layout::takeBottom(area, ph, s.gap);
    // The token buttons, shown on demand, lie over the near edge of the board, just above the lower plaques.
    const float tokensH = s.compact ? 52 : 72;
    layTokenPanel(scene, layout::aligned(area, {area.width, tokensH}, {0.5f, 1}), h);
    if (!roomy) layout::place(scene, "btDice", layout::takeRight(below, ph, s.gap));
    const auto a = layout::row(above, 2, s.gap), b = layout::row(below, 2, s.gap);
    layPlaques(scene, {a[0], a[1], b[0], b[1]}, h);
    // The board spans the screen's whole width, edge to edge.
    frameBoard(scene, f, {f.safe.x, area.y, f.safe.width, area.height});
}

void layPanels(Scene& scene, const LayoutFrame& f) {
    const Sizes s = Sizes::of(f);
    const PanelRow title{{{{"OptionsTitle"}}}, s.title};
    // The options of how a match is played take three rows more; a small phone held upright has no room for
    // them beside the rest, and keeps them in the menu's options only.
    const bool playRows = !(s.compact && f.portrait && f.safe.height < 700);
    for (const char* name : {"optAutoMove", "optHints", "BotSpeedCaption", "optBotSpeed"})
        if (platform::GameObject* o = scene.findIncludingInactive(name)) o->setActive(playRows);
    std::vector<PanelRow> playOptions;
    if (playRows)
        playOptions = {{{{{"optAutoMove"}}}, s.row},
                       {{{{"optHints"}}}, s.row},
                       {{{{"BotSpeedCaption"}, 1}, {{"optBotSpeed"}, 2}}, s.row}};
    std::vector<PanelRow> options{title,
                                  {{{{"optAutoTurn"}}}, s.row},
                                  {{{{"optTiempo"}}}, s.row},
                                  {{{{"optMusicOff"}}}, s.row},
                                  {{{{"optEffectsOff"}}}, s.row},
                                  {{{{"optColourMarks"}}}, s.row},
                                  {{{{"LanguageCaption"}, 1}, {{"optLanguage"}, 2}}, s.row}};
    options.insert(options.end(), playOptions.begin(), playOptions.end());
    const std::vector<PanelRow> rest{{{{{"HeightCaption"}, 1}, {{"Slider"}, 2}}, s.row},
                                     {{{{"ZoomCaption"}, 1}, {{"FovSlider", "OrthoSlider"}, 2}}, s.row},
                                     {{{{}, 1}, {{"ZoomHint"}, 2}}, s.compact ? 20.0f : 26.0f},
                                     {{{{"btView2D"}}, {{"btView3D"}}}, s.row},
                                     {{{{"btApply"}}, {{"btCloseOptions"}}}, s.row},
                                     {{{{"btExit"}}}, s.row}};
    options.insert(options.end(), rest.begin(), rest.end());
    layPanel(scene, f, "PanelOptions", options, 640, SlideFrom::Above, "show");
    layPanel(scene, f, "PanelPlayer",
             {{{{{"lbLeaveName"}}}, s.title},
              {{{{"btSurrender"}}}, s.row},
              {{{{"btSwitchView"}, 2}, {{"btClosePlayer"}, 1}}, s.row}},
             480, SlideFrom::Below, "show");
    layPanel(scene, f, "PanelResults",
             {{{{{"ResultsTitle"}}}, s.title},
              {{{{"ResultPlace1"}, 0.5f}, {{"Result1"}, 3}, {{"ResultCounts1"}, 3}}, s.row},
              {{{{"ResultPlace2"}, 0.5f}, {{"Result2"}, 3}, {{"ResultCounts2"}, 3}}, s.row},
              {{{{"ResultPlace3"}, 0.5f}, {{"Result3"}, 3}, {{"ResultCounts3"}, 3}}, s.row},
              {{{{"ResultPlace4"}, 0.5f}, {{"Result4"}, 3}, {{"ResultCounts4"}, 3}}, s.row},
              {{{{"lbUndoAllowed"}}}, s.compact ? 24.0f : 32.0f},
              {{{{"btPlayAgain"}}, {{"btResultsMenu"}}, {{"btCloseResults"}}}, s.row}},
             720, SlideFrom::Right, "show");
    // The confirmation asked before a seat gives up or the game is left: its box over a veil on the whole
    // screen.
    layout::place(scene, "PanelConfirm", f.screen);
    layPanel(scene, f, "ConfirmBox",
             {{{{{"lbConfirmText"}}}, s.row * 2}, {{{{"btConfirmNo"}}, {{"btConfirmYes"}}}, s.row}}, 560,
             SlideFrom::None, "");
    setTextSize(scene, "lbConfirmText", s.text + 2);
    for (const char* t : {"OptionsTitle", "ResultsTitle", "lbLeaveName"}) setTextSize(scene, t, s.titleText);
}

}  // namespace

void layoutGameScreen(Scene& scene, const LayoutFrame& frame) {
    const Hud h = hudSizes(frame);
    if (frame.portrait) layPortrait(scene, frame, h);
    else layLandscape(scene, frame, h);
    layPanels(scene, frame);
}

}  // namespace CompleteProject::scenebuild
