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

// Everything told this run: each store of a folder another window holds finds it so, and each would say it again.
std::vector<StoreNotice>& told() {
    static std::vector<StoreNotice> notices;
    return notices;
}

}  // namespace

void tellPlayer(StoreNotice notice) {
    const std::lock_guard<std::mutex> guard(waitingMutex());
    for (const StoreNotice& before : told())
        if (before.termKey == notice.termKey && before.detail == notice.detail) return;
    if (told().size() < 64) told().push_back(notice);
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
