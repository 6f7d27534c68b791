// Entry point: the command line, the window loop or the headless loop.
#include <cstdio>

int main() {
    std::puts("Brevalo: the game is not playable yet; the runtime and the board are being built.");
    return 0;
}
