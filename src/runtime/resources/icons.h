#pragma once
// The built-in pictures, drawn as pixel art from character maps at start-up. Resources asks for them once.

#include <vector>

#include "platform/resources.h"

namespace platform::icons {

std::vector<Picture> makeBuiltInPictures();

}  // namespace platform::icons
