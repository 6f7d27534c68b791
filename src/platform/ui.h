#pragma once
// The retained interface toolkit: a canvas object with widget components on its descendants. Widgets keep all the
// state needed to draw them (rectangle, colours, opacity, text, picture name); the window runtime draws them, and
// headless runs drive them by object name (ui::click, ui::press ...) or by screen point (uiPointerDown/Up).
//
// Coordinates: screen pixels and reference units both have their origin at the top-left corner, x to the right
// and y downwards. A widget's rectangle is laid out in reference units against its parent's rectangle and scaled
// to the screen by its canvas.

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/color.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace platform {

// A list of listeners, the widgets' and tweens' events that game handlers subscribe to. Listeners added while
// the list is being invoked first hear the next invocation.
template <class... Args>
class Callbacks {
public:
    using Listener = std::function<void(Args...)>;
    void addListener(Listener l) {
        if (l) listeners_.push_back(std::move(l));
    }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }
    void invoke(Args... args) const {
        auto copy = listeners_;
        for (auto& l : copy) l(args...);
    }

private:
    std::vector<Listener> listeners_;
};

// A rectangle in pixels (or reference units): top-left corner and size. Layout gives it; hit tests and the
// renderer read it.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

// The root of an interface: its reference resolution and the scaling to the screen. One object of the scene
// ("MainCanvas") carries it; every widget below it is laid out against it.
class Canvas : public Component {
public:
    // Reference: the reference resolution is scaled to the screen. Device: one unit is one CSS pixel (see
    // Screen::pixelRatio), grown on large screens so that the interface keeps its share of the view; the layout
    // of the scene then places every widget against the size the canvas really has.
    enum class Scaling { Reference, Device };
    Scaling scaling = Scaling::Reference;
    // Device scaling: the short side, in CSS pixels, above which the interface grows with the screen (at most
    // twice), so a 2560x1440 desktop shows the interface of a 1280x720 one, only sharper.
    static constexpr float kGrowFrom = 720;
    Vec2 referenceResolution{1280, 720};
    // 0 scales with the screen width, 1 with its height, values between blend the two (log-space).
    float matchWidthOrHeight = 0.5f;
    // Canvases with a higher order are drawn over, and hit before, lower ones.
    int sortingOrder = 0;

    // The screen the canvas is shown on, in pixels: the platform screen (input.h), unless this canvas was given
    // a size of its own (tools and tests that lay out for another screen).
    Vec2 screenSize() const;
    void setScreenSize(Vec2 size);
    void followScreen() { ownSize_ = false; }

    // Routes the scene's pointer presses through the interface (registered with the input service).
    void awake() override;
    // Pixels per reference unit.
    float scaleFactor() const;
    // The canvas's rectangle in reference units (the screen seen at the canvas's scale).
    Rect canvasRect() const;

private:
    Vec2 screenSize_{1280, 720};
    bool ownSize_ = false;
};

// Layout of one widget inside its parent's rectangle. The anchors are fractions of the parent rectangle; with
// equal anchors the widget has a fixed size (`sizeDelta`), with spread anchors it stretches and `sizeDelta` is
// added to the stretched size. The pivot point of the widget sits at the anchor point plus the object's local
// position (x, y in reference units), so moving the transform slides the widget; the local scale scales it about
// its pivot.
class UiRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};

    // The pivot's offset from the anchor point: the transform's local x and y.
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);

    // The rectangle in reference units of the canvas.
    Rect canvasRect() const;
    // The rectangle on the screen in pixels.
    Rect screenRect() const;
    // The canvas this widget belongs to (the nearest ancestor canvas), or null.
    Canvas* canvas() const;
};

// Fades and disables a whole branch of the interface. A widget is drawn with the product of the opacities of
// every group on its object and its ancestors; a group that is not interactable disables every widget below it,
// and one that does not block raycasts lets pointers through its branch.
class DisplayGroup : public Component {
public:
    float alpha = 1;  // 0..1
    bool interactable = true;
    bool blocksRaycasts = true;

    float opacity() const { return alpha; }
    void setOpacity(float a);
};

// Something drawn: a colour whose alpha is the graphic's own opacity, and whether it catches the pointer.
// Game code tints and fades it; tweens animate its alpha; the renderer draws it.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    float opacity() const { return color.a; }
    void setOpacity(float a);
    void setColor(Color c);
    // Opacity on screen: own alpha times the groups above.
    float effectiveOpacity() const;
};

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// A text label, shown as it stands (never interpreted as a format). Labels let the pointer through by
// default, so a caption never hides its button.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    std::string text;
    float fontSize = 24;
    TextAlign alignment = TextAlign::Center;
    // A name or a value that must stay on one line: it shrinks to fit its box, down to the smallest readable
    // size, and what still does not fit ends in an ellipsis. Other texts wrap between words, then shrink.
    bool singleLine = false;

    void setText(std::string t) { text = std::move(t); }
};

// A picture by resource name, tinted by its colour. Panels use one as their background, buttons as their face;
// the resources service maps the name to pixels.
class Image : public Graphic {
public:
    std::string picture;
};

// A widget the user acts on: the interactable flag and the press and release of a pointer (or of a headless
// press by name). The release always reaches the widget that was pressed.
class Selectable : public Component {
public:
    bool interactable = true;
    Callbacks<> onPress;
    Callbacks<> onRelease;

    // Own flag, component enabled, object active and no non-interactable group above.
    bool isInteractable() const;
    bool isPressed() const { return pressed_; }

    // Runtime side: a press began on the widget / the press ended (over it or not).
    virtual void pointerDown(Vec2 screenPx);
    virtual void pointerDrag(Vec2 /*screenPx*/) {}
    void pointerUp();
    // A completed click (press and release over the widget), or a headless click by name.
    virtual void click() {}

private:
    bool pressed_ = false;
};

// A push button: a press and release over it is a click. Hold-to-charge controls listen to the press and
// the release instead.
class Button : public Selectable {
public:
    Callbacks<> onClick;
    void click() override;
};

// An on/off switch: each click flips it. Option and seat switches use it; stored settings set it back
// without notifying.
class Toggle : public Selectable {
public:
    Callbacks<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Changes the state; listeners hear only real changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { isOn_ = on; }
    void click() override { setIsOn(!isOn_); }

private:
    bool isOn_ = false;
};

// A horizontal slider from minValue (left) to maxValue (right). Values are clamped into the range; a value that
// is not a number is ignored.
class Slider : public Selectable {
public:
    Callbacks<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // Sets the range (swapped when given backwards) and clamps the value into it.
    void setRange(float minValue, float maxValue);
    float value() const { return value_; }
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;

    // A bar that only shows a value (a countdown, a charge) is drawn without a knob, filled in `fill`; any other
    // slider that cannot act is drawn greyed.
    bool meter = false;
    Color fill{0.98f, 0.78f, 0.30f, 1};

    // A press or a drag sets the value from the pointer's x across the widget.
    void pointerDown(Vec2 screenPx) override;
    void pointerDrag(Vec2 screenPx) override;

private:
    float clampValue(float v) const;
    float min_ = 0, max_ = 1, value_ = 0;
};

// A list of text options and the chosen index (the quality choice). A click opens or closes the list;
// choosing an option closes it.
class Dropdown : public Selectable {
public:
    Callbacks<int> onValueChanged;

    const std::vector<std::string>& options() const { return options_; }
    // Replaces the options; the chosen index is clamped into the new list.
    void setOptions(std::vector<std::string> options);
    void clearOptions() { setOptions({}); }
    int value() const { return value_; }
    // An index that is not in the list (a stale stored value, say) leaves the choice as it was; listeners hear
    // only real changes.
    void setValue(int index);
    void setValueWithoutNotify(int index);
    const std::string& captionText() const;

    bool expanded() const { return expanded_; }
    void click() override { expanded_ = !expanded_; }
    // Chooses an option as the user would from the open list, and closes it.
    void select(int index);

private:
    int clampIndex(int index) const;
    bool hasOption(int index) const;
    std::vector<std::string> options_;
    int value_ = 0;
    bool expanded_ = false;
};

// A single-line text entry. Any UTF-8 text is kept as plain text; malformed bytes become U+FFFD, and the
// character limit (0: none) counts characters (code points), never cutting one in half. Typing goes in at the
// caret, a position counted in characters from the start.
class InputField : public Selectable {
public:
    Callbacks<const std::string&> onValueChanged;
    Callbacks<const std::string&> onEndEdit;
    std::string placeholder;

    const std::string& text() const { return text_; }
    int characterLimit() const { return characterLimit_; }
    void setCharacterLimit(int limit);
    // Characters in the text, and whether it holds as many as the limit allows.
    int length() const;
    bool atLimit() const { return characterLimit_ > 0 && length() >= characterLimit_; }
    // Sets the text (sanitised and limited) with the caret at its end; onValueChanged hears a change.
    void setText(const std::string& t);
    void setTextWithoutNotify(const std::string& t);

    // Editing at the caret, as the keys of a text field do.
    int caret() const { return caret_; }
    void setCaret(int position);  // clamped into 0..length()
    void moveCaret(int delta) { setCaret(caret_ + delta); }
    // Inserts typed text at the caret, as much of it as the limit leaves room for; false when some did not fit.
    bool insertAtCaret(const std::string& typed);
    void deleteBeforeCaret();  // Backspace
    void deleteAfterCaret();   // Delete
    // The user finished editing: onEndEdit hears the text.
    void endEdit();

    bool focused() const { return focused_; }
    void click() override { focused_ = true; }

private:
    void replaceText(std::string t, int caret);

    std::string text_;
    int characterLimit_ = 0;
    int caret_ = 0;
    bool focused_ = false;
};

// Opacity of an object's branch: the product of the groups on the object and its ancestors.
float groupOpacity(const GameObject& object);
// Whether the groups on the object and its ancestors allow interaction.
bool groupsInteractable(const GameObject& object);

// Headless control by object name. Each acts only on an active object whose widget is interactable and answers
// whether it did; on anything else it does nothing and answers false. Without a scene, the current scene (and
// the objects kept across loads) is searched.
namespace ui {
// The widget that handles a press on the object: its own enabled one, or the nearest one above it; null if none.
Selectable* handlerFor(GameObject* object);

bool click(Scene& scene, const std::string& name);    // Button, Toggle, Dropdown or InputField
bool press(Scene& scene, const std::string& name);    // pointer down on any widget
bool release(Scene& scene, const std::string& name);  // pointer up over the pressed widget: release, then click
bool setSliderValue(Scene& scene, const std::string& name, float value);
bool setText(Scene& scene, const std::string& name, const std::string& text);  // input field, then end edit
bool selectOption(Scene& scene, const std::string& name, int index);
// The text of a Text on the object (or its children), empty when there is none.
std::string label(Scene& scene, const std::string& name);

bool click(const std::string& name);
bool press(const std::string& name);
bool release(const std::string& name);
bool setSliderValue(const std::string& name, float value);
bool setText(const std::string& name, const std::string& text);
bool selectOption(const std::string& name, int index);
std::string label(const std::string& name);
}  // namespace ui

// The active objects of the scene's canvases in drawing order, back to front: canvases by sorting order, and
// within one, depth first in child order (a later sibling over an earlier one, children over their parent).
std::vector<GameObject*> uiDrawOrder(Scene& scene);
// The interface objects under a screen point, top-most first: active, with a rectangle on a canvas, their groups
// blocking raycasts, and either visible (effective opacity above 0) or an interactable widget.
std::vector<GameObject*> uiHitTest(Scene& scene, Vec2 screenPx);
// A pointer press: true when the interface took it (the point is over a raycast-blocking interface object), in
// which case it must not reach the world. The nearest widget at or above the top-most object gets the press.
bool uiPointerDown(Scene& scene, Vec2 screenPx);
// Pointer movement while pressed (slider drags). True while a widget holds the press.
bool uiPointerMove(Scene& scene, Vec2 screenPx);
// The release: always to the pressed widget; a click when it is released over the same widget. True when a
// widget held the press or the point is over the interface.
bool uiPointerUp(Scene& scene, Vec2 screenPx);

}  // namespace platform
