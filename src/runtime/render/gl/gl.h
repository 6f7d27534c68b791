#pragma once
// The OpenGL header and the few calls that differ between desktop OpenGL 3.3 core (through libepoxy) and the
// browser's WebGL2 (OpenGL ES 3.0). Every GL source of the runtime includes this instead of a GL header.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>
#include <SDL.h>
#else
#include <epoxy/gl.h>
#endif

namespace platform::gl {

// The first line of every shader: GLSL 3.30 core on the desktop, GLSL ES 3.00 with its precision line on the web.
#ifdef __EMSCRIPTEN__
#define BREVALO_GLSL_VERSION "#version 300 es\nprecision highp float;\n"
#else
#define BREVALO_GLSL_VERSION "#version 330 core\n"
#endif

// OpenGL ES lets a multisampled picture be copied only into a buffer of the very same format, which the page's
// own framebuffer (no alpha) is not: there it is always resolved into a buffer of its own first.
#ifdef __EMSCRIPTEN__
inline constexpr bool kResolveBeforeShow = true;
#else
inline constexpr bool kResolveBeforeShow = false;
#endif

inline bool hasExtension(const char* name) {
#ifdef __EMSCRIPTEN__
    return SDL_GL_ExtensionSupported(name) == SDL_TRUE;
#else
    return epoxy_has_gl_extension(name);
#endif
}

inline void clearDepth(float depth) {
#ifdef __EMSCRIPTEN__
    glClearDepthf(depth);
#else
    glClearDepth(depth);
#endif
}

}  // namespace platform::gl
