// The state and events of the interactive widgets. Each handler changes its own state before it calls the
// listeners and touches nothing afterwards, since a listener may load another scene.

#include <algorithm>
#include <cmath>

#include "platform/ui.h"
#include "runtime/ui/utf8.h"

namespace platform {

// --- Selectable ------------------------------------------------------------------------------------------------

bool Selectable::isInteractable() const {
    // All four conditions must hold. No handler in this file asks it, so pointerDown, click and
    // setValue act even while it is false.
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
    // An unchanged state returns early, so a listener that sets the same value again does not set
    // off another round of calls.
    if (on == isOn_) return;
    isOn_ = on;
    onValueChanged.invoke(on);
}

// --- Slider ----------------------------------------------------------------------------------------------------

float Slider::clampValue(float v) const { return std::clamp(v, min_, max_); }

// NaN is refused first because it would pass the swap test and spoil every later clamp. The ends
// are put in order because std::clamp needs low <= high. The value is pulled into the new range
// without calling listeners: with a value of 8, setRange(5, 0) gives 0..5 and a value of 5.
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
    // Compared after clamping, so pushing past an end is silent: at a maximum of 10, setValue(12)
    // clamps to 10 and returns here.
    if (c == value_) return;
    value_ = c;
    onValueChanged.invoke(c);
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::pointerDrag(Vec2 screenPx) {
    auto* r = gameObject().getComponent<UiRect>();
    if (!r) return;
    Rect sr = r->screenRect();
    // Written as a negated test so that a NaN width is turned away along with zero and negative
    // ones.
    if (!(sr.width > 0)) return;
    // Only x counts, and dragging past either side holds the end value. For a rect at x 100 and
    // 200 wide, a pointer at 150 gives t = 0.25, or 2.5 in a range of 0..10.
    float t = std::clamp((screenPx.x - sr.x) / sr.width, 0.0f, 1.0f);
    setValue(min_ + (max_ - min_) * t);
}

void Slider::pointerDown(Vec2 screenPx) {
    pointerDrag(screenPx);
    Selectable::pointerDown(screenPx);
}

// --- Dropdown --------------------------------------------------------------------------------------------------

int Dropdown::clampIndex(int index) const {
    // With no options the upper bound would be -1, below the lower one. The 0 returned is then not
    // a usable index, which is why captionText() tests for an empty list.
    if (options_.empty()) return 0;
    return std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
}

// Keeps the chosen index, not the chosen text, and calls no listener. Index 4 with three new
// options becomes 2.
void Dropdown::setOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    value_ = clampIndex(value_);
}

bool Dropdown::hasOption(int index) const { return index >= 0 && index < static_cast<int>(options_.size()); }

void Dropdown::setValueWithoutNotify(int index) {
    if (hasOption(index)) value_ = index;
}

void Dropdown::setValue(int index) {
    // An index out of range is ignored, not clamped as a slider's value is.
    if (!hasOption(index) || index == value_) return;
    value_ = index;
    onValueChanged.invoke(index);
}

const std::string& Dropdown::captionText() const {
    static const std::string kEmpty;
    return options_.empty() ? kEmpty : options_[value_];
}

void Dropdown::select(int index) {
    // The list closes even when the index is invalid or already chosen, cases in which setValue()
    // does nothing.
    expanded_ = false;
    setValue(index);
}

// --- InputField ------------------------------------------------------------------------------------------------

namespace {
// Byte offset of the code point at `position` in valid UTF-8 (the end when past it).
std::size_t byteOffset(const std::string& s, int position) {
    // Each round passes one lead byte and then its continuation bytes (10xxxxxx). In "aéb"
    // position 2 is byte 3, since é takes two bytes.
    std::size_t i = 0;
    for (int n = 0; i < s.size() && n < position; ++n) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}
}  // namespace

void InputField::setCharacterLimit(int limit) {
    characterLimit_ = std::max(0, limit);
    // The text may get shorter here without a call to listeners. The caret is clamped afterwards
    // because setCaret() measures the new text.
    text_ = utf8::sanitize(text_, characterLimit_);
    setCaret(caret_);
}

int InputField::length() const { return utf8::length(text_); }

void InputField::setTextWithoutNotify(const std::string& t) {
    text_ = utf8::sanitize(t, characterLimit_);
    caret_ = length();
}

void InputField::setText(const std::string& t) {
    std::string s = utf8::sanitize(t, characterLimit_);
    // The caret goes to the end even when the text turns out to be the same and no listener is
    // called.
    caret_ = utf8::length(s);
    if (s == text_) return;
    text_ = s;
    onValueChanged.invoke(s);
}

void InputField::setCaret(int position) { caret_ = std::clamp(position, 0, length()); }

// The common last step of inserting and deleting. It does not sanitize or apply the limit, so `t`
// must already be valid. The comparison comes before the move, which gives up t's contents, and
// the caret is set after it, against the new length.
void InputField::replaceText(std::string t, int caret) {
    const bool changed = t != text_;
    text_ = std::move(t);
    setCaret(caret);
    if (changed) onValueChanged.invoke(text_);
}

// Inserts as much as fits and returns false if some was cut; removed control characters do not
// count as cut. With a limit of 5, "abc", the caret at 1 and "xyz" typed, room is 2: the text
// becomes "axybc", the caret 3 and the result false.
bool InputField::insertAtCaret(const std::string& typed) {
    const std::string clean = utf8::sanitize(typed);
    const int room = characterLimit_ > 0 ? std::max(0, characterLimit_ - length()) : utf8::length(clean);
    // (A limit of 0 means none to sanitize, so a full field is handled here.)
    const std::string fits = room > 0 ? utf8::sanitize(clean, room) : std::string();
    if (!fits.empty()) {
        std::string t = text_;
        t.insert(byteOffset(t, caret_), fits);
        replaceText(std::move(t), caret_ + utf8::length(fits));
    }
    return fits.size() == clean.size();
}

void InputField::deleteBeforeCaret() {
    if (caret_ <= 0) return;
    std::string t = text_;
    const std::size_t from = byteOffset(t, caret_ - 1);
    // Erases the whole code point, which may be several bytes, so the text stays valid UTF-8.
    t.erase(from, byteOffset(t, caret_) - from);
    replaceText(std::move(t), caret_ - 1);
}

void InputField::deleteAfterCaret() {
    if (caret_ >= length()) return;
    std::string t = text_;
    const std::size_t from = byteOffset(t, caret_);
    t.erase(from, byteOffset(t, caret_ + 1) - from);
    // The caret keeps its index, as the following text moves up to it.
    replaceText(std::move(t), caret_);
}

void InputField::endEdit() {
    focused_ = false;
    // Listeners are given a copy, so one that changes the field does not alter the string being
    // reported.
    std::string s = text_;
    onEndEdit.invoke(s);
}

}  // namespace platform
