/*
 * Fills the menu's controls from the stored preferences and writes them back when the player
 * starts a game or applies the options. What was on display is remembered in storedNames_,
 * shownNames_ and qualityShown_, so that storing can tell an edit from an untouched control.
 * Panels move by tweens found by object name, and openPanel_ records the one Escape closes.
 * Starting and resuming share starting_, so once either is under way the other is turned away, and
 * both leave through the Fader when there is one.
 */
#include "shell/menu_controller.h"

#include "match/match_keeper.h"
#include "platform/device.h"
#include "platform/localisation.h"
#include "platform/prefs.h"
#include "platform/tween.h"
#include "shell/external_pages.h"
#include "shell/fader.h"
#include "platform/keys.h"
#include "shell/language_choice.h"
#include "shell/phrases.h"
#include "shell/save_data.h"
#include "shell/stored_keys.h"
#include "shell/term_keys.h"

namespace CompleteProject {
namespace {

// Null when the object is missing as well as when it has no Tween, so one check is enough for the
// caller.
platform::Tween* panelTween(const char* name) {
    platform::GameObject* panel = platform::find(name);
    return panel != nullptr ? panel->getComponent<platform::Tween>() : nullptr;
}

platform::Button* buttonOf(const char* name) {
    platform::GameObject* object = platform::find(name);
    return object != nullptr ? object->getComponent<platform::Button>() : nullptr;
}

void setInteractable(platform::Button* button, bool on) {
    if (button != nullptr) button->interactable = on;
}

void showOn(platform::Toggle* toggle, bool on) {
    // Without notifying: showing the stored state is not a user's click and must neither sound nor store.
    if (toggle != nullptr) toggle->setIsOnWithoutNotify(on);
}

// A missing toggle counts as off, so writing its flag stores 0.
int storedFlag(const platform::Toggle* toggle) { return toggle != nullptr && toggle->isOn() ? 1 : 0; }

}  // namespace

void MenuController::start() {
    SetScreenOrientation();
    // The menu's board is drawn at the level in force too (a software renderer's start level included).
    StoredPrefs::applyQuality();
    btGame3D = buttonOf("btPlay3D");
    btGame2D = buttonOf("btPlay2D");
    btOptions = buttonOf("btOptions");
    btHelp = buttonOf("btHelp");

    // Comes before readOptions(), which selects the stored entry from the list filled here.
    showQualityEntries();
    const auto fields = namePlaces();
    for (int seat = 0; seat < 4; ++seat) {
        // Kept even for a seat without a field, because storeName() then falls back on it.
        storedNames_[seat] = StoredPrefs::seatName(seat);
        if (fields[seat] == nullptr) continue;
        fields[seat]->setCharacterLimit(kNameLimit);
        fields[seat]->setTextWithoutNotify(shownSeatName(storedNames_[seat], seat));
        // Read back from the field, as the character limit may have cut the name short.
        // storeName() and showLanguage() compare with this text to see whether the player typed
        // anything.
        shownNames_[seat] = fields[seat]->text();
    }
    const auto takePart = actives();
    const auto robots = bots();
    for (int seat = 0; seat < 4; ++seat) {
        showOn(takePart[seat], StoredPrefs::seatTakesPart(seat));
        showOn(robots[seat], StoredPrefs::seatIsBot(seat));
    }
    std::vector<std::string> levelTexts;
    for (size_t i = 1; i < kBotLevelKeys.size(); ++i) levelTexts.push_back(platform::localisation().translate(kBotLevelKeys[i]));
    const auto choices = levels();
    for (int seat = 0; seat < 4; ++seat) {
        if (choices[seat] == nullptr) continue;
        choices[seat]->setOptions(levelTexts);
        // A stored value that names no level shows (and plays) the normal bot.
        choices[seat]->setValueWithoutNotify(int(StoredPrefs::botLevel(seat)));
    }
    // Must follow the loop that sets the bot toggles, whose state it reads.
    showLevels();
    readOptions();
    showSavedMatch();
    if (musica != nullptr) {
        if (StoredPrefs::musicOff()) musica->stop();
        else musica->play();
    }
}

void MenuController::SetScreenOrientation() {
    platform::ScreenRotations landscapeOnly;
    landscapeOnly.portrait = false;
    landscapeOnly.portraitUpsideDown = false;
    landscapeOnly.landscapeLeft = true;
    landscapeOnly.landscapeRight = true;
    platform::Device::setAllowedRotations(landscapeOnly);
}

void MenuController::readOptions() {
    showOn(optAutoTurn, StoredPrefs::autoTurnOn());
    showOn(optTiempo, StoredPrefs::timeLimitOn());
    showOn(optEffectsOff, StoredPrefs::effectsOffToggle());
    showOn(optColourMarks, platform::prefs().getInt(kKeyColourMarks) == 1);
    showOn(optMusicOff, StoredPrefs::musicOff());
    showOn(optUndo, platform::prefs().getInt(kKeyUndo) == 1);
    // A stored value outside the three entries leaves the dropdown as it stands and is not written back.
    if (quality != nullptr)
        if (const auto entry = StoredPrefs::qualityEntry()) quality->setValueWithoutNotify(*entry);
    // Taken after the stored entry is shown, so it is the entry really on display even when
    // nothing valid was stored. qualityChange() compares with it.
    if (quality != nullptr) qualityShown_ = quality->value();
    if (language != nullptr) {
        language->setOptions(LanguageChoice::entries());
        language->setValueWithoutNotify(LanguageChoice::entryOf(LanguageChoice::stored()));
    }
    play.show();
}

void MenuController::showQualityEntries() {
    if (quality == nullptr) return;
    platform::Localisation& texts = platform::localisation();
    // The selection is saved and put back around setOptions(), so new captions never change the
    // chosen entry.
    const int entry = quality->value();
    quality->setOptions({texts.translate("GQ3"), texts.translate("GQ2"), texts.translate("GQ1")});
    quality->setValueWithoutNotify(entry);
}

// A new language shows at once: every caption, the dropdowns' entries and the default names of fields the
// player has not edited.
void MenuController::showLanguage() {
    LanguageChoice::apply();
    LanguageChoice::refreshCaptions(gameObject().scene());
    showQualityEntries();
    if (language != nullptr) {
        const int entry = language->value();
        // Entry 0 is worded in the current language, so the list has to be built again.
        language->setOptions(LanguageChoice::entries());
        language->setValueWithoutNotify(entry);
    }
    const auto fields = namePlaces();
    for (int seat = 0; seat < 4; ++seat) {
        // Text that differs from what was last shown is the player's own and stays. The other
        // fields get their name worked out again, which changes a default name to the new
        // language.
        if (fields[seat] == nullptr || fields[seat]->text() != shownNames_[seat]) continue;
        fields[seat]->setTextWithoutNotify(shownSeatName(storedNames_[seat], seat));
        shownNames_[seat] = fields[seat]->text();
    }
}

void MenuController::buttonsOn() {
    for (platform::Button* b : {btGame3D, btGame2D, btOptions, btHelp}) setInteractable(b, true);
}

void MenuController::qualityChange() {
    // Stored only when the player picked another entry than the one shown at opening, so applying other options
    // leaves a device-chosen first-run level as it is.
    if (quality != nullptr && quality->value() != qualityShown_) {
        // qualityShown_ is left as it is here; readOptions() renews it when the options are next
        // opened.
        StoredPrefs::chooseQuality(quality->value());
        StoredPrefs::applyQuality();
    }
}

void MenuController::update(float /*dt*/) {
    if (!platform::Keys::pressedThisFrame(platform::Key::Escape)) return;
    // One press closes one panel at most. With none open the last branch does nothing, since
    // ONbtClosePageClick() acts only on its three pages.
    if (openPanel_ == "PanelGame") ONbtCloseOfflineClick();
    else if (openPanel_ == "PanelOptions") ONbtCloseOptionsClick();
    else if (openPanel_ == "PanelHelp") ONbtCloseHelpClick();
    else ONbtClosePageClick();
}

void MenuController::openPanel(const char* panel) {
    openPanel_ = panel;
    // The main panel's tween runs together with the opened panel's, forwards here and backwards in
    // closePanel(). A name without a tween is passed over.
    for (const char* name : {"PanelMain", panel})
        if (platform::Tween* t = panelTween(name)) t->restartAndPlay();
}

void MenuController::closePanel(const char* panel) {
    // Cleared only for the recorded panel, so closing another one does not make Escape forget the
    // panel that is open.
    if (openPanel_ == panel) openPanel_.clear();
    for (const char* name : {"PanelMain", panel})
        if (platform::Tween* t = panelTween(name)) t->playBackwards();
}

void MenuController::ONbtOfflineClick(const std::string& param) {
    // Anything other than "2D" starts the 3D game.
    SaveData::gameMode = param == "2D" ? "2D" : "3D";
    openPanel("PanelGame");
}

void MenuController::ONbtCloseOfflineClick() { closePanel("PanelGame"); }

void MenuController::storeName(int seat) {
    platform::InputField* field = namePlaces()[seat];
    const std::string key = StoredPrefs::playerKey(seat);
    const std::string typed = field != nullptr ? field->text() : storedNames_[seat];
    // An empty name is replaced by a numbered one: seat 2 stores "Player3". Text equal to what was
    // shown writes the stored name back, but if nothing was stored, the default name on display is
    // stored as if typed.
    if (typed.empty()) {
        platform::prefs().setString(key, "Player" + std::to_string(seat + 1));
    } else if (typed == shownNames_[seat] && !storedNames_[seat].empty()) {
        // Untouched: keep the stored name as it was, whole, even where the field could show only part of it.
        platform::prefs().setString(key, storedNames_[seat]);
    } else {
        platform::prefs().setString(key, typed);
    }
}

void MenuController::ONbtStartGameClick() {
    if (starting_) return;
    int takingPart = 0;
    {
        // The batch ends before the seats are counted, so names, seats and levels are stored even
        // when too few take part and the start is turned down.
        const platform::Prefs::Batch oneWrite(platform::prefs());
        for (int seat = 0; seat < 4; ++seat) storeName(seat);
        update_actives();
        update_robots();
        update_levels();
    }
    for (const platform::Toggle* t : actives())
        if (t != nullptr && t->isOn()) ++takingPart;
    // A match needs two seats. Leaving before starting_ is set lets the player add a seat and
    // press again.
    if (takingPart < 2) return;

    // This also turns away ONbtResumeClick(), whose button is not locked below.
    starting_ = true;
    // The start button itself is locked too: a second press must not store and fade again.
    for (platform::Button* b : {btGame3D, btGame2D, btStartGame}) setInteractable(b, false);
    Fader* fader = grupo != nullptr ? grupo->gameObject().getComponent<Fader>() : nullptr;
    // FadeScene() loads the scene itself after its one-second wait; the direct load is only for a
    // menu without a Fader.
    if (fader != nullptr) fader->FadeScene();
    else platform::loadScene("brevalogame");
}

void MenuController::showSavedMatch() {
    if (btResume == nullptr) btResume = buttonOf("btResume");
    const SaveRead saved = MatchKeeper::readSaved();
    // Absent is the ordinary case of no saved match, so it is neither set aside nor mentioned.
    if (saved.refusal != SaveRefusal::None && saved.refusal != SaveRefusal::Absent) {
        // Said once for a file set aside, so the next start offers nothing; at each start for one left in place.
        MatchKeeper::setAside(saved.refusal);
        if (resumeNote != nullptr) resumeNote->setText(platform::localisation().translate(refusalTermKey(saved.refusal)));
    }
    // The note's object is shown only while it has text, so an empty note takes no place in the
    // menu.
    if (resumeNote != nullptr) resumeNote->gameObject().setActive(!resumeNote->text.empty());
    if (btResume != nullptr) btResume->gameObject().setActive(saved.match.has_value());
}

void MenuController::ONbtResumeClick() {
    if (starting_) return;
    // The save is read again here instead of relying on what showSavedMatch() found, since it may
    // have changed while the menu was open.
    const SaveRead saved = MatchKeeper::resumeNext();
    if (!saved.match) {
        // Gone or spoilt since the menu looked: say why, and offer it no more.
        if (resumeNote != nullptr && saved.refusal != SaveRefusal::Absent) {
            resumeNote->setText(platform::localisation().translate(refusalTermKey(saved.refusal)));
            resumeNote->gameObject().setActive(true);
        }
        if (btResume != nullptr) btResume->gameObject().setActive(false);
        // starting_ is still false at this point, so a new game can be started after a failed
        // resume.
        return;
    }
    starting_ = true;
    for (platform::Button* b : {btGame3D, btGame2D, btStartGame, btResume}) setInteractable(b, false);
    Fader* fader = grupo != nullptr ? grupo->gameObject().getComponent<Fader>() : nullptr;
    if (fader != nullptr) fader->FadeScene();
    else platform::loadScene("brevalogame");
}

void MenuController::update_actives() {
    const platform::Prefs::Batch oneWrite(platform::prefs());
    const auto toggles = actives();
    for (int seat = 0; seat < 4; ++seat) platform::prefs().setInt(StoredPrefs::activeKey(seat), storedFlag(toggles[seat]));
}

void MenuController::update_robots() {
    const platform::Prefs::Batch oneWrite(platform::prefs());
    const auto toggles = bots();
    for (int seat = 0; seat < 4; ++seat) platform::prefs().setInt(StoredPrefs::robotKey(seat), storedFlag(toggles[seat]));
}

// A seat without a dropdown keeps its stored level, whereas a missing toggle in the two methods
// above stores 0. The level is written by name, not by its number in the list.
void MenuController::update_levels() {
    const platform::Prefs::Batch oneWrite(platform::prefs());
    const auto choices = levels();
    for (int seat = 0; seat < 4; ++seat)
        if (choices[seat] != nullptr)
            platform::prefs().setString(StoredPrefs::botLevelKey(seat), bots::levelName(bots::BotLevel(choices[seat]->value())));
}

// A level can be changed only while its seat is a bot. Locking keeps the dropdown's value, and
// update_levels() stores it even while locked.
void MenuController::showLevels() {
    const auto robots = bots();
    const auto choices = levels();
    for (int seat = 0; seat < 4; ++seat)
        if (choices[seat] != nullptr) choices[seat]->interactable = robots[seat] != nullptr && robots[seat]->isOn();
}

void MenuController::ONbtOptionsClick() {
    // Reading the store first drops changes left unapplied when the panel was last closed.
    readOptions();
    openPanel("PanelOptions");
}

void MenuController::ONbtApplyOptions() {
    platform::Prefs& store = platform::prefs();
    {
        const platform::Prefs::Batch oneWrite(store);
        store.setInt(kKeyAutoTurn, storedFlag(optAutoTurn));
        if (storedFlag(optMusicOff) == 1) {
            store.setInt(kKeyMusicOff, 1);
            if (musica != nullptr && musica->isPlaying()) musica->stop();
        } else {
            store.setInt(kKeyMusicOff, 0);
            // The isPlaying() check leaves music that is already running alone, so applying other
            // options does not call play() on it again.
            if (musica != nullptr && !musica->isPlaying()) musica->play();
        }
        store.setInt(kKeyEffectsOff, storedFlag(optEffectsOff));
        // Without its toggle this option keeps its stored value, and so does undo below; the
        // options written without such a check would be stored as 0.
        if (optColourMarks != nullptr) store.setInt(kKeyColourMarks, storedFlag(optColourMarks));
        store.setInt(kKeyTimeLimit, storedFlag(optTiempo));
        if (optUndo != nullptr) store.setInt(kKeyUndo, storedFlag(optUndo));
        // Seats switched on or off in the game panel are stored here too, while names and bot
        // levels wait for the start button.
        update_actives();
        update_robots();
        qualityChange();
        if (language != nullptr) store.setString(LanguageChoice::kKey, LanguageChoice::choiceOf(language->value()));
        play.store(store);
    }
    // Taken before apply() can change it, so the menu is reworded only when the language really
    // changes: going from "English" to the device entry on an English device redraws nothing.
    // apply() reads the choice from the store, so it has to come after the write above.
    const std::string shown = platform::localisation().currentLanguage();
    if (language != nullptr && LanguageChoice::apply() != shown) showLanguage();
    play.show();
    ONbtCloseOptionsClick();
}

void MenuController::ONbtCloseOptionsClick() { closePanel("PanelOptions"); }

void MenuController::ONbtHelpClick() { openPanel("PanelHelp"); }

void MenuController::ONbtCloseHelpClick() { closePanel("PanelHelp"); }

void MenuController::ONbtPageClick(const std::string& panel) {
    static constexpr const char* kPages[] = {"PanelAbout", "PanelPrivacy", "PanelRules"};
    // Only these three names open a page; any other text from the scene is ignored.
    for (const char* p : kPages)
        if (panel == p) openPanel(p);
}

void MenuController::ONbtClosePageClick() {
    // A copy is needed: closePanel() clears openPanel_ and still uses the name afterwards, so a
    // pointer into openPanel_ itself would by then read as empty.
    const std::string open = openPanel_;
    if (open == "PanelAbout" || open == "PanelPrivacy" || open == "PanelRules") closePanel(open.c_str());
}

void MenuController::ONbtClickOpenExternal(const std::string& s) { platform::startSequence(GenericPause(1, s)); }

// The key is taken by value because the sequence runs on after the click handler has returned,
// when a reference to the caller's string might no longer be valid.
platform::Sequence MenuController::GenericPause(float n, std::string s) {
    co_await platform::waitSeconds(n);
    co_await platform::waitFrame();
    const std::string_view url = externalPageURL(s);
    // An unknown key ends the sequence quietly, and the browser receives an address from the fixed
    // table, never the key itself.
    if (!url.empty()) platform::Device::openURL(std::string(url));
}

}  // namespace CompleteProject
