#pragma once
// Pictures by name and materials whose texture can scroll. The pictures are drawn in code when first asked for;
// the UI shows them on images and the renderer uploads them as textures.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/scene.h"

namespace platform {

// An image: width x height pixels, rows from the top, four bytes each (red, green, blue, alpha).
struct Picture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // The pixel at (x, y) as 0xRRGGBBAA; 0 outside the picture.
    uint32_t pixel(int x, int y) const;
};

namespace Resources {
// The folder of the game's data files (lang/ and whatever else ships beside the program): $BREVALO_DATA_DIR when
// set; else, for an installed game, share/brevalo found from the program's own folder (bin/../share/brevalo, so the
// whole tree can be moved or packaged anywhere); else data/ beside the program, which is how a build tree finds
// the source's data (the build links build/data to it). Nothing of the build machine's paths is compiled in.
std::filesystem::path dataDirectory();

// The picture of that name, or null. Built in: "icono_robot" and "icono_player" (64 x 64).
std::shared_ptr<const Picture> picture(const std::string& name);
// Adds a picture (procedural scene art), replacing one of the same name. A picture whose pixel buffer does not
// match its size is refused.
bool addPicture(Picture picture);
// Registers a picture that is made only when first asked for, so headless runs that never draw it never pay for
// painting it. A picture of that name already made is kept.
void addPictureMaker(const std::string& name, std::function<Picture()> maker);
// Starts painting every picture registered to be made, each on a thread of its own, while the caller goes on (a
// window starting up); picture() then waits for the one it asks for. Makers must only paint. Where there are no
// threads (the browser build) it does nothing.
void paintPendingInBackground();
// Counts the pictures given that name (made or added): a texture made from revision r is current while the
// revision stays r. 0 before the first.
std::uint64_t pictureRevision(const std::string& name);
// Lets go of the pixels of a picture that a maker painted (a renderer that has uploaded them keeps its texture):
// the maker is kept, and paints it again, on the asking thread, only should anyone ask for it (a texture lost
// with its context); painting in the background never takes it up. The revision stays. Other pictures are kept.
void releasePixels(const std::string& name);
// Whether a picture of that name exists or can be made.
bool hasPicture(const std::string& name);
std::vector<std::string> pictureNames();
}  // namespace Resources

// A named material of a scene object: the texture it shows and where that texture is offset, for scrolling.
// The renderer reads it; the game's texture scroller writes the offset.
class Material : public Component {
public:
    Material() = default;
    explicit Material(std::string name, std::string texture = {})
        : name_(std::move(name)), texture_(std::move(texture)) {}

    const std::string& name() const { return name_; }
    const std::string& texture() const { return texture_; }   // a picture name, empty for none
    void setTexture(std::string picture) { texture_ = std::move(picture); }
    Vec2 textureOffset() const { return offset_; }
    void setTextureOffset(Vec2 offset) { offset_ = offset; }
    Vec2 textureScale() const { return scale_; }
    void setTextureScale(Vec2 scale) { scale_ = scale; }

private:
    std::string name_;
    std::string texture_;
    Vec2 offset_{};
    Vec2 scale_{1, 1};
};

}  // namespace platform
