/*
 * Translates the term afresh at each call; an object without a Text is left alone.
 */
#include "shell/localized_text.h"

#include "platform/localisation.h"
#include "platform/ui.h"

namespace CompleteProject {

void LocalizedText::refresh() {
    if (auto* text = gameObject().getComponent<platform::Text>()) text->setText(platform::localisation().translate(termKey));
}

}  // namespace CompleteProject
