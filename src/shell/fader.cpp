#include "shell/fader.h"

void Fader::awake() {
    canvasGroup = gameObject().getComponent<platform::DisplayGroup>();
    if (canvasGroup != nullptr) canvasGroup->setOpacity(1);
}

void Fader::FadeScene() {
    if (fading_) return;
    fading_ = true;
    if (canvasGroup != nullptr)
        platform::fadeGroup(*canvasGroup, 0, fadeDurationSeconds, delayBeforeFadingIn, fadeEase);
    platform::startSequence(pauseLaunch());
}

platform::Sequence Fader::pauseLaunch() {
    // The load is timed on its own rather than on the fade's end, so a slow fade set on the scene object
    // never holds the game back.
    co_await platform::waitSeconds(1.0f);
    platform::loadScene("brevalogame");
}
