/*
 * Builds shader programs and keeps GPU copies of meshes and pictures, made when first asked for.
 * Named meshes and pictures carry the revision they were uploaded at, and a request that finds a
 * newer one uploads again into the same GL objects; built-in meshes are uploaded once. Every step
 * acts on the current GL context, so the caches must also be destroyed while the context that owns
 * their objects is current.
 */
#include "runtime/render/gl/gl_util.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <vector>

namespace platform::gl {

namespace {

// Answers 0 on failure with the shader object already deleted, so the caller has only non-zero
// results to release.
GLuint compile(GLenum type, const char* source) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        std::fprintf(stderr, "brevalo: shader does not compile: %s\n", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GLuint buildProgram(const char* vertexSource, const char* fragmentSource) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before either is checked, so one run prints the errors of both.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // An attached shader is only marked for deletion here and goes when its program does, so the
    // failure path below needs to delete just the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        std::fprintf(stderr, "brevalo: shader program does not link: %s\n", log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// --- meshes ----------------------------------------------------------------------------------------------------

MeshCache::~MeshCache() {
    auto release = [](GpuMesh& m) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    };
    for (auto& [k, m] : builtins_) release(m);
    for (auto& [k, m] : named_) release(m);
}

void MeshCache::upload(GpuMesh& gpu, const MeshData& data) {
    // The names are made once; a later upload refills the same buffers.
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ebo);
    }
    // The vertex array is bound first because it records the index buffer binding and the
    // attribute layout set below.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshData::Vertex)), data.vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const auto stride = GLsizei(sizeof(MeshData::Vertex));
    // Locations 0, 1 and 2 are position, normal and uv, and vertex shaders drawing these meshes
    // must declare the same. The last argument is a byte offset into the bound vertex buffer.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshData::Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshData::Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshData::Vertex, uv)));
    // Unbound so that a later index buffer binding cannot change this mesh's record.
    glBindVertexArray(0);
    gpu.indexCount = GLsizei(data.indices.size());
}

const GpuMesh* MeshCache::get(const MeshRenderer& r) {
    if (r.kind == MeshKind::Named) {
        const MeshData* data = Meshes::find(r.meshName);
        if (!data) return nullptr;
        // Reached only for a mesh that was found, so unknown names add no empty entries.
        GpuMesh& gpu = named_[r.meshName];
        std::uint64_t rev = Meshes::revision(r.meshName);
        if (gpu.revision != rev) {
            upload(gpu, *data);
            gpu.revision = rev;
        }
        return &gpu;
    }
    GpuMesh& gpu = builtins_[int(r.kind)];
    // A non-zero vertex array marks the mesh as uploaded; if no data was found, the next request
    // tries again.
    if (!gpu.vao) {
        const MeshData* data = Meshes::builtin(r.kind);
        if (!data) return nullptr;
        upload(gpu, *data);
    }
    return &gpu;
}

// --- textures --------------------------------------------------------------------------------------------------

TextureCache::~TextureCache() {
    for (auto& [k, e] : entries_) glDeleteTextures(1, &e.texture);
}

// Answers 0 for an empty name or a picture that is missing or has no size. An upload leaves the
// texture bound, a cached hit binds nothing, so callers must bind the result themselves.
GLuint TextureCache::get(const std::string& name) {
    if (name.empty()) return 0;
    // A texture stays current while no new picture of its name was made: asking for the picture itself would
    // repaint one whose pixels were let go.
    if (auto it = entries_.find(name);
        it != entries_.end() && it->second.texture && it->second.revision == Resources::pictureRevision(name))
        return it->second.texture;
    auto picture = Resources::picture(name);
    if (!picture || picture->width <= 0 || picture->height <= 0) return 0;
    Entry& e = entries_[name];
    if (!e.texture) glGenTextures(1, &e.texture);
    // Read after the picture was fetched, so a revision raised by painting it is the one stored.
    e.revision = Resources::pictureRevision(name);
    glBindTexture(GL_TEXTURE_2D, e.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture->width, picture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture->rgba.data());
    // The minifying filter below reads the smaller levels, so they are rebuilt after each upload
    // of level 0.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    applyFiltering(e.texture);
    // The texture holds the pixels now; a painted picture can be painted again if ever needed.
    picture.reset();
    Resources::releasePixels(name);
    return e.texture;
}

// Clamps the request to what the driver offers: 16 with a limit of 8 gives 8, while 0.5, or a
// missing extension, gives 1.
void TextureCache::setAnisotropy(float amount) {
    float wanted = std::max(1.0f, amount);
    if (wanted > 1.0f) {
        if (!hasExtension("GL_EXT_texture_filter_anisotropic")) wanted = 1.0f;
        GLfloat most = 1.0f;
        if (wanted > 1.0f) glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
        wanted = std::min(wanted, std::max(1.0f, float(most)));
    }
    // Compares the clamped value, so going from 16 to 8 under a limit of 8 touches no texture.
    if (wanted == anisotropy_) return;
    anisotropy_ = wanted;
    for (auto& [name, e] : entries_)
        if (e.texture) applyFiltering(e.texture);
}

// Leaves the texture bound on the active unit.
void TextureCache::applyFiltering(GLuint texture) const {
    if (!hasExtension("GL_EXT_texture_filter_anisotropic")) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy_);
}

}  // namespace platform::gl
