// The menu's layout, computed from the screen: each of its four panels is a stack of rows on a card, centred in
// the safe area and flowed into columns when the screen is too short for one.

#include <algorithm>
#include <string>

#include "platform/ui_layout.h"
#include "scenes/panel_layout.h"

namespace CompleteProject::scenebuild {

using platform::LayoutFrame;
using platform::Scene;

namespace {

// A row with a single named cell; the name must match the object that the menu scene creates,
// since rows refer to widgets by name only.
PanelRow one(const std::string& name, float height) { return {{{{name}}}, height}; }

// Two cells, left then right, with no share given for either, so both take the same default.
PanelRow pair(const std::string& a, const std::string& b, float height) { return {{{{a}}, {{b}}}, height}; }

// The main panel rests at the centre and slides out to the left, hence LeavesLeft where the other
// panels use Right; "slide" is the clip name the scene gives each panel's tween.
void layMain(Scene& scene, const LayoutFrame& f, const Sizes& s) {
    layPanel(scene, f, "PanelMain",
             {one("Title", s.compact ? 56 : 110),
              one("btPlay3D", s.row),
              one("btPlay2D", s.row),
              one("btOptions", s.row),
              one("btHelp", s.row),
              // What others add to the main panel goes here, above the page buttons.
              one("btResume", s.row),
              one("lbResumeNote", s.compact ? 28 : 36),
              pair("btAbout", "btPrivacy", s.row),
              pair("btTwitter", "btYoutube", s.row)},
             420, SlideFrom::LeavesLeft, "slide");
}

// The heading row and the four seat rows repeat the same five cell numbers (0.6, 3.5, 1.6, 1.6,
// 2.2), which keeps each heading over its column; change them together. The first heading cell has
// no name because nothing stands above the colour swatches.
void layGame(Scene& scene, const LayoutFrame& f, const Sizes& s) {
    std::vector<PanelRow> rows{one("Heading", s.title),
                               {{{{}, 0.6f}, {{"HeadName"}, 3.5f}, {{"HeadTakesPart"}, 1.6f}, {{"HeadBot"}, 1.6f},
                                 {{"HeadLevel"}, 2.2f}},
                                s.row}};
    // Counts from 1 because the scene names the seat widgets "SeatColour1" to "SeatColour4", and
    // the others likewise.
    for (int seat = 1; seat <= 4; ++seat) {
        const std::string k = std::to_string(seat);
        rows.push_back({{{{"SeatColour" + k}, 0.6f},
                         {{"NamePlace" + k}, 3.5f},
                         {{"active" + k}, 1.6f},
                         {{"bot" + k}, 1.6f},
                         {{"level" + k}, 2.2f}},
                        s.row});
    }
    rows.push_back(pair("btCloseGame", "btStartGame", s.row));
    layPanel(scene, f, "PanelGame", rows, 780, SlideFrom::Right, "slide");
}

// The scene first places some of these options on the same spot, such as optAutoTurn and
// optAutoMove at 300, 140, so it is these rows that set them apart and fix their order.
void layOptions(Scene& scene, const LayoutFrame& f, const Sizes& s) {
    layPanel(scene, f, "PanelOptions",
             {one("Heading", s.title),
              one("optAutoTurn", s.row),
              one("optTiempo", s.row),
              one("optMusicOff", s.row),
              one("optEffectsOff", s.row),
              one("optColourMarks", s.row),
              one("optUndo", s.row),
              pair("QualityLabel", "quality", s.row),
              pair("LanguageLabel", "languageChoice", s.row),
              one("optAutoMove", s.row),
              one("optHints", s.row),
              pair("BotSpeedLabel", "botSpeed", s.row),
              pair("btCloseOptions", "btApplyOptions", s.row)},
             640, SlideFrom::Right, "slide");
}

// Three rows have two gaps between them, hence 2 * s.gap. On a very short screen the text stops
// shrinking at 120, and the stack is then taller than the safe area.
void layHelp(Scene& scene, const LayoutFrame& f, const Sizes& s) {
    // The help text takes what the heading and the buttons leave of the screen's height.
    const float text = std::clamp(f.safe.height - 2 * s.margin - 2 * (s.compact ? 10 : 16) - s.title - s.row -
                                      2 * s.gap,
                                  120.0f, 520.0f);
    layPanel(scene, f, "PanelHelp", {one("Heading", s.title), one("HelpText", text), pair("btCloseHelp", "btRules", s.row)},
             820, SlideFrom::Right, "slide");
}

// The game's own pages, sized like the help panel: their texts take what the other rows leave.
void layPages(Scene& scene, const LayoutFrame& f, const Sizes& s) {
    // The same figures as in layHelp, so change both together.
    const float pad = s.compact ? 10 : 16;
    const float free = f.safe.height - 2 * s.margin - 2 * pad;
    // Gives a text the free height less its neighbours, within limits: with 600 free and limits
    // 120 and 420, others of 300 give 300, others of 100 give 420 and others of 550 give 120.
    auto body = [&](float others, float lo, float hi) { return std::clamp(free - others, lo, hi); };
    // The amount set aside is a little more than the other five rows and their five gaps need: 2.7
    // rows against 2.4, 200 against at most 170, and one gap extra.
    layPanel(scene, f, "PanelAbout",
             {one("Heading", s.title), one("AboutVersion", s.row * 0.7f),
              one("AboutText", body(s.title + 2.7f * s.row + 200 + 6 * s.gap, 80, 160)),
              one("LicencesHeading", s.row * 0.7f), one("AboutLicences", s.compact ? 120.0f : 170.0f),
              one("btCloseAbout", s.row)},
             820, SlideFrom::Right, "slide");
    layPanel(scene, f, "PanelPrivacy",
             {one("Heading", s.title), one("PrivacyText", body(s.title + s.row + 2 * s.gap, 120, 420)),
              one("btClosePrivacy", s.row)},
             820, SlideFrom::Right, "slide");
    // Used both as the row's height and in the sum that sizes the rules text, so the two cannot
    // drift apart.
    const float diagram = s.compact ? 64 : 110;
    layPanel(scene, f, "PanelRules",
             {one("Heading", s.title),
              one("RulesText", body(s.title + diagram + 44 + s.row + 4 * s.gap, 120, 320)),
              {{{{"Diagram1"}}, {{"Diagram2"}}, {{"Diagram3"}}}, diagram},
              {{{{"DiagramCaption1"}}, {{"DiagramCaption2"}}, {{"DiagramCaption3"}}}, 44},
              one("btCloseRules", s.row)},
             900, SlideFrom::Right, "slide");
}

// The captions inside buttons and toggles.
void sizeLabels(platform::GameObject& o, float size) {
    // Goes down the whole tree, as labels sit inside their buttons and toggles. Only the exact
    // name "Label" matches, so captions like "QualityLabel" are sized by name in sizeTexts.
    for (platform::GameObject* c : o.children()) {
        if (c->name() == "Label") setTextSize(*c, size);
        sizeLabels(*c, size);
    }
}

// Text sizes of the menu by the screen.
void sizeTexts(Scene& scene, const Sizes& s) {
    // Panels are looked up even while inactive, so a closed one has its sizes ready when it opens.
    for (const char* panel : {"PanelMain", "PanelGame", "PanelOptions", "PanelHelp", "PanelAbout", "PanelPrivacy", "PanelRules"}) {
        platform::GameObject* p = scene.findIncludingInactive(panel);
        if (!p) continue;
        // Searched within the panel, because several panels have a child named "Heading"; the main
        // panel has none and is passed over.
        if (platform::GameObject* h = findIn(*p, "Heading")) setTextSize(*h, s.titleText + 4);
        sizeLabels(*p, s.compact ? 18 : 24);
        for (const char* name : {"HeadName", "HeadTakesPart", "HeadBot", "HeadLevel", "QualityLabel", "LanguageLabel",
                                 "BotSpeedLabel"})
            if (platform::GameObject* o = findIn(*p, name)) setTextSize(*o, s.text);
    }
    // These sizes replace the ones the scene was built with: HelpText, built at 24, becomes 14 or
    // 20.
    setTextSize(scene, "Title", s.compact ? 44 : 72);
    setTextSize(scene, "HelpText", s.compact ? 14 : 20);
    for (const char* body : {"AboutText", "AboutLicences", "PrivacyText", "RulesText"}) setTextSize(scene, body, s.compact ? 13 : 19);
    setTextSize(scene, "AboutVersion", s.compact ? 18 : 26);
    setTextSize(scene, "LicencesHeading", s.text);
    for (const char* c : {"DiagramCaption1", "DiagramCaption2", "DiagramCaption3"}) setTextSize(scene, c, s.compact ? 12 : 16);
}

}  // namespace

// The scene hands this function to the canvas's ScreenLayout. One Sizes value serves all the
// panels and texts, so they agree on whether the screen is compact.
void layoutMenuScreen(Scene& scene, const LayoutFrame& frame) {
    const Sizes s = Sizes::of(frame);
    layMain(scene, frame, s);
    layGame(scene, frame, s);
    layOptions(scene, frame, s);
    layHelp(scene, frame, s);
    layPages(scene, frame, s);
    sizeTexts(scene, s);
}

}  // namespace CompleteProject::scenebuild
