#pragma once
// The browser build's hook for tests on the running page: window.brevalo.command(line) answers exactly as the
// same line of `brevalo --protocol`, on the game the page shows. Rectangles are in CSS pixels of the page, and
// the screen size is the page's own.

#include "app/match_session.h"

namespace brevaloapp {

// Serves the page's commands on `running`, which lives for the rest of the page's life.
void servePage(MatchSession& running);

}  // namespace brevaloapp
