#pragma once
// The fixed web pages the menu may open, by key. Only these addresses ever reach the device's browser, so no
// text from the scene or the user can turn into an address or a command.

#include <string_view>

namespace CompleteProject {

// The address for "twitter", "youtube", "help", "about" or "privacy"; empty for any other key.
std::string_view externalPageURL(std::string_view key);

}  // namespace CompleteProject
