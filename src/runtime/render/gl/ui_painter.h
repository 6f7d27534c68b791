#pragma once
// Draws the retained interface widgets of a scene with Dear ImGui's draw lists, back to front in the interface's
// drawing order. ImGui only paints here: presses reach the widgets through the input service, exactly as the
// headless clicks by name do. The window loop calls paint() between ImGui's NewFrame and Render.

#include <string>

#include "platform/ui.h"
#include "runtime/render/gl/gl_util.h"

struct ImFont;

namespace platform::gl {

// The open list of an expanded dropdown: where its options are drawn and which one a point is over.
struct DropdownList {
    Dropdown* dropdown = nullptr;
    Rect area{};
    float rowHeight = 0;
    // The option under a screen point, or -1.
    int optionAt(Vec2 p) const;
};

// How a text fits a box: the font size it is drawn at (shrunk from the one asked for, never below the smallest
// readable size unless the text asked for less), its lines once wrapped to the box's width, and whether they fit.
struct TextFit {
    float size = 0;
    int lines = 0;
    float widest = 0;
    bool fits = false;
};
TextFit fitText(ImFont* font, const std::string& text, float size, float minSize, const Rect& box, bool wrap = true);
// The text from begin to end cut to `width` at that size, ending in an ellipsis.
std::string ellipsized(ImFont* font, float size, const char* begin, const char* end, float width);

class UiPainter {
public:
    UiPainter(TextureCache& textures, ImFont* font) : textures_(textures), font_(font) {}

    void paint(Scene& scene);

    // The expanded dropdown of the scene (the top-most one), if any, and where its list is drawn.
    static DropdownList openDropdown(Scene& scene);
    // The input field being edited, if any.
    static InputField* focusedField(Scene& scene);

private:
    void paintObject(GameObject& o, bool blink);
    void paintFocus(Selectable& s);
    // `scale` is the canvas scale to draw at; a negative value takes it from the text's own object, which a
    // stand-alone Text made for drawing (a caption, a field's contents) does not have.
    void paintText(const Text& t, const Rect& r, float opacity, float scale = -1);
    void paintList(const DropdownList& list, float scale);

    TextureCache& textures_;
    ImFont* font_;
};

}  // namespace platform::gl
