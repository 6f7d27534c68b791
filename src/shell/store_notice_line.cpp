#include "shell/store_notice_line.h"

#include "platform/localisation.h"

std::string StoreNoticeLine::textOf(const platform::StoreNotice& notice) {
    // The reason is the system's own words, added as text after the translated lead.
    return platform::localisation().translate(notice.termKey) + ": " + notice.detail;
}

void StoreNoticeLine::update(float /*dt*/) {
    if (!show) return;
    for (const platform::StoreNotice& n : platform::takeStoreNotices()) show(textOf(n));
}
