/*
 * Encodes a text as a QR code and writes it as a single SVG path with one unit square per dark
 * module, so it scales without blur.
 */
#include "server/qr_svg.h"

#include <qrcodegen/qrcodegen.hpp>

namespace server {

std::string qrSvg(const std::string& text) {
    const auto qr = qrcodegen::QrCode::encodeText(text.c_str(), qrcodegen::QrCode::Ecc::MEDIUM);
    // Four light modules of quiet zone on each side: a 21-module code gets a view box of 29.
    const int border = 4, size = qr.getSize() + 2 * border;
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " +
                      std::to_string(size) + " " + std::to_string(size) +
                      "\" shape-rendering=\"crispEdges\"><rect width=\"100%\" height=\"100%\" fill=\"#fff\"/><path fill=\"#000\" d=\"";
    for (int y = 0; y < qr.getSize(); ++y)
        for (int x = 0; x < qr.getSize(); ++x)
            if (qr.getModule(x, y)) svg += "M" + std::to_string(x + border) + "," + std::to_string(y + border) + "h1v1h-1z";
    svg += "\"/></svg>\n";
    return svg;
}

}  // namespace server
