#include "app/desktop/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "app/desktop/Gl.h"
#include "engine/Animator.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Hash.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Random.h"
#include "engine/Scene.h"

namespace app {

namespace {

using eng::Color;
using eng::Quat;
using eng::Vec3;

constexpr float kPi = std::numbers::pi_v<float>;

// Light and air. The world is left-handed (x right, y up, z forward); the only place that turns
// it into OpenGL's right-handed eye space is `viewProjection` below.
const Vec3 kToLight = Vec3{-0.5f, 1.0f, -0.35f}.normalized();
constexpr float kShadowHalf = 24.0f;   // half the side of the square the shadow map covers
constexpr float kShadowDepth = 80.0f;  // depth range of the shadow map
constexpr int kShadowSize = 2048;
constexpr float kSeaLevel = -4.5f;  // the sea under and around the track
constexpr float kFogStart = 45.0f, kFogEnd = 170.0f;
constexpr Color kFog{0.80f, 0.88f, 0.98f, 1};

const char* kLitVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iRot;
layout(location = 4) in vec4 iPos;
layout(location = 5) in vec4 iScale;
layout(location = 6) in vec4 iColor;
uniform mat4 uViewProj;
uniform mat4 uLight;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
out float vUnlit;
out vec3 vLocal;
out vec3 vLocalNormal;
out vec3 vHalf;
flat out int vSurface;
vec3 rot(vec4 q, vec3 v) { vec3 t = 2.0 * cross(q.xyz, v); return v + q.w * t + cross(q.xyz, t); }
void main() {
    vec3 s = iScale.xyz;
    s = mix(s, vec3(1e-4), lessThan(abs(s), vec3(1e-4)));
    vec3 w = iPos.xyz + rot(iRot, aPos * iScale.xyz);
    vWorld = w;
    vNormal = rot(iRot, aNormal / s);
    vUv = aUv;
    vColor = iColor;
    vUnlit = iPos.w;
    vLocal = aPos * iScale.xyz;
    vLocalNormal = aNormal;
    vHalf = abs(iScale.xyz) * 0.5;
    vSurface = int(iScale.w + 0.5);
    vShadow = uLight * vec4(w, 1.0);
    gl_Position = uViewProj * vec4(w, 1.0);
}
)";

const char* kLitFs = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
in float vUnlit;
in vec3 vLocal;
in vec3 vLocalNormal;
in vec3 vHalf;
flat in int vSurface;
uniform sampler2D uTex;
uniform bool uTextured;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform vec3 uCamPos;
uniform vec3 uToLight;
uniform vec3 uFog;
uniform vec2 uFogRange;
uniform float uTime;
out vec4 frag;
uniform vec3 uDark;  // the patterns' second colour
float lightAmount(vec3 n) {
    vec3 p = vShadow.xyz * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Four filtered look-ups (each blends the four nearest texels): soft edges without steps.
    float bias = 0.0012 + 0.003 * (1.0 - max(dot(n, uToLight), 0.0));
    vec2 d = uShadowTexel * 0.75;
    float s = texture(uShadowMap, vec3(p.xy + vec2(-d.x, -d.y), p.z - bias)) +
              texture(uShadowMap, vec3(p.xy + vec2(d.x, -d.y), p.z - bias)) +
              texture(uShadowMap, vec3(p.xy + vec2(-d.x, d.y), p.z - bias)) +
              texture(uShadowMap, vec3(p.xy + vec2(d.x, d.y), p.z - bias));
    // Fade out towards the border of the map, so the shadowed area has no visible edge.
    vec2 e = min(p.xy, 1.0 - p.xy);
    return mix(1.0, s * 0.25, smoothstep(0.0, 0.08, min(e.x, e.y)));
}
// 1 inside a band of half width `w` around 0 of `d`, smoothed over a pixel.
float line(float d, float w) {
    float px = max(fwidth(d), 1e-4);
    return 1.0 - smoothstep(w - px, w + px, abs(d));
}
// The pattern of the surface kinds (the engine's `Surface`), in the object's own units.
vec4 finish(vec4 base, out float shine) {
    shine = 0.0;
    vec3 n = vLocalNormal, p = vLocal;
    bool top = n.y > 0.5;
    if (vSurface == 1) {  // track: rim, lane marks, darker sides
        if (!top) return vec4(base.rgb * 0.62, base.a);
        bool alongZ = vHalf.x <= vHalf.z;
        float across = alongZ ? p.x : p.z, halfWidth = alongZ ? vHalf.x : vHalf.z;
        float rim = 1.0 - smoothstep(0.14, 0.18, halfWidth - abs(across));
        float marks = line(abs(across) - 0.65, 0.035) * (1.0 - rim);
        vec3 c = mix(base.rgb, base.rgb * vec3(0.50, 0.52, 0.62), rim);
        return vec4(mix(c, base.rgb * 0.84, marks), base.a);
    }
    if (vSurface == 2) {  // hazard: stripes on the faces, a solid cap
        if (top || p.y > vHalf.y - 0.12) return vec4(uDark, base.a);
        float u = abs(n.x) > 0.5 ? p.z : p.x;
        float s = fract((u + p.y) / 0.7);
        float px = max(fwidth(u + p.y) / 0.7, 1e-4);
        float dark = smoothstep(0.5 - px, 0.5 + px, s) * (1.0 - smoothstep(1.0 - px, 1.0, s));
        return vec4(mix(base.rgb, uDark, dark), base.a);
    }
    if (vSurface == 3) {  // water: ripples that move, foam at the edges
        vec2 q = vWorld.xz;
        float r = sin(q.x * 3.1 + uTime * 2.3) * sin(q.y * 2.3 - uTime * 1.9) +
                  0.5 * sin((q.x + q.y) * 5.0 + uTime * 3.1);
        vec3 c = base.rgb * (0.9 + 0.18 * r);
        c = mix(c, vec3(0.75, 0.93, 1.0), smoothstep(0.95, 1.3, r));
        float edge = min(vHalf.x - abs(p.x), vHalf.z - abs(p.z));
        float foam = 1.0 - smoothstep(0.10, 0.30 + 0.08 * sin(q.x * 9.0 + q.y * 7.0 + uTime * 4.0), edge);
        shine = 0.6;
        return vec4(mix(c, vec3(0.96, 0.99, 1.0), foam), mix(base.a, 0.95, foam));
    }
    if (vSurface == 4) {  // metal
        shine = 1.0;
        return base;
    }
    if (vSurface == 5) {  // chequer on every face
        vec2 f = abs(n.x) > 0.5 ? p.zy : abs(n.y) > 0.5 ? p.xz : p.xy;
        vec2 cell = floor(f / 0.5);
        return vec4(mod(cell.x + cell.y, 2.0) < 0.5 ? base.rgb : uDark, base.a);
    }
    return base;
}
void main() {
    vec4 base = uTextured ? texture(uTex, vUv) * vColor : vColor;
    vec3 toCam = uCamPos - vWorld;
    vec3 c;
    if (vUnlit > 0.5) {
        c = base.rgb;
    } else {
        float shine;
        base = finish(base, shine);
        vec3 n = normalize(vNormal);
        if (dot(n, toCam) < 0.0) n = -n;
        float diffuse = max(dot(n, uToLight), 0.0) * lightAmount(n);
        float sky = 0.5 + 0.5 * n.y;
        vec3 ambient = mix(vec3(0.42, 0.40, 0.48), vec3(0.60, 0.66, 0.78), sky);
        c = base.rgb * (ambient + vec3(1.0, 0.96, 0.88) * diffuse * 0.66);
        if (shine > 0.0) {
            vec3 v = normalize(toCam);
            float spec = pow(max(dot(reflect(-uToLight, n), v), 0.0), 28.0);
            float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0);
            c += shine * (vec3(1.0, 0.97, 0.85) * spec * (0.3 + 0.7 * diffuse) + base.rgb * rim * 0.5);
        }
    }
    float f = clamp((length(toCam) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    frag = vec4(mix(c, uFog, f * f), base.a);
}
)";

// Must place vertices exactly as the lit shader does, or shadows come away from their objects. The
// attribute locations match too, since both programs draw from the same vertex arrays.
const char* kDepthVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iRot;
layout(location = 4) in vec4 iPos;
layout(location = 5) in vec4 iScale;
uniform mat4 uLight;
vec3 rot(vec4 q, vec3 v) { vec3 t = 2.0 * cross(q.xyz, v); return v + q.w * t + cross(q.xyz, t); }
void main() { gl_Position = uLight * vec4(iPos.xyz + rot(iRot, aPos * iScale.xyz), 1.0); }
)";

// No colour output: the shadow pass needs only the depth that GL writes by itself.
const char* kDepthFs = R"(#version 330 core
void main() {}
)";

// The background: sky with drifting clouds above the horizon, the sea below it, by view
// direction. Drawn after the solid objects, at the far plane, so only the pixels they left are
// shaded.
const char* kSkyVs = R"(#version 330 core
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
uniform vec2 uTan;
out vec3 vDir;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vDir = uForward + p.x * uTan.x * uRight + p.y * uTan.y * uUp;  // linear on the screen
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFs = R"(#version 330 core
in vec3 vDir;
uniform vec3 uFog;
uniform vec3 uCamPos;
uniform float uSea;
uniform vec2 uFogRange;
uniform float uTime;
out vec4 frag;
void main() {
    vec3 d = vDir * inversesqrt(dot(vDir, vDir));
    vec3 c;
    if (d.y > 0.0) {
        c = mix(uFog, vec3(0.30, 0.58, 0.96), sqrt(d.y));
        // Soft clouds on a high plane, drifting slowly.
        vec2 q = d.xz / (d.y + 0.12) * 0.9 + vec2(uTime * 0.015, uTime * 0.004);
        float k = sin(q.x * 1.3 + sin(q.y * 0.9) * 1.7) * sin(q.y * 1.1 + sin(q.x * 0.7) * 2.1);
        float cloud = smoothstep(0.35, 0.8, k) * smoothstep(0.02, 0.22, d.y);
        c = mix(c, vec3(1.0), cloud * 0.8);
    } else {
        // Where the view meets the sea: gentle waves, fading into the haze with distance.
        float t = (uCamPos.y - uSea) / max(-d.y, 1e-4);
        vec2 p = uCamPos.xz + d.xz * t;
        float w = sin(p.x * 0.35 + uTime * 0.8) * sin(p.y * 0.27 - uTime * 0.6) + 0.5 * sin((p.x - p.y) * 0.9 + uTime * 1.3);
        vec3 sea = mix(vec3(0.13, 0.50, 0.68), vec3(0.24, 0.64, 0.80), 0.5 + 0.3 * w);
        sea = mix(sea, vec3(0.85, 0.95, 1.0), smoothstep(1.15, 1.45, w) * 0.5);
        float f = clamp((t - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
        c = mix(sea, uFog, sqrt(f));
    }
    frag = vec4(c, 1.0);
}
)";

// Column-major 4×4 matrices, as GL takes them.
struct Mat4 {
    // Starts as all zeros, so the builders below set only the entries that differ. Row 1, column 3
    // is element 13.
    std::array<float, 16> m{};
    float& at(int row, int col) { return m[static_cast<std::size_t>(col * 4 + row)]; }
};

// The camera's view and projection. World points go into camera space (x right, y up, z
// forward: left-handed), then z is negated into GL's eye space, which looks down −z.
Mat4 viewProjection(Vec3 camPos, Quat camRot, float fovDeg, float aspect, float nearP, float farP) {
    Vec3 r = camRot * Vec3::right(), u = camRot * Vec3::up(), f = camRot * Vec3::forward();
    // Half the vertical field of view in radians, since degrees · π / 360 halves the angle: 90°
    // gives t = 1.
    float t = 1.0f / std::tan(fovDeg * kPi / 360.0f);
    // eye = (r·(w−c), u·(w−c), −f·(w−c)); clip = P · eye.
    float a = (farP + nearP) / (nearP - farP), b = 2 * farP * nearP / (nearP - farP);
    // Row 2 holds the negated forward axis, which is the change of handedness. With near 1 and far
    // 3, a = -2 and b = -3: a point at eye.z = -1 gets z/w = -1, and one at eye.z = -3 gets 3/3 =
    // 1.
    Vec3 rows[3] = {r * (t / aspect), u * t, f * (-1.0f)};
    Mat4 out;
    for (int i = 0; i < 2; ++i) {
        out.at(i, 0) = rows[i].x;
        out.at(i, 1) = rows[i].y;
        out.at(i, 2) = rows[i].z;
        out.at(i, 3) = -rows[i].dot(camPos);
    }
    // z_clip = a·eye.z + b, w_clip = −eye.z, with eye.z = −f·(w−c).
    out.at(2, 0) = a * rows[2].x;
    out.at(2, 1) = a * rows[2].y;
    out.at(2, 2) = a * rows[2].z;
    out.at(2, 3) = -a * rows[2].dot(camPos) + b;
    // w_clip is the distance ahead of the camera along its forward axis; dividing by it makes the
    // perspective.
    out.at(3, 0) = f.x;
    out.at(3, 1) = f.y;
    out.at(3, 2) = f.z;
    out.at(3, 3) = -f.dot(camPos);
    return out;
}

// An orthographic view from the light over a square around `centre`.
Mat4 lightProjection(Vec3 centre) {
    // `f` is the way the light travels. It needs no negation here, because depth in clip space
    // also grows away from the viewer.
    Vec3 f = -kToLight;
    // Up × forward gives right in a left-handed world. This works only while the light is not
    // vertical, where the cross product would be zero.
    Vec3 r = Vec3::up().cross(f).normalized();
    Vec3 u = f.cross(r);
    Mat4 out;
    // Scales the covered region to -1..1: a point 24 units to the side of the centre lands at 1,
    // and so does one 40 units further along the light.
    Vec3 rows[3] = {r * (1 / kShadowHalf), u * (1 / kShadowHalf), f * (2 / kShadowDepth)};
    for (int i = 0; i < 3; ++i) {
        out.at(i, 0) = rows[i].x;
        out.at(i, 1) = rows[i].y;
        out.at(i, 2) = rows[i].z;
        out.at(i, 3) = -rows[i].dot(centre);
    }
    out.at(3, 3) = 1;
    return out;
}

// `setupMeshVao` hard-codes this layout: position at byte 0, normal at 12, texture coordinate at
// 24. Change both together.
struct Vertex {
    float pos[3], normal[3], uv[2];
};

// The unit box, five faces: the bottom is never seen from the game's cameras. Each face is
// counter-clockwise seen from outside, with v = 0 at the face's top (textures are top row first).
std::vector<Vertex> boxVertices() {
    struct Face {
        Vec3 n, up;
    };
    const Face faces[] = {{{0, 0, -1}, {0, 1, 0}},
                          {{0, 0, 1}, {0, 1, 0}},
                          {{1, 0, 0}, {0, 1, 0}},
                          {{-1, 0, 0}, {0, 1, 0}},
                          {{0, 1, 0}, {0, 0, 1}}};
    std::vector<Vertex> out;
    for (const auto& face : faces) {
        Vec3 r = face.up.cross(-face.n);
        Vec3 c = face.n * 0.5f, u = face.up * 0.5f, h = r * 0.5f;
        Vec3 corner[4] = {c - h - u, c + h - u, c + h + u, c - h + u};
        float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int i : {0, 1, 2, 0, 2, 3})
            out.push_back(
                {{corner[i].x, corner[i].y, corner[i].z}, {face.n.x, face.n.y, face.n.z}, {uv[i][0], uv[i][1]}});
    }
    return out;
}

// A mesh as flat-shaded triangles; texture coordinates are projected along each triangle's
// main axis, so any mesh can wear a texture.
std::vector<Vertex> meshVertices(const eng::Mesh& mesh) {
    std::vector<Vertex> out;
    const auto& v = mesh.vertices;
    // Written as `i + 2 < size`, so an empty list makes no unsigned wrap-around and one or two
    // left-over indices are dropped. A triangle that names a missing vertex is skipped as a whole.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        auto a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (a >= v.size() || b >= v.size() || c >= v.size()) continue;
        Vec3 p[3] = {v[a], v[b], v[c]};
        Vec3 n = (p[1] - p[0]).cross(p[2] - p[0]).normalized();
        float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
        for (const auto& q : p) {
            float uv[2];
            // The largest normal component picks the plane to project on; on a tie y wins, then x.
            // The half offset fits a unit shape centred on its origin into 0..1: on a top face,
            // the point x = 0.5, z = 0.5 gets uv (1, 0).
            if (ay >= ax && ay >= az) {
                uv[0] = q.x + 0.5f, uv[1] = 0.5f - q.z;
            } else if (ax >= az) {
                uv[0] = q.z + 0.5f, uv[1] = 0.5f - q.y;
            } else {
                uv[0] = q.x + 0.5f, uv[1] = 0.5f - q.y;
            }
            out.push_back({{q.x, q.y, q.z}, {n.x, n.y, n.z}, {uv[0], uv[1]}});
        }
    }
    return out;
}

std::uint64_t hashVertices(const eng::Mesh& mesh) {
    std::uint64_t h = eng::fnv1a(mesh.vertices.data(), mesh.vertices.size() * sizeof(Vec3));
    return eng::fnv1a(mesh.indices.data(), mesh.indices.size() * sizeof(std::uint32_t), h);
}

// Attributes 0 to 2 read the mesh's own buffer, one entry per vertex. Attributes 3 to 6 advance
// once per instance and are only enabled here; their pointers are set in `drawBatches`, because
// each batch starts at another offset.
void setupMeshVao(unsigned& vao, unsigned& vbo, unsigned instanceVbo) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(24));
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    for (unsigned i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(3 + i);
        glVertexAttribDivisor(3 + i, 1);
    }
    glBindVertexArray(0);
}

Color shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Sparkle directions: the same every time.
float hash01(std::uint32_t n) { return eng::Random::hash01(n); }

// The first live, enabled component of type T or a type derived from it, in the object's component
// order, else null. A disabled component is passed over as if it were absent.
template <class T>
T* first(const eng::SceneObject& o) {
    for (const auto& c : o.components())
        if (auto* p = dynamic_cast<T*>(c.get()); p && p->alive() && p->enabled()) return p;
    return nullptr;
}

}  // namespace

SceneRenderer::SceneRenderer() {
    lit_ = std::make_unique<GlProgram>(kLitVs, kLitFs, "lit");
    depth_ = std::make_unique<GlProgram>(kDepthVs, kDepthFs, "depth");
    sky_ = std::make_unique<GlProgram>(kSkyVs, kSkyFs, "sky");
    glGenBuffers(1, &instanceVbo_);
    setupMeshVao(box_.vao, box_.vbo, instanceVbo_);
    auto verts = boxVertices();
    glBindBuffer(GL_ARRAY_BUFFER, box_.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex)), verts.data(), GL_STATIC_DRAW);
    box_.vertices = static_cast<int>(verts.size());
    glGenVertexArrays(1, &skyVao_);

    glGenTextures(1, &shadowTex_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    const GLenum none = GL_NONE;  // ES has only the plural form
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

SceneRenderer::~SceneRenderer() {
    for (auto& [k, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
    }
    glDeleteVertexArrays(1, &box_.vao);
    glDeleteBuffers(1, &box_.vbo);
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteVertexArrays(1, &skyVao_);
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowTex_);
}

// Finds or creates the GPU copy of a mesh and refreshes it when the content hash differs. The hash
// is taken on every call, so an unchanged mesh costs a hash but no upload.
SceneRenderer::GpuMesh* SceneRenderer::meshFor(const std::shared_ptr<eng::Mesh>& mesh) {
    GpuMesh& g = meshes_[mesh.get()];
    // The map is keyed by address, and a new mesh may get the address of a dead one. The stored
    // reference then no longer matches, and resetting the hash forces a fresh upload into the same
    // buffers.
    if (g.source.lock() != mesh) g.source = mesh, g.hash = 0;
    if (g.vao == 0) setupMeshVao(g.vao, g.vbo, instanceVbo_);
    // Animated meshes (the water) change their vertices every frame: upload when they differ.
    std::uint64_t h = hashVertices(*mesh);
    if (h != g.hash) {
        auto verts = meshVertices(*mesh);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex)), verts.data(),
                     GL_DYNAMIC_DRAW);
        g.vertices = static_cast<int>(verts.size());
        // The radius is measured from the mesh's own origin, not from its middle, because `inView`
        // tests around the instance position. A farthest vertex at (3, 4, 0) gives 5.
        float r2 = 0;
        for (const auto& p : mesh->vertices) r2 = std::max(r2, p.lengthSquared());
        g.radius = std::sqrt(r2);
        g.hash = h;
    }
    return &g;
}

// A generous test in camera space that may keep something invisible. With radius 1 the margin r is
// 4; at depth 10 and tanX_ = 0.5 the sideways limit is (10 + 4) · 0.5 + 4 = 11 units. Depths
// behind the camera count as 0, so things close to it still pass.
bool SceneRenderer::inView(Vec3 p, float radius) const {
    Vec3 v = camInv_ * (p - camPos_);
    // A margin keeps objects just off screen, whose shadows may fall into view.
    float r = radius + 3.0f;
    if (v.z < near_ - r || v.z > far_ + r) return false;
    float zz = std::max(v.z, 0.0f) + r;
    return std::fabs(v.x) <= zz * tanX_ + r && std::fabs(v.y) <= zz * tanY_ + r;
}

void SceneRenderer::addBox(GpuMesh* mesh, unsigned texture, Vec3 pos, Quat rot, Vec3 scale, Color c, bool unlit,
                           eng::Surface surface) {
    float radius = mesh->radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    if (c.a <= 0.004f || !inView(pos, radius)) return;
    Instance in{{rot.x, rot.y, rot.z, rot.w},
                {pos.x, pos.y, pos.z, unlit ? 1.0f : 0.0f},
                {scale.x, scale.y, scale.z, static_cast<float>(surface)},
                {c.r, c.g, c.b, c.a}};
    groups_[{mesh, texture, c.a < 0.995f}].push_back(in);
}

void SceneRenderer::addFigure(const eng::SceneObject& o, const eng::Animator& a, const eng::MeshRenderer* r,
                              double time) {
    Color cloth = r && r->material ? r->material->shownColor() : Color{0.95f, 0.35f, 0.30f, 1};
    unsigned tex = r && r->material ? textures_.get(r->material->mainTexture) : textures_.white();
    // A see-through figure (a ghost) is see-through all over.
    const Color skin{1.0f, 0.80f, 0.64f, cloth.a}, trousers{0.22f, 0.26f, 0.42f, cloth.a},
        eyes{0.08f, 0.08f, 0.12f, cloth.a};
    // As tall as the object's box, in a figure's own proportions (a thin box still makes a
    // whole person, not a squashed one).
    float height = std::fabs(o.lossyScale().y);
    Vec3 s = Vec3::one() * height;
    Quat q = o.rotation();
    Vec3 base = o.position();
    auto t = static_cast<float>(time);
    bool dance = a.getBool("Dance"), fall = a.getBool("Fall");

    // Pose: body lift, twist of the upper body, and arm / leg swing angles in degrees
    // (arms: 0 hangs down, 180 points up).
    float lift = 0, twist = 0, armL = 8 * std::sin(t * 2.0f), armR = -armL, legL = 0, legR = 0, crouch = 0;
    if (dance) {
        lift = 0.07f * std::fabs(std::sin(t * 6.0f));
        twist = 25.0f * std::sin(t * 3.0f);
        armL = 130 + 40 * std::sin(t * 6.0f);
        armR = 130 + 40 * std::sin(t * 6.0f + kPi);
        legL = 18 * std::sin(t * 6.0f);
        legR = -legL;
    } else if (fall) {
        // Landing on a new cube: crouch with the arms thrown up for balance.
        crouch = 0.07f;
        armL = 160;
        armR = 160;
        legL = 25;
        legR = 25;
    }
    // A part: a box `size` whose top centre hangs from `pivot`, turned `swing` degrees about the
    // figure's x axis (arms and legs) or about z (sideways), in figure units (height 1, centred).
    auto part = [&](Vec3 pivot, Vec3 size, float swingX, float swingZ, float upperTwist, Color c, unsigned texId) {
        Quat local = Quat::angleAxis(upperTwist, Vec3::up()) * Quat::angleAxis(swingZ, Vec3::forward()) *
                     Quat::angleAxis(swingX, Vec3::right());
        Vec3 centre = Quat::angleAxis(upperTwist, Vec3::up()) * pivot + local * Vec3{0, -size.y * 0.5f, 0};
        centre.y += lift - crouch;
        Vec3 world = base + q * centre.scaled(s);
        addBox(&box_, texId, world, q * local, size.scaled(s), c);
    };
    unsigned white = textures_.white();
    part({-0.09f, -0.1f + crouch, 0}, {0.15f, 0.4f - crouch, 0.17f}, -legL, 0, 0, trousers, white);
    part({0.09f, -0.1f + crouch, 0}, {0.15f, 0.4f - crouch, 0.17f}, -legR, 0, 0, trousers, white);
    part({0, 0.24f, 0}, {0.36f, 0.36f, 0.22f}, 0, 0, twist, cloth, tex);
    part({0, 0.5f, 0}, {0.25f, 0.25f, 0.25f}, 0, 0, twist, skin, white);
    part({-0.065f, 0.40f, 0.126f}, {0.05f, 0.06f, 0.01f}, 0, 0, twist, eyes, white);
    part({0.065f, 0.40f, 0.126f}, {0.05f, 0.06f, 0.01f}, 0, 0, twist, eyes, white);
    part({-0.245f, 0.22f, 0}, {0.11f, 0.32f, 0.13f}, 0, -armL, twist, shade(cloth, 0.85f), white);
    part({0.245f, 0.22f, 0}, {0.11f, 0.32f, 0.13f}, 0, armR, twist, shade(cloth, 0.85f), white);
}

void SceneRenderer::addEffect(const eng::SceneObject& o, const eng::MeshRenderer& r, double time) {
    EffectClock& clock = effects_[o.life().get()];
    if (clock.lastFrame + 1 != frameNo_) clock.since = time;  // shown again: start over
    clock.lastFrame = frameNo_;
    auto age = static_cast<float>(time - clock.since);
    Color c = r.material ? r.material->shownColor() : Color{1, 0.85f, 0.2f, 1};
    static const Color confetti[] = {{1.0f, 0.30f, 0.35f, 1},
                                     {1.0f, 0.82f, 0.20f, 1},
                                     {0.30f, 0.85f, 0.45f, 1},
                                     {0.30f, 0.60f, 1.0f, 1},
                                     {0.85f, 0.45f, 1.0f, 1}};
    bool white = c.r > 0.97f && c.g > 0.97f && c.b > 0.97f;
    Vec3 s = o.lossyScale();
    float size = 0.12f * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z), 0.5f});
    Vec3 origin = o.position();
    constexpr int kCount = 20;
    constexpr float kPeriod = 1.6f;
    for (int i = 0; i < kCount; ++i) {
        auto n = static_cast<std::uint32_t>(i);
        // Each sparkle starts a little later than the one before and loops.
        float local = std::fmod(age + kPeriod * static_cast<float>(i) / kCount, kPeriod);
        float ang = hash01(n * 3 + 1) * 2 * kPi;
        float up = 2.5f + 2.5f * hash01(n * 3 + 2);
        float out = 0.6f + 1.4f * hash01(n * 3 + 3);
        Vec3 p =
            origin + Vec3{std::cos(ang) * out * local, up * local - 4.9f * local * local, std::sin(ang) * out * local};
        float fade = 1.0f - local / kPeriod;
        Color pc = white ? confetti[i % 5] : c;
        pc.a = std::min(pc.a, 0.9f);  // see-through: sparkles cast no shadow
        Quat spin = Quat::euler(local * 300 + i * 40.0f, local * 200 + i * 25.0f, 0);
        addBox(&box_, textures_.white(), p, spin, Vec3::one() * (size * (0.4f + 0.6f * fade)), pc, true);
    }
}

void SceneRenderer::collect(const eng::Scene& scene, double time) {
    for (auto& [k, v] : groups_) v.clear();
    for (const auto& ref : scene.objects()) {
        const eng::SceneObject& o = *ref;
        auto* renderer = first<eng::MeshRenderer>(o);
        if (auto* animator = first<eng::Animator>(o)) {
            addFigure(o, *animator, renderer, time);
            continue;
        }
        if (!renderer) continue;
        if (renderer->effect) {
            addEffect(o, *renderer, time);
            continue;
        }
        Color c = renderer->material ? renderer->material->shownColor() : Color{0.8f, 0.8f, 0.8f, 1};
        unsigned tex = renderer->material ? textures_.get(renderer->material->mainTexture) : textures_.white();
        const eng::Surface surface = renderer->material ? renderer->material->surface : eng::Surface::Plain;
        Vec3 scale = o.lossyScale();
        Quat rot = o.rotation();
        auto* filter = first<eng::MeshFilter>(o);
        if (filter && filter->mesh && !filter->mesh->indices.empty()) {
            addBox(meshFor(filter->mesh), tex, o.position(), rot, scale, c, false, surface);
            continue;
        }
        Vec3 centre, size = Vec3::one();
        if (auto* box = first<eng::BoxCollider>(o)) centre = box->center, size = box->size;
        addBox(&box_, tex, o.position() + rot * centre.scaled(scale), rot, size.scaled(scale), c, false, surface);
    }
    // Forget sparkles that were not seen this frame.
    std::erase_if(effects_, [this](const auto& e) { return e.second.lastFrame != frameNo_; });
}

// Draws either the solid or the see-through batches with the program that is current. Outside the
// shadow pass this must be the lit program, with `texturedAt_` already looked up and texture unit
// 0 active.
void SceneRenderer::drawBatches(bool shadowPass, bool seeThrough) {
    for (const auto& b : batches_) {
        if (b.transparent != seeThrough || (shadowPass && b.transparent)) continue;
        glBindVertexArray(b.mesh->vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        // Points the instance attributes at this batch's first entry in the shared buffer.
        // Attribute 3 + i lies i · 16 bytes into an instance, so the order in `addBox` and the
        // shader locations must agree.
        for (unsigned i = 0; i < 4; ++i)
            glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(b.first * sizeof(Instance) + i * 16));
        if (!shadowPass) {
            glBindTexture(GL_TEXTURE_2D, b.texture);
            glUniform1i(texturedAt_, b.texture != textures_.white());
        }
        // Only the box's winding is known; meshes are drawn from both sides.
        if (b.mesh == &box_) {
            glEnable(GL_CULL_FACE);
        } else {
            glDisable(GL_CULL_FACE);
        }
        glDrawArraysInstanced(GL_TRIANGLES, 0, b.mesh->vertices, static_cast<GLsizei>(b.count));
        // Draw calls include the shadow pass; instances and triangles are counted in the visible
        // passes only. A hundred boxes of 30 vertices add 1000 triangles.
        ++stats_.drawCalls;
        if (!shadowPass) {
            stats_.instances += static_cast<int>(b.count);
            stats_.triangles += static_cast<int>(b.count) * b.mesh->vertices / 3;
        }
    }
    glDisable(GL_CULL_FACE);
}

void SceneRenderer::drawSky(const float* basis, float tanHalf, float aspect, float time) {
    sky_->use();
    glUniform3f(sky_->uniform("uCamPos"), camPos_.x, camPos_.y, camPos_.z);
    glUniform1f(sky_->uniform("uSea"), kSeaLevel);
    glUniform2f(sky_->uniform("uFogRange"), kFogStart, kFogEnd);
    glUniform1f(sky_->uniform("uTime"), time);
    glUniform3fv(sky_->uniform("uRight"), 1, basis);
    glUniform3fv(sky_->uniform("uUp"), 1, basis + 3);
    glUniform3fv(sky_->uniform("uForward"), 1, basis + 6);
    glUniform2f(sky_->uniform("uTan"), tanHalf * aspect, tanHalf);
    glUniform3f(sky_->uniform("uFog"), kFog.r, kFog.g, kFog.b);
    glBindVertexArray(skyVao_);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    ++stats_.drawCalls;
}

void SceneRenderer::draw(const eng::Engine& engine, int width, int height) {
    auto camRef = engine.mainCamera();
    if (!engine.hasScene() || !camRef || width <= 0 || height <= 0) {
        stats_ = {};
        ++frameNo_;
        textures_.beginFrame();
        glClearColor(kFog.r, kFog.g, kFog.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    draw(engine.scene(), *camRef, engine.time().time, width, height);
}

void SceneRenderer::draw(const eng::Scene& scene, const eng::Camera& cam, double clock, int width, int height) {
    stats_ = {};
    glGetIntegerv(GL_SAMPLES, &stats_.samples);
    ++frameNo_;
    textures_.beginFrame();
    glClear(GL_DEPTH_BUFFER_BIT);  // the sky paints every pixel the solid things leave
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const float tanHalf = std::tan(cam.fieldOfView * kPi / 360.0f);
    camPos_ = cam.object().position();
    Quat camRot = cam.object().rotation();
    camInv_ = camRot.inverse();
    tanY_ = tanHalf;
    tanX_ = tanHalf * aspect;
    near_ = cam.nearPlane;
    far_ = std::min(cam.farPlane, kFogEnd + 20);

    // Water and sky move with the game's own clock, so a frame looks the same on every machine.
    const auto time = static_cast<float>(std::fmod(clock, 3600.0));
    collect(scene, clock);
    batches_.clear();
    upload_.clear();
    for (auto& [key, list] : groups_) {
        if (list.empty()) continue;
        auto [mesh, texture, transparent] = key;
        // Solid things near to far, so the depth test skips shading what is hidden; see-through
        // ones far to near, so they blend over what lies behind them.
        auto dist = [this](const Instance& i) {
            return (Vec3{i.pos[0], i.pos[1], i.pos[2]} - camPos_).lengthSquared();
        };
        std::sort(list.begin(), list.end(), [&, see = transparent](const Instance& a, const Instance& b) {
            return see ? dist(a) > dist(b) : dist(a) < dist(b);
        });
        batches_.push_back({mesh, texture, transparent, upload_.size(), list.size()});
        upload_.insert(upload_.end(), list.begin(), list.end());
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(Instance)), upload_.data(),
                 GL_STREAM_DRAW);

    Vec3 forward = camRot * Vec3::forward();
    Mat4 light = lightProjection(camPos_ + forward * (kShadowHalf * 0.7f));
    Mat4 view = viewProjection(camPos_, camRot, cam.fieldOfView, aspect, near_, far_);

    // Shadow map from the light.
    GLint viewport[4], target = 0;
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);  // the window's, or a caller's own
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);  // the caller's scissor box is for the window, not the map
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, kShadowSize, kShadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    depth_->use();
    glUniformMatrix4fv(depth_->uniform("uLight"), 1, GL_FALSE, light.m.data());
    drawBatches(true, false);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    if (scissor) glEnable(GL_SCISSOR_TEST);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);

    lit_->use();
    glUniformMatrix4fv(lit_->uniform("uViewProj"), 1, GL_FALSE, view.m.data());
    glUniformMatrix4fv(lit_->uniform("uLight"), 1, GL_FALSE, light.m.data());
    glUniform3f(lit_->uniform("uCamPos"), camPos_.x, camPos_.y, camPos_.z);
    glUniform3f(lit_->uniform("uToLight"), kToLight.x, kToLight.y, kToLight.z);
    glUniform3f(lit_->uniform("uFog"), kFog.r, kFog.g, kFog.b);
    glUniform2f(lit_->uniform("uFogRange"), kFogStart, kFogEnd);
    glUniform1f(lit_->uniform("uTime"), time);
    glUniform3f(lit_->uniform("uDark"), eng::kPatternDark.r, eng::kPatternDark.g, eng::kPatternDark.b);
    glUniform2f(lit_->uniform("uShadowTexel"), 1.0f / kShadowSize, 1.0f / kShadowSize);
    glUniform1i(lit_->uniform("uTex"), 0);
    texturedAt_ = lit_->uniform("uTextured");
    glUniform1i(lit_->uniform("uShadowMap"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glActiveTexture(GL_TEXTURE0);
    drawBatches(false, false);
    Vec3 r = camRot * Vec3::right(), u = camRot * Vec3::up();
    const float basis[9] = {r.x, r.y, r.z, u.x, u.y, u.z, forward.x, forward.y, forward.z};
    drawSky(basis, tanHalf, aspect, time);
    lit_->use();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawBatches(false, true);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

}  // namespace app
