// GameInterface, third concern: the panels that cover the board (options, seat, results), the 2D/3D view
// switch, the camera sliders, the icon buttons that go inert under a panel, and the exit to the menu.

#include "board/game_player.h"
#include "cameras/cam_manager.h"
#include "dice/dice_manager.h"
#include "engine/game_engine.h"
#include "interface/game_interface.h"
#include "match/round_manager.h"
#include "platform/camera_rig.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "platform/localisation.h"
#include "shell/language_choice.h"
#include "shell/phrases.h"
#include "shell/save_data.h"
#include "shell/stored_keys.h"

namespace CompleteProject {

using platform::GameObject;

namespace {
platform::Slider* sliderOf(GameObject* o) { return o ? o->getComponent<platform::Slider>() : nullptr; }
bool onOff(const platform::Toggle* t) { return t && t->isOn(); }
bool inPlay(const RoundManager* r) { return r && (r->Fase == FIRSTGAME || r->Fase == MAINGAME); }
}  // namespace

// Starts the panel's tween forwards to open it or backwards to close it, and keeps openPanel_ in
// step; KeyboardPlay::back() reads that name to choose which close handler Escape runs.
void GameInterface::playPanel(const std::string& name, bool open) const {
    GameObject* panel = gameObject().scene().findIncludingInactive(name);
    auto* anim = panel ? panel->getComponent<platform::Tween>() : nullptr;
    // The name is recorded even when the panel or its tween is missing. Closing clears it only if
    // it names this panel: with PanelResults open, a close of PanelOptions leaves "PanelResults"
    // in place.
    if (open) openPanel_ = name;
    else if (openPanel_ == name) openPanel_.clear();
    if (!anim) return;
    if (open)
        anim->restartAndPlay();
    else
        anim->playBackwards();
}

// ---- Icons -------------------------------------------------------------------------------------------------

void GameInterface::enableIcons(bool b) {
    setButtonInteractable(btConfig, b, false);
    setButtonInteractable(btFullScreen, b, false);
    for (GameObject* o : {btTokens, btDice, token1, token2, token3, token4}) setButtonInteractable(o, b, true);
    // Once the phase is ENDGAME the players' buttons are left as they are, so closing the results
    // panel does not go through here and undo DisablePlayersButtons() from SetGameEnd().
    if (!rounds || rounds->Fase != ENDGAME) EnableActivePlayersButtons(b);
}

// ---- Options panel -----------------------------------------------------------------------------------------

void GameInterface::OnbtConfigClick() {
    // While windowOver is set, KeyboardPlay ignores the digit keys, so no token is picked from
    // under the panel. CloseOptions() clears it again.
    windowOver = true;
    ReadPreferences();

    platform::Slider* height = sliderOf(gameObject().scene().findIncludingInactive("Slider"));
    if (height) {
        // The height slider works only in the 3D view, with a camera heading above 0 and no zoom.
        // Otherwise it is inert and keeps its old value.
        const bool adjustable =
            SaveData::gameMode == "3D" && cam && cam->GetCurrentCamHeading() > 0 && !cam->getZoom();
        height->interactable = adjustable;
        if (adjustable)
            if (platform::VirtualCamera* live = cam->GetCineCam()) height->setValue(live->followOffset.y);
    }

    platform::Slider* ortho = sliderOf(orthoSlider_object);
    platform::Slider* fov = sliderOf(fovSlider_object);
    if (SaveData::gameMode == "2D") {
        if (orthoSlider_object) orthoSlider_object->setActive(true);
        if (fovSlider_object) fovSlider_object->setActive(false);
        if (ortho) {
            // Inert until shown to be usable: the slider is released only in an orthographic,
            // zoomed view, and only after taking the camera's present size, so a drag starts from
            // what is on screen.
            ortho->interactable = false;
            if (cam && cam->GetOrtoGraphic() && cam->getZoom()) {
                ortho->setValue(cam->GetOrtoGraphicSize());
                ortho->interactable = true;
            }
        }
    } else {
        if (orthoSlider_object) orthoSlider_object->setActive(false);
        if (fovSlider_object) fovSlider_object->setActive(true);
        if (fov) {
            fov->interactable = false;
            if (cam && cam->getZoom()) {
                fov->setValue(cam->GetFov());
                fov->interactable = true;
            }
        }
    }
    // Say why the zoom slider does nothing, rather than leave it silently inert.
    const platform::Slider* zoom = SaveData::gameMode == "2D" ? ortho : fov;
    if (GameObject* hint = gameObject().scene().findIncludingInactive("ZoomHint"))
        hint->setActive(zoom && !zoom->interactable);
    enableIcons(false);
    playPanel("PanelOptions", true);
}

void GameInterface::CloseOptions() {
    windowOver = false;
    enableIcons(true);
    setButtonInteractable(lookup("btConfig"), true, false);
    playPanel("PanelOptions", false);
}

void GameInterface::OnbtApplyClick() {
    SavePrefs();
    UpdateMusic();
    showColourMarks();
    // A new language shows at once on every caption and on the message line.
    const std::string shown = platform::localisation().currentLanguage();
    // The old language was copied before apply() can change it, so it serves both to tell whether
    // anything changed and as the language to translate the message from. Choosing the same
    // language again skips the refresh.
    if (optLanguage && LanguageChoice::apply() != shown) {
        LanguageChoice::refreshCaptions(gameObject().scene());
        retranslateMessage(shown);
    }
    play.show();
    CloseOptions();
}

void GameInterface::retranslateMessage(const std::string& from) {
    if (!messageLine) return;
    // Compared before lastMessage is overwritten; afterwards the old text on the line would no
    // longer match. A line showing some other text keeps it, and only the stored message is
    // translated.
    const bool showing = messageLine->text == lastMessage;
    lastMessage = inCurrentLanguage(lastMessage, from);
    if (showing) messageLine->setText(lastMessage);
}

void GameInterface::SavePrefs() {
    platform::Prefs& p = platform::prefs();
    // One file write for the four: a process killed mid-apply leaves all of them old or all new.
    const platform::Prefs::Batch oneWrite(p);
    // A missing toggle is stored as 0, whereas a missing language control leaves the stored choice
    // untouched.
    p.setInt(kKeyAutoTurn, onOff(optAutoTurn) ? 1 : 0);
    p.setInt(kKeyMusicOff, onOff(optMusicOff) ? 1 : 0);
    p.setInt(kKeyEffectsOff, onOff(optEffectsOff) ? 1 : 0);
    p.setInt(kKeyTimeLimit, onOff(optTiempo) ? 1 : 0);
    p.setInt(kKeyColourMarks, onOff(optColourMarks) ? 1 : 0);
    if (optLanguage) p.setString(LanguageChoice::kKey, LanguageChoice::choiceOf(optLanguage->value()));
    play.store(p);
}

void GameInterface::OnbtExitOptionsClick() { CloseOptions(); }

// ---- Camera sliders ----------------------------------------------------------------------------------------

// The director reads each slider's value itself.
void GameInterface::OnFovSliderValueChange() {
    if (cam) cam->UpdateCamFov();
}
void GameInterface::OnOrthoSliderValueChange() {
    if (cam) cam->UpdateCamOrtho();
}
void GameInterface::OnSliderValueChange() {
    if (cam) cam->UpdateCamHeading();
}

// Fades the options panel while a slider is held: the down handlers pass kDragOpacity and the up
// handlers 1. Pressing an inert slider changes nothing, as there is no drag to see the board
// through.
void GameInterface::setDragOpacity(GameObject* sliderObject, float alpha) const {
    platform::Slider* s = sliderOf(sliderObject);
    if (!s || !s->interactable) return;
    GameObject* panel = panelOptions ? panelOptions : gameObject().scene().findIncludingInactive("PanelOptions");
    // Only the panel's own background: the controls on it stay as they are while the board shows through.
    if (auto* background = panel ? panel->getComponent<platform::Graphic>() : nullptr) background->setOpacity(alpha);
}

void GameInterface::OnFovSlideDown() { setDragOpacity(fovSlider_object, kDragOpacity); }
void GameInterface::OnOrthoSlideDown() { setDragOpacity(orthoSlider_object, kDragOpacity); }
void GameInterface::OnSlideDown() {
    setDragOpacity(gameObject().scene().findIncludingInactive("Slider"), kDragOpacity);
}
void GameInterface::OnFovSlideUp() { setDragOpacity(fovSlider_object, 1); }
void GameInterface::OnOrthoSlideUp() { setDragOpacity(orthoSlider_object, 1); }
void GameInterface::OnSlideUp() { setDragOpacity(gameObject().scene().findIncludingInactive("Slider"), 1); }

// ---- View switch -------------------------------------------------------------------------------------------

void GameInterface::OnView2DClick() {
    SaveData::gameMode = "2D";
    if (GameObject* main = lookup("Camera")) {
        if (auto* brain = main->getComponent<platform::CameraBrain>())
            brain->setDefaultBlend(platform::BlendStyle::Cut);
        if (auto* camera = main->getComponent<platform::Camera>()) {
            camera->orthographic = true;
            camera->orthographicSize = kOrthoSize2D;
        }
    }
    OnBtFullScreenClick();
    platform::startSequence(genericPause(1.0f));
    // FirstGame::start() also calls this method to set up the view, so the close can run with the
    // panel never opened; it then just leaves windowOver false and the icons on.
    CloseOptions();
}

void GameInterface::OnView3DClick() {
    SaveData::gameMode = "3D";
    if (GameObject* main = lookup("Camera"))
        if (auto* camera = main->getComponent<platform::Camera>()) camera->orthographic = false;
    OnBtFullScreenClick();
    CloseOptions();
}

void GameInterface::OnBtFullScreenClick() {
    // In 2D the default camera is asked for only when playerIndex names a seat; below 0 the view
    // is left alone. The 3D view has no such condition.
    if (SaveData::gameMode == "2D" && (!rounds || rounds->playerIndex < 0)) return;
    if (cam) cam->SetDefaultCam();
}

// ---- Seat panel --------------------------------------------------------------------------------------------

void GameInterface::OnBtPlayerClick(const std::string& s) {
    playPanel("PanelPlayer", true);
    if (!inPlay(rounds)) return;
    // The index follows the Colors order, since it is cast to Colors below; any string but the
    // first three gives seat 3. It stays set after the panel closes, and OnbtSurrenderClick()
    // relies on that.
    playerLeaveIdx = s == "yellow" ? 0 : s == "blue" ? 1 : s == "red" ? 2 : 3;
    if (GameObject* label = gameObject().scene().findIncludingInactive("lbLeaveName"))
        if (auto* text = label->getComponent<platform::Text>()) {
            const GamePlayer* seat = rounds->players[playerLeaveIdx];
            text->setText(seat ? seat->playerName : std::string());
            text->setColor(nameColor(Colors(playerLeaveIdx)));
        }
    // A computer seat is not given up: the panel then only turns the view.
    if (GameObject* surrender = gameObject().scene().findIncludingInactive("btSurrender"))
        surrender->setActive(canSurrender(playerLeaveIdx));
    windowOver = true;
    enableIcons(false);
}

void GameInterface::closePlayerPanel() {
    playPanel("PanelPlayer", false);
    enableIcons(true);
    windowOver = false;
}

void GameInterface::OnbtClosePlayerOptionsClick() { closePlayerPanel(); }

void GameInterface::OnbtSurrenderClick() {
    // The panel is closed before the seat is removed. Should the removal end the game and bring up
    // the results, closing afterwards would clear windowOver and switch the icons on beneath them.
    closePlayerPanel();
    if (rounds) rounds->deletePlayer(playerLeaveIdx);
}

void GameInterface::OnbtSwitchViewClick() {
    closePlayerPanel();
    if (cam) cam->changePlayerView();
}

// ---- Results -----------------------------------------------------------------------------------------------

void GameInterface::SetGameEnd() {
    closeConfirm();
    // The results are worked out before the last call opens the panel that shows them; in between,
    // the dice, timer, blinking and token controls are put away.
    if (rounds) rounds->CalculateResults();
    if (btTokens) btTokens->setActive(false);
    if (diceman) diceman->DisableAll();
    disableTimer();
    stopBlink();
    if (btDice) btDice->setActive(false);
    setTokenButtonActive(false);
    DisablePlayersButtons();
    OnbtShowResultsClick();
}

void GameInterface::OnbtShowResultsClick() {
    windowOver = true;
    enableIcons(false);
    playPanel("PanelResults", true);
    // The results button is hidden while the panel is up and comes back in
    // OnbtCloseResultsClick().
    enableGameResultsButton(false);
}

void GameInterface::OnbtCloseResultsClick() {
    windowOver = false;
    enableIcons(true);
    playPanel("PanelResults", false);
    enableGameResultsButton(true);
}

void GameInterface::OnbtPlayAgainClick() {
    // The seats are those stored for this game, so loading the game scene again plays them afresh.
    playPanel("PanelResults", false);
    platform::loadScene("brevalogame");
}

void GameInterface::OnbtResultsMenuClick() {
    playPanel("PanelResults", false);
    if (engine) engine->exitGame();
}

// Shows or hides the button and switches the icons with it: passing false also makes the options
// and token buttons inert.
void GameInterface::enableGameResultsButton(bool b) {
    enableIcons(b);
    if (btGameResult) btGameResult->setActive(b);
}

// Entry i holds the text of line i + 1, so out[0] is result1. Without a round manager all four are
// empty, and a missing line leaves just its own entry empty.
std::array<std::string, 4> GameInterface::resultTexts() const {
    std::array<std::string, 4> out;
    if (!rounds) return out;
    const std::array<platform::Text*, 4> lines = {rounds->result1, rounds->result2, rounds->result3, rounds->result4};
    for (int i = 0; i < 4; ++i)
        if (lines[i]) out[i] = lines[i]->text;
    return out;
}

// ---- Exit --------------------------------------------------------------------------------------------------

void GameInterface::OnExitButtonClick() {
    playPanel("PanelOptions", false);
    if (engine) engine->exitGame();
}

void GameInterface::OnLive() {
    if (SaveData::myDebug) platform::log("interface live");
}

}  // namespace CompleteProject
