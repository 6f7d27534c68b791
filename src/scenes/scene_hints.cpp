// The hints' controls on the game's main canvas: the "suggest" button, the arrow over the suggested token and
// the capture-risk mark that stands over the landing marker. Both stay hidden until a human seat with the hints on must choose.

#include "interface/hint_marks.h"
#include "platform/localisation.h"
#include "platform/ui.h"
#include "scenes/scene_parts.h"
#include "shell/localized_text.h"

namespace CompleteProject::scenebuild {

using platform::Color;
using platform::GameObject;
using platform::Scene;

namespace {

constexpr Color kSuggestColour{0.16f, 0.42f, 0.36f, 1.0f};

GameObject& rectAt(Scene& scene, GameObject& parent, const std::string& name, platform::Vec2 size) {
    GameObject& o = scene.createObject(name, &parent);
    auto& r = o.addComponent<platform::UiRect>();
    r.anchorMin = r.anchorMax = {0, 0};
    r.sizeDelta = size;
    return o;
}

platform::Text& textIn(Scene& scene, GameObject& parent, const std::string& name, float size) {
    GameObject& o = scene.createObject(name, &parent);
    auto& r = o.addComponent<platform::UiRect>();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {-8, -4};
    auto& t = o.addComponent<platform::Text>();
    t.fontSize = size;
    t.color = Color::white();
    return t;
}

}  // namespace

void buildHints(Scene& scene) {
    GameObject* canvas = scene.findIncludingInactive("MainCanvas");
    if (!canvas) return;
    GameObject& holder = scene.createObject("HintMarks");
    auto& hints = holder.addComponent<HintMarks>();

    // Placed by the screen layout beside the token-panel button.
    GameObject& suggest = rectAt(scene, *canvas, "btSuggest", {150, 56});
    suggest.addComponent<platform::Image>().color = kSuggestColour;
    suggest.addComponent<platform::Button>().onClick.addListener([&hints](auto&&...) { hints.OnbtSuggestClick(); });
    platform::Text& caption = textIn(scene, suggest, "btSuggestText", 22);
    caption.text = platform::localisation().translate("UI_SUGGEST");
    caption.gameObject().addComponent<LocalizedText>("UI_SUGGEST", true);
    suggest.setActive(false);
    hints.btSuggest = &suggest;

    // Over the landing marker, wherever it stands on the screen: it takes no touch, so a token under it can
    // still be chosen.
    GameObject& mark = rectAt(scene, *canvas, "RiskMark", {130, 34});
    hints.riskPlaque = &mark.addComponent<platform::Image>();
    hints.riskPlaque->raycastTarget = false;
    hints.riskText = &textIn(scene, mark, "RiskText", 20);
    mark.setActive(false);
    hints.riskMark = &mark;

    // Over the suggested token itself, so that of two tokens on one square the one meant is plain to see.
    // A white arrow on a dark plaque reads over any square; it takes no touch either.
    GameObject& pointer = rectAt(scene, *canvas, "SuggestMark", {38, 38});
    auto& plaque = pointer.addComponent<platform::Image>();
    plaque.color = {0.06f, 0.06f, 0.09f, 0.9f};
    plaque.raycastTarget = false;
    platform::Text& arrow = textIn(scene, pointer, "SuggestArrow", 26);
    arrow.text = "\u25BC";
    arrow.gameObject().getComponent<platform::UiRect>()->sizeDelta = {0, 0};
    pointer.setActive(false);
    hints.suggestMark = &pointer;
}

}  // namespace CompleteProject::scenebuild
