// The input block of a scene: a question the interface answers.

#include "platform/input_block.h"

namespace platform {

InputBlock::InputBlock(Scene&) {}

void InputBlock::setCovered(std::function<bool()> covered) { covered_ = std::move(covered); }

bool InputBlock::blocked() const { return covered_ && covered_(); }

bool inputBlocked(GameObject& object) { return object.scene().system<InputBlock>().blocked(); }

}  // namespace platform
