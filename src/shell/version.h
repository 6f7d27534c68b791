#pragma once
// The game's version, one for everything that shows it: `brevalo --version`, the about page, the man page, the
// package and the desktop metadata all take it from the project's version in CMakeLists.txt.

namespace CompleteProject {

// The version as "MAJOR.MINOR.PATCH", e.g. "1.0.0".
const char* gameVersion();

}  // namespace CompleteProject
