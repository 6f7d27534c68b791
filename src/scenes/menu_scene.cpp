// The menu scene "brevalomenu": the settings object, the language choice, the interface sounds, the menu music
// and the four panels of the menu on one canvas, wired to the menu controller as a designer would wire them.

#include <functional>
#include <string>

#include "platform/audio.h"
#include "platform/color.h"
#include "platform/scene.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "platform/ui_layout.h"
#include "scenes/panel_layout.h"
#include "scenes/art.h"
#include "scenes/scenes.h"
#include "shell/store_notice_line.h"
#include "shell/fader.h"
#include "shell/idioma.h"
#include "shell/localized_text.h"
#include "shell/menu_controller.h"
#include "shell/save_data.h"
#include "shell/sound_manager.h"
#include "shell/version.h"

namespace {

using namespace platform;
using CompleteProject::LocalizedText;
using CompleteProject::MenuController;
using CompleteProject::SoundManager;

constexpr float kWidth = 1280;
constexpr float kPanelSlide = 0.45f;
constexpr Color kCardColour{0.05f, 0.06f, 0.09f, 0.78f};

// Seat colours as the game shows them: yellow, blue, red, green.
constexpr Color kSeatColours[4] = {
    {1, 0.92156863f, 0.015686275f}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}};

UiRect& stretch(GameObject& o) {
    auto& r = o.addComponent<UiRect>();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, 0};
    return r;
}

// A rectangle by its top-left corner in the 1280x720 reference frame of its (full-screen) panel.
UiRect& place(GameObject& o, float x, float y, float w, float h) {
    auto& r = o.addComponent<UiRect>();
    r.anchorMin = r.anchorMax = {0, 0};
    r.pivot = {0, 0};
    r.sizeDelta = {w, h};
    r.setAnchoredPosition({x, y});
    return r;
}

Text& caption(Scene& s, GameObject& parent, const std::string& name, const std::string& termKey, float x, float y,
              float w, float h, float size = 26) {
    GameObject& o = s.createObject(name, &parent);
    place(o, x, y, w, h);
    auto& t = o.addComponent<Text>();
    t.fontSize = size;
    o.addComponent<LocalizedText>(termKey);
    return t;
}

// A label filling its widget, so captions move and fade with the widget; `leftInset` keeps it clear of what the
// widget draws at its left end (a toggle's tick box, a button's picture).
Text& labelInside(Scene& s, GameObject& widget, const std::string& termKey, TextAlign align = TextAlign::Center,
                  float leftInset = 0) {
    GameObject& o = s.createObject("Label", &widget);
    UiRect& r = stretch(o);
    r.sizeDelta = {-leftInset, 0};
    r.setAnchoredPosition({leftInset / 2, 0});
    auto& t = o.addComponent<Text>();
    t.alignment = align;
    t.fontSize = 26;
    if (!termKey.empty()) o.addComponent<LocalizedText>(termKey);
    return t;
}

Button& button(Scene& s, GameObject& parent, const std::string& name, const std::string& termKey, float x, float y,
               float w, float h, std::function<void()> onClick) {
    GameObject& o = s.createObject(name, &parent);
    place(o, x, y, w, h);
    o.addComponent<Image>().color = {0.15f, 0.2f, 0.3f, 0.9f};
    auto& b = o.addComponent<Button>();
    b.onClick.addListener(std::move(onClick));
    if (!termKey.empty()) labelInside(s, o, termKey);
    return b;
}

Toggle& toggle(Scene& s, GameObject& parent, const std::string& name, const std::string& termKey, float x, float y,
               float w, std::function<void()> onUserChange) {
    GameObject& o = s.createObject(name, &parent);
    place(o, x, y, w, 44);
    auto& t = o.addComponent<Toggle>();
    t.onValueChanged.addListener([f = std::move(onUserChange)](bool) { f(); });
    if (!termKey.empty()) labelInside(s, o, termKey, TextAlign::Left, 46);
    return t;
}

// A dropdown whose every pick the player makes clicks; the stored value is written by its panel's Apply.
Dropdown& dropdown(Scene& s, GameObject& parent, const std::string& name, float x, float y, float w, float h,
                   SoundManager& sounds) {
    GameObject& o = s.createObject(name, &parent);
    place(o, x, y, w, h);
    o.addComponent<Image>().color = {0.12f, 0.14f, 0.2f, 0.95f};
    auto& d = o.addComponent<Dropdown>();
    d.onValueChanged.addListener([&sounds](int) { sounds.OnOptionClick(); });
    return d;
}

// A full-screen panel that slides in from `from` to the centre when its animation plays forwards. A panel with
// a card gets a dark backing behind its contents, so they read over the turning board.
GameObject& panel(Scene& s, GameObject& parent, const std::string& name, Vec3 from, Vec3 to, bool card = true) {
    GameObject& o = s.createObject(name, &parent);
    stretch(o).setAnchoredPosition({from.x, from.y});
    o.addComponent<Tween>().add(TweenClip::slide("slide", from, to, kPanelSlide, Ease::OutQuad));
    if (card) {
        GameObject& back = s.createObject("Card", &o);
        place(back, 130, 20, 1020, 620);
        back.addComponent<Image>().color = kCardColour;
        back.getComponent<Image>()->raycastTarget = false;
    }
    return o;
}

// A button to one of the game's pages elsewhere: its picture at the left and the page's name.
void externalButton(Scene& s, GameObject& parent, const std::string& name, const char* picture, const char* title,
                    float x, std::function<void()> onClick) {
    Button& b = button(s, parent, name, "", x, 640, 150, 56, std::move(onClick));
    GameObject& icon = s.createObject("Icon", &b.gameObject());
    auto& r = icon.addComponent<UiRect>();
    r.anchorMin = r.anchorMax = {0, 0.5f};
    r.pivot = {0, 0.5f};
    r.sizeDelta = {38, 38};
    r.setAnchoredPosition({10, 0});
    icon.addComponent<Image>().picture = picture;
    labelInside(s, b.gameObject(), "", TextAlign::Center, 44).text = title;
}

void sound(Scene& s, const std::string& name, const std::string& clip, float volume = 1.0f) {
    s.createObject(name).addComponent<AudioSource>(clip, volume);
}

void buildMainPanel(Scene& s, GameObject& group, MenuController& menu, SoundManager& sounds) {
    GameObject& main = panel(s, group, "PanelMain", {0, 0, 0}, {-kWidth, 0, 0}, false);
    // The main buttons come back to life once the main panel has slid back in place.
    main.getComponent<Tween>()->clip("slide")->onRewound.addListener([&menu] { menu.buttonsOn(); });

    GameObject& title = s.createObject("Title", &main);
    place(title, 340, 60, 600, 120);
    // A dark band behind the title, so it reads over any part of the board behind the menu.
    title.addComponent<Image>().color = {0.05f, 0.06f, 0.09f, 0.6f};
    auto& t = title.addComponent<Text>();
    t.text = "Brevalo";
    t.fontSize = 72;

    const float x = 490, w = 300, h = 64;
    auto opens = [&sounds](std::function<void()> f) {
        return [&sounds, f = std::move(f)] {
            sounds.OnWindowMoveLeft();
            f();
        };
    };
    button(s, main, "btPlay3D", "UI_PLAY3D", x, 230, w, h, opens([&menu] { menu.ONbtOfflineClick("3D"); }));
    button(s, main, "btPlay2D", "UI_PLAY2D", x, 310, w, h, opens([&menu] { menu.ONbtOfflineClick("2D"); }));
    button(s, main, "btOptions", "UI_OPTIONS", x, 390, w, h, opens([&menu] { menu.ONbtOptionsClick(); }));
    button(s, main, "btHelp", "UI_HELP", x, 470, w, h, opens([&menu] { menu.ONbtHelpClick(); }));
    // Shown by the menu's start only while a saved match can be taken up; the note says why one could not.
    menu.btResume = &button(s, main, "btResume", "UI_RESUME", x, 550, w, h, [&menu, &sounds] {
        sounds.OnButtonPress();
        menu.ONbtResumeClick();
    });
    GameObject& note = s.createObject("lbResumeNote", &main);
    place(note, x - 200, 620, w + 400, 40);
    menu.resumeNote = &note.addComponent<Text>();
    menu.resumeNote->fontSize = 20;
    // What the stores could not do is told on the same line.
    main.addComponent<StoreNoticeLine>().show = [text = menu.resumeNote](const std::string& line) {
        text->setText(line);
        text->gameObject().setActive(true);
    };

    auto external = [&menu, &sounds](const char* page) {
        return [&menu, &sounds, page] {
            sounds.OnButtonClick();
            menu.ONbtClickOpenExternal(page);
        };
    };
    // The about and privacy pages are the game's own, in its language.
    auto page = [&menu, &sounds](const char* panel) {
        return [&menu, &sounds, panel] {
            sounds.OnButtonClick();
            menu.ONbtPageClick(panel);
        };
    };
    button(s, main, "btAbout", "UI_ABOUT", 20, 640, 180, 56, page("PanelAbout"));
    button(s, main, "btPrivacy", "UI_PRIVACY", 220, 640, 180, 56, page("PanelPrivacy"));
    externalButton(s, main, "btTwitter", CompleteProject::art::kTwitterPicture, "Twitter", 950, external("twitter"));
    externalButton(s, main, "btYoutube", CompleteProject::art::kYoutubePicture, "YouTube", 1110, external("youtube"));
}

void buildGamePanel(Scene& s, GameObject& group, MenuController& menu, SoundManager& sounds) {
    GameObject& game = panel(s, group, "PanelGame", {kWidth, 0, 0}, {0, 0, 0});
    caption(s, game, "Heading", "UI_PLAYERS", 340, 40, 600, 60, 40);
    caption(s, game, "HeadName", "UI_NAME", 260, 130, 360, 40);
    caption(s, game, "HeadTakesPart", "UI_TAKESPART", 660, 130, 160, 40);
    caption(s, game, "HeadBot", "UI_BOT", 800, 130, 180, 40);
    caption(s, game, "HeadLevel", "UI_LEVEL", 960, 130, 200, 40);

    InputField* names[4]{};
    Toggle* takePart[4]{};
    Toggle* robots[4]{};
    Dropdown* levels[4]{};
    for (int seat = 0; seat < 4; ++seat) {
        const std::string k = std::to_string(seat + 1);
        const float y = 190 + 80.0f * seat;
        GameObject& swatch = s.createObject("SeatColour" + k, &game);
        place(swatch, 200, y + 6, 44, 44);
        swatch.addComponent<Image>().color = kSeatColours[seat];

        GameObject& field = s.createObject("NamePlace" + k, &game);
        place(field, 260, y, 360, 56);
        field.addComponent<Image>().color = {0.12f, 0.14f, 0.2f, 0.95f};
        names[seat] = &field.addComponent<InputField>();
        names[seat]->setCharacterLimit(MenuController::kNameLimit);

        takePart[seat] = &toggle(s, game, "active" + k, "", 710, y + 6, 60, [&sounds] { sounds.OnButtonPlayerClick(); });
        robots[seat] = &toggle(s, game, "bot" + k, "", 860, y + 6, 60, [&sounds, &menu] {
            sounds.OnButtonPlayerClick();
            menu.showLevels();
        });
        levels[seat] = &dropdown(s, game, "level" + k, 960, y + 3, 200, 50, sounds);
    }
    menu.NamePlace1 = names[0];
    menu.NamePlace2 = names[1];
    menu.NamePlace3 = names[2];
    menu.NamePlace4 = names[3];
    menu.active1 = takePart[0];
    menu.active2 = takePart[1];
    menu.active3 = takePart[2];
    menu.active4 = takePart[3];
    menu.bot1 = robots[0];
    menu.bot2 = robots[1];
    menu.bot3 = robots[2];
    menu.bot4 = robots[3];
    menu.level1 = levels[0];
    menu.level2 = levels[1];
    menu.level3 = levels[2];
    menu.level4 = levels[3];

    menu.btStartGame = &button(s, game, "btStartGame", "UI_START", 700, 540, 260, 70, [&menu, &sounds] {
        sounds.OnButtonPress();
        menu.ONbtStartGameClick();
    });
    button(s, game, "btCloseGame", "UI_BACK", 320, 540, 260, 70, [&menu, &sounds] {
        sounds.OnWindowMoveRight();
        menu.ONbtCloseOfflineClick();
    });
}

void buildOptionsPanel(Scene& s, GameObject& group, MenuController& menu, SoundManager& sounds) {
    GameObject& options = panel(s, group, "PanelOptions", {kWidth, 0, 0}, {0, 0, 0});
    caption(s, options, "Heading", "UI_OPTIONS", 340, 40, 600, 60, 40);
    auto click = [&sounds] { sounds.OnOptionClick(); };
    menu.optAutoTurn = &toggle(s, options, "optAutoTurn", "UI_OPT_AUTOTURN", 300, 140, 680, click);
    menu.optTiempo = &toggle(s, options, "optTiempo", "UI_OPT_TIMELIMIT", 300, 200, 680, click);
    menu.optMusicOff = &toggle(s, options, "optMusicOff", "UI_OPT_MUSICOFF", 300, 260, 680, click);
    menu.optEffectsOff = &toggle(s, options, "optEffectsOff", "UI_OPT_EFFECTSOFF", 300, 320, 680, click);
    menu.optColourMarks = &toggle(s, options, "optColourMarks", "UI_OPT_COLOURMARKS", 300, 370, 680, click);
    menu.optUndo = &toggle(s, options, "optUndo", "UI_OPT_UNDO", 300, 380, 680, click);

    caption(s, options, "QualityLabel", "UI_QUALITY", 300, 390, 340, 50).alignment = TextAlign::Left;
    // Like every other option, the quality picked is stored by Apply.
    menu.quality = &dropdown(s, options, "quality", 660, 390, 320, 50, sounds);

    caption(s, options, "LanguageLabel", "UI_LANGUAGE", 300, 484, 340, 46).alignment = TextAlign::Left;
    menu.language = &dropdown(s, options, "languageChoice", 660, 484, 320, 46, sounds);

    // How a match is played: a human's only move at once, the hints, and the computer seats' speed.
    menu.play.optAutoMove = &toggle(s, options, "optAutoMove", "UI_OPT_AUTOMOVE", 300, 140, 680, click);
    menu.play.optHints = &toggle(s, options, "optHints", "UI_OPT_HINTS", 300, 200, 680, click);
    caption(s, options, "BotSpeedLabel", "UI_BOTSPEED", 300, 260, 340, 46).alignment = TextAlign::Left;
    menu.play.botSpeed = &dropdown(s, options, "botSpeed", 660, 260, 320, 46, sounds);

    button(s, options, "btApplyOptions", "UI_APPLY", 700, 540, 260, 70, [&menu, &sounds] {
        sounds.OnButtonClick();
        menu.ONbtApplyOptions();
    });
    button(s, options, "btCloseOptions", "UI_CLOSE", 320, 540, 260, 70, [&menu, &sounds] {
        sounds.OnWindowMoveRight();
        menu.ONbtCloseOptionsClick();
    });
}

void buildHelpPanel(Scene& s, GameObject& group, MenuController& menu, SoundManager& sounds) {
    GameObject& help = panel(s, group, "PanelHelp", {kWidth, 0, 0}, {0, 0, 0});
    caption(s, help, "Heading", "UI_HELP", 340, 40, 600, 60, 40);
    caption(s, help, "HelpText", "UI_HELP_TEXT", 160, 120, 960, 380, 24).alignment = TextAlign::TopLeft;
    button(s, help, "btRules", "UI_RULES", 700, 540, 260, 70, [&menu, &sounds] {
        sounds.OnButtonClick();
        menu.ONbtCloseHelpClick();
        menu.ONbtPageClick("PanelRules");
    });
    button(s, help, "btCloseHelp", "UI_CLOSE", 320, 540, 260, 70, [&menu, &sounds] {
        sounds.OnWindowClose();
        menu.ONbtCloseHelpClick();
    });
}

// The game's own licence, then the libraries and the font it is built on, each under its own licence; their names
// and licences are not translated.
constexpr const char* kLibraryLicences =
    "Brevalo itself: GNU General Public License, version 3 or later\n"
    "SDL 2 and SDL_mixer (zlib licence)\n"
    "Bullet Physics (zlib licence)\n"
    "Dear ImGui (MIT licence)\n"
    "libepoxy (MIT licence)\n"
    "JSON for Modern C++, nlohmann/json (MIT licence)\n"
    "CLI11 (BSD 3-clause licence)\n"
    "DejaVu Sans font (Bitstream Vera licence)";

// The game's own pages: about (the version and the libraries with their licences), privacy, and the rules
// with small board diagrams. Each is a panel like the help panel, closed by its button or Escape.
void buildPages(Scene& s, GameObject& group, MenuController& menu, SoundManager& sounds) {
    auto closeButton = [&](GameObject& p, const char* name) {
        button(s, p, name, "UI_CLOSE", 510, 560, 260, 70, [&menu, &sounds] {
            sounds.OnWindowClose();
            menu.ONbtClosePageClick();
        });
    };
    GameObject& about = panel(s, group, "PanelAbout", {kWidth, 0, 0}, {0, 0, 0});
    caption(s, about, "Heading", "UI_ABOUT", 340, 40, 600, 60, 40);
    GameObject& version = s.createObject("AboutVersion", &about);
    place(version, 160, 110, 960, 40);
    auto& v = version.addComponent<Text>();
    v.text = std::string("Brevalo ") + CompleteProject::gameVersion();
    v.fontSize = 28;
    caption(s, about, "AboutText", "PAGE_ABOUT", 160, 150, 960, 120, 22).alignment = TextAlign::TopLeft;
    caption(s, about, "LicencesHeading", "UI_LICENCES", 160, 280, 960, 40, 24).alignment = TextAlign::Left;
    GameObject& licences = s.createObject("AboutLicences", &about);
    place(licences, 160, 320, 960, 200);
    auto& l = licences.addComponent<Text>();
    l.text = std::string(kLibraryLicences);
    l.fontSize = 20;
    l.alignment = TextAlign::TopLeft;
    closeButton(about, "btCloseAbout");

    GameObject& privacy = panel(s, group, "PanelPrivacy", {kWidth, 0, 0}, {0, 0, 0});
    caption(s, privacy, "Heading", "UI_PRIVACY", 340, 40, 600, 60, 40);
    caption(s, privacy, "PrivacyText", "PAGE_PRIVACY", 160, 120, 960, 400, 22).alignment = TextAlign::TopLeft;
    closeButton(privacy, "btClosePrivacy");

    GameObject& rules = panel(s, group, "PanelRules", {kWidth, 0, 0}, {0, 0, 0});
    caption(s, rules, "Heading", "UI_RULES", 340, 30, 600, 60, 40);
    caption(s, rules, "RulesText", "PAGE_RULES", 100, 100, 1080, 260, 20).alignment = TextAlign::TopLeft;
    const char* pictures[3] = {CompleteProject::art::kRuleStartPicture, CompleteProject::art::kRuleBarrierPicture, CompleteProject::art::kRuleCapturePicture};
    const char* captions[3] = {"RULE_START", "RULE_BARRIER", "RULE_CAPTURE"};
    for (int k = 0; k < 3; ++k) {
        const std::string n = std::to_string(k + 1);
        GameObject& d = s.createObject("Diagram" + n, &rules);
        place(d, 160.0f + 340 * float(k), 370, 280, 120);
        d.addComponent<Image>().picture = pictures[k];
        caption(s, rules, "DiagramCaption" + n, captions[k], 160.0f + 340 * float(k), 495, 280, 50, 18);
    }
    closeButton(rules, "btCloseRules");
}

void buildMenu(Scene& s) {
    s.createObject("SaveData").addComponent<SaveData>();
    s.createObject("Idioma").addComponent<Idioma>();

    sound(s, "ButtonClickSound", "button_click");
    sound(s, "ButtonPressSound", "button_press");
    sound(s, "WindowMoveLeftSound", "window_slide");
    sound(s, "WindowMoveRightSound", "window_slide", 0.8f);
    sound(s, "WindowCloseSound", "window_close");
    sound(s, "SoundOption", "option_click");
    sound(s, "ButtonPlayerSound", "option_click", 0.7f);
    auto& sounds = s.createObject("SoundManager").addComponent<SoundManager>();

    auto& menu = s.createObject("MenuController").addComponent<MenuController>();
    menu.musica = &s.createObject("Musica").addComponent<AudioSource>("menu_music", 0.6f, true);

    GameObject& canvasObject = s.createObject("MainCanvas");
    canvasObject.addComponent<Canvas>().scaling = Canvas::Scaling::Device;
    stretch(canvasObject);
    GameObject& group = s.createObject("MenuGroup", &canvasObject);
    stretch(group);
    menu.grupo = &group.addComponent<DisplayGroup>();
    group.addComponent<Fader>();

    buildMainPanel(s, group, menu, sounds);
    buildGamePanel(s, group, menu, sounds);
    buildOptionsPanel(s, group, menu, sounds);
    buildHelpPanel(s, group, menu, sounds);
    buildPages(s, group, menu, sounds);
    canvasObject.addComponent<ScreenLayout>(CompleteProject::scenebuild::layoutMenuScreen);
    CompleteProject::addMenuArt(s);
}

}  // namespace

namespace CompleteProject {

void registerMenuScene() { platform::registerScene(kMenuScene, buildMenu); }

}  // namespace CompleteProject
