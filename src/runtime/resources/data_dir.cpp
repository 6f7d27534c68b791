// Where the game's data lives, found at run time from the program's own location (platform::Resources::dataDirectory).

#include <SDL.h>

#include <cstdlib>
#include <system_error>

#include "platform/resources.h"

// From the installed program's folder to the installed data, e.g. "../share/brevalo" (set by the build from the
// install layout, so it is relative and holds no path of the build machine).
#ifndef BREVALO_DATA_FROM_PROGRAM
#define BREVALO_DATA_FROM_PROGRAM "../share/brevalo"
#endif

namespace platform::Resources {

namespace fs = std::filesystem;

fs::path dataDirectory() {
    if (const char* env = std::getenv("BREVALO_DATA_DIR"); env != nullptr && *env != '\0') return env;
#ifdef BREVALO_BUNDLED_DATA_DIR
    // The browser build packs its data into the page's own file system at a fixed place.
    return BREVALO_BUNDLED_DATA_DIR;
#else
    static const fs::path found = [] {
        fs::path program;
        if (char* base = SDL_GetBasePath(); base != nullptr) {
            program = base;
            SDL_free(base);
        }
        if (program.empty()) return fs::path("data");
        std::error_code ec;
        const fs::path installed = (program / BREVALO_DATA_FROM_PROGRAM).lexically_normal();
        if (fs::is_directory(installed / "lang", ec)) return installed;
        return program / "data";
    }();
    return found;
#endif
}

}  // namespace platform::Resources
