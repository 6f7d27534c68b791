#pragma once
// The game's version, one for everything that shows it: `brevalo --version`, the about page, the man page, the
// package and the desktop metadata all take it from the project's version in CMakeLists.txt.

namespace CompleteProject {

// The version as "MAJOR.MINOR.PATCH", e.g. "1.0.0".
const char* gameVersion();

// The desktop's name for the game, e.g. "org.example.brevalo": its desktop entry is named after it and its window
// carries it, so the desktop puts the two together.
const char* appId();

}  // namespace CompleteProject
