#pragma once
// Small OpenGL helpers shared by the scene renderer and the interface painter: shader programs, uploaded meshes
// and the texture cache of named pictures. Everything here needs a current GL context.

#include "runtime/render/gl/gl.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/render.h"
#include "platform/resources.h"

namespace platform::gl {

// Compiles and links a vertex and a fragment shader; 0 (with the log on stderr) when either fails.
GLuint buildProgram(const char* vertexSource, const char* fragmentSource);

// A mesh in GPU buffers.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
    std::uint64_t revision = 0;
};

// Meshes uploaded on first use: the built-in kinds and the named procedural ones (re-uploaded when replaced).
class MeshCache {
public:
    MeshCache() = default;
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;
    ~MeshCache();
    // Null when the renderer names no mesh that exists.
    const GpuMesh* get(const MeshRenderer& renderer);

private:
    static void upload(GpuMesh& gpu, const MeshData& data);
    std::map<int, GpuMesh> builtins_;
    std::map<std::string, GpuMesh> named_;
};

// Pictures by name as textures, uploaded on first use and again when the picture of that name is replaced.
class TextureCache {
public:
    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();
    // 0 when there is no picture of that name.
    GLuint get(const std::string& name);
    // Anisotropic filtering of every texture, now and later (1 for none); clamped to what the driver offers.
    void setAnisotropy(float amount);
    float anisotropy() const { return anisotropy_; }

private:
    void applyFiltering(GLuint texture) const;
    float anisotropy_ = 1.0f;
    struct Entry {
        std::uint64_t revision = 0;   // of the picture uploaded
        GLuint texture = 0;
    };
    std::map<std::string, Entry> entries_;
};

}  // namespace platform::gl
