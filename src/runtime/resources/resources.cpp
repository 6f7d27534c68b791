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
// Pictures being painted on threads of their own (paintPendingInBackground).
std::map<std::string, std::future<Picture>>& painting() {
    static std::map<std::string, std::future<Picture>> running;
    return running;
}
std::shared_ptr<const Picture> keep(const std::string& name, Picture made) {
    made.name = name;
    if (!Resources::addPicture(std::move(made))) return nullptr;
    return library()[name];
}
}  // namespace

namespace Resources {
std::shared_ptr<const Picture> picture(const std::string& name) {
    auto& lib = library();
    auto it = lib.find(name);
    if (it != lib.end()) return it->second;
    if (auto p = painting().find(name); p != painting().end()) {
        Picture made = p->second.get();
        painting().erase(p);
        return keep(name, std::move(made));
    }
    auto& pending = makers();
    auto m = pending.find(name);
    if (m == pending.end()) return nullptr;
    auto maker = std::move(m->second);
    pending.erase(m);
    return keep(name, maker());
}

void paintPendingInBackground() {
#ifndef __EMSCRIPTEN__
    for (auto& [name, maker] : makers()) painting()[name] = std::async(std::launch::async, std::move(maker));
    makers().clear();
#endif
}

void addPictureMaker(const std::string& name, std::function<Picture()> maker) {
    if (!maker || library().count(name) || painting().count(name)) return;
    makers()[name] = std::move(maker);
}

bool hasPicture(const std::string& name) {
    return library().count(name) || makers().count(name) || painting().count(name);
}

bool addPicture(Picture picture) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != size_t(picture.width) * size_t(picture.height) * 4)
        return false;
    std::string name = picture.name;
    library()[name] = std::make_shared<const Picture>(std::move(picture));
    return true;
}

std::vector<std::string> pictureNames() {
    std::vector<std::string> out;
    for (auto& [name, p] : library()) out.push_back(name);
    return out;
}
}  // namespace Resources

}  // namespace platform
