// The state and events of the interactive widgets. Each handler changes its own state before it calls the
// listeners and touches nothing afterwards, since a listener may load another scene.

#include <algorithm>
#include <cmath>

#include "platform/ui.h"
#include "runtime/ui/utf8.h"

namespace platform {

// --- Selectable ------------------------------------------------------------------------------------------------

bool Selectable::isInteractable() const {
    return interactable && enabled() && gameObject().activeInHierarchy() && groupsInteractable(gameObject());
}

void Selectable::pointerDown(Vec2) {
    pressed_ = true;
    onPress.invoke();
}

void Selectable::pointerUp() {
    pressed_ = false;
    onRelease.invoke();
}

void Button::click() { onClick.invoke(); }

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    onValueChanged.invoke(on);
}

// --- Slider ----------------------------------------------------------------------------------------------------

float Slider::clampValue(float v) const { return std::clamp(v, min_, max_); }

void Slider::setRange(float minValue, float maxValue) {
    if (std::isnan(minValue) || std::isnan(maxValue)) return;
    if (minValue > maxValue) std::swap(minValue, maxValue);
    min_ = minValue;
    max_ = maxValue;
    value_ = clampValue(value_);
}

void Slider::setValueWithoutNotify(float v) {
    if (std::isnan(v)) return;
    value_ = clampValue(v);
}

void Slider::setValue(float v) {
    if (std::isnan(v)) return;
    float c = clampValue(v);
    if (c == value_) return;
    value_ = c;
    onValueChanged.invoke(c);
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::pointerDrag(Vec2 screenPx) {
    auto* r = gameObject().getComponent<UiRect>();
    if (!r) return;
    Rect sr = r->screenRect();
    if (!(sr.width > 0)) return;
    float t = std::clamp((screenPx.x - sr.x) / sr.width, 0.0f, 1.0f);
    setValue(min_ + (max_ - min_) * t);
}

void Slider::pointerDown(Vec2 screenPx) {
    pointerDrag(screenPx);
    Selectable::pointerDown(screenPx);
}

// --- Dropdown --------------------------------------------------------------------------------------------------

int Dropdown::clampIndex(int index) const {
    if (options_.empty()) return 0;
    return std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::setOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    value_ = clampIndex(value_);
}

bool Dropdown::hasOption(int index) const { return index >= 0 && index < static_cast<int>(options_.size()); }

void Dropdown::setValueWithoutNotify(int index) {
    if (hasOption(index)) value_ = index;
}

void Dropdown::setValue(int index) {
    if (!hasOption(index) || index == value_) return;
    value_ = index;
    onValueChanged.invoke(index);
}

const std::string& Dropdown::captionText() const {
    static const std::string kEmpty;
    return options_.empty() ? kEmpty : options_[value_];
}

void Dropdown::select(int index) {
    expanded_ = false;
    setValue(index);
}

// --- InputField ------------------------------------------------------------------------------------------------

void InputField::setCharacterLimit(int limit) {
    characterLimit_ = std::max(0, limit);
    text_ = utf8::sanitize(text_, characterLimit_);
}

void InputField::setTextWithoutNotify(const std::string& t) { text_ = utf8::sanitize(t, characterLimit_); }

void InputField::setText(const std::string& t) {
    std::string s = utf8::sanitize(t, characterLimit_);
    if (s == text_) return;
    text_ = s;
    onValueChanged.invoke(s);
}

void InputField::endEdit() {
    focused_ = false;
    std::string s = text_;
    onEndEdit.invoke(s);
}

}  // namespace platform
