/*
 * Drives the sound manager's handlers in a small scene and checks which audio sources play
 * afterwards. One table pairs each sound object with the call expected to start it, and the scene
 * builder, the stop-and-listen helper and the tests all walk that table. Each test builds its own
 * run and varies one thing: the stored effects option, the match phase or an absent object.
 */
#include "shell/sound_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "match/round_manager.h"
#include "platform/audio.h"
#include "platform/prefs.h"
#include "runtime/core/runtime.h"
#include "runtime/prefs/temp_dir.h"

using CompleteProject::RoundManager;
using CompleteProject::SoundManager;

namespace {

struct Handler {
    const char* object;
    void (SoundManager::*call)();
};
const Handler kHandlers[] = {
    {"ButtonClickSound", &SoundManager::OnButtonClick},   {"ButtonPressSound", &SoundManager::OnButtonPress},
    {"WindowMoveLeftSound", &SoundManager::OnWindowMoveLeft}, {"WindowMoveRightSound", &SoundManager::OnWindowMoveRight},
    {"WindowCloseSound", &SoundManager::OnWindowClose},   {"SoundOption", &SoundManager::OnOptionClick},
    {"ButtonPlayerSound", &SoundManager::OnButtonPlayerClick},
};

// A scene with the seven sound objects (but `missing`), a sound manager and, for the game, a round manager.
struct SoundRun {
    testutil::TempDir dir;
    platform::Prefs store{dir.path};
    // Members initialise in declaration order, so the temporary store is current before the
    // runtime is built.
    platform::Prefs* previous = platform::setCurrentPrefs(&store);
    platform::Runtime rt;
    SoundManager* sounds = nullptr;
    RoundManager* rounds = nullptr;

    explicit SoundRun(bool gameScene, const std::string& missing = "") {
        rt.registerScene("s", [&](platform::Scene& s) {
            if (gameScene) rounds = &s.createObject("tablero").addComponent<RoundManager>();
            for (const Handler& h : kHandlers)
                if (h.object != missing) s.createObject(h.object).addComponent<platform::AudioSource>("button_click");
            // The manager is added last, when the sound objects and the round manager are already
            // in the scene for it to find.
            sounds = &s.createObject("SoundManager").addComponent<SoundManager>();
        });
        // The load has to happen inside the constructor: the builder captures its parameters by
        // reference, and the tests read sounds and rounds straight after construction.
        rt.requestLoad("s");
    }
    ~SoundRun() { platform::setCurrentPrefs(previous); }

    platform::AudioSource* source(const char* name) {
        platform::GameObject* o = rt.scene()->find(name);
        return o ? o->getComponent<platform::AudioSource>() : nullptr;
    }
    // Stops every source, makes the call and answers which sources play.
    std::vector<std::string> playingAfter(void (SoundManager::*call)()) {
        // Without this a source still playing from an earlier call would be counted for this one.
        for (const Handler& h : kHandlers)
            if (auto* s = source(h.object)) s->stop();
        (sounds->*call)();
        std::vector<std::string> out;
        for (const Handler& h : kHandlers)
            if (auto* s = source(h.object); s && s->isPlaying()) out.push_back(h.object);
        return out;
    }
};

}  // namespace

TEST(SoundManager, EachHandlerPlaysItsOwnSourceWhileEffectsAreOn) {
    SoundRun run(false);
    EXPECT_EQ(run.sounds->rounds, nullptr);
    for (const Handler& h : kHandlers) {
        SCOPED_TRACE(h.object);
        // Comparing the whole list also proves that no other source started.
        EXPECT_EQ(run.playingAfter(h.call), std::vector<std::string>{h.object});
    }
}

TEST(SoundManager, TheEffectsOptionIsReadAtEveryCall) {
    SoundRun run(false);
    const struct {
        bool set;
        int stored;
        bool plays;
    } cases[] = {{true, 1, false}, {true, 0, true}, {true, 2, false}, {true, -1, false}, {false, 0, true}};
    // Only a stored 0 or an absent key lets sounds play; 2 and -1 silence them just as 1 does. The
    // same run serves all cases, so a value remembered from the first would fail the later ones.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        if (c.set) run.store.setInt("key_opt_effectsoff", c.stored);
        else run.store.deleteKey("key_opt_effectsoff");
        for (const Handler& h : kHandlers) EXPECT_EQ(!run.playingAfter(h.call).empty(), c.plays) << h.object;
    }
}

TEST(SoundManager, OptionClicksAreSilentWhileTheMatchIsLoading) {
    SoundRun run(true);
    ASSERT_EQ(run.sounds->rounds, run.rounds);
    const struct {
        CompleteProject::GamePhase phase;
        bool plays;
    } cases[] = {{CompleteProject::LOAD, false},
                 {CompleteProject::FIRSTGAME, true},
                 {CompleteProject::MAINGAME, true},
                 {CompleteProject::ENDGAME, true}};
    for (const auto& c : cases) {
        // The phase is written directly and no frame runs before the calls, so the match logic
        // cannot move it on.
        run.rounds->Fase = c.phase;
        EXPECT_EQ(!run.playingAfter(&SoundManager::OnOptionClick).empty(), c.plays) << c.phase;
        // The phase silences only the option sound.
        EXPECT_FALSE(run.playingAfter(&SoundManager::OnButtonClick).empty());
    }
}

TEST(SoundManager, AMissingObjectSilencesOnlyItsSound) {
    SoundRun run(false, "WindowCloseSound");
    // The field stays null, and the handler must then return quietly. The other sources are still
    // found, as the last check shows.
    EXPECT_EQ(run.sounds->soundClose, nullptr);
    EXPECT_TRUE(run.playingAfter(&SoundManager::OnWindowClose).empty());
    EXPECT_EQ(run.playingAfter(&SoundManager::OnButtonClick), std::vector<std::string>{"ButtonClickSound"});
}
