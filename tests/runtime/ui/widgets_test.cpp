/*
 * Checks the rules that widgets keep on their own values and the functions in ui:: that drive
 * widgets by name. Sliders, input fields and dropdowns are given out-of-range or malformed input,
 * and the tests compare both the resulting value and what the listeners heard. The by-name calls
 * find a widget in the scene and report through their result whether it accepted the action.
 * Within a test the widgets keep their state from one step to the next, so the order of the steps
 * matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "runtime/ui/ui_fixture.h"

using namespace platform;
using uitest::UiScene;

namespace {

TEST(UiWidgetsTest, SliderValuesStayInsideTheRange) {
    UiScene ui;
    auto& s = ui.widget<Slider>("powerSlider", 0, 0, 200, 20);
    std::vector<float> heard;
    s.onValueChanged.addListener([&](float v) { heard.push_back(v); });
    struct Case {
        float set, want;
    };
    // The cases run on one slider, so an ignored input must leave the value of the case before it:
    // not a number leaves the 1 set by infinity.
    const std::vector<Case> cases{
        {0.3f, 0.3f}, {-1, 0}, {2, 1}, {std::numeric_limits<float>::infinity(), 1},
        {std::nanf(""), 1},  // not a number: ignored
        {0.75f, 0.75f},
    };
    for (const Case& c : cases) {
        s.setValue(c.set);
        EXPECT_FLOAT_EQ(s.value(), c.want) << "set " << c.set;
    }
    // Six calls give four notifications: infinity finds the value already at 1, and the
    // not-a-number call changes nothing.
    EXPECT_EQ(heard, (std::vector<float>{0.3f, 0, 1, 0.75f}));  // only real changes are heard

    s.setRange(10, 0);  // given backwards
    EXPECT_FLOAT_EQ(s.minValue(), 0);
    EXPECT_FLOAT_EQ(s.maxValue(), 10);
    s.setValue(5);
    EXPECT_FLOAT_EQ(s.normalizedValue(), 0.5f);
    // Narrowing the range pulls the current value of 5 down to the new maximum.
    s.setRange(0, 1);
    EXPECT_FLOAT_EQ(s.value(), 1);

    // True means the slider was found and accepted the call; the value is clamped just as setValue
    // does.
    EXPECT_TRUE(ui::setSliderValue(ui.scene(), "powerSlider", 7));
    EXPECT_FLOAT_EQ(s.value(), 1);
}

TEST(UiWidgetsTest, InputFieldKeepsAnyTextAsPlainText) {
    UiScene ui;
    auto& f = ui.widget<InputField>("NamePlace1", 0, 0, 200, 40);
    std::vector<std::string> ended;
    f.onEndEdit.addListener([&](const std::string& t) { ended.push_back(t); });

    const std::string emoji = "\xF0\x9F\x98\x80";  // U+1F600
    std::string longName;
    for (int i = 0; i < 100; ++i) longName += "Peña" + emoji;  // 500 characters
    struct Case {
        const char* what;
        std::string in, want;
    };
    // Bytes that are not valid UTF-8 each become U+FFFD, so the two bytes of the overlong slash
    // give two marks, while control characters are dropped. The literals are split after \xFF
    // because a following b would be read as part of the hex escape. The NUL case passes its
    // length of 6, as the string would otherwise end at the NUL.
    const std::vector<Case> cases{
        {"format directives", "%s%n%x%%", "%s%n%x%%"},
        {"accents", "Núria", "Núria"},
        {"500 characters with emoji", longName, longName},
        {"malformed bytes", std::string("a\xFF" "b\xC3"), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD"},
        {"overlong slash", std::string("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"controls and NUL", std::string("a\nb\0c\t", 6), "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(ui::setText(ui.scene(), "NamePlace1", c.in));
        EXPECT_EQ(f.text(), c.want);
        // Setting the text by name also ends the edit, and listeners receive the cleaned text, not
        // the raw input.
        EXPECT_EQ(ended.back(), c.want);
    }

    // The limit counts characters and never splits one.
    f.setCharacterLimit(3);
    f.setText("ab" + emoji + "cd");
    // Three characters but six bytes: the emoji alone takes four, so a limit counted in bytes
    // would cut it apart.
    EXPECT_EQ(f.text(), "ab" + emoji);
    f.setText(longName);
    EXPECT_EQ(f.text(), "Peñ");
}

TEST(UiWidgetsTest, DropdownChoosesOnlyEntriesOfItsList) {
    UiScene ui;
    auto& d = ui.widget<Dropdown>("quality", 0, 0, 200, 40);
    std::vector<int> heard;
    d.onValueChanged.addListener([&](int v) { heard.push_back(v); });
    d.setValue(2);  // no options yet
    EXPECT_EQ(d.value(), 0);
    EXPECT_EQ(d.captionText(), "");
    d.setOptions({"Ultra", "High", "Low"});
    d.setValue(2);
    d.setValue(9);  // not an entry: the choice stays
    d.setValue(-1);
    // The silent setter checks the range as well: with three options the last index is 2, so 3 is
    // refused.
    d.setValueWithoutNotify(3);
    EXPECT_EQ(d.value(), 2);
    d.setValue(0);
    // Only the two accepted choices are heard; the call made before there were options and the
    // out-of-range ones raise no event.
    EXPECT_EQ(heard, (std::vector<int>{2, 0}));
    EXPECT_EQ(d.captionText(), "Ultra");

    EXPECT_TRUE(ui::click(ui.scene(), "quality"));
    EXPECT_TRUE(d.expanded());
    EXPECT_TRUE(ui::selectOption(ui.scene(), "quality", 1));
    EXPECT_FALSE(d.expanded());
    EXPECT_EQ(d.value(), 1);
    EXPECT_FALSE(ui::selectOption(ui.scene(), "quality", 3));  // there is no fourth entry
    EXPECT_EQ(d.value(), 1);
    d.setOptions({"Only"});
    // The choice was entry 1, which the shorter list no longer has, so it falls back to the first
    // entry.
    EXPECT_EQ(d.value(), 0);
}

TEST(UiWidgetsTest, ClickByNameReachesOnlyActiveInteractableWidgets) {
    UiScene ui;
    GameObject& panel = ui.object("PanelOptions");
    auto& group = panel.addComponent<DisplayGroup>();
    auto& apply = ui.widget<Button>("btApply", 0, 0, 100, 40, &panel);
    auto& toggle = ui.widget<Toggle>("optTiempo", 0, 50, 40, 40, &panel);
    auto& slider = ui.widget<Slider>("Slider", 0, 100, 200, 20, &panel);
    int clicks = 0;
    apply.onClick.addListener([&] { ++clicks; });
    std::vector<bool> toggled;
    toggle.onValueChanged.addListener([&](bool on) { toggled.push_back(on); });

    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool clicked;
    };
    const std::vector<Case> cases{
        {"live", [] {}, true},
        {"button not interactable", [&] { apply.interactable = false; }, false},
        {"component disabled", [&] { apply.setEnabled(false); }, false},
        {"object inactive", [&] { apply.gameObject().setActive(false); }, false},
        {"panel inactive", [&] { panel.setActive(false); }, false},
        {"panel group not interactable", [&] { group.interactable = false; }, false},
        {"panel group transparent but interactable", [&] { group.setOpacity(0); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Everything a case may change is reset first, so each case blocks the click by its own
        // single cause.
        apply.interactable = true;
        apply.setEnabled(true);
        apply.gameObject().setActive(true);
        panel.setActive(true);
        group.interactable = true;
        group.setOpacity(1);
        c.arrange();
        int before = clicks;
        EXPECT_EQ(ui::click(ui.scene(), "btApply"), c.clicked);
        // The result and the listener must agree: a refused click raises no event, and an accepted
        // one raises exactly one.
        EXPECT_EQ(clicks - before, c.clicked ? 1 : 0);
    }

    // The last case left the group's opacity at 0, so the toggle clicks below also succeed inside
    // a transparent group.
    group.interactable = true;
    EXPECT_FALSE(ui::click(ui.scene(), "nothing here"));
    EXPECT_FALSE(ui::click(ui.scene(), "Slider"));  // a slider is dragged, not clicked
    EXPECT_FLOAT_EQ(slider.value(), 0);
    EXPECT_TRUE(ui::click(ui.scene(), "optTiempo"));
    EXPECT_TRUE(ui::click(ui.scene(), "optTiempo"));
    EXPECT_EQ(toggled, (std::vector<bool>{true, false}));
    group.interactable = false;
    EXPECT_FALSE(ui::click(ui.scene(), "optTiempo"));
    // The group's flag blocks setting a slider by name as well as clicking.
    EXPECT_FALSE(ui::setSliderValue(ui.scene(), "Slider", 0.5f));
    EXPECT_FALSE(toggle.isOn());
}

TEST(UiWidgetsTest, LabelReadsTheTextOfTheObjectOrItsChildren) {
    UiScene ui;
    GameObject& button = ui.object("token1");
    ui.object("caption", &button).addComponent<Text>().setText("Y1");
    ui.object("lbLeaveName").addComponent<Text>().setText("Núria %s");
    // token1 has no Text of its own, so the label comes from its child.
    EXPECT_EQ(ui::label(ui.scene(), "token1"), "Y1");
    EXPECT_EQ(ui::label(ui.scene(), "lbLeaveName"), "Núria %s");
    EXPECT_EQ(ui::label(ui.scene(), "missing"), "");
    EXPECT_EQ(ui::label("lbLeaveName"), "Núria %s");  // the current scene
}

}  // namespace
