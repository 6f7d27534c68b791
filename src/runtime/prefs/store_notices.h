#pragma once
// The list of store notices waiting for the player (platform::takeStoreNotices reads it).

#include "platform/prefs.h"

namespace platform {

// Adds a notice for the player, unless the same was told before in this run; a long run of them keeps the latest
// few.
void tellPlayer(StoreNotice notice);

}  // namespace platform
