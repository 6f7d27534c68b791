#pragma once
// Reading back what was drawn: the current framebuffer as RGBA rows from the top, and saving it as a PNG.
// The window's --screenshot option and the window tests use it.

#include <string>

#include "platform/resources.h"

namespace platform::gl {

// The pixels of the current read framebuffer, rows from the top (OpenGL reads them from the bottom).
Picture readPixels(int width, int height);
// Writes a picture as a PNG file; false when the file cannot be written.
bool writePng(const std::string& path, const Picture& picture);

}  // namespace platform::gl
