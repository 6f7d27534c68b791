// Texture filtering at a grazing angle: one full-window quad with a 1536 x 1536 mipmapped texture (the board's
// size), tilted from facing the camera to nearly edge-on, timed per frame at each anisotropy and multisampling.
// It shows what a software rasteriser makes of anisotropic filtering on a surface seen edge-on (a cocked die's
// face, the board from low down).
//
//   xvfb-run -a -s "-screen 0 1280x720x24" build/brevalo_grazing_probe [ANISOTROPY ...]   (default 1 2 8)

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The tilt is done without a matrix: height shrinks by cos(uTilt), while w runs from 1 - 0.9 sin
// to 1 + 0.9 sin to give perspective. At 1.57 the quad is only about 3 of the 720 pixels high.
// Texture coordinates run from 0 to 4, so the texture repeats four times each way.
const char* kVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
uniform float uTilt;
out vec2 vUV;
void main() {
    vUV = (aPos * 0.5 + 0.5) * 4.0;
    float c = cos(uTilt), s = sin(uTilt);
    vec3 q = vec3(aPos.x, aPos.y * c, aPos.y * s);
    gl_Position = vec4(q.x, q.y, 0.5 + q.z * 0.4, 1.0 + q.z * 0.9);
}
)";
const char* kFs = R"(#version 330 core
in vec2 vUV;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUV); }
)";

GLuint shader(GLenum type, const char* source) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

// Seconds per frame of the tilted quad, drawn into a window-sized target with that many samples.
double frameCost(GLuint program, int samples, float tilt) {
    GLuint fbo = 0, colour = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    // A count of 0 gives plain single-sampled storage. Colour is the only attachment, as the lone
    // quad needs no depth test.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, 1280, 720);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glViewport(0, 0, 1280, 720);
    // glUniform1f writes to the program in use, so the caller must have called glUseProgram with
    // this one.
    glUniform1f(glGetUniformLocation(program, "uTilt"), tilt);
    // Waits for work already queued, such as the texture upload and its mipmaps, so that it is not
    // charged to the first frame.
    glFinish();
    const Uint64 t0 = SDL_GetPerformanceCounter();
    const int frames = 3;
    for (int i = 0; i < frames; ++i) {
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        // Without this the clock would measure the queuing of commands, not the drawing.
        glFinish();
    }
    const double s = double(SDL_GetPerformanceCounter() - t0) / double(SDL_GetPerformanceFrequency()) / frames;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &colour);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<float> anisotropies;
    for (int i = 1; i < argc; ++i) anisotropies.push_back(float(std::atof(argv[i])));
    if (anisotropies.empty()) anisotropies = {1, 2, 8};
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    // The window only supplies a GL context: drawing goes to the 1280 x 720 renderbuffer, so it
    // can stay tiny and hidden.
    SDL_Window* window = SDL_CreateWindow("grazing", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window || !SDL_GL_CreateContext(window)) return 1;
    std::printf("renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    GLuint program = glCreateProgram();
    glAttachShader(program, shader(GL_VERTEX_SHADER, kVs));
    glAttachShader(program, shader(GL_FRAGMENT_SHADER, kFs));
    glLinkProgram(program);
    glUseProgram(program);

    const int n = 1536;
    std::vector<unsigned char> pixels(size_t(n) * n * 4);
    // A multiplicative hash fills the texture with noise. Each byte is bits 24 to 31 of the
    // product, so indices 1, 2 and 3 give 158, 60 and 218.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>((i * 2654435761u) >> 24);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, n, n, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The mipmapped filter below needs the whole chain, from 1536 down to 1; without it the
    // texture is incomplete and cannot be sampled properly.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    // Two triangles, six x, y pairs, matching the count of 6 in glDrawArrays.
    const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    GLuint vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    // A core profile draws nothing without a bound vertex array, and this one records the
    // attribute set-up below.
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    const float tilts[] = {0.0f, 1.0f, 1.5f, 1.55f, 1.565f, 1.57f};
    std::printf("ms per frame, 1280 x 720; tilt in radians (1.571 is edge-on)\n%-22s", "anisotropy / samples");
    for (float t : tilts) std::printf("%9.3f", t);
    std::printf("\n");
    // Anisotropy is state of the texture, which stays bound throughout because frameCost rebinds
    // only framebuffers and renderbuffers.
    for (float a : anisotropies) {
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, a);
        for (int samples : {0, 4}) {
            std::printf("%-10.0f %-11d", a, samples);
            for (float t : tilts) std::printf("%9.1f", 1e3 * frameCost(program, samples, t));
            std::printf("\n");
        }
    }
    return 0;
}
