#pragma once
// Where the first window opens: the size asked for (or the default), made to fit inside the display's usable
// area (the screen less its panels and docks) with the window's own frame and title bar, and centred there. On
// a screen taller than wide the default window is upright too. Pure arithmetic, so it is tested without SDL.

namespace platform {

struct WindowRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct WindowFrame {
    int top = 0, left = 0, bottom = 0, right = 0;   // the frame the window manager adds around the content
};

// `wanted` holds the content size asked for (its x and y are ignored); `usable` is the display's usable area.
// `isDefault` says the size is the game's own default rather than the user's, so it may turn upright. The
// answer is the content rectangle, in the display's coordinates: never larger than asked, keeping the asked
// shape when it must shrink, and never smaller than a minimum the interface can be laid out in.
WindowRect placeWindow(WindowRect wanted, WindowRect usable, WindowFrame frame, bool isDefault);

}  // namespace platform
