// Draws the game's desktop icon (src/shell/app_icon.h) as SVG and as PNG at every size.
// Usage: brevalo_draw_icons OUTDIR APP_ID  -> OUTDIR/hicolor/scalable/apps/APP_ID.svg and
//                                             OUTDIR/hicolor/NxN/apps/APP_ID.png for the usual sizes;
//        brevalo_draw_icons --web OUTDIR   -> OUTDIR/icon-192.png and icon-512.png for the web app manifest (the
//                                             desktop's picture), and icon-maskable-192.png and -512.png: the
//                                             same picture with the green to the edges ("maskable": the
//                                             platform cuts its own shape, the cross stays in the safe zone).
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../src/shell/app_icon.h"

namespace {

namespace fs = std::filesystem;

bool writePng(const fs::path& file, int size, bool fullBleed = false) {
    const std::vector<std::uint8_t> px = appicon::raster(size, appicon::shapes(fullBleed));
    if (stbi_write_png(file.c_str(), size, size, 4, px.data(), size * 4)) return true;
    std::fprintf(stderr, "cannot write %s\n", file.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUTDIR APP_ID | --web OUTDIR\n", argv[0]);
        return 2;
    }
    if (std::string(argv[1]) == "--web") {
        fs::create_directories(argv[2]);
        for (int size : {192, 512}) {
            const std::string px = std::to_string(size) + ".png";
            if (!writePng(fs::path(argv[2]) / ("icon-" + px), size)) return 1;
            // Maskable: the green to the edges; the arms' outer corners stay inside the safe circle.
            if (!writePng(fs::path(argv[2]) / ("icon-maskable-" + px), size, true)) return 1;
        }
        return 0;
    }
    const fs::path out = fs::path(argv[1]) / "hicolor";
    const std::string id = argv[2];
    fs::create_directories(out / "scalable" / "apps");
    std::ofstream(out / "scalable" / "apps" / (id + ".svg")) << appicon::svg();
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const fs::path dir = out / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        fs::create_directories(dir);
        if (!writePng(dir / (id + ".png"), size)) return 1;
    }
    return 0;
}
