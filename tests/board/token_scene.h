/*
 * Puts real GameToken components into a small scene and swaps what surrounds them for parts a test
 * can set and read. load() registers a builder and requests the scene; the builder fills the raw
 * pointers that tests then use, so load() comes before any of them is touched. FakeHost logs the
 * tokens' requests in order, which lets a test compare whole sequences. Time moves only through
 * run(), runUntil() or rt.frame(), and SetUp and TearDown wrap each test in its own preferences
 * store.
 */
#pragma once
// A small game-scene stand-in for token tests: "Fichas" with token children, a recording engine on "tablero",
// a move sound on "AudioMove" and the interface on "InterfaceHolder", driven frame by frame by a Runtime.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/game_token.h"
#include "interface/game_interface.h"
#include "platform/audio.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/tween.h"
#include "runtime/core/runtime.h"

namespace boardtest {

using namespace CompleteProject;
using platform::Vec3;

// Records what tokens ask of the engine and answers the selection check as told.
struct FakeHost : platform::Component, TokenHost {
    bool allowSelection = true;
    int goalsOfEachColour = 0;
    float walkFactor = 1.0f;
    std::vector<GameToken*> tokens;
    std::vector<std::string> calls;
    // Kept apart from calls, so a reported start square never shows up in a comparison of the call
    // log.
    std::vector<std::pair<int, GameToken*>> lastOnStart;

    bool preProcessClick(GameToken& t) override {
        calls.push_back("preProcessClick " + t.gameObject().name());
        return allowSelection;
    }
    // Puts out every token of the colour, the asking one included, so a token that wants to blink
    // has to switch itself on after this call.
    void clearTokensBlink(GameToken& t) override {
        calls.push_back("clearTokensBlink " + t.gameObject().name());
        for (GameToken* f : tokens)
            if (f->color == t.color) f->setBlink(false);
    }
    void setGhostToken(GameToken& t) override { calls.push_back("setGhostToken " + t.gameObject().name()); }
    void clearGhostToken() override { calls.push_back("clearGhostToken"); }
    void ProcessClick(const std::string& name, bool botclick) override {
        calls.push_back("ProcessClick " + name + (botclick ? " bot" : " human"));
    }
    int goalCount(int) const override { return goalsOfEachColour; }
    void setLastOnStart(int square, GameToken& t) override { lastOnStart.emplace_back(square, &t); }
    float walkTimeFactor() const override { return walkFactor; }
};

// The move sound of the tests: a step of ten frames at 60 frames a second.
inline constexpr const char* kStepClip = "board_test_step";

inline void registerStepClip() {
    platform::AudioClip clip;
    clip.name = kStepClip;
    clip.samples.assign(platform::AudioClip::kSampleRate / 6, 0);
    platform::AudioClips::add(std::move(clip));
}

struct TokenSpec {
    std::string name;
    Colors color;
    int startidx;
};

class TokenScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        // The fixture's address keeps the folders of fixtures alive together apart. An address can
        // come round again in a later run, hence the removal before the store opens.
        prefsDir_ = std::filesystem::path(::testing::TempDir()) /
                    ("board_prefs_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::remove_all(prefsDir_);
        store_ = std::make_unique<platform::Prefs>(prefsDir_);
        previous_ = platform::setCurrentPrefs(store_.get());
    }
    void TearDown() override {
        // The previous store becomes current again before this one is destroyed, so the current
        // pointer never dangles; the folder goes last.
        platform::setCurrentPrefs(previous_);
        store_.reset();
        std::filesystem::remove_all(prefsDir_);
    }

    // Builds and loads the scene; withCollaborators false leaves out "tablero", "AudioMove" and "InterfaceHolder".
    void load(std::vector<TokenSpec> specs, bool withCollaborators = true) {
        // specs is captured by value because the registry keeps the builder after load() returns.
        // The builder appends to tokens and blinks without clearing them, so call load() once per
        // test.
        rt.registerScene("tokens", [this, specs, withCollaborators](platform::Scene& s) {
            auto& fichas = s.createObject("Fichas");
            for (const auto& token : specs) {
                auto& o = s.createObject(token.name, &fichas);
                o.transform().setLocalScale({0.3f, 0.3f, 0.3f});
                tokens.push_back(&o.addComponent<GameToken>(token.color, token.startidx));
                blinks.push_back(&o.addComponent<platform::Tween>());
                blinks.back()->add(platform::TweenClip::blink("blink", 0.3f, 0.25f));
            }
            // On this path host, sound and interf stay null, and a test that asks for it must not
            // use them.
            if (!withCollaborators) return;
            host = &s.createObject("tablero").addComponent<FakeHost>();
            // Copied after the loop, when the list is complete; clearTokensBlink walks this copy.
            host->tokens = tokens;
            registerStepClip();
            sound = &s.createObject("AudioMove").addComponent<platform::AudioSource>(kStepClip);
            interf = &s.createObject("InterfaceHolder").addComponent<GameInterface>();
        });
        rt.requestLoad("tokens");
    }

    // Runs frames until pred holds (or the limit passes); answers the game seconds it took.
    template <class Pred>
    double runUntil(Pred pred, double limitSeconds = 10.0, float dt = kFrame) {
        // pred is tested before the first frame, so a condition that already holds gives 0. A
        // result at or past the limit does not tell whether pred held; check it again.
        double t = 0;
        while (!pred() && t < limitSeconds) {
            rt.frame(dt);
            t += dt;
        }
        return t;
    }
    void run(double seconds, float dt = kFrame) {
        // The small slack stops rounding in the sum from adding a frame: run(0.4) at the default
        // step runs 24 frames.
        for (double t = 0; t < seconds - 1e-9; t += dt) rt.frame(dt);
    }

    static void expectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
        EXPECT_NEAR(a.x, b.x, tol);
        EXPECT_NEAR(a.y, b.y, tol);
        EXPECT_NEAR(a.z, b.z, tol);
    }

    platform::Prefs& prefs() { return *store_; }

    platform::Runtime rt;
    std::vector<GameToken*> tokens;
    std::vector<platform::Tween*> blinks;
    FakeHost* host = nullptr;
    platform::AudioSource* sound = nullptr;
    GameInterface* interf = nullptr;

private:
    std::filesystem::path prefsDir_;
    std::unique_ptr<platform::Prefs> store_;
    platform::Prefs* previous_ = nullptr;
};

}  // namespace boardtest
