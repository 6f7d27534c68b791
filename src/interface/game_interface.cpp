// GameInterface, first concern: start-up, the message line, the turn timer and power bar, and the seat
// indicators (buttons, blinking name labels, names, music).

#include "interface/game_interface.h"

#include "board/game_player.h"
#include "board/object_names.h"
#include "cameras/cam_manager.h"
#include "dice/dice_manager.h"
#include "engine/game_engine.h"
#include "match/round_manager.h"
#include "platform/audio.h"
#include "platform/camera_rig.h"
#include "platform/device.h"
#include "platform/input_block.h"
#include "platform/localisation.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "platform/render.h"
#include "scenes/art.h"
#include "shell/language_choice.h"
#include "shell/stored_keys.h"

namespace CompleteProject {

using platform::GameObject;

// Drives what the player sees around the board. start binds the widgets and the engine's
// components, and the other methods then update them on request: messages go through sayMessage,
// the seat on turn is marked by setBlink, and the timer is started by enableTimer. The timer lives
// in timer_mode, timer_time and timer_count, which fixedUpdate advances; when a countdown runs
// out, it throws the die or plays the move in the seat's place. Pointers to widgets are tested
// before use, so parts of the interface may be absent. This callback is static, so a single
// listener hears the messages of all instances.
std::function<void(const std::string&)> GameInterface::onMessageShown;

namespace {
// Accepts a null object and returns null for it, so the result of a lookup can be passed straight
// in.
template <class T>
T* componentOf(GameObject* o) {
    return o ? o->getComponent<T>() : nullptr;
}
void setToggle(platform::Toggle* t, bool on) {
    if (t) t->setIsOn(on);
}
}  // namespace

GameObject* GameInterface::lookup(const std::string& name) const { return gameObject().scene().find(name); }

// Turns a hidden object into null, so callers need to test only one pointer.
GameObject* GameInterface::shown(GameObject* o) { return o && o->activeInHierarchy() ? o : nullptr; }

// Bound when the scene starts (or at the first call, for scenes built for a single part), and bound again only
// after the scene has freed objects, when a pointer kept from before might name one that is gone; k is 0..3.
const GameInterface::SeatLabels& GameInterface::seatLabels(int k) const {
    const platform::Scene& scene = gameObject().scene();
    if (seatLabelsBoundAt_ != scene.removals()) {
        // The removal count is stored with the pointers; while it stays the same, later calls
        // return the cached labels without searching the scene.
        seatLabelsBoundAt_ = scene.removals();
        for (int i = 0; i < 4; ++i) {
            const std::string n = std::to_string(i + 1);
            // Scene names count from 1, so index 0 is "PlayerName1". Inactive objects are searched
            // too, because stopBlink switches the turn marks off and a plain find could miss them.
            seatLabels_[std::size_t(i)] = {scene.findIncludingInactive("PlayerName" + n),
                                           scene.findIncludingInactive("TurnMark" + n),
                                           scene.findIncludingInactive("Score" + n)};
        }
    }
    return seatLabels_[std::size_t(k)];
}

// Any index other than 0, 1 or 2 gives Player4, so callers must check the range themselves.
GameObject* GameInterface::seatObject(int idx) const {
    switch (idx) {
        case 0: return Player1;
        case 1: return Player2;
        case 2: return Player3;
        default: return Player4;
    }
}

// With onlyWhenActive set, a hidden button keeps its old state and is not brought up to date when
// it is shown later.
void GameInterface::setButtonInteractable(GameObject* o, bool b, bool onlyWhenActive) const {
    if (!o || (onlyWhenActive && !o->activeInHierarchy())) return;
    if (auto* button = o->getComponent<platform::Selectable>()) button->interactable = b;
}

// ---- Start-up ---------------------------------------------------------------------------------------------

// While a panel covers the board, the scene's objects ignore touches: they ask the scene's input block, which
// asks this.
void GameInterface::awake() { gameObject().scene().system<platform::InputBlock>().setCovered([this] { return windowOver; }); }

// The function installed in awake captures this object, so it must be removed before the object
// goes; otherwise the input block would call into freed memory.
void GameInterface::onDestroy() { gameObject().scene().system<platform::InputBlock>().setCovered({}); }

void GameInterface::start() {
    ReadPreferences();
    UpdateMusic();
    showColourMarks();
    StoredPrefs::applyQuality();
    disableTimer();

    // The scene provides "tablero" and "Camera"; the checks only spare scenes built for a single part.
    seatLabels(0);
    // Engine, dice manager and round manager are all components of this one object. If it is not
    // found, all three stay null and the methods that use them skip that work.
    game = lookup(names::kBoard);
    engine = componentOf<GameEngine>(game);
    diceman = componentOf<DiceManager>(game);
    rounds = componentOf<RoundManager>(game);
    cam = componentOf<CamManager>(lookup(names::kCamera));
    if (cam) cam->SetDefaultCam();

    if (btDice) btDice->setActive(false);
    if (powerSlider) powerSlider->setActive(false);
    if (timeSlider) timeSlider->setActive(false);
    showTokenButtons = false;
    if (panelTokens) panelTokens->setActive(false);
    if (diceman) diceman->DisableAll();
    enableGameResultsButton(false);

    // Bound before the first sayMessage, which shows nothing without it. The search includes
    // inactive children, as the panel is only switched on afterwards.
    messageLine = panelMensajes ? panelMensajes->getComponentInChildren<platform::Text>(true) : nullptr;
    if (panelMensajes) {
        panelMensajes->setActive(true);
        sayMessage(platform::localisation().translate("MSGSTARTING"), false);
    }
    timeS = componentOf<platform::Slider>(timeSlider);
    powerS = componentOf<platform::Slider>(powerSlider);
}

void GameInterface::ReadPreferences() {
    const platform::Prefs& p = platform::prefs();
    // Any value but 0 switches this option on, while the toggles below need exactly 1.
    setToggle(optAutoTurn, p.getInt(kKeyAutoTurn) != 0);
    setToggle(optTiempo, p.getInt(kKeyTimeLimit) == 1);
    setToggle(optEffectsOff, p.getInt(kKeyEffectsOff) == 1);
    setToggle(optMusicOff, p.getInt(kKeyMusicOff) == 1);
    setToggle(optColourMarks, p.getInt(kKeyColourMarks) == 1);
    if (optLanguage) {
        optLanguage->setOptions(LanguageChoice::entries());
        // The options are filled in first, since the value is an index into them. It is set
        // without notifying, so that showing the stored language does not count as the player
        // choosing one.
        optLanguage->setValueWithoutNotify(LanguageChoice::entryOf(LanguageChoice::stored()));
    }
    play.show();
}

// The playing state is checked in both branches, so calling this again while the music runs does
// not restart the track.
void GameInterface::UpdateMusic() {
    if (!music) return;
    if (platform::prefs().getInt(kKeyMusicOff) == 1) {
        if (music->isPlaying()) music->stop();
    } else if (!music->isPlaying()) {
        music->play();
    }
}

// Converts the stored number into an index among the device's quality names; the two need not run
// in the same order. With the names Low, High, Ultra, a stored 0 means Ultra and gives 2, and a
// stored 2 means Low and gives 0. Without a match the result is 0.
int GameInterface::qualityLevelFor(int storedQuality) {
    const std::vector<std::string>& names = platform::Device::qualityNames();
    int level = 0;
    for (int i = 0; i < int(names.size()); ++i) {
        const std::string& n = names[i];
        if ((n == "Low" && storedQuality == 2) || (n == "High" && storedQuality == 1) ||
            (n == "Ultra" && storedQuality == 0))
            level = i;
    }
    return level;
}

// ---- Message line ------------------------------------------------------------------------------------------

void GameInterface::sayMessage(const std::string& texto, bool /*persistent*/) {
    // Switched on each time because messageOFF hides the panel.
    if (panelMensajes) panelMensajes->setActive(true);
    // Without a text line the message is dropped entirely: it is not remembered, logged or passed
    // to onMessageShown.
    if (!messageLine) return;
    lastMessage = texto;
    messageLine->setText(texto);
    messageLine->setOpacity(1);
    if (panelMensajes)
        if (auto* anim = panelMensajes->getComponentInChildren<platform::Tween>(true)) anim->restartAndPlay();
    messageLog.push_back(texto);
    if (onMessageShown) onMessageShown(texto);
}

// lastMessage is left alone, so repeatMessage can bring the text back after the panel was hidden.
void GameInterface::messageOFF() {
    if (panelMensajes) panelMensajes->setActive(false);
    if (!messageLine) return;
    messageLine->setText("");
    messageLine->setOpacity(1);
}

void GameInterface::repeatMessage() {
    const std::string again = lastMessage;  // sayMessage overwrites lastMessage with its own argument
    sayMessage(again, false);
}

// ---- Turn timer --------------------------------------------------------------------------------------------

void GameInterface::enableTimer(timerMode mode) {
    switch (mode) {
        case TIMER_POWER:
            if (powerSlider) powerSlider->setActive(true);
            if (timeSlider) timeSlider->setActive(false);
            if (powerS) {
                powerS->setValue(1);
                powerS->setValue(0);
            }
            timer_time = kPowerTime;
            break;
        case TIMER_ROUND:
        case TIMER_DICE:
            if (timeSlider) timeSlider->setActive(true);
            if (powerSlider) powerSlider->setActive(false);
            // The two bars run in opposite directions: this one starts full at 1 and drains to 0,
            // while the power bar starts at 0 and fills up to 1.
            if (timeS) timeS->setValue(1);
            timer_time = mode == TIMER_ROUND ? kRoundTime : kDiceTime;
            break;
        default:
            // TIMER_VOID ends up here too. The return keeps the mode from being stored below, so
            // the timer stays off.
            disableTimer();
            return;
    }
    // Starting a timer while another runs simply replaces it: the mode changes and the count
    // begins again from 0.
    timer_mode = mode;
    timer_count = 0;
}

void GameInterface::disableTimer() {
    timer_count = 0;
    timer_mode = TIMER_VOID;
    if (timeSlider) timeSlider->setActive(false);
    if (powerSlider) powerSlider->setActive(false);
}

void GameInterface::fixedUpdate(float dt) {
    if (timer_mode == TIMER_VOID) {
        timer_count = 0;
        return;
    }
    platform::Time::keepFrames();
    // An open panel stops the count, so the player loses no time while the board is covered.
    if (!windowOver) timer_count += dt;

    if (timer_mode == TIMER_POWER) {
        if (!powerS) return;
        // The bar shows the share of timer_time that has passed: after half of it, 0.5. Once it is
        // full the device vibrates on each further step, and the mode stays on until enableTimer
        // or disableTimer changes it.
        if (powerS->value() < 1)
            powerS->setValue(timer_count / timer_time);
        else
            platform::Device::vibrate();
        return;
    }
    // A countdown without its bar could never show 0, so it runs out on the count alone.
    const bool showing = timeS ? timeS->value() > 0 : timer_count < timer_time + dt;
    // The bar is tested as the previous step left it, so an empty bar stands for one step before
    // time runs out. With 10 seconds and steps of 0.5, the bar reaches 0 at 10 and the countdown
    // ends at 10.5. The added dt in the test without a bar makes it end at 10.5 as well.
    if (showing) {
        if (timeS) timeS->setValue((timer_time - timer_count) / timer_time);
        return;
    }
    // The mode is saved because disableTimer resets it. The timer is stopped before the throw or
    // move below, so a timer started by either of them is not switched off again.
    const timerMode ran = timer_mode;
    disableTimer();
    if (ran == TIMER_DICE) {
        if (rounds) rounds->lanzar();
    } else if (engine) {
        // Reached when TIMER_ROUND has run out: the bot's play chooses the move for a human who
        // did not decide in time.
        engine->botPlay();
    }
}

// ---- Seat indicators ---------------------------------------------------------------------------------------

void GameInterface::EnableActivePlayersButtons(bool b) {
    if (!rounds) return;
    for (int i = 0; i < 4; ++i) {
        const GamePlayer* seat = rounds->players[i];
        // Seats that have finished, given up or are otherwise not INGAME keep the button state
        // they had, whatever b is.
        if (!seat || seat->playerStatus != INGAME) continue;
        setButtonInteractable(seatObject(i), b, true);
    }
}

// Unlike the method above, this ignores the seats' status and works without a round manager, but
// it too skips hidden buttons.
void GameInterface::DisablePlayersButtons() {
    for (int i = 0; i < 4; ++i) setButtonInteractable(seatObject(i), false, true);
}

void GameInterface::enablePlayerButton(bool b, int idx) { setButtonInteractable(seatObject(idx), b, true); }

void GameInterface::setBlink(int playerindex) {
    // Done before the range check, so an index such as -1 simply ends the blinking without
    // starting another.
    stopBlink();
    if (playerindex < 0 || playerindex > 3) return;
    const SeatLabels& labels = seatLabels(playerindex);
    GameObject* label = shown(labels.name);
    if (!label) return;
    // The mark blinks, not the name: a name faded in its blink could not be read.
    GameObject* mark = labels.turnMark;
    if (mark) mark->setActive(true);
    // A scene without a turn mark falls back to the tween on the name label.
    if (auto* anim = componentOf<platform::Tween>(mark ? mark : label)) anim->restartAndPlay();
}

void GameInterface::stopBlink() {
    for (int k = 1; k <= 4; ++k) {
        GameObject* seat = seatObject(k - 1);
        // A hidden seat is skipped completely, so its mark keeps whatever state it had.
        if (!seat || !seat->activeInHierarchy()) continue;
        const SeatLabels& labels = seatLabels(k - 1);
        // The name's tween is rewound as well, because setBlink plays that one when the seat has
        // no mark.
        if (auto* anim = componentOf<platform::Tween>(labels.name)) anim->rewind();
        if (GameObject* mark = labels.turnMark) {
            if (auto* anim = mark->getComponent<platform::Tween>()) anim->rewind();
            mark->setActive(false);
        }
    }
}

void GameInterface::showColourMarks() {
    const bool on = platform::prefs().getInt(kKeyColourMarks) == 1;
    platform::Scene& scene = gameObject().scene();
    static constexpr char kColours[4] = {'Y', 'B', 'R', 'G'};
    static constexpr const char* kDice[4] = {"diceY", "diceB", "diceR", "diceG"};
    for (int c = 0; c < 4; ++c) {
        // Tokens are named by colour letter and number, so c = 2 and k = 3 look up "R3". Of a
        // token's meshes only the Quad ones are switched; the others stay visible either way.
        // Hidden tokens are included, so they already match the setting when they appear.
        for (int k = 1; k <= 4; ++k)
            if (GameObject* t = scene.findIncludingInactive(std::string(1, kColours[c]) + std::to_string(k)))
                for (auto& comp : t->components())
                    if (auto* r = dynamic_cast<platform::MeshRenderer*>(comp.get()); r && r->kind == platform::MeshKind::Quad)
                        r->visible = on;
        // A die has no separate mark to switch: its whole texture is exchanged, and setting it
        // again with the option off restores the plain picture.
        if (GameObject* d = scene.findIncludingInactive(kDice[c]))
            if (auto* r = d->getComponent<platform::MeshRenderer>()) r->texture = on ? art::markedDiePicture(c) : art::diePicture(c);
        if (GameObject* m = scene.findIncludingInactive("SeatMark" + std::to_string(c + 1))) m->setActive(on);
    }
}

// Any colour other than yellow, blue or red goes to the fourth label. A hidden label is left with
// its old text.
void GameInterface::updateName(Colors c, const std::string& s) {
    const int k = (c == YELLOW || c == BLUE || c == RED) ? int(c) : 3;
    GameObject* label = shown(seatLabels(k).name);
    if (!label) return;
    if (auto* text = label->getComponent<platform::Text>()) text->setText(s);
}

// The camera brain is looked up before the wait, and its blend style changes only once n seconds
// have passed. Without a brain this is just a pause of n seconds and one frame.
platform::Sequence GameInterface::genericPause(float n) {
    platform::CameraBrain* brain = componentOf<platform::CameraBrain>(lookup("Camera"));
    co_await platform::waitSeconds(n);
    if (brain) brain->setDefaultBlend(platform::BlendStyle::EaseInOut);
    co_await platform::waitFrame();
}

}  // namespace CompleteProject
