#pragma once
// Laying out a panel as rows of named controls: the panel is sized to its rows (flowing into side-by-side
// columns when the screen is too short for one), centred in the safe area, and its slide animation re-keyed so
// it still comes in from off screen. Both scenes' layouts use it for every panel; a new control in a panel is a
// new row or cell here.

#include <string>
#include <vector>

#include "platform/ui_layout.h"

namespace CompleteProject::scenebuild {

// One cell of a row: the objects that share it (alternatives such as the field-of-view and 2D zoom sliders, of
// which one is shown at a time) and its share of the row's width.
struct Cell {
    std::vector<std::string> names;
    float weight = 1;
};
struct PanelRow {
    std::vector<Cell> cells;
    float height = platform::layout::kMinTouch + 6;
};

// Sizes used by every layout, by the screen's short side: a phone's are the smallest that keep 44-unit targets.
struct Sizes {
    bool compact = false;
    float margin = 8, gap = 8;
    float button = 56;     // height of a push button
    float row = 52;        // height of a panel row
    float title = 40;      // a panel title
    float text = 22;       // body text
    float titleText = 30;
    static Sizes of(const platform::LayoutFrame& f);
};

// Where a panel waits while hidden; LeavesLeft is a panel shown at first that slides out to the left.
enum class SlideFrom { Above, Below, Right, Left, None, LeavesLeft };

// Lays the panel out and answers its rectangle on the canvas. Row names are looked up among the panel's
// descendants; rows whose objects are all missing take no space. A "Card" in the panel becomes its backing.
platform::Rect layPanel(platform::Scene& scene, const platform::LayoutFrame& frame, const std::string& panel,
                        const std::vector<PanelRow>& rows, float preferredWidth, SlideFrom from,
                        const std::string& clip);
// Places one row's cells in r (cells split by weight).
void placeRow(platform::GameObject& panel, const PanelRow& row, platform::Rect r, float gap);
// Sets the font size of the object's text (and its children's).
void setTextSize(platform::Scene& scene, const std::string& name, float size);
void setTextSize(platform::GameObject& object, float size);
// Places the menu's panels for the screen the canvas is shown on.
void layoutMenuScreen(platform::Scene& scene, const platform::LayoutFrame& frame);

// The first descendant of root with the name, depth first.
platform::GameObject* findIn(platform::GameObject& root, const std::string& name);

}  // namespace CompleteProject::scenebuild
