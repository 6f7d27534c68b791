#include "shell/version.h"

// Set for this file alone by the build (CMakeLists.txt), so a new version recompiles one file.
#if !defined(BREVALO_VERSION) || !defined(BREVALO_APP_ID)
#error "BREVALO_VERSION and BREVALO_APP_ID must be set by the build"
#endif

namespace CompleteProject {

const char* gameVersion() { return BREVALO_VERSION; }

const char* appId() { return BREVALO_APP_ID; }

}  // namespace CompleteProject
