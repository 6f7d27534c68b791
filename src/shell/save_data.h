#pragma once
// SaveData: the process-wide settings that outlive scene changes (debug logging, the standard pause, the view),
// read and written directly by the other parts. Its component survives scene loads and writes first-run defaults.

#include <string>

#include "platform/prefs.h"
#include "platform/scene.h"

class SaveData : public platform::Component {
public:
    static bool myDebug;          // diagnostic logging throughout the game
    static float PAUSE;           // seconds of the standard pause after an announcement
    static std::string gameMode;  // the view, "3D" or "2D"

    // Writes the default of every stored key that is absent, in the order of the key table; present keys,
    // whatever they hold, are left alone.
    static void writeDefaults();
    static void writeDefaults(platform::Prefs& store);
    // Back to the values of process start, for tests and the harness.
    static void reset();

    ~SaveData() override;

    // Starts before the other components of its scene, so a first-run menu already reads the defaults.
    int executionOrder() const override { return -1000; }
    // Keeps its object across scene loads (only the first instance: a menu loaded again brings a new copy,
    // which then ends with its scene instead of piling up) and writes the defaults.
    void start() override;

private:
    static SaveData* survivor_;
};
