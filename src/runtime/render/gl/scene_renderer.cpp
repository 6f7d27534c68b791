/*
 * Turns a scene into GL draw calls. draw() clears, paints a gradient, splits the visible meshes
 * into opaque and blended lists, sends both through drawMeshes() and adds the particles last. The
 * passes share depth, cull and blend state, so their order matters. fingerprint() walks the scene
 * with the same visibility tests and texture choice as drawing does, so the two have to change
 * together. Drawing, fingerprinting and prepare() all go through the same mesh and texture caches,
 * which upload on demand and so need a current GL context.
 */
#include "runtime/render/gl/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/particles.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "runtime/render/gl/fingerprint.h"

namespace platform::gl {

namespace {

// Shaders stay within what GLSL ES 3.00 also offers, so a phone port only changes the version line.
const char* kMeshVs = BREVALO_GLSL_VERSION R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec2 uUVOffset;
uniform vec2 uUVScale;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMat * aNormal;
    vUV = aUV * uUVScale + uUVOffset;
    gl_Position = uViewProj * w;
}
)";

// Lighting changes only the colour; alpha is texture times uColor throughout. The hemi term is 1
// for a normal pointing straight up, 0.5 sideways and 0 straight down. step() removes the
// highlight once the light is behind the surface, and the rim adds at most 0.12, at grazing
// angles.
const char* kMeshFs = BREVALO_GLSL_VERSION R"(
precision mediump float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform float uShine;
uniform float uLit;
out vec4 fragColor;
void main() {
    vec4 base = texture(uTex, vUV) * uColor;
    if (uLit < 0.5) { fragColor = base; return; }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = normalize(-uLightDir);
    vec3 v = normalize(uEye - vWorld);
    float diff = max(dot(n, l), 0.0);
    // Warm sky above, dim floor bounce below: a cheap stand-in for the room around the table.
    float hemi = 0.5 + 0.5 * n.y;
    vec3 ambient = uAmbient * mix(vec3(0.55, 0.5, 0.48), vec3(1.05, 1.0, 0.95), hemi);
    vec3 h = normalize(l + v);
    float specular = pow(max(dot(n, h), 0.0), 48.0) * uShine * step(0.0, dot(n, l));
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.12;
    vec3 c = base.rgb * (ambient + uLightColor * diff) + uLightColor * specular + vec3(rim);
    fragColor = vec4(c, base.a);
}
)";

// There is no model matrix: drawParticles() hands over corners already in world space and turned
// to the camera.
const char* kParticleVs = BREVALO_GLSL_VERSION R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Fades the quad into a round spot: d is 0 at the centre and 1 at the middle of each side, so the
// corners vanish. At d = 0.25 the linear 0.75 is smoothed to about 0.84. The colour is multiplied
// by alpha here because the additive blend uses factors of one and would not apply it.
const char* kParticleFs = BREVALO_GLSL_VERSION R"(
precision mediump float;
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float d = length(vUV * 2.0 - 1.0);
    float a = clamp(1.0 - d, 0.0, 1.0);
    a = a * a * (3.0 - 2.0 * a);
    fragColor = vec4(vColor.rgb * vColor.a * a, vColor.a * a);
}
)";

// A full-screen triangle made from the vertex index: no buffers needed.
const char* kBackgroundVs = BREVALO_GLSL_VERSION R"(
out float vY;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vY = p.y * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* kBackgroundFs = BREVALO_GLSL_VERSION R"(
precision mediump float;
in float vY;
uniform vec3 uTop;
uniform vec3 uBottom;
out vec4 fragColor;
void main() {
    fragColor = vec4(mix(uBottom, uTop, clamp(vY, 0.0, 1.0)), 1.0);
}
)";

// glUniform calls write to the program in use, so the caller makes `program` current first. A name
// the linker has dropped gives location -1, which GL ignores.
void setMat4(GLuint program, const char* name, const Mat4& m) {
    glUniformMatrix4fv(glGetUniformLocation(program, name), 1, GL_FALSE, m.m);
}

void setVec3(GLuint program, const char* name, Vec3 v) { glUniform3f(glGetUniformLocation(program, name), v.x, v.y, v.z); }
// The colour's alpha is dropped; the uniforms set this way are vec3.
void setRgb(GLuint program, const char* name, Color c) { glUniform3f(glGetUniformLocation(program, name), c.r, c.g, c.b); }

// The inverse transpose of the model's upper 3 x 3, so normals stay normal under non-uniform scale.
void normalMatrix(const Mat4& model, float out[9]) {
    Mat4 inv = model.inverse();
    // The output is column by column, as GL reads it: entry (r, c) sits at c * 3 + r and takes the
    // inverse's (c, r), which is the transpose. With a scale of (2, 1, 1) a normal's x is halved,
    // not doubled. Lengths change too, so the fragment shader normalizes again.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) out[c * 3 + r] = inv.at(c, r);
}

// The layout of the particle buffer, described to GL with offsetof in the constructor. The colour
// is read as one four-float attribute starting at r, so r, g, b and a have to stay together in
// this order.
struct ParticleVertex {
    Vec3 position;
    Vec2 uv;
    float r, g, b, a;
};

// Calls f for the components of live, active objects. Disabled components are passed on too, so
// callers test enabled() or shouldDraw() themselves. f must not add or remove objects or
// components while the loops run.
template <class F>
void forEachComponent(Scene& scene, F&& f) {
    for (auto& o : scene.objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        for (auto& c : o->components()) f(*c);
    }
}

}  // namespace

SceneRenderer::SceneRenderer() {
    // A failed build leaves 0 here and construction goes on; ready() then stops draw() after its
    // clear.
    meshProgram_ = buildProgram(kMeshVs, kMeshFs);
    particleProgram_ = buildProgram(kParticleVs, kParticleFs);
    backgroundProgram_ = buildProgram(kBackgroundVs, kBackgroundFs);
    // Stays without attributes: a core profile wants some vertex array bound even when the shader
    // reads no buffers.
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    glBindVertexArray(particleVao_);
    // Bound before the pointer calls, because each of them records the current array buffer in the
    // vertex array. drawParticles() refills the same buffer, so the layout set here stays valid.
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    const auto stride = GLsizei(sizeof(ParticleVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleVertex, r)));
    glBindVertexArray(0);
    // One white texel stands for "no picture": multiplied by uColor it leaves the plain colour, so
    // the shader needs no second path.
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps, and without them this texture would count as
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// The two caches are members and are destroyed after this body, so the GL context has to stay
// current until the whole object is gone.
SceneRenderer::~SceneRenderer() {
    glDeleteProgram(meshProgram_);
    glDeleteProgram(particleProgram_);
    glDeleteProgram(backgroundProgram_);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteVertexArrays(1, &particleVao_);
    glDeleteBuffers(1, &particleVbo_);
    glDeleteTextures(1, &whiteTexture_);
}

void SceneRenderer::prepare(Scene& scene) {
    for (auto& o : scene.objects()) {
        // forEachComponent() would pass over inactive objects, which have to be reached here as
        // well; only destroyed ones are left out.
        if (o->destroyed()) continue;
        for (auto& c : o->components()) {
            if (auto* r = dynamic_cast<MeshRenderer*>(c.get())) {
                // The results are ignored: asking the caches is what causes the upload.
                meshes_.get(*r);
                textures_.get(r->texture);
            } else if (auto* m = dynamic_cast<Material*>(c.get())) {
                textures_.get(m->texture());
            } else if (auto* img = dynamic_cast<Image*>(c.get())) {
                textures_.get(img->picture);
            }
        }
    }
}

std::uint64_t SceneRenderer::fingerprint(Scene& scene, Scene* persistent, int width, int height) {
    Fingerprint f;
    f.add(width);
    f.add(height);
    const RenderSettings& s = scene.system<RenderSettings>();
    // Added ahead of the camera test, since the background shows even without a camera.
    for (const Color& c : {s.background, s.backgroundBottom, s.lightColor, s.ambientColor}) f.add(c);
    f.add(s.lightDirection);
    Camera* camera = Camera::main();
    // Nothing but the background can differ from here on without a camera; the size test also
    // keeps the height from dividing by zero.
    if (!camera || width <= 0 || height <= 0) return f.value();
    f.add(camera->viewProjection(float(width) / float(height)));
    f.add(camera->transform().position());
    auto meshes = [&](Scene& from) {
        forEachComponent(from, [&](Component& c) {
            auto* r = dynamic_cast<MeshRenderer*>(&c);
            // The same test as in draw(): a mesh skipped there must not affect the value, and one
            // drawn there must.
            if (!r || !r->shouldDraw() || r->color.a <= 0.001f) return;
            f.add(r);
            // This lookup may upload the mesh, so even fingerprinting needs the GL context.
            f.add(meshes_.get(*r));
            f.add(r->modelMatrix());
            f.add(r->color);
            f.add(r->shininess);
            f.add(r->lit);
            std::string textureName = r->texture;
            if (auto* m = r->gameObject().getComponent<Material>()) {
                // The renderer's own texture name wins over the material's, as in drawMeshes().
                if (textureName.empty()) textureName = m->texture();
                f.add(m->textureOffset());
                f.add(m->textureScale());
            }
            // A picture painted since, or uploaded only now, changes the look while nothing moved.
            f.add(textures_.get(textureName));
            f.add(Resources::pictureRevision(textureName));
        });
    };
    meshes(scene);
    if (persistent) meshes(*persistent);
    // Particles are taken from `scene` alone, which is also all that drawParticles() is given.
    forEachComponent(scene, [&](Component& c) {
        auto* ps = dynamic_cast<ParticleSystem*>(&c);
        if (!ps || !ps->enabled()) return;
        for (const Particle& p : ps->particles()) {
            f.add(p.position);
            f.add(p.size);
            f.add(p.color);
        }
    });
    return f.value();
}

void SceneRenderer::draw(Scene& scene, Scene* persistent, int width, int height) {
    if (width <= 0 || height <= 0) return;
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    clearDepth(1.0f);
    // The depth buffer is cleared only while depth writes are on, which is one reason draw() turns
    // them back on at its end.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!ready()) return;
    const RenderSettings& settings = scene.system<RenderSettings>();
    drawBackground(settings);

    Camera* camera = Camera::main();
    if (!camera) return;
    const Mat4 viewProj = camera->viewProjection(float(width) / float(height));
    const Mat4 view = camera->viewMatrix();

    std::vector<Item> opaque, blended;
    auto gather = [&](Scene& s) {
        forEachComponent(s, [&](Component& c) {
            auto* r = dynamic_cast<MeshRenderer*>(&c);
            if (!r || !r->shouldDraw() || r->color.a <= 0.001f) return;
            // Depth is measured at the object's origin, not per triangle. Points in front have
            // negative z in view space, so z = -8 is stored as depth 8.
            Vec3 eye = view.transformPoint(r->transform().position());
            (r->color.a < 0.999f ? blended : opaque).push_back({r, -eye.z});
        });
    };
    gather(scene);
    if (persistent) gather(*persistent);
    // Blending depends on what is already behind, so the farthest goes first. Opaque meshes need
    // no order because the depth test settles them.
    std::sort(blended.begin(), blended.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The view mirrors the world (+x shows to the right looking along +z), which turns outward windings round.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    drawMeshes(opaque, *camera, viewProj, settings);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through meshes are still hidden by opaque ones but write no depth, so they cannot cut
    // away the blended meshes and particles drawn after them.
    glDepthMask(GL_FALSE);
    drawMeshes(blended, *camera, viewProj, settings);
    drawParticles(scene, *camera, viewProj);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

void SceneRenderer::drawBackground(const RenderSettings& s) {
    // With the depth test off nothing is written to the depth buffer either, so the background
    // stays behind every mesh.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glUseProgram(backgroundProgram_);
    setRgb(backgroundProgram_, "uTop", s.background);
    setRgb(backgroundProgram_, "uBottom", s.backgroundBottom);
    glBindVertexArray(emptyVao_);
    // Vertices 0, 1 and 2 become (-1, -1), (3, -1) and (-1, 3), a triangle whose visible part is
    // exactly the screen.
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void SceneRenderer::drawMeshes(const std::vector<Item>& items, const Camera& camera, const Mat4& viewProj,
                               const RenderSettings& s) {
    if (items.empty()) return;
    const GLuint p = meshProgram_;
    glUseProgram(p);
    setMat4(p, "uViewProj", viewProj);
    setVec3(p, "uLightDir", s.lightDirection.normalized());
    setRgb(p, "uLightColor", s.lightColor);
    setRgb(p, "uAmbient", s.ambientColor);
    setVec3(p, "uEye", camera.transform().position());
    glUniform1i(glGetUniformLocation(p, "uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    for (const Item& item : items) {
        const MeshRenderer& r = *item.renderer;
        const GpuMesh* mesh = meshes_.get(r);
        // A renderer may name a mesh that does not exist; it is skipped and the rest are drawn.
        if (!mesh || mesh->indexCount == 0) continue;
        std::string textureName = r.texture;
        Vec2 uvOffset{}, uvScale{1, 1};
        if (auto* m = r.gameObject().getComponent<Material>()) {
            if (textureName.empty()) textureName = m->texture();
            uvOffset = m->textureOffset();
            uvScale = m->textureScale();
        }
        GLuint tex = textures_.get(textureName);
        glBindTexture(GL_TEXTURE_2D, tex ? tex : whiteTexture_);
        Mat4 model = r.modelMatrix();
        float nm[9];
        normalMatrix(model, nm);
        setMat4(p, "uModel", model);
        glUniformMatrix3fv(glGetUniformLocation(p, "uNormalMat"), 1, GL_FALSE, nm);
        glUniform2f(glGetUniformLocation(p, "uUVOffset"), uvOffset.x, uvOffset.y);
        glUniform2f(glGetUniformLocation(p, "uUVScale"), uvScale.x, uvScale.y);
        glUniform4f(glGetUniformLocation(p, "uColor"), r.color.r, r.color.g, r.color.b, r.color.a);
        glUniform1f(glGetUniformLocation(p, "uShine"), std::clamp(r.shininess, 0.0f, 1.0f));
        glUniform1f(glGetUniformLocation(p, "uLit"), r.lit ? 1.0f : 0.0f);
        glBindVertexArray(mesh->vao);
        // The null pointer is an offset of zero into the index buffer held by the mesh's vertex
        // array.
        glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    }
}

void SceneRenderer::drawParticles(Scene& scene, const Camera& camera, const Mat4& viewProj) {
    std::vector<ParticleVertex> verts;
    // The camera's axes in world space; quads spanned by them face the camera whichever way it
    // looks.
    const Vec3 right = camera.transform().right(), up = camera.transform().up();
    forEachComponent(scene, [&](Component& c) {
        auto* ps = dynamic_cast<ParticleSystem*>(&c);
        if (!ps || !ps->enabled()) return;
        for (const Particle& pt : ps->particles()) {
            if (pt.size <= 0 || pt.color.a <= 0) continue;
            Vec3 rx = right * (pt.size * 0.5f), uy = up * (pt.size * 0.5f);
            const ParticleColor& k = pt.color;
            ParticleVertex a{pt.position - rx - uy, {0, 0}, k.r, k.g, k.b, k.a};
            ParticleVertex b{pt.position + rx - uy, {1, 0}, k.r, k.g, k.b, k.a};
            ParticleVertex d{pt.position + rx + uy, {1, 1}, k.r, k.g, k.b, k.a};
            ParticleVertex e{pt.position - rx + uy, {0, 1}, k.r, k.g, k.b, k.a};
            // Two triangles sharing the diagonal a to d, so each particle takes six vertices and
            // ten particles take 60.
            verts.insert(verts.end(), {a, b, d, a, d, e});
        }
    });
    if (verts.empty()) return;
    // Billboards are seen from one side only, so there is no winding to rely on.
    glDisable(GL_CULL_FACE);
    // Glowing effects: added light, so overlapping sparks brighten rather than hide one another.
    glBlendFunc(GL_ONE, GL_ONE);
    glUseProgram(particleProgram_);
    setMat4(particleProgram_, "uViewProj", viewProj);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    // The store is allocated anew with each upload, so the driver need not wait for a draw still
    // reading the old one.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(ParticleVertex)), verts.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(verts.size()));
    // Back to the blend function draw() had set before the particles.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace platform::gl
