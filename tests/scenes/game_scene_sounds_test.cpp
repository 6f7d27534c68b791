// The game scene's interface sounds: its controls sound through the sound manager, the option toggles stay
// silent while the match loads, and the sound-effects option silences every one of them.

#include <gtest/gtest.h>

#include <string>

#include "match/round_manager.h"
#include "platform/audio.h"
#include "shell/sound_manager.h"
#include "support/harness.h"

namespace {

using namespace CompleteProject;

// Loads the game scene in the harness and checks which audio sources play when controls are
// clicked. The helpers find a source by object name, stop the whole list, or report whether one of
// the list is playing. One test checks the sound manager's references; the other clicks through a
// table of controls twice, with effects on and then off. Every click follows a stop of the whole
// list, so a sound heard afterwards belongs to that click.
constexpr const char* kSoundObjects[] = {"ButtonClickSound",    "ButtonPressSound", "WindowMoveLeftSound",
                                         "WindowMoveRightSound", "WindowCloseSound", "SoundOption",
                                         "ButtonPlayerSound"};

// Null stands both for a missing object and for one without an audio source, so callers test the
// result before using it.
platform::AudioSource* source(harness::GameHarness& h, const char* name) {
    platform::GameObject* o = h.scene().find(name);
    return o != nullptr ? o->getComponent<platform::AudioSource>() : nullptr;
}

void stopAll(harness::GameHarness& h) {
    for (const char* name : kSoundObjects)
        if (auto* s = source(h, name)) s->stop();
}

bool anyPlaying(harness::GameHarness& h) {
    for (const char* name : kSoundObjects)
        if (auto* s = source(h, name); s != nullptr && s->isPlaying()) return true;
    return false;
}

TEST(GameSceneSounds, TheManagerFindsTheBoardAndEverySound) {
    harness::GameHarness h(3);
    h.loadGame();
    platform::GameObject* o = h.scene().find("SoundManager");
    ASSERT_TRUE(o);
    auto* sounds = o->getComponent<SoundManager>();
    ASSERT_TRUE(sounds);
    EXPECT_EQ(sounds->rounds, &h.rounds());
    for (platform::AudioSource* s : {sounds->soundClick, sounds->soundPress, sounds->soundMoveLeft,
                                     sounds->soundMoveRight, sounds->soundClose, sounds->soundOption,
                                     sounds->playerOption})
        EXPECT_TRUE(s);
}

TEST(GameSceneSounds, ControlsSoundOnceTheMatchHasLoadedAndNotWithEffectsOff) {
    harness::GameHarness h(3);
    h.seat({{YELLOW, false, "Ana"}, {BLUE, false, "Bruno"}});
    // Options that differ from the toggles' first state: the interface switches them on as the match loads.
    h.prefs().setInt("key_opt_timelimit", 1);
    h.prefs().setInt("key_opt_autoturn", 1);
    h.loadGame();
    ASSERT_TRUE(source(h, "SoundOption"));
    EXPECT_FALSE(source(h, "SoundOption")->isPlaying()) << "setting up the options is not a click";
    h.startGame(YELLOW);
    h.frames(2);

    // The rows run in order on one scene, so a click meets the state left by those before it, and
    // the second pass starts where the first ended.
    const struct {
        const char* control;
        const char* sound;
    } cases[] = {{"btConfig", "WindowMoveLeftSound"}, {"optMusicOff", "SoundOption"},
                 {"optTiempo", "SoundOption"},       {"btCloseOptions", "WindowCloseSound"},
                 {"btPlayer2", "ButtonPlayerSound"}, {"btClosePlayer", "WindowCloseSound"},
                 {"btFullScreen", "ButtonClickSound"}};
    for (int effectsOff : {0, 1}) {
        h.prefs().setInt("key_opt_effectsoff", effectsOff);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.control) + (effectsOff ? " with effects off" : ""));
            stopAll(h);
            ASSERT_TRUE(h.click(c.control));
            // Silence is checked over the whole list, so a wrong sound fails too; with effects on,
            // only the named source is checked.
            if (effectsOff) EXPECT_FALSE(anyPlaying(h));
            else EXPECT_TRUE(source(h, c.sound) && source(h, c.sound)->isPlaying());
        }
    }
}

}  // namespace
