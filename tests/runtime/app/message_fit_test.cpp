// Every message of the message line fits its box in every shipped language, on the smallest phone as on a
// desktop: wrapped, then shrunk no further than the smallest readable size, with the longest names a seat can
// have. Measured with the window's own font; skips where no GL context can be made.

#include <gtest/gtest.h>

#include <imgui.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/localisation.h"
#include "platform/ui.h"
#include "runtime/app/window.h"
#include "runtime/render/gl/ui_painter.h"
#include "shell/phrases.h"
#include "support/harness.h"

using namespace platform;

namespace {

// The keys of the texts the message line shows: the opening's and the game's messages.
std::vector<std::string> messageKeys() {
    std::ifstream in(std::string(BREVALO_DATA_DIR) + "/lang/English.json");
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    std::vector<std::string> keys;
    const std::regex key("\"((MSG[A-Z0-9_]*)|INTRO|MOVE)\"\\s*:");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), key); it != std::sregex_iterator(); ++it)
        keys.push_back((*it)[1]);
    return keys;
}

struct Size {
    int width, height;
    float ratio;
};

TEST(MessageFit, EveryMessageFitsTheLineInEveryLanguageAndScreen) {
    Window window;
    WindowOptions o;
    o.hidden = true;
    if (!window.open(o)) GTEST_SKIP() << "no GL context: " << window.error();
    ImFont* font = ImGui::GetIO().Fonts->Fonts.empty() ? nullptr : ImGui::GetIO().Fonts->Fonts[0];
    ASSERT_NE(font, nullptr);
    const std::vector<std::string> keys = messageKeys();
    ASSERT_GT(keys.size(), 15u);
    // Twenty characters, the longest a name field takes, of wide letters.
    const std::string name = "Maximiliana Wolfesch", victim = "MMMMMMMMMM Wolfgangs";

    for (const Size sz : {Size{320, 568, 2}, Size{390, 844, 3}, Size{1000, 620, 1}, Size{1280, 720, 1}}) {
        Screen::setSize(int(float(sz.width) * sz.ratio), int(float(sz.height) * sz.ratio));
        Screen::setPixelRatio(sz.ratio);
        harness::GameHarness h(3);
        h.loadGame();
        h.step(0.5);
        GameObject* line = h.scene().findIncludingInactive("MessageText");
        ASSERT_NE(line, nullptr);
        auto* rect = line->getComponent<UiRect>();
        auto* text = line->getComponent<Text>();
        ASSERT_TRUE(rect && text && rect->canvas());
        const Rect box = rect->screenRect();
        const float size = text->fontSize * rect->canvas()->scaleFactor();
        const float readable = 12.0f * sz.ratio;
        for (const std::string& language : localisation().languages()) {
            for (const std::string& key : keys) {
                const std::string shown =
                    CompleteProject::fillName(localisation().translateIn(language, key), name, victim);
                const gl::TextFit fit = gl::fitText(font, shown, size, readable, box);
                EXPECT_TRUE(fit.fits) << sz.width << "x" << sz.height << " " << language << " " << key << ": "
                                      << fit.lines << " lines, widest " << fit.widest << " of " << box.width
                                      << ", box " << box.height << " high, at " << fit.size << " px: " << shown;
                EXPECT_GE(fit.size, std::min(size, readable) - 0.01f) << language << " " << key;
            }
        }
    }
    Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    Screen::setPixelRatio(1);
}

}  // namespace
