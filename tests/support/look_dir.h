#pragma once
// Where a window test leaves its pictures for a look: $BREVALO_LOOK_DIR when set, where they are kept; otherwise a
// temporary folder of the test program's own (ctest runs each test in a program of its own), removed with
// everything in it when the program ends, so test runs leave nothing behind.

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "runtime/prefs/temp_dir.h"

namespace testsupport {

inline const std::filesystem::path& lookDir() {
    static const std::optional<testutil::TempDir> temp = [] {
        const char* d = std::getenv("BREVALO_LOOK_DIR");
        return d && *d ? std::nullopt : std::make_optional<testutil::TempDir>();
    }();
    static const std::filesystem::path dir = temp ? temp->path : std::filesystem::path(std::getenv("BREVALO_LOOK_DIR"));
    return dir;
}

}  // namespace testsupport
