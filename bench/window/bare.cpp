// The yardstick for the game's start-up: a bare SDL2 + OpenGL 3.3 window of the game's size that clears one
// frame, presents it and saves it as a PNG, just as `brevalo --screenshot FILE --at 0` does with the menu.
// bench/window/startup times both from process start to exit.
//
//   build/brevalo_bare_window FILE.png [SAMPLES]   (SAMPLES: multisampling of the window, default 4)

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "runtime/render/gl/screenshot.h"

int main(int argc, char** argv) {
    if (argc < 2 || SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    const int samples = argc > 2 ? std::atoi(argv[2]) : 4;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window || !SDL_GL_CreateContext(window)) return 1;
    SDL_GL_SetSwapInterval(1);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    glViewport(0, 0, 1280, 720);
    glClearColor(0.2f, 0.15f, 0.1f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFinish();
    glReadBuffer(GL_BACK);
    const bool saved = platform::gl::writePng(argv[1], platform::gl::readPixels(1280, 720));
    SDL_GL_SwapWindow(window);
    SDL_Quit();
    return saved ? 0 : 1;
}
