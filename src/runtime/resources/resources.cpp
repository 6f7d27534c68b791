#include <functional>
#include <future>
#include <map>

#include "platform/resources.h"
#include "runtime/resources/icons.h"

namespace platform {

uint32_t Picture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
    if (i + 3 >= rgba.size()) return 0;
    return uint32_t(rgba[i]) << 24 | uint32_t(rgba[i + 1]) << 16 | uint32_t(rgba[i + 2]) << 8 | rgba[i + 3];
}

namespace {
std::map<std::string, std::shared_ptr<const Picture>>& library() {
    static std::map<std::string, std::shared_ptr<const Picture>> pictures = [] {
        std::map<std::string, std::shared_ptr<const Picture>> m;
        for (auto& p : icons::makeBuiltInPictures()) {
            std::string name = p.name;
            m[name] = std::make_shared<const Picture>(std::move(p));
        }
        return m;
    }();
    return pictures;
}
std::map<std::string, std::function<Picture()>>& makers() {
    static std::map<std::string, std::function<Picture()>> pending;
    return pending;
}
// The makers of the pictures painted so far, to paint one again after its pixels were released.
std::map<std::string, std::function<Picture()>>& remakers() {
    static std::map<std::string, std::function<Picture()>> made;
    return made;
}
std::map<std::string, std::uint64_t>& revisions() {
    static std::map<std::string, std::uint64_t> counts;
    return counts;
}
// Pictures being painted on threads of their own (paintPendingInBackground).
struct Painting {
    std::future<Picture> picture;
    std::function<Picture()> maker;
};
std::map<std::string, Painting>& painting() {
    static std::map<std::string, Painting> running;
    return running;
}
std::shared_ptr<const Picture> keep(const std::string& name, Picture made, std::function<Picture()> maker) {
    made.name = name;
    if (!Resources::addPicture(std::move(made))) return nullptr;
    remakers()[name] = std::move(maker);
    return library()[name];
}
}  // namespace

namespace Resources {
std::shared_ptr<const Picture> picture(const std::string& name) {
    auto& lib = library();
    auto it = lib.find(name);
    if (it != lib.end()) return it->second;
    if (auto p = painting().find(name); p != painting().end()) {
        Picture made = p->second.picture.get();
        auto maker = std::move(p->second.maker);
        painting().erase(p);
        return keep(name, std::move(made), std::move(maker));
    }
    auto& pending = makers();
    if (auto m = pending.find(name); m != pending.end()) {
        auto maker = std::move(m->second);
        pending.erase(m);
        Picture made = maker();
        return keep(name, std::move(made), std::move(maker));
    }
    // Let go after its upload: painted again only now that someone asks (a texture was lost), by the one asking.
    auto again = remakers().find(name);
    if (again == remakers().end()) return nullptr;
    auto maker = again->second;
    Picture made = maker();
    return keep(name, std::move(made), std::move(maker));
}

void paintPendingInBackground() {
#ifndef __EMSCRIPTEN__
    for (auto& [name, maker] : makers()) painting()[name] = {std::async(std::launch::async, maker), maker};
    makers().clear();
#endif
}

void addPictureMaker(const std::string& name, std::function<Picture()> maker) {
    if (!maker || library().count(name) || painting().count(name)) return;
    // One whose pixels were let go: the new maker is the one to paint it again, should it be asked for.
    if (auto released = remakers().find(name); released != remakers().end()) {
        released->second = std::move(maker);
        return;
    }
    makers()[name] = std::move(maker);
}

bool hasPicture(const std::string& name) {
    return library().count(name) || makers().count(name) || painting().count(name) || remakers().count(name);
}

bool addPicture(Picture picture) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != size_t(picture.width) * size_t(picture.height) * 4)
        return false;
    std::string name = picture.name;
    library()[name] = std::make_shared<const Picture>(std::move(picture));
    ++revisions()[name];
    remakers().erase(name);   // a picture given as it is has no maker to paint it again
    return true;
}

std::uint64_t pictureRevision(const std::string& name) {
    auto it = revisions().find(name);
    return it == revisions().end() ? 0 : it->second;
}

void releasePixels(const std::string& name) {
    // The maker stays in remakers() and is not queued again: a queued one would be painted once more by the next
    // paintPendingInBackground (every scene change), for nothing, its pixels held again.
    if (!remakers().count(name) || !library().count(name)) return;
    library().erase(name);
}

std::vector<std::string> pictureNames() {
    std::vector<std::string> out;
    for (auto& [name, p] : library()) out.push_back(name);
    return out;
}
}  // namespace Resources

}  // namespace platform
