#include "shell/version.h"

// Set for this file alone by the build (CMakeLists.txt), so a new version recompiles one file.
#ifndef BREVALO_VERSION
#error "BREVALO_VERSION must be set by the build"
#endif

namespace CompleteProject {

const char* gameVersion() { return BREVALO_VERSION; }

}  // namespace CompleteProject
