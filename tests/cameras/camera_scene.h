/*
 * Loads the scene for a test and hands it raw pointers to the parts. SetUp swaps in the temporary
 * store, sets the static game state, loads the scene through build() and then seats the four
 * players; TearDown undoes the global changes. The pointers are filled by index, so seat, colour,
 * die and the first catalogue entries share the numbers 0 to 3. A derived fixture can turn on
 * physicalDice(), or call build() from a scene of its own, which overwrites the pointers with
 * those of the new objects.
 */
#pragma once
// A small game scene for the camera and dice tests: "Camera" with the director, the nineteen virtual cameras,
// "tablero" with the real round manager and a recording opening roll, the four seats, a recording interface, two
// tokens and the four dice (physical ones when asked). Preferences live in a temporary store.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/game_player.h"
#include "board/game_token.h"
#include "cameras/cam_manager.h"
#include "dice/dice_manager.h"
#include "dice/dice_roller.h"
#include "dice/dice_sound.h"
#include "interface/game_interface.h"
#include "match/first_game.h"
#include "match/round_manager.h"
#include "platform/audio.h"
#include "platform/camera_rig.h"
#include "platform/device.h"
#include "platform/dice_kit.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "runtime/core/runtime.h"
#include "shell/save_data.h"

namespace camtest {

using namespace CompleteProject;
using platform::GameObject;
using platform::Vec3;

// The order has to be that of the director's catalogue: build() creates vcams[i] from name i, and
// the tests compare it with camList[i]. Entries 0 to 3 and 4 to 7 follow the colour numbers, so
// seat 2 is camRed and its top camera is entry 6.
inline const std::array<const char*, CamManager::NUMCAMS> kCamNames = {
    "camYellow",     "camBlue",        "camRed",         "camGreen",       "camTopYellow",
    "camTopBlue",    "camTopRed",      "camTopGreen",    "camLaunchBlue",  "camLaunchRed",
    "camLaunchGreen", "camLaunchYellow", "FakeCam3D_1",  "FakeCam3D_2",    "FakeCam2D_1",
    "FakeCam2D_2",   "followSide",     "followTop",      "followTopDice"};
inline const std::array<const char*, 4> kDieNames = {"diceY", "diceB", "diceR", "diceG"};
inline const std::array<const char*, 4> kColorWords = {"yellow", "blue", "red", "green"};

// Records what the dice ask of the interface; it runs no start-up or timer of its own.
struct RecordingInterface : GameInterface {
    std::vector<std::string> calls;
    void start() override {}
    void fixedUpdate(float) override {}
    void enableTimer(timerMode m) override { calls.push_back("timer " + std::to_string(int(m))); }
    void disableTimer() override { calls.push_back("stop timer"); }
    void EnableActivePlayersButtons(bool b) override { calls.push_back(b ? "buttons on" : "buttons off"); }
};

// Takes the die values without running an opening roll of its own.
struct RecordingFirstGame : FirstGame {
    std::vector<std::pair<int, int>> values;
    void awake() override {}
    void start() override {}
    void setDiceFirstGame(int v, Colors c) override { values.emplace_back(v, c); }
};

// Records the order in which start-up steps run, for the director's place in it.
struct StartProbe : platform::Component {
    int order;
    bool catalogueReady = false;
    explicit StartProbe(int o) : order(o) {}
    int executionOrder() const override { return order; }
    void start() override {
        auto* cam = platform::find("Camera")->getComponent<CamManager>();
        // Read once, when this start runs, so the flag tells whether the director was ready by
        // then and not whether it became ready later.
        catalogueReady = cam->camList[0].objeto != nullptr;
    }
};

class CameraScene : public ::testing::Test {
protected:
    // Physical dice on the kit, or plain objects the camera tests only look up.
    virtual bool physicalDice() const { return false; }

    void SetUp() override {
        // The object's address keeps fixtures that live at the same time apart. An address can
        // come back in a later test, so leftovers are deleted before the store opens.
        base_ = std::filesystem::path(::testing::TempDir()) /
                ("camscene_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::remove_all(base_);
        store_ = std::make_unique<platform::Prefs>(base_);
        previousPrefs_ = platform::setCurrentPrefs(store_.get());
        SaveData::gameMode = "3D";
        platform::DiceDebug::reset();
        platform::Random::seed(42);
        rt.registerScene("game", [this](platform::Scene& s) { build(s); });
        rt.requestLoad("game");
        for (int c = 0; c < 4; ++c) rounds->addOfflinePlayer(Colors(c), kColorWords[c], true);
    }
    void TearDown() override {
        platform::DiceDebug::reset();
        // Members are destroyed in reverse order of declaration, so store_ goes before rt. Putting
        // the old store back here keeps the global pointer from outliving the temporary one.
        platform::setCurrentPrefs(previousPrefs_);
        std::filesystem::remove_all(base_);
        SaveData::reset();
    }

    void build(platform::Scene& s) {
        GameObject& camera = s.createObject("Camera");
        camera.addComponent<platform::Camera>();
        cam = &camera.addComponent<CamManager>();
        for (int i = 0; i < CamManager::NUMCAMS; ++i) {
            vcams[i] = &s.createObject(kCamNames[i]).addComponent<platform::VirtualCamera>();
            // The catalogue's lens values (20 for the field of view; 2, 2.5 and 6 for the size)
            // differ from these two, so a test can tell a lens that was set from one left alone.
            vcams[i]->fieldOfView = 47.0f;
            vcams[i]->orthographicSize = 3.5f;
        }
        GameObject& holder = s.createObject("InterfaceHolder");
        interf = &holder.addComponent<RecordingInterface>();
        // The recording interface has an empty start(), so these fields are filled by hand.
        interf->btDice = &s.createObject("btDice");
        interf->powerSlider = &s.createObject("PowerSlider");
        interf->powerS = &interf->powerSlider->addComponent<platform::Slider>();
        interf->powerSlider->setActive(false);
        probe = &holder.addComponent<StartProbe>(-200);
        for (int k = 0; k < 4; ++k) s.createObject("btPlayer" + std::to_string(k + 1)).addComponent<GamePlayer>();
        GameObject& fichas = s.createObject("Fichas");
        tokenR1 = &s.createObject("R1", &fichas);
        tokenR1->addComponent<GameToken>(RED, 0);
        tokenB1 = &s.createObject("B1", &fichas);
        tokenB1->addComponent<GameToken>(BLUE, 0);

        // Three follow entries of the catalogue name this object as their follow target, so its
        // name matters.
        GameObject& board = s.createObject("tablero");
        rounds = &board.addComponent<RoundManager>();
        dice = &board.addComponent<DiceManager>();
        firstGame = &board.addComponent<RecordingFirstGame>();
        target = &s.createObject("DiceTarget");
        target->transform().setLocalPosition({1.5f, 0.5f, 1.6f});

        // The tray is centred under DiceTarget: both have x 1.5 and z 1.6.
        if (physicalDice()) s.system<platform::DiceWorld>().setTray({{1.5f, 0, 1.6f}, 7.5f, 7.5f, 8.0f}, &board);
        GameObject& parent = s.createObject("Dados");
        for (int c = 0; c < 4; ++c) {
            GameObject& d = s.createObject(kDieNames[c], &parent);
            d.transform().setLocalPosition(Board::diceThrowPos[c]);
            dieObjects[c] = &d;
            // Without physical dice the loop stops here for each die, so rollers[c] stays null and
            // dieObjects[c] is a bare object that can be found and switched off.
            if (!physicalDice()) continue;
            d.addComponent<platform::Collider>();
            d.addComponent<platform::DieBody>();
            d.addComponent<platform::RollableDie>();
            auto& reader = d.addComponent<platform::DieFaceReader>();
            d.addComponent<platform::AudioSource>("dice_knock");
            d.addComponent<DiceSound>();
            rollers[c] = &d.addComponent<DiceRoller>();
            rollers[c]->color = kColorWords[c];
            rollers[c]->faceReader = &reader;
        }
    }

    // Writes to the store that SetUp made current, so a change in the middle of a test counts from
    // the director's next call.
    void setPref(const char* key, int v) { store_->setInt(key, v); }
    // The names of the camera objects that are active now.
    std::vector<std::string> liveCams() const {
        std::vector<std::string> out;
        for (auto* v : vcams)
            if (v->gameObject().activeSelf()) out.push_back(v->gameObject().name());
        return out;
    }
    // Gives null for a name not in kCamNames. Tests use the result without a check, so a misspelt
    // name ends in a null dereference.
    platform::VirtualCamera* vcam(const std::string& name) const {
        for (int i = 0; i < CamManager::NUMCAMS; ++i)
            if (name == kCamNames[i]) return vcams[i];
        return nullptr;
    }

    platform::Runtime rt;
    CamManager* cam = nullptr;
    std::array<platform::VirtualCamera*, CamManager::NUMCAMS> vcams{};
    RecordingInterface* interf = nullptr;
    StartProbe* probe = nullptr;
    RoundManager* rounds = nullptr;
    DiceManager* dice = nullptr;
    RecordingFirstGame* firstGame = nullptr;
    GameObject* target = nullptr;
    GameObject* tokenR1 = nullptr;
    GameObject* tokenB1 = nullptr;
    std::array<GameObject*, 4> dieObjects{};
    std::array<DiceRoller*, 4> rollers{};

private:
    std::filesystem::path base_;
    std::unique_ptr<platform::Prefs> store_;
    platform::Prefs* previousPrefs_ = nullptr;
};

}  // namespace camtest
