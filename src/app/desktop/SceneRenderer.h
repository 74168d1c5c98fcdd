#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "app/desktop/GlProgram.h"
#include "app/desktop/TextureCache.h"
#include "engine/Color.h"
#include "engine/Material.h"
#include "engine/Quat.h"
#include "engine/Vec3.h"

namespace eng {
class Engine;
class Scene;
class Camera;
class SceneObject;
class MeshRenderer;
class Animator;
struct Mesh;
}  // namespace eng

namespace app {

/// What the last frame cost the GPU side.
struct RenderStats {
    int drawCalls = 0;
    int instances = 0;
    int triangles = 0;
    int samples = 0;  ///< samples a pixel of the window (multisampling)
};

/// Draws the 3D scene as the main camera sees it. It only reads the scene.
///
/// What is drawn, per active object:
/// - An object with an `eng::Animator` is a character: a small block figure filling the object's
///   box, posed by the "Fall" and "Dance" parameters and coloured by its renderer's material.
/// - An object with an `eng::MeshRenderer` whose `effect` is set is a burst of sparkles at the
///   object, in the material's colour, restarting whenever the object is shown again.
/// - An object with a `MeshRenderer` and an `eng::MeshFilter` mesh shows that mesh.
/// - Any other object with a `MeshRenderer` is a box: its `eng::BoxCollider`'s box (`center`,
///   `size`) when it has one, else the unit cube, in the object's world position, rotation and
///   scale. So a collider and what the player sees agree.
/// Objects without a renderer (trigger volumes, markers, empty holders) are not drawn.
/// Colours are the material's colour times its main texture; alpha below 1 is see-through.
/// Everything with the same mesh and texture is one instanced draw; a shadow map from one
/// directional light, an ambient term and distance fog make the tower read clearly.
class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Draws into the current viewport, `width` × `height` pixels.
    void draw(const eng::Engine& engine, int width, int height);
    /// The same for a scene seen from `camera` at game time `time` (a scene no engine runs, as
    /// the level editor's 3D view builds one); draws into the framebuffer bound now.
    void draw(const eng::Scene& scene, const eng::Camera& camera, double time, int width, int height);
    const RenderStats& stats() const { return stats_; }
    TextureCache& textures() { return textures_; }

    struct Instance {
        float rot[4];
        float pos[4];    // w: 1 draws unlit (sparkles)
        float scale[4];  // w: the surface finish (`eng::Surface`)
        float color[4];
    };

private:
    struct GpuMesh {
        std::weak_ptr<eng::Mesh> source;
        unsigned vao = 0, vbo = 0;
        int vertices = 0;
        float radius = 0.87f;
        std::uint64_t hash = 0;
    };
    // (mesh, texture, see-through)
    using GroupKey = std::tuple<GpuMesh*, unsigned, bool>;

    void collect(const eng::Scene& scene, double time);
    void addBox(GpuMesh* mesh, unsigned texture, eng::Vec3 pos, eng::Quat rot, eng::Vec3 scale, eng::Color c,
                bool unlit = false, eng::Surface surface = eng::Surface::Plain);
    void addFigure(const eng::SceneObject& o, const eng::Animator& a, const eng::MeshRenderer* r, double time);
    void addEffect(const eng::SceneObject& o, const eng::MeshRenderer& r, double time);
    GpuMesh* meshFor(const std::shared_ptr<eng::Mesh>& mesh);
    void drawBatches(bool shadowPass, bool seeThrough);
    void drawSky(const float* camBasis, float tanHalf, float aspect, float time);
    bool inView(eng::Vec3 p, float radius) const;

    std::unique_ptr<GlProgram> lit_, depth_, sky_;
    TextureCache textures_;
    GpuMesh box_;
    std::map<const eng::Mesh*, GpuMesh> meshes_;
    unsigned instanceVbo_ = 0, skyVao_ = 0;
    int texturedAt_ = -1;
    unsigned shadowFbo_ = 0, shadowTex_ = 0;
    std::map<GroupKey, std::vector<Instance>> groups_;
    std::vector<Instance> upload_;
    struct Batch {
        GpuMesh* mesh;
        unsigned texture;
        bool transparent;
        std::size_t first, count;
    };
    std::vector<Batch> batches_;

    // Sparkles restart when their object shows again: first frame each was seen, and whether
    // it was seen in the last frame.
    struct EffectClock {
        double since = 0;
        std::uint64_t lastFrame = 0;
    };
    std::map<const void*, EffectClock> effects_;
    std::uint64_t frameNo_ = 0;

    // The camera of this frame, for culling (its space: x right, y up, z forward).
    eng::Vec3 camPos_;
    eng::Quat camInv_;
    float tanX_ = 1, tanY_ = 1, near_ = 0.3f, far_ = 1000;
    RenderStats stats_;
};

}  // namespace app
