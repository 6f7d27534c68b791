#pragma once
// Draws a scene from its main camera into the current GL framebuffer: the background, every active MeshRenderer
// lit by the scene's light (opaque first, see-through ones after, far to near), then the live particles as
// camera-facing billboards. The window loop owns one and calls draw() after each frame.

#include "runtime/render/gl/gl.h"

#include <cstdint>
#include <vector>

#include "platform/camera_rig.h"
#include "platform/scene.h"
#include "runtime/render/gl/gl_util.h"

namespace platform::gl {

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // False when the shaders could not be built (nothing is drawn then).
    bool ready() const { return meshProgram_ && particleProgram_ && backgroundProgram_; }

    // Draws `scene` (and the objects kept across loads in `persistent`, if given) into a viewport of that size.
    // Without a main camera only the background is drawn.
    void draw(Scene& scene, Scene* persistent, int width, int height);

    // What draw() would show for that viewport, as a fingerprint: the camera, the light, every mesh it would draw
    // (matrix, colour, texture and its revision) and every live particle. Equal fingerprints, equal pictures.
    std::uint64_t fingerprint(Scene& scene, Scene* persistent, int width, int height);

    // Paints and uploads every picture and mesh the scene names, its hidden objects' included, so that nothing
    // is made in the middle of play (a die's first throw). The window calls it when a scene has loaded.
    void prepare(Scene& scene);

    TextureCache& textures() { return textures_; }

private:
    struct Item {
        const MeshRenderer* renderer;
        float depth;
    };
    void drawBackground(const RenderSettings& settings);
    void drawMeshes(const std::vector<Item>& items, const Camera& camera, const Mat4& viewProj,
                    const RenderSettings& settings);
    void drawParticles(Scene& scene, const Camera& camera, const Mat4& viewProj);

    GLuint meshProgram_ = 0, particleProgram_ = 0, backgroundProgram_ = 0;
    GLuint emptyVao_ = 0, particleVao_ = 0, particleVbo_ = 0;
    MeshCache meshes_;
    TextureCache textures_;
    GLuint whiteTexture_ = 0;
};

}  // namespace platform::gl
