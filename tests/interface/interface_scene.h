/*
 * Builds the scene in code, so that a test can call the interface directly and look at the result.
 * SetUp prepares the store and the static settings, registers build with the runtime and requests
 * the scene; build then creates the objects and stores pointers to them both in the components
 * that need them and in the fixture. A test usually goes on with seatUp to seat players and set
 * the phase and the seat on turn, and with run to let frames pass. Statics touched on the way are
 * reset in TearDown, so nothing carries over to the next test.
 */
#pragma once
// A game scene for the interface tests: the real interface on "InterfaceHolder" with every panel, label, slider
// and button it names; the real engine and round manager on "tablero" with a recording dice manager, dice whose
// throws are counted, the sixteen tokens and the four seats; the camera director with its nineteen cameras.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "board/game_player.h"
#include "board/game_token.h"
#include "cameras/cam_manager.h"
#include "cameras/camera_scene.h"
#include "dice/dice_manager.h"
#include "dice/dice_roller.h"
#include "engine/game_engine.h"
#include "interface/game_interface.h"
#include "match/first_game.h"
#include "match/round_manager.h"
#include "platform/audio.h"
#include "platform/camera_rig.h"
#include "platform/device.h"
#include "platform/localisation.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "runtime/core/runtime.h"
#include "shell/save_data.h"
#include "support/test_store.h"

namespace interftest {

using namespace CompleteProject;
using platform::GameObject;

// Four names per colour, in the order of the colour numbers: index 9 is R2, since 9 / 4 = 2 is RED
// and 9 % 4 = 1 is its second token. build and seatUp both rely on this order.
inline const char* const kTokenNames[16] = {"Y1", "Y2", "Y3", "Y4", "B1", "B2", "B3", "B4",
                                            "R1", "R2", "R3", "R4", "G1", "G2", "G3", "G4"};

// A die whose throw is only counted.
struct CountingRoller : DiceRoller {
    int throws = 0;
    // No die rolls here, so no value arrives by itself; a test that needs one writes it into the
    // engine.
    void lanzar() override {
        ++throws;
        valueSent = false;
    }
};

// Calls to disable the dice are counted and calls to enable one do nothing, so a test can check
// the first without the second having any effect.
struct RecordingDice : DiceManager {
    int disables = 0;
    void DisableAll() override { ++disables; }
    void enableDiceAction(Colors) override {}
};

// The opening roll stays out of the way: the tests set the phase themselves.
struct IdleFirstGame : FirstGame {
    void awake() override {}
    void start() override {}
};

class InterfaceScene : public ::testing::Test {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // The order matters: configurePrefs writes through prefs(), which needs the store, and its
    // values must be there before the scene is requested. When this returns, the scene is built
    // and the pointers below are set.
    void SetUp() override {
        // These texts are what the tests compare with. "{name} to go" gets the number put in for
        // the name, which gives "71 to go".
        store_ = std::make_unique<testsupport::TestStore>(
            "interf", R"({"HOME": "Nest", "GOAL": "Finish", "MSGSTARTING": "Starting...", "MOVE": "moves", "UI_TOKEN_TO_GO": "{name} to go"})");
        SaveData::gameMode = "3D";
        platform::Device::reset();
        configurePrefs();
        rt.registerScene("interf", [this](platform::Scene& s) { build(s); });
        rt.requestLoad("interf");
    }
    void TearDown() override {
        // The callback is static and may capture a test's local variables, so it is emptied before
        // it could be called in a later test.
        GameInterface::onMessageShown = {};
        store_.reset();
        SaveData::reset();
        platform::Device::reset();
    }
    // Stored options the scene should start with.
    virtual void configurePrefs() {}

    static platform::Button& button(platform::Scene& s, const std::string& name, GameObject* parent = nullptr) {
        return s.createObject(name, parent).addComponent<platform::Button>();
    }
    // Adds a tween with one clip, "show", which fades from 0 to 1 in 0.3 seconds. Tests reach it
    // through tweenOf to see whether it is playing.
    static platform::Tween& anim(GameObject& o) {
        auto& t = o.addComponent<platform::Tween>();
        t.add(platform::TweenClip::fade("show", 0, 1, 0.3f));
        return t;
    }

    void build(platform::Scene& s) {
        GameObject& camera = s.createObject("Camera");
        mainCamera = &camera.addComponent<platform::Camera>();
        brain = &camera.addComponent<platform::CameraBrain>();
        cam = &camera.addComponent<CamManager>();
        // Index i gives both the name and the place in vcams, so a test can go from a camera
        // number to its object. All start with the same lens values, which makes a change to one
        // of them stand out.
        for (int i = 0; i < CamManager::NUMCAMS; ++i) {
            auto& v = s.createObject(camtest::kCamNames[i]).addComponent<platform::VirtualCamera>();
            v.fieldOfView = 47.0f;
            v.orthographicSize = 3.5f;
            vcams[i] = &v;
        }

        GameObject& holder = s.createObject("InterfaceHolder");
        // The interface component is created before the panels, because the blocks below write the
        // objects they make into its fields.
        interf = &holder.addComponent<GameInterface>();
        GameObject& canvas = s.createObject("MainCanvas");

        GameObject& messages = s.createObject("PanelMensajes", &canvas);
        anim(messages);
        messageLine = &s.createObject("MessageText", &messages).addComponent<platform::Text>();
        interf->panelMensajes = &messages;

        GameObject& timeBar = s.createObject("TimeSlider", &canvas);
        timeBar.addComponent<platform::Slider>();
        GameObject& powerBar = s.createObject("PowerSlider", &canvas);
        powerBar.addComponent<platform::Slider>();
        interf->timeSlider = &timeBar;
        interf->powerSlider = &powerBar;

        interf->btDice = &button(s, "btDice", &canvas).gameObject();
        interf->btTokens = &button(s, "btTokens", &canvas).gameObject();
        interf->btConfig = &button(s, "btConfig", &canvas).gameObject();
        interf->btFullScreen = &button(s, "btFullScreen", &canvas).gameObject();
        interf->btGameResult = &button(s, "btResult", &canvas).gameObject();
        GameObject& tokenPanel = s.createObject("PanelTokens", &canvas);
        interf->panelTokens = &tokenPanel;
        // Pointers to the four separate fields let one loop fill them: k = 0 creates btToken1 and
        // stores it in token1. The toggles and seats further down use the same pattern.
        std::array<GameObject**, 4> tokenButtons = {&interf->token1, &interf->token2, &interf->token3,
                                                    &interf->token4};
        for (int k = 0; k < 4; ++k) {
            GameObject& b = button(s, "btToken" + std::to_string(k + 1), &tokenPanel).gameObject();
            // The picture and the text sit on children of the button, so they have to be looked up
            // with getComponentInChildren.
            s.createObject("Icon", &b).addComponent<platform::Image>();
            s.createObject("Caption", &b).addComponent<platform::Text>();
            *tokenButtons[k] = &b;
        }
        // Score and name labels count from 1 while colours count from 0, so RED, which is 2, has
        // Score3.
        for (int k = 1; k <= 4; ++k) {
            GameObject& score = s.createObject("Score" + std::to_string(k), &canvas);
            score.addComponent<platform::Text>();
            anim(score);
            GameObject& name = s.createObject("PlayerName" + std::to_string(k), &canvas);
            name.addComponent<platform::Text>();
            name.addComponent<platform::Tween>().add(platform::TweenClip::blink("blink", 0.2f, 0.25f));
        }

        GameObject& options = s.createObject("PanelOptions", &canvas);
        options.addComponent<platform::Image>();
        anim(options);
        interf->panelOptions = &options;
        std::array<platform::Toggle**, 4> toggles = {&interf->optAutoTurn, &interf->optTiempo, &interf->optMusicOff,
                                                     &interf->optEffectsOff};
        const char* toggleNames[4] = {"optAutoTurn", "optTiempo", "optMusicOff", "optEffectsOff"};
        for (int k = 0; k < 4; ++k)
            *toggles[k] = &s.createObject(toggleNames[k], &options).addComponent<platform::Toggle>();
        heightSlider = &s.createObject("Slider", &options).addComponent<platform::Slider>();
        fovSlider = &s.createObject("FovSlider", &options).addComponent<platform::Slider>();
        // The cameras' starting values, 47 for the field of view and 3.5 for the orthographic
        // size, lie inside these two ranges, so the sliders can show them.
        fovSlider->setRange(10, 90);
        orthoSlider = &s.createObject("OrthoSlider", &options).addComponent<platform::Slider>();
        orthoSlider->setRange(1, 10);
        interf->fovSlider_object = &fovSlider->gameObject();
        interf->orthoSlider_object = &orthoSlider->gameObject();

        GameObject& seatPanel = s.createObject("PanelPlayer", &canvas);
        anim(seatPanel);
        leaveName = &s.createObject("lbLeaveName", &seatPanel).addComponent<platform::Text>();
        GameObject& results = s.createObject("PanelResults", &canvas);
        anim(results);
        for (int k = 0; k < 4; ++k)
            resultLines[k] = &s.createObject("result" + std::to_string(k + 1), &results).addComponent<platform::Text>();

        // Interface and fixture hold the same source, so a test sees directly what the interface
        // does to the music.
        music = &holder.addComponent<platform::AudioSource>("game_music", 1.0f, true);
        interf->music = music;

        GameObject& fichas = s.createObject("Fichas");
        for (int i = 0; i < 16; ++i) {
            auto& o = s.createObject(kTokenNames[i], &fichas);
            // For i = 6 this makes B3: colour 6 / 4 = 1, which is BLUE, and number 6 % 4 = 2,
            // counted from zero.
            o.addComponent<GameToken>(Colors(i / 4), i % 4);
        }
        GameObject& board = s.createObject("tablero");
        engine = &board.addComponent<GameEngine>();
        engine->ghostToken = &s.createObject("Ghost");
        rounds = &board.addComponent<RoundManager>();
        // The result lines belong to the round manager, not to the interface, so they are wired
        // here once that component exists.
        rounds->result1 = resultLines[0];
        rounds->result2 = resultLines[1];
        rounds->result3 = resultLines[2];
        rounds->result4 = resultLines[3];
        dice = &board.addComponent<RecordingDice>();
        board.addComponent<IdleFirstGame>();
        const char* dieNames[4] = {"diceY", "diceB", "diceR", "diceG"};
        for (int c = 0; c < 4; ++c) rollers[c] = &s.createObject(dieNames[c]).addComponent<CountingRoller>();
        std::array<GameObject**, 4> seats = {&interf->Player1, &interf->Player2, &interf->Player3, &interf->Player4};
        // One object carries both the player and its button. Its colour is c and its name ends in
        // c + 1, so Player3 is RED.
        for (int c = 0; c < 4; ++c) {
            GameObject& seat = s.createObject("btPlayer" + std::to_string(c + 1), &canvas);
            seat.addComponent<GamePlayer>().gameColor = Colors(c);
            seatButtons[c] = &seat.addComponent<platform::Button>();
            *seats[c] = &seat;
        }
    }

    // Seats in play by colour (human or bot), the phase, and `first` on turn as the engine's seat.
    void seatUp(std::vector<std::pair<Colors, bool>> seats, int first, GamePhase phase = MAINGAME) {
        // The pair says whether the seat is a bot while addOfflinePlayer takes the opposite, hence
        // the negation. The name is P and the colour's letter: for RED, kTokenNames[8] is "R1",
        // which gives "PR".
        for (auto [c, bot] : seats) rounds->addOfflinePlayer(c, std::string("P") + kTokenNames[4 * c][0], !bot);
        rounds->Fase = phase;
        // The round manager's index and the engine's current player are set together so that both
        // agree on who is on turn. first should be one of the seats just added.
        rounds->playerIndex = first;
        engine->currentPlayer = rounds->players[first];
    }
    // A slot is four times the colour plus the token number, 0 to 15; slot 5 is B2.
    GameToken& tok(int slot) const { return *engine->fichas[slot]; }

    void run(double seconds) {
        // A part of a frame counts as a whole one: 0.02 seconds runs two frames. The small margin
        // absorbs rounding in the sum, so that a whole number of frames does not gain an extra
        // one.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) rt.frame(kFrame);
    }
    platform::Prefs& prefs() { return store_->prefs(); }
    platform::Scene& scene() { return *rt.scene(); }
    std::string text(const std::string& name) { return platform::ui::label(scene(), name); }
    // Gives null both for a missing object and for one without a tween, so a test that expects the
    // tween should check before using it.
    platform::Tween* tweenOf(const std::string& name) {
        GameObject* o = scene().findIncludingInactive(name);
        return o ? o->getComponent<platform::Tween>() : nullptr;
    }
    bool interactable(GameObject* o) const { return o->getComponent<platform::Selectable>()->interactable; }

    platform::Runtime rt;
    // The raw pointers from here on are set by build and own nothing. They point into the
    // runtime's scene and must not be used once their object has been destroyed.
    GameInterface* interf = nullptr;
    GameEngine* engine = nullptr;
    RoundManager* rounds = nullptr;
    RecordingDice* dice = nullptr;
    CamManager* cam = nullptr;
    platform::Camera* mainCamera = nullptr;
    platform::CameraBrain* brain = nullptr;
    std::array<platform::VirtualCamera*, CamManager::NUMCAMS> vcams{};
    std::array<CountingRoller*, 4> rollers{};
    std::array<platform::Button*, 4> seatButtons{};
    std::array<platform::Text*, 4> resultLines{};
    platform::Text* messageLine = nullptr;
    platform::Text* leaveName = nullptr;
    platform::Slider* heightSlider = nullptr;
    platform::Slider* fovSlider = nullptr;
    platform::Slider* orthoSlider = nullptr;
    platform::AudioSource* music = nullptr;

private:
    // Lives from SetUp to TearDown; tests reach it through prefs(), which must not be called
    // outside that span.
    std::unique_ptr<testsupport::TestStore> store_;
};

}  // namespace interftest
