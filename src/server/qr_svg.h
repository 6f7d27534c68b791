#pragma once
// The invite link of a room as a QR code, drawn as an SVG of black squares (libqrcodegencpp makes the code).

#include <string>

namespace server {

std::string qrSvg(const std::string& text);

}  // namespace server
