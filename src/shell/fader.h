#pragma once
// Fader: fades a display group out and then loads the game scene. The menu's sits on the object of its display
// group; the menu's start button calls FadeScene().

#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "platform/ui.h"

class Fader : public platform::Component {
public:
    float delayBeforeFadingIn = 0;
    float fadeDurationSeconds = 1.0f;
    platform::Ease fadeEase = platform::Ease::Linear;
    platform::DisplayGroup* canvasGroup = nullptr;

    // Binds the group on the same object and shows it fully opaque.
    void awake() override;
    // Fades the group out and loads "brevalogame" one second later, whatever the fade's delay and length.
    // A second call while the first is under way does nothing, so a double press cannot load twice.
    void FadeScene();
    platform::Sequence pauseLaunch();

    bool fading() const { return fading_; }

private:
    bool fading_ = false;
};
