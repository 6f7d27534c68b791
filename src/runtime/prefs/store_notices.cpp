#include "runtime/prefs/store_notices.h"

#include <mutex>

namespace platform {
namespace {

constexpr size_t kKept = 4;

std::vector<StoreNotice>& waiting() {
    static std::vector<StoreNotice> notices;
    return notices;
}

std::mutex& waitingMutex() {
    static std::mutex m;
    return m;
}

}  // namespace

void tellPlayer(StoreNotice notice) {
    const std::lock_guard<std::mutex> guard(waitingMutex());
    auto& list = waiting();
    if (list.size() >= kKept) list.erase(list.begin());
    list.push_back(std::move(notice));
}

std::vector<StoreNotice> takeStoreNotices() {
    const std::lock_guard<std::mutex> guard(waitingMutex());
    std::vector<StoreNotice> out;
    out.swap(waiting());
    return out;
}

}  // namespace platform
