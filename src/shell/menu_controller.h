#pragma once
// MenuController: runs the menu scene. It sets up a match (a name, a take-part and a bot switch per seat, a
// computer seat's level, the view) and the options, stores them as preferences for the game scene, and starts the game through the fader.

#include <array>
#include <string>

#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "shell/play_options.h"

namespace CompleteProject {

class MenuController : public platform::Component {
public:
    // The longest name a seat's field takes; longer stored names are shown cut, and kept whole unless edited.
    static constexpr int kNameLimit = 20;

    // Bound by the scene builder.
    platform::InputField* NamePlace1 = nullptr;
    platform::InputField* NamePlace2 = nullptr;
    platform::InputField* NamePlace3 = nullptr;
    platform::InputField* NamePlace4 = nullptr;
    platform::Toggle* active1 = nullptr;
    platform::Toggle* active2 = nullptr;
    platform::Toggle* active3 = nullptr;
    platform::Toggle* active4 = nullptr;
    platform::Toggle* bot1 = nullptr;
    platform::Toggle* bot2 = nullptr;
    platform::Toggle* bot3 = nullptr;
    platform::Toggle* bot4 = nullptr;
    // Each computer seat's level, in the order of bots::BotLevel; it can be chosen while the seat is a computer.
    platform::Dropdown* level1 = nullptr;
    platform::Dropdown* level2 = nullptr;
    platform::Dropdown* level3 = nullptr;
    platform::Dropdown* level4 = nullptr;
    platform::Toggle* optAutoTurn = nullptr;
    platform::Toggle* optTiempo = nullptr;
    platform::Toggle* optMusicOff = nullptr;
    platform::Toggle* optEffectsOff = nullptr;
    platform::Toggle* optColourMarks = nullptr;  // the colour-blind aid
    platform::Toggle* optUndo = nullptr;
    platform::Dropdown* quality = nullptr;
    // The language of the game: the device's (entry 0) or one of the shipped ones; stored by Apply.
    platform::Dropdown* language = nullptr;
    // The bot speed, the single-move option and the hints.
    PlayOptions play;
    platform::AudioSource* musica = nullptr;
    platform::DisplayGroup* grupo = nullptr;
    // Looked up at start-up: "btPlay3D", "btPlay2D", "btOptions", "btHelp".
    platform::Button* btGame3D = nullptr;
    platform::Button* btGame2D = nullptr;
    platform::Button* btOptions = nullptr;
    platform::Button* btHelp = nullptr;
    // Offered while a saved match can be taken up: "btResume"; beside it, why a saved match was refused.
    platform::Button* btResume = nullptr;
    platform::Text* resumeNote = nullptr;
    // The match set-up's start button, locked with the play buttons once a start is under way.
    platform::Button* btStartGame = nullptr;

    // After the settings object has written first-run defaults and the language has been chosen.
    int executionOrder() const override { return 0; }
    void start() override;
    // Escape closes the panel that is open.
    void update(float dt) override;
    // Whether a panel stands over the main one (Escape has something to close).
    bool panelOpen() const { return !openPanel_.empty(); }

    void SetScreenOrientation();
    void readOptions();
    void buttonsOn();
    // Stores the quality entry picked; part of Apply, like the other options.
    void qualityChange();
    void ONbtOfflineClick(const std::string& param);
    void ONbtCloseOfflineClick();
    void ONbtStartGameClick();
    // Takes the saved match up: the game scene loads with it, or the reason it cannot be is shown.
    void ONbtResumeClick();
    // Shows the resume button when a saved match can be taken up, and the reason when one is refused.
    void showSavedMatch();
    void ONbtOptionsClick();
    void ONbtApplyOptions();
    void ONbtCloseOptionsClick();
    void ONbtHelpClick();
    void ONbtCloseHelpClick();
    void ONbtClickOpenExternal(const std::string& s);
    // The game's own pages ("PanelAbout", "PanelPrivacy", "PanelRules"), shown over the menu like its panels.
    void ONbtPageClick(const std::string& panel);
    void ONbtClosePageClick();
    void ONbtAboutClick() {}
    void OnButtonSound() {}
    void update_actives();
    void update_robots();
    // Stores each seat's chosen level ("key_botlevel"k).
    void update_levels();
    // A seat's level can be chosen only while its computer switch is on.
    void showLevels();
    platform::Sequence GenericPause(float n, std::string s);

    std::array<platform::InputField*, 4> namePlaces() const { return {NamePlace1, NamePlace2, NamePlace3, NamePlace4}; }
    std::array<platform::Toggle*, 4> actives() const { return {active1, active2, active3, active4}; }
    std::array<platform::Toggle*, 4> bots() const { return {bot1, bot2, bot3, bot4}; }
    std::array<platform::Dropdown*, 4> levels() const { return {level1, level2, level3, level4}; }

private:
    std::string openPanel_;  // the panel over the main one, or ""
    int qualityShown_ = 0;  // the quality entry shown when the options opened
    void showLanguage();
    void showQualityEntries();
    void openPanel(const char* panel);
    void closePanel(const char* panel);
    void storeName(int seat);

    // What start-up put in each name field and the stored name it came from: a field left as shown keeps
    // the stored name whole, even one longer than the field can show.
    std::array<std::string, 4> shownNames_;
    std::array<std::string, 4> storedNames_;
    bool starting_ = false;
};

}  // namespace CompleteProject
