/*
 * Paints the interface by adding shapes and text to ImGui's draw lists. paint() goes through the
 * objects in draw order, then adds the focus ring, all on the background list, and puts an open
 * dropdown's options on the foreground list so that they cover everything else. Text goes through
 * one path: fitText() finds a size, breakLines() splits at that size, ellipsized() cuts what is
 * still too wide, and drawLines() places it. Those steps have to agree on line height, wrap width
 * and slack, or text judged to fit would be drawn differently.
 */
#include "runtime/render/gl/ui_painter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/input.h"
#include "platform/keys.h"

namespace platform::gl {

namespace {

// Marks what is chosen or active: a ticked toggle, the focused field's border and caret, and the
// current row of an open list.
constexpr Color kAccent{0.98f, 0.78f, 0.30f, 1};

// Bytes of UTF-8 text before its code point number `position`.
std::size_t caretByte(const std::string& s, int position) {
    // Each turn takes a lead byte and its continuation bytes. In "aé", three bytes long, position
    // 1 gives 1 and position 2 gives 3; a position past the end gives the whole length.
    std::size_t i = 0;
    for (int n = 0; i < s.size() && n < position; ++n) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}
constexpr Color kTrack{0.08f, 0.06f, 0.05f, 0.85f};

ImU32 rgba(Color c, float opacity) {
    auto ch = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return IM_COL32(ch(c.r), ch(c.g), ch(c.b), ch(c.a * opacity));
}

ImVec2 v(float x, float y) { return ImVec2(x, y); }

// Canvas units to pixels; a rect outside any canvas counts as unscaled.
float scaleOf(const UiRect& r) {
    Canvas* c = r.canvas();
    return c ? c->scaleFactor() : 1.0f;
}

// Steps over one UTF-8 sequence, never past `end`.
const char* nextCodePoint(const char* s, const char* end) {
    if (s >= end) return end;
    ++s;
    while (s < end && (static_cast<unsigned char>(*s) & 0xC0) == 0x80) ++s;
    return s;
}

// Points into text owned elsewhere, which has to outlive the line. The width is in pixels at the
// size the text was broken for, without trailing spaces.
struct Line {
    const char* begin;
    const char* end;
    float width;
};

// Handles each stretch between newlines on its own and wraps it greedily. A wrapWidth of 0 turns
// wrapping off, so only newlines break. Lines can come out wider than wrapWidth when a single word
// is; the callers deal with that by shrinking or cutting.
std::vector<Line> breakLines(ImFont* font, float size, const std::string& text, float wrapWidth) {
    std::vector<Line> lines;
    // The word-wrap call takes a factor relative to the font's own size, while CalcTextSizeA takes
    // the size itself.
    const float scale = size / font->FontSize;
    const char* s = text.data();
    const char* end = s + text.size();
    // The end itself is let in so that a final newline counts: "a\n" gives "a" and an empty line.
    while (s <= end) {
        const char* nl = std::find(s, end, '\n');
        if (s == nl) lines.push_back({s, s, 0});
        while (s < nl) {
            const char* wrap = wrapWidth > 0 ? font->CalcWordWrapPositionA(scale, s, nl, wrapWidth) : nl;
            // A word wider than the box stays whole: the text shrinks instead (never "Comput / er").
            if (wrap <= s || (wrap < nl && *wrap != ' ' && wrap[-1] != ' ')) {
                // If "Computer on" would break after "Comput", the search goes on to the space and
                // the line becomes "Computer".
                const char* space = std::find(wrap <= s ? s : wrap, nl, ' ');
                // With a space right at s the search would not move, so one code point is taken
                // instead; without that the loop would never end.
                wrap = space > s ? space : nextCodePoint(s, nl);
            }
            const char* lineEnd = wrap;
            while (lineEnd > s && lineEnd[-1] == ' ') --lineEnd;
            float w = font->CalcTextSizeA(size, 1e9f, 0, s, lineEnd).x;
            lines.push_back({s, lineEnd, w});
            // Spaces at the break belong to neither line, so the next one starts flush.
            s = wrap;
            while (s < nl && *s == ' ') ++s;
        }
        // Leaves before s could be moved past the end of the text.
        if (nl == end) break;
        s = nl + 1;
    }
    return lines;
}

}  // namespace

// Keeps the longest start of the text that leaves room for the dots: with a width of 100 and dots
// of 12, at most 88. It goes by code points, so no character is split. The dots are added whatever
// happens, so a very narrow box yields just "...", and callers should pass only text that is too
// wide.
std::string ellipsized(ImFont* font, float size, const char* begin, const char* end, float width) {
    static constexpr const char* kDots = "...";
    const float dots = font->CalcTextSizeA(size, 1e9f, 0, kDots).x;
    const char* cutAt = begin;
    for (const char* s = begin; s < end;) {
        const char* next = nextCodePoint(s, end);
        if (font->CalcTextSizeA(size, 1e9f, 0, begin, next).x + dots > width) break;
        cutAt = s = next;
    }
    while (cutAt > begin && cutAt[-1] == ' ') --cutAt;
    return std::string(begin, cutAt) + kDots;
}

// Tries the wanted size and shrinks by 8% at a time until the text fits or the floor is reached.
// From 20 with a minimum of 12 it tries 20, 18.4, 16.9, 15.6, 14.3, 13.2, 12.1 and 12. The lines
// are broken afresh at each size, because smaller text wraps elsewhere. The result may still not
// fit; `fits` tells.
TextFit fitText(ImFont* font, const std::string& text, float size, float minSize, const Rect& r, bool wrap) {
    TextFit f;
    if (!font || size <= 0) return f;
    // Text asked for below the minimum keeps its size: 10 with a minimum of 12 is tried once, at
    // 10.
    const float floor = std::min(size, minSize);
    for (;;) {
        const std::vector<Line> lines = breakLines(font, size, text, wrap ? r.width : 0);
        float widest = 0;
        for (const Line& l : lines) widest = std::max(widest, l.width);
        // A tenth of extra height is allowed: two lines at size 20 need 46, which passes in a box
        // 42 high (46.2). The half pixel of width absorbs rounding.
        f = {size, int(lines.size()), widest, size * 1.15f * float(lines.size()) <= r.height * 1.1f && widest <= r.width + 0.5f};
        if (f.fits || size <= floor) return f;
        size = std::max(floor, size * 0.92f);
    }
}

namespace {

// An alignment that none of these four tests matches on an axis is centred on that axis.
bool alignLeft(TextAlign a) { return a == TextAlign::TopLeft || a == TextAlign::Left || a == TextAlign::BottomLeft; }
bool alignRight(TextAlign a) {
    return a == TextAlign::TopRight || a == TextAlign::Right || a == TextAlign::BottomRight;
}
bool alignTop(TextAlign a) { return a == TextAlign::TopLeft || a == TextAlign::Top || a == TextAlign::TopRight; }
bool alignBottom(TextAlign a) {
    return a == TextAlign::BottomLeft || a == TextAlign::Bottom || a == TextAlign::BottomRight;
}

// A label's text, with a soft shadow so that it reads on the board as well as on panels.
void drawLines(ImDrawList* dl, ImFont* font, float size, const std::vector<Line>& lines, const Rect& r,
               TextAlign align, Color color, float opacity) {
    // The same 1.15 line height as fitText() measures with; the two have to change together.
    const float lineH = size * 1.15f;
    const float total = lineH * float(lines.size());
    float y = r.y + (r.height - total) * 0.5f;
    if (alignTop(align)) y = r.y;
    if (alignBottom(align)) y = r.y + r.height - total;
    const float shadow = std::max(1.0f, size * 0.06f);
    // Light text gets a dark shadow and dark text a faint light one. The accent colour comes to
    // about 0.79, so its shadow is dark.
    const float luminance = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
    const Color shade = luminance > 0.5f ? Color{0, 0, 0, 0.55f} : Color{1, 1, 1, 0.25f};
    for (const Line& l : lines) {
        float x = r.x + (r.width - l.width) * 0.5f;
        if (alignLeft(align)) x = r.x;
        if (alignRight(align)) x = r.x + r.width - l.width;
        // Empty lines draw nothing but still move y down.
        if (l.end > l.begin) {
            // Colours that would not read on their backing are chosen lighter where they are set, so no text
            // needs a rim (which blurs it); a soft shadow is enough.
            dl->AddText(font, size, v(x + shadow, y + shadow), rgba(shade, opacity * color.a), l.begin, l.end);
            dl->AddText(font, size, v(x, y), rgba(color, opacity), l.begin, l.end);
        }
        y += lineH;
    }
}

void checkMark(ImDrawList* dl, ImVec2 a, float side, ImU32 col) {
    ImVec2 pts[3] = {v(a.x + side * 0.2f, a.y + side * 0.52f), v(a.x + side * 0.42f, a.y + side * 0.74f),
                     v(a.x + side * 0.8f, a.y + side * 0.28f)};
    dl->AddPolyline(pts, 3, col, 0, std::max(2.0f, side * 0.14f));
}

}  // namespace

// With the list at y = 100 and rows of 30, a point at y = 165 gives 65 / 30, which is row 2. The
// index is checked against the options as they are now, not as they were when the area was
// measured.
int DropdownList::optionAt(Vec2 p) const {
    if (!dropdown || rowHeight <= 0 || !area.contains(p)) return -1;
    int i = int((p.y - area.y) / rowHeight);
    return i >= 0 && i < int(dropdown->options().size()) ? i : -1;
}

// If several dropdowns are open, the last in draw order wins, since each match overwrites the one
// before. With none open, the list's dropdown stays unset, which paint() tests for.
DropdownList UiPainter::openDropdown(Scene& scene) {
    DropdownList list;
    for (GameObject* o : uiDrawOrder(scene)) {
        auto* d = o->getComponent<Dropdown>();
        auto* r = o->getComponent<UiRect>();
        if (!d || !r || !d->expanded() || !d->isInteractable()) continue;
        Rect box = r->screenRect();
        list.dropdown = d;
        list.rowHeight = box.height;
        list.area = {box.x, box.y + box.height, box.width, box.height * float(d->options().size())};
        // Open upwards when the list would leave the screen.
        Vec2 screen = r->canvas() ? r->canvas()->screenSize() : Vec2{0, 0};
        // A box at y = 500, 40 high with five options, would reach 740; on a screen 720 high the
        // list moves up to start at 300. If there is no room above either, it stays below.
        if (list.area.y + list.area.height > screen.y && box.y - list.area.height >= 0)
            list.area.y = box.y - list.area.height;
    }
    return list;
}

// The first match in draw order is the answer; a focused field that cannot be used does not count.
InputField* UiPainter::focusedField(Scene& scene) {
    for (GameObject* o : uiDrawOrder(scene))
        if (auto* f = o->getComponent<InputField>(); f && f->focused() && f->isInteractable()) return f;
    return nullptr;
}

void UiPainter::paint(Scene& scene) {
    // The caret shows for 0.55 of every second.
    const bool blink = std::fmod(ImGui::GetTime(), 1.0) < 0.55;
    for (GameObject* o : uiDrawOrder(scene)) paintObject(*o, blink);
    // Added after all objects on the same draw list, so no neighbour covers the ring.
    if (Selectable* f = ui::keyFocus(scene)) paintFocus(*f);
    DropdownList list = openDropdown(scene);
    // openDropdown() picks only objects that have a UiRect, so the pointer can be used without a
    // test.
    if (list.dropdown) paintList(list, scaleOf(*list.dropdown->gameObject().getComponent<UiRect>()));
}

// The control the keyboard is on: a white ring inside a dark one, seen on light and dark backgrounds alike.
void UiPainter::paintFocus(Selectable& s) {
    auto* rect = s.gameObject().getComponent<UiRect>();
    if (!rect || !rect->canvas()) return;
    const Rect r = rect->screenRect();
    const float scale = scaleOf(*rect);
    // Never more than half the shorter side, beyond which the corners would overlap.
    const float rounding = std::min(8.0f * scale, std::min(r.width, r.height) * 0.5f);
    const float w = std::max(2.0f, 2.5f * scale);
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    // This stroke covers 1.25 w to 2.75 w outside the control and the white one 0.25 w to 1.25 w,
    // so the rings meet without a gap.
    dl->AddRect(v(r.x - 2 * w, r.y - 2 * w), v(r.x + r.width + 2 * w, r.y + r.height + 2 * w), rgba({0.05f, 0.05f, 0.1f, 1}, 1),
                rounding + 2 * w, 0, w * 1.5f);
    dl->AddRect(v(r.x - w * 0.75f, r.y - w * 0.75f), v(r.x + r.width + w * 0.75f, r.y + r.height + w * 0.75f),
                rgba({1, 1, 1, 1}, 1), rounding + w, 0, w);
}

// Layers go from back to front: images, the control's own parts, the pressed or disabled tint,
// then the Text components. A label is therefore not dimmed by the tint, while a dropdown's
// caption or a field's text is.
void UiPainter::paintObject(GameObject& o, bool blink) {
    auto* rect = o.getComponent<UiRect>();
    if (!rect || !rect->enabled() || !rect->canvas()) return;
    const Rect r = rect->screenRect();
    if (r.width <= 0 || r.height <= 0) return;
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    const float scale = scaleOf(*rect);
    const float rounding = std::min(8.0f * scale, std::min(r.width, r.height) * 0.5f);
    const float group = groupOpacity(o);
    const ImVec2 a = v(r.x, r.y), b = v(r.x + r.width, r.y + r.height);

    for (auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (auto* img = dynamic_cast<Image*>(c.get())) {
            const float op = img->effectiveOpacity();
            if (op <= 0) continue;
            // Without a picture of that name the image becomes a plain rounded box in its colour.
            if (GLuint tex = textures_.get(img->picture)) {
                // ImGui carries the texture name in its own ID type, so the name is widened to
                // pointer size before the cast. Only the effective opacity is used for alpha, not
                // the colour's own.
                dl->AddImageRounded(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(tex)), a, b, v(0, 0),
                                    v(1, 1), rgba({img->color.r, img->color.g, img->color.b, 1}, op), rounding);
            } else {
                dl->AddRectFilled(a, b, rgba({img->color.r, img->color.g, img->color.b, 1}, op), rounding);
                if (o.getComponent<Selectable>())
                    dl->AddRect(a, b, rgba({1, 1, 1, 0.18f}, op), rounding, 0, std::max(1.0f, scale));
            }
        }
    }
    // Slider, toggle, dropdown and input field have parts of their own; other selectables get only
    // the tint at the end.
    if (auto* s = o.getComponent<Selectable>(); s && s->enabled() && group > 0) {
        if (auto* slider = dynamic_cast<Slider*>(s)) {
            const float t = std::clamp(slider->normalizedValue(), 0.0f, 1.0f);
            const float th = std::max(3.0f, r.height * 0.32f), cy = r.y + r.height * 0.5f;
            // Half the height is kept free at both ends so that the knob, with a radius of 0.42 of
            // the height, stays inside. For a slider at x = 0, 200 wide and 20 high, the track
            // runs from 10 to 190, and a value of 0.25 puts the knob at 55.
            const float inset = r.height * 0.5f;
            const float x0 = r.x + inset, x1 = r.x + r.width - inset, xv = x0 + (x1 - x0) * t;
            dl->AddRectFilled(v(x0, cy - th / 2), v(x1, cy + th / 2), rgba(kTrack, group), th / 2);
            // A slider that cannot act is greyed, fill and knob, so it does not look like one waiting for a drag.
            const bool live = slider->meter || slider->isInteractable();
            const Color fill = live ? slider->fill : Color{0.45f, 0.45f, 0.45f, 1};
            dl->AddRectFilled(v(x0, cy - th / 2), v(xv, cy + th / 2), rgba(fill, group), th / 2);
            // A meter only shows a value, so it has no knob to drag.
            if (!slider->meter) {
                const Color knob = live ? Color{1, 0.97f, 0.9f, 1} : Color{0.55f, 0.55f, 0.55f, 1};
                dl->AddCircleFilled(v(xv, cy), r.height * 0.42f, rgba(knob, group), 24);
                dl->AddCircle(v(xv, cy), r.height * 0.42f, rgba({0.3f, 0.2f, 0.1f, 0.6f}, group), 24, 1.5f);
            }
        } else if (auto* toggle = dynamic_cast<Toggle*>(s)) {
            const float side = r.height * 0.62f;
            // 0.19 is half of what the box leaves of the height, so the left margin equals those
            // above and below.
            const ImVec2 ta = v(r.x + r.height * 0.19f, r.y + (r.height - side) * 0.5f);
            const ImVec2 tb = v(ta.x + side, ta.y + side);
            dl->AddRectFilled(ta, tb, rgba(toggle->isOn() ? kAccent : Color{0.95f, 0.93f, 0.9f, 1}, group),
                              side * 0.2f);
            dl->AddRect(ta, tb, rgba({0.25f, 0.18f, 0.1f, 0.8f}, group), side * 0.2f, 0, 1.5f);
            if (toggle->isOn()) checkMark(dl, ta, side, rgba({0.2f, 0.12f, 0.05f, 1}, group));
        } else if (auto* drop = dynamic_cast<Dropdown*>(s)) {
            // This Text belongs to no object, so paintText() must be given the scale; it could not
            // look one up.
            Text caption;
            caption.text = drop->captionText();
            // Divided by the scale because paintText() multiplies by it again: a box 60 high at
            // scale 1.5 gives 22, drawn at 33 pixels.
            caption.fontSize = r.height / scale * 0.55f;
            caption.alignment = TextAlign::Left;
            caption.singleLine = true;
            // Leaves 0.3 of the height free on the left and a full height on the right, where the
            // arrow goes.
            Rect inner{r.x + r.height * 0.3f, r.y, r.width - r.height * 1.3f, r.height};
            paintText(caption, inner, group, scale);
            const float cx = r.x + r.width - r.height * 0.5f, cy = r.y + r.height * 0.5f, h = r.height * 0.16f;
            dl->AddTriangleFilled(v(cx - h * 1.3f, cy - h * 0.6f), v(cx + h * 1.3f, cy - h * 0.6f),
                                  v(cx, cy + h * 0.9f), rgba({1, 1, 1, 0.9f}, group));
        } else if (auto* field = dynamic_cast<InputField*>(s)) {
            Text shown;
            const bool empty = field->text().empty();
            shown.text = empty ? field->placeholder : field->text();
            shown.color = empty ? Color{1, 1, 1, 0.45f} : Color::white();
            shown.fontSize = r.height / scale * 0.5f;
            shown.alignment = TextAlign::Left;
            shown.singleLine = true;
            Rect inner{r.x + r.height * 0.3f, r.y, r.width - r.height * 0.6f, r.height};
            if (field->focused()) {
                dl->AddRect(a, b, rgba(kAccent, group), rounding, 0, std::max(2.0f, 2 * scale));
                // The limit shows while typing: characters used of those allowed, warm once the field is full.
                if (field->characterLimit() > 0) {
                    Text count;
                    count.text = std::to_string(field->length()) + "/" + std::to_string(field->characterLimit());
                    count.fontSize = r.height / scale * 0.3f;
                    count.alignment = TextAlign::BottomRight;
                    count.color = field->atLimit() ? Color{1, 0.55f, 0.3f, 1} : Color{1, 1, 1, 0.6f};
                    paintText(count, Rect{r.x, r.y, r.width - r.height * 0.15f, r.height - r.height * 0.04f}, group,
                              scale);
                    // Makes room for the counter, and has to come before the caret and the text,
                    // which both use this width.
                    inner.width -= r.height * 0.9f;
                }
                if (blink) {
                    const float size = shown.fontSize * scale;
                    // Measured on the real text, so in an empty field the caret stands at the
                    // left, in front of the placeholder.
                    const std::string before = field->text().substr(0, caretByte(field->text(), field->caret()));
                    float w = before.empty() ? 0 : font_->CalcTextSizeA(size, 1e9f, 0, before.c_str()).x;
                    // Held at the right edge so that the caret does not leave the field.
                    float x = std::min(inner.x + w + 2, inner.x + inner.width);
                    dl->AddLine(v(x, r.y + r.height * 0.22f), v(x, r.y + r.height * 0.78f), rgba(kAccent, group),
                                std::max(1.5f, scale * 2));
                }
            }
            paintText(shown, inner, group, scale);
        }
        // Pressed takes precedence, so the two tints are never laid over each other.
        if (s->isPressed()) dl->AddRectFilled(a, b, rgba({0, 0, 0, 0.22f}, group), rounding);
        else if (!s->isInteractable()) dl->AddRectFilled(a, b, rgba({0.1f, 0.1f, 0.1f, 0.35f}, group), rounding);
    }
    for (auto& c : o.components())
        if (auto* t = dynamic_cast<Text*>(c.get()); t && t->enabled()) paintText(*t, r, t->effectiveOpacity());
}

// A negative scale asks for the scale of the text's own canvas. Callers that build a Text on the
// spot pass theirs instead.
void UiPainter::paintText(const Text& t, const Rect& r, float opacity, float scale) {
    if (t.text.empty() || opacity <= 0 || !font_) return;
    if (scale < 0) {
        auto* rect = t.gameObject().getComponent<UiRect>();
        scale = rect ? scaleOf(*rect) : 1.0f;
    }
    float size = t.fontSize * scale;
    if (size < 1) return;
    // Long texts wrap, then shrink to fit their box (down to the smallest readable size) rather than spill over
    // their neighbours.
    size = fitText(font_, t.text, size, 12.0f * Screen::pixelRatio(), r, !t.singleLine).size;
    // fitText() hands back no lines, so they are broken again at the size it chose, with the same
    // wrap width as it was given.
    std::vector<Line> lines = breakLines(font_, size, t.text, t.singleLine ? 0 : r.width);
    // What does not fit even at the smallest size is cut, and says so.
    std::vector<std::string> cut;
    // The lines will point into these strings. Growing the vector would move them, and a short
    // string keeps its characters inside itself, so the pointers would dangle.
    cut.reserve(lines.size());
    for (Line& l : lines) {
        // The same half pixel of slack as in fitText(), so text that was judged to fit is not cut.
        if (l.width <= r.width + 0.5f) continue;
        cut.push_back(ellipsized(font_, size, l.begin, l.end, r.width));
        // The line now refers to the shortened copy and is measured again, so that centring and
        // right alignment use the new width.
        l = {cut.back().data(), cut.back().data() + cut.back().size(),
             font_->CalcTextSizeA(size, 1e9f, 0, cut.back().data(), cut.back().data() + cut.back().size()).x};
    }
    drawLines(ImGui::GetBackgroundDrawList(), font_, size, lines, r, t.alignment, t.color, opacity);
}

void UiPainter::paintList(const DropdownList& list, float scale) {
    // The foreground list lies above everything paintObject() has drawn, whatever the order of the
    // objects.
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    const Rect& area = list.area;
    const float rounding = 6 * scale;
    dl->AddRectFilled(v(area.x, area.y), v(area.x + area.width, area.y + area.height), rgba({0.12f, 0.1f, 0.09f, 0.97f}, 1),
                      rounding);
    const auto& options = list.dropdown->options();
    for (int i = 0; i < int(options.size()); ++i) {
        // Rows are stacked by rowHeight from the top of the area, the same division that
        // optionAt() undoes for a point.
        Rect row{area.x, area.y + list.rowHeight * float(i), area.width, list.rowHeight};
        if (i == list.dropdown->value())
            dl->AddRectFilled(v(row.x, row.y), v(row.x + row.width, row.y + row.height), rgba(kAccent, 0.35f), rounding);
        const float size = row.height * 0.55f;
        std::vector<Line> lines = breakLines(font_, size, options[size_t(i)], 0);
        Rect inner{row.x + row.height * 0.3f, row.y, row.width - row.height * 0.6f, row.height};
        drawLines(dl, font_, size, lines, inner, TextAlign::Left, Color::white(), 1);
    }
    // Drawn last, so the highlighted row does not cover the border.
    dl->AddRect(v(area.x, area.y), v(area.x + area.width, area.y + area.height), rgba(kAccent, 0.8f), rounding, 0, 1.5f);
}

}  // namespace platform::gl
