#include "shell/save_data.h"

#include "shell/stored_keys.h"

bool SaveData::myDebug = false;
float SaveData::PAUSE = 3.0f;
// The 3D view until a play button chooses, so a game scene opened directly still has a definite view.
std::string SaveData::gameMode = "3D";
SaveData* SaveData::survivor_ = nullptr;

void SaveData::writeDefaults() { writeDefaults(platform::prefs()); }

void SaveData::writeDefaults(platform::Prefs& store) {
    const platform::Prefs::Batch oneWrite(store);
    for (const CompleteProject::StoredKey& k : CompleteProject::kStoredKeys) {
        if (store.hasKey(k.key)) continue;
        if (k.isString) store.setString(k.key, k.stringDefault);
        else store.setInt(k.key, k.intDefault);
    }
}

void SaveData::reset() {
    myDebug = false;
    PAUSE = 3.0f;
    gameMode = "3D";
}

SaveData::~SaveData() {
    if (survivor_ == this) survivor_ = nullptr;
}

void SaveData::start() {
    // Marked here rather than in awake(): moving the object to the surviving set while the scene is still
    // waking its objects would disturb that pass.
    if (survivor_ == nullptr) {
        survivor_ = this;
        platform::dontDestroyOnLoad(gameObject());
    }
    writeDefaults();
}
