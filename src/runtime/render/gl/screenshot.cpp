#include "runtime/render/gl/screenshot.h"

#include "runtime/render/gl/gl.h"
#include <stb_image_write.h>

#include <cstring>

namespace platform::gl {

Picture readPixels(int width, int height) {
    Picture p;
    p.name = "screenshot";
    if (width <= 0 || height <= 0) return p;
    p.width = width;
    p.height = height;
    std::vector<uint8_t> raw(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    p.rgba.resize(raw.size());
    const size_t row = size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(p.rgba.data() + size_t(y) * row, raw.data() + size_t(height - 1 - y) * row, row);
    // The framebuffer's alpha is whatever blending left there; a screenshot is opaque.
    for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
    return p;
}

bool writePng(const std::string& path, const Picture& picture) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != size_t(picture.width) * size_t(picture.height) * 4)
        return false;
    // A light deflate: a screenshot is written in a third of the time, a little larger.
    stbi_write_png_compression_level = 2;
    return stbi_write_png(path.c_str(), picture.width, picture.height, 4, picture.rgba.data(), picture.width * 4) != 0;
}

}  // namespace platform::gl
