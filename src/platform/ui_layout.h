#pragma once
// Rule-based layout of an interface against the screen it is shown on. A scene's layout is one function per
// screen or panel that cuts the frame (the canvas in its units, minus the safe area) into strips, rows and
// columns and places named objects in them, so a new control fits by adding a line. ScreenLayout runs the
// function at start and again whenever the screen changes (a resize, a rotation, a new density or safe area).

#include <functional>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace platform {

// What a layout is computed from, in canvas units (at least one CSS pixel each).
struct LayoutFrame {
    Rect screen;            // the whole canvas
    Rect safe;              // the canvas minus the safe area
    float scale = 1;        // pixels per unit
    bool portrait = false;  // taller than wide
    bool operator==(const LayoutFrame& o) const;
};
LayoutFrame layoutFrame(const Canvas& canvas);

namespace layout {

// The smallest touch target and the smallest text, in canvas units.
constexpr float kMinTouch = 44;
constexpr float kMinText = 12;

Rect inset(Rect r, float d);
Rect inset(Rect r, float dx, float dy);
// Cuts a strip off one edge of r: the strip is returned and r keeps what is left beyond the gap.
Rect takeTop(Rect& r, float h, float gap = 0);
Rect takeBottom(Rect& r, float h, float gap = 0);
Rect takeLeft(Rect& r, float w, float gap = 0);
Rect takeRight(Rect& r, float w, float gap = 0);
// n equal cells side by side (row) or one above the other (column), gap apart.
std::vector<Rect> row(Rect r, int n, float gap);
std::vector<Rect> column(Rect r, int n, float gap);
// A rectangle of `size` (clamped to `in`) placed in `in`: align 0 is the left/top edge, 1 the right/bottom.
Rect aligned(Rect in, Vec2 size, Vec2 align = {0.5f, 0.5f});
// Whether the interiors of two rectangles meet (touching edges do not count).
bool overlaps(const Rect& a, const Rect& b, float tolerance = 0.5f);
bool inside(const Rect& inner, const Rect& outer, float tolerance = 0.5f);

// Rows of a panel flowed top to bottom, in as many side-by-side columns as they need to fit the area's height.
// Each row is one or more cells of equal width. Rows keep their order; a row never breaks across columns.
struct Row {
    float height = kMinTouch;
    int cells = 1;
};
// The cells of each row, in the order given; `columns` (if not null) answers how many columns were used.
std::vector<std::vector<Rect>> flow(Rect area, const std::vector<Row>& rows, float gap, int* columns = nullptr);
// The height the rows need in one column.
float stackHeight(const std::vector<Row>& rows, float gap);

// Puts the object's rectangle at r, given in the units of its canvas relative to the top-left corner of its
// parent's rectangle. The anchors carry the place, so the transform's position stays free for the object's
// own slide animations (an object without an animation is set back to no offset).
void place(GameObject& object, Rect r);
// place() by object name; a name that is not in the scene is skipped, so a layout may name optional controls.
bool place(Scene& scene, const std::string& name, Rect r);
// The rectangle of an object relative to its parent, as place() gave it (empty for an object without one).
Rect placed(const GameObject& object);

}  // namespace layout

// Runs a scene's layout function over its canvas: at start, and at every update in which the frame differs
// from the one last laid out, or after relayout(). The game and menu scenes put one on "MainCanvas".
class ScreenLayout : public Component {
public:
    using Function = std::function<void(Scene&, const LayoutFrame&)>;
    explicit ScreenLayout(Function f) : layout_(std::move(f)) {}

    void start() override { apply(); }
    void update(float) override;
    // Lays out again at the next update (something the layout depends on besides the screen changed).
    void relayout() { dirty_ = true; }
    // Lays out now.
    void apply();
    const LayoutFrame& frame() const { return last_; }

private:
    Function layout_;
    LayoutFrame last_;
    bool laid_ = false;
    bool dirty_ = false;
};

}  // namespace platform
