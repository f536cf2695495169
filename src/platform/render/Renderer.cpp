#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "host/resources/Model.h"
#include "host/ui/Canvas.h"
#include "platform/gl/Gles.h"
#include "platform/render/Frustum.h"
#include "platform/render/MeshStore.h"
#include "platform/render/Shader.h"
#include "platform/render/Shaders.h"
#include "platform/render/TextureStore.h"
#include "platform/render/UiBatch.h"

namespace platform {

using host::Mat4;
using host::Vec3;
using host::render::DrawList;
using host::render::MeshDraw;
using render::GpuPrimitive;

namespace {

// The light of an afternoon under a clear sky, in linear units.
struct Light {
    Vec3 sunDirection = Vec3{-0.42f, 0.78f, 0.46f}.Normalized();  // towards the sun
    Vec3 sunColour{2.6f, 2.45f, 2.2f};
    Vec3 skyColour{0.42f, 0.5f, 0.62f};
    Vec3 groundColour{0.18f, 0.22f, 0.14f};
    Vec3 fogColour{0.62f, 0.68f, 0.74f};
    float fogDensity = 0.0012f;
    float shadowStrength = 0.5f;
};

// Decodes an sRGB byte to linear light: 255 gives 1, 128 about 0.216, and 10, which falls on the
// straight part of the curve, about 0.003.
float Linear(std::uint8_t c) {
    const float s = static_cast<float>(c) / 255.0f;
    return s <= 0.04045f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
}

Mat4 Perspective(float fovYDegrees, float aspect, float nearClip, float farClip) {
    // Half the vertical field of view sets the scale: 90 degrees gives f = 1, so a point as far
    // above the axis as it is ahead lands on the top edge.
    const float f = 1.0f / std::tan(fovYDegrees * host::kDegToRad * 0.5f);
    Mat4 m;
    // Elements not set below must be zero whatever a new Mat4 holds; m[15] above all, or w would
    // no longer be the plain distance ahead.
    std::fill(std::begin(m.m), std::end(m.m), 0.0f);
    m.m[0] = f / aspect;
    m.m[5] = f;
    // Together with m[14] this maps the near plane to -1 and the far plane to +1 after the
    // division by w. The two distances must differ.
    m.m[10] = (farClip + nearClip) / (nearClip - farClip);
    m.m[11] = -1.0f;
    m.m[14] = 2.0f * farClip * nearClip / (nearClip - farClip);
    return m;
}

// The camera looks along its +z with +x to its right; GL's view space looks along -z.
Mat4 View(Vec3 position, const host::Quat& rotation) {
    // The camera's axes become the rows of the matrix, which inverts the rotation, and the dot
    // products with the position move the camera to the origin.
    const Vec3 r = rotation.Rotate({1, 0, 0});
    const Vec3 u = rotation.Rotate({0, 1, 0});
    const Vec3 f = rotation.Rotate({0, 0, 1});
    Mat4 m;
    m.m[0] = r.x, m.m[4] = r.y, m.m[8] = r.z, m.m[12] = -host::Dot(r, position);
    m.m[1] = u.x, m.m[5] = u.y, m.m[9] = u.z, m.m[13] = -host::Dot(u, position);
    // The forward row is negated: a point 10 ahead gets z = -10, which the projection turns into w
    // = 10. Negating a single row also mirrors the space, which affects the winding that
    // glFrontFace judges.
    m.m[2] = -f.x, m.m[6] = -f.y, m.m[10] = -f.z, m.m[14] = host::Dot(f, position);
    m.m[3] = 0, m.m[7] = 0, m.m[11] = 0, m.m[15] = 1;
    return m;
}

// A multisampled colour and depth target the size of the picture, resolved into the caller's
// framebuffer at the end.
class SceneTarget {
public:
    ~SceneTarget() { Release(); }

    void Prepare(int width, int height, int samples) {
        fresh_ = !(width == width_ && height == height_ && samples == samples_ && framebuffer_);
        if (!fresh_) return;
        Release();
        width_ = width;
        height_ = height;
        samples_ = samples;
        glGenRenderbuffers(1, &colour_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            throw gl::GlError("the multisampled scene target is incomplete");
        }
    }
    unsigned Framebuffer() const { return framebuffer_; }
    // Whether the target was made anew by the last Prepare (what it held is gone).
    bool Fresh() const { return fresh_; }
    // The samples into one colour a pixel, kept for Present (and for the next picture, when its
    // scene is the same). A multisampled picture resolves only into a target of its own format
    // and size, so it goes by way of a plain one.
    void Resolve() {
        if (samples_ <= 1) return;
        if (!plain_) {
            glGenRenderbuffers(1, &plainColour_);
            glBindRenderbuffer(GL_RENDERBUFFER, plainColour_);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
            glGenFramebuffers(1, &plain_);
            glBindFramebuffer(GL_FRAMEBUFFER, plain_);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, plainColour_);
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, plain_);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    // The resolved picture into `target`, `width` x `height` (the target's own size, which may be
    // larger than the picture's: it is then stretched smoothly).
    void Present(unsigned target, int width, int height) {
        const bool stretched = width != width_ || height != height_;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, samples_ > 1 ? plain_ : framebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          stretched ? GL_LINEAR : GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, target);
    }

private:
    void Release() {
        if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
        if (colour_) glDeleteRenderbuffers(1, &colour_);
        if (depth_) glDeleteRenderbuffers(1, &depth_);
        if (plain_) glDeleteFramebuffers(1, &plain_);
        if (plainColour_) glDeleteRenderbuffers(1, &plainColour_);
        framebuffer_ = colour_ = depth_ = plain_ = plainColour_ = 0;
    }
    int width_ = 0, height_ = 0, samples_ = 0;
    bool fresh_ = true;
    unsigned framebuffer_ = 0, colour_ = 0, depth_ = 0, plain_ = 0, plainColour_ = 0;
};

// What one instance of a mesh brings to the shaders.
struct Instance {
    float model[16];
    float colour[4];
    float extra[4];
    bool operator==(const Instance&) const = default;
};
// 24 floats of 4 bytes with no padding. The array is copied to the buffer as it stands, and
// BindInstances uses the size as the stride.
static_assert(sizeof(Instance) == 96);

struct Batch {
    const GpuPrimitive* primitive = nullptr;
    const render::GpuTexture* texture = nullptr;
    bool castsShadow = false;
    bool skinned = false;
    int first = 0;  // into the frame's instances
    int count = 0;
    bool operator==(const Batch&) const = default;
};

// The colour a shirt's number is painted in: the kit's second colour, else black or white,
// whichever stands out from its first.
float NumberColour(const host::resources::Texture* kit) {
    host::resources::Colour c{255, 255, 255, 255};
    if (kit && kit->colours.size() > 1) {
        c = kit->colours[1];
    } else if (kit && !kit->colours.empty()) {
        const auto& m = kit->colours.front();
        // A brightness weighted 3:6:1 for red, green and blue. A first colour of 200, 200, 200
        // gives 200, above 140, so the number turns dark; on a darker one it stays white.
        if ((m.r * 3 + m.g * 6 + m.b) / 10 > 140) c = {20, 20, 20, 255};
    }
    // Packs the colour into one whole number: 20, 20, 20 becomes 1315860. The largest, 16777215,
    // is below 2^24, so a float holds each value exactly.
    return static_cast<float>(c.r) * 65536.0f + static_cast<float>(c.g) * 256.0f + static_cast<float>(c.b);
}

// The joint matrices of every skeleton drawn this frame, a row each, three texels a joint.
class JointPalette {
public:
    static constexpr int kMostJoints = 64;
    ~JointPalette() {
        if (texture_) glDeleteTextures(1, &texture_);
    }
    void Clear() {
        rows_.clear();
        texels_.clear();
    }
    // The row of a skeleton's matrices, added the first time it is seen this frame.
    int RowOf(const Mat4* joints, int count) {
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (rows_[i] == joints) return static_cast<int>(i);
        }
        rows_.push_back(joints);
        const std::size_t row = texels_.size();
        texels_.resize(row + kMostJoints * 12, 0.0f);
        for (int j = 0; j < count && j < kMostJoints; ++j) {
            const float* m = joints[j].m;
            float* out = &texels_[row + static_cast<std::size_t>(j) * 12];
            // The matrix's first three rows.
            for (int r = 0; r < 3; ++r) {
                for (int c = 0; c < 4; ++c) out[r * 4 + c] = m[c * 4 + r];
            }
        }
        return static_cast<int>(rows_.size() - 1);
    }
    void Upload() {
        if (!texture_) {
            glGenTextures(1, &texture_);
            glBindTexture(GL_TEXTURE_2D, texture_);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        }
        if (rows_.empty()) return;
        glBindTexture(GL_TEXTURE_2D, texture_);
        const int rows = static_cast<int>(rows_.size());
        if (rows > capacity_) {
            capacity_ = std::max(rows, capacity_ * 2);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kMostJoints * 3, capacity_, 0, GL_RGBA, GL_FLOAT, nullptr);
        }
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kMostJoints * 3, rows, GL_RGBA, GL_FLOAT, texels_.data());
    }
    unsigned Texture() const { return texture_; }
    const std::vector<float>& Texels() const { return texels_; }

private:
    std::vector<const Mat4*> rows_;
    std::vector<float> texels_;
    unsigned texture_ = 0;
    int capacity_ = 0;
};

}  // namespace

struct Renderer::Impl {
    Light light;
    render::MeshStore meshes;
    render::TextureStore textures;
    // Mesh programs by what they draw: rigid or skinned (a footballer, who wears a number), and
    // opaque or cut out.
    render::Shader mesh{"mesh", render::shaders::kMeshVertex, render::shaders::kMeshFragment};
    render::Shader cutOutMesh{"cut-out mesh", render::shaders::kMeshVertex, render::shaders::kMeshFragment,
                              "#define CUTOUT"};
    render::Shader skinnedMesh{"skinned mesh", render::shaders::kMeshVertex, render::shaders::kMeshFragment,
                               "#define SKINNED\n#define NUMBERS"};
    render::Shader cutOutSkinnedMesh{"cut-out skinned mesh", render::shaders::kMeshVertex,
                                     render::shaders::kMeshFragment,
                                     "#define SKINNED\n#define NUMBERS\n#define CUTOUT"};
    render::Shader shadow{"shadow", render::shaders::kShadowVertex, render::shaders::kShadowFragment};
    render::Shader skinnedShadow{"skinned shadow", render::shaders::kShadowVertex, render::shaders::kShadowFragment,
                                 "#define SKINNED"};
    JointPalette palette;
    unsigned digits = 0;        // the display font's distance field, for shirt numbers
    float digitBoxes[40] = {};  // each digit's box in it: u0, v0, u1, v1
    render::UiBatch ui;
    SceneTarget target;
    int samples = 4;
    float sceneScale = 1.0f;
    int activeSamples = 1;  // of the frame being drawn
    int maxSamples = 1;
    FrameStats stats;
    unsigned instanceBuffer = 0;
    std::size_t instanceCapacity = 0;
    // The frame's batches, by primitive and texture; kept from frame to frame so that a warm
    // frame allocates nothing.
    std::unordered_map<std::uint64_t, int> batchOf;
    std::vector<Batch> batches;
    // What the kept picture of the scene was drawn from: a picture whose scene is the same (a
    // paused match under a panel, a menu over a still stadium) shows it again undrawn.
    struct Drawn {
        bool valid = false;
        bool camera = false;
        float viewProjection[16] = {};
        std::vector<Instance> instances;
        std::vector<Batch> batches;
        std::vector<float> joints;
    } drawn;
    std::vector<Instance> instances;
    std::vector<std::pair<int, const MeshDraw*>> placed;  // batch of each visible primitive draw
    // How many instances of each batch Gather has written so far.
    std::vector<int> cursor;
    // The texture each primitive's material has when no draw replaces it (0: not looked up yet).
    std::vector<const render::GpuTexture*> materialTexture;

    explicit Impl(const RendererAssets& assets) : textures(assets.fonts, assets.anisotropy), ui(assets.fonts) {
        for (const std::string& path : assets.models) meshes.Add(*host::resources::SharedModel(path));
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        glGenBuffers(1, &instanceBuffer);
        // Must follow the loading of the models, because only then is the number of primitives
        // known. Models added later would have ids beyond this array.
        materialTexture.assign(meshes.PrimitiveCount(), nullptr);
        MakeDigits(assets.fonts.display ? assets.fonts.display : assets.fonts.bold);
    }
    ~Impl() {
        glDeleteBuffers(1, &instanceBuffer);
        if (digits) glDeleteTextures(1, &digits);
    }

    void MakeDigits(const std::shared_ptr<const Font>& font) {
        if (!font) return;
        const Font::Atlas& atlas = font->DistanceAtlas();
        std::vector<std::uint8_t> alpha(static_cast<std::size_t>(atlas.coverage.width * atlas.coverage.height));
        for (std::size_t i = 0; i < alpha.size(); ++i) alpha[i] = atlas.coverage.pixels[i * 4 + 3];
        glGenTextures(1, &digits);
        glBindTexture(GL_TEXTURE_2D, digits);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.coverage.width, atlas.coverage.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                     alpha.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        const float texel = 1.0f / static_cast<float>(atlas.coverage.width);
        for (int d = 0; d < 10; ++d) {
            const Font::Glyph& g = atlas.Find(static_cast<std::uint32_t>('0' + d));
            digitBoxes[d * 4 + 0] = static_cast<float>(g.x) * texel;
            digitBoxes[d * 4 + 1] = static_cast<float>(g.y) * texel;
            digitBoxes[d * 4 + 2] = static_cast<float>(g.x + g.width) * texel;
            digitBoxes[d * 4 + 3] = static_cast<float>(g.y + g.height) * texel;
        }
    }

    const render::GpuTexture* MaterialTexture(const GpuPrimitive& p) {
        // A reference to the cache slot, so assigning t below also stores the answer for later
        // frames.
        const render::GpuTexture*& t = materialTexture[p.id];
        if (t) return t;
        const auto& m = p.material;
        // An image embedded in the model comes first, then a described texture under the
        // material's name, then plain white. The image is filed under the primitive's id, so each
        // primitive has an entry of its own.
        if (!m.image.empty()) {
            t = &textures.OfImage(std::to_string(p.id), m.imageWidth, m.imageHeight, m.image);
        } else if (const auto described = host::resources::Resources::LoadTexture("Materials/" + m.name)) {
            t = &textures.Of(*described, host::resources::Kind::texture);
        } else {
            t = &textures.White();
        }
        return t;
    }

    // Whether anything of a draw, or of its shadow, may be in the picture. A skinned body may
    // reach beyond its rest pose by a limb's length.
    bool InView(const render::Frustum& frustum, const render::GpuMesh& gm, const MeshDraw& d) const {
        const float* w = d.world.m;
        const Vec3 centre{w[0] * gm.centre[0] + w[4] * gm.centre[1] + w[8] * gm.centre[2] + w[12],
                          w[1] * gm.centre[0] + w[5] * gm.centre[1] + w[9] * gm.centre[2] + w[13],
                          w[2] * gm.centre[0] + w[6] * gm.centre[1] + w[10] * gm.centre[2] + w[14]};
        const float scale =
            std::sqrt(std::max({w[0] * w[0] + w[1] * w[1] + w[2] * w[2], w[4] * w[4] + w[5] * w[5] + w[6] * w[6],
                                w[8] * w[8] + w[9] * w[9] + w[10] * w[10]}));
        float radius = gm.radius * scale;
        if (d.joints) radius = radius * 1.5f + 1.0f;
        if (frustum.Touches(centre, radius)) return true;
        if (!d.castsShadow || light.sunDirection.y <= 0.0f) return false;
        // The sphere's shadow: its outline carried along the sun onto the grass, an ellipse whose
        // long axis is the radius over the sun's height.
        const float down = std::max(centre.y, 0.0f) / light.sunDirection.y;
        const Vec3 shadow{centre.x - light.sunDirection.x * down, 0.0f, centre.z - light.sunDirection.z * down};
        return frustum.Touches(shadow, radius / light.sunDirection.y);
    }

    void Gather(const DrawList& list, const render::Frustum& frustum) {
        for (Batch& b : batches) b.count = 0;
        placed.clear();
        palette.Clear();
        for (const MeshDraw& d : list.meshes) {
            if (!d.visible) continue;
            const render::GpuMesh* gm = meshes.Find(d.mesh);
            if (!gm || !InView(frustum, *gm, d)) continue;
            for (const GpuPrimitive& p : gm->primitives) {
                const render::GpuTexture* texture =
                    d.texture ? &textures.Of(*d.texture, host::resources::Kind::texture) : MaterialTexture(p);
                const bool skinned = p.skinned && d.joints;
                const std::uint64_t key = (static_cast<std::uint64_t>(p.id) << 32) | texture->id |
                                          (d.castsShadow ? 1ull << 63 : 0) | (skinned ? 1ull << 62 : 0);
                auto it = batchOf.find(key);
                if (it == batchOf.end()) {
                    it = batchOf.emplace(key, static_cast<int>(batches.size())).first;
                    batches.push_back({&p, texture, d.castsShadow, skinned, 0, 0});
                }
                ++batches[static_cast<std::size_t>(it->second)].count;
                placed.emplace_back(it->second, &d);
            }
        }
        int first = 0;
        for (Batch& b : batches) {
            b.first = first;
            first += b.count;
        }
        instances.resize(static_cast<std::size_t>(first));
        cursor.assign(batches.size(), 0);
        for (const auto& [batch, d] : placed) {
            const Batch& b = batches[static_cast<std::size_t>(batch)];
            Instance& in = instances[static_cast<std::size_t>(b.first + cursor[static_cast<std::size_t>(batch)]++)];
            std::memcpy(in.model, d->world.m, sizeof in.model);
            in.colour[0] = Linear(d->colour.r);
            in.colour[1] = Linear(d->colour.g);
            in.colour[2] = Linear(d->colour.b);
            in.colour[3] = static_cast<float>(d->colour.a) / 255.0f;
            std::fill(std::begin(in.extra), std::end(in.extra), 0.0f);
            if (b.skinned) in.extra[0] = static_cast<float>(palette.RowOf(d->joints, d->jointCount));
            in.extra[1] = static_cast<float>(d->label);
            in.extra[2] = NumberColour(d->texture);
        }
        palette.Upload();
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        const std::size_t bytes = instances.size() * sizeof(Instance);
        if (bytes > instanceCapacity) {
            instanceCapacity = std::max(bytes, instanceCapacity * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_DYNAMIC_DRAW);
        }
        if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
    }

    // Points the primitive's instance attributes at the batch's stretch of the instance buffer.
    void BindInstances(const Batch& b) {
        // The attribute pointers are recorded in the primitive's vertex array. Batches that share
        // a primitive but differ in texture overwrite each other's, so this must run before each
        // DrawBatch.
        glBindVertexArray(b.primitive->vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        // ES 3.0 has no draw call that takes a first instance, so the start goes into the
        // pointers: a batch starting at instance 3 begins at byte 288.
        const std::size_t base = static_cast<std::size_t>(b.first) * sizeof(Instance);
        for (unsigned i = 0; i < 4; ++i) {
            // A matrix attribute takes four locations in a row, one column of 16 bytes each.
            glEnableVertexAttribArray(render::kInstanceMatrix + i);
            glVertexAttribPointer(render::kInstanceMatrix + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<const void*>(base + i * 16));
            // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
            glVertexAttribDivisor(render::kInstanceMatrix + i, 1);
        }
        glEnableVertexAttribArray(render::kInstanceColour);
        glVertexAttribPointer(render::kInstanceColour, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(base + offsetof(Instance, colour)));
        glVertexAttribDivisor(render::kInstanceColour, 1);
        glEnableVertexAttribArray(render::kInstanceExtra);
        glVertexAttribPointer(render::kInstanceExtra, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(base + offsetof(Instance, extra)));
        glVertexAttribDivisor(render::kInstanceExtra, 1);
    }

    // A painted texture carries the surface's colours; the material's own colour, which stands in
    // for it where no texture is painted, then gives way to white (keeping its alpha).
    static void SetMaterial(const render::Shader& shader, const host::resources::MaterialInfo& m,
                            const render::GpuTexture& t) {
        if (t.coloured) {
            glUniform4f(shader.Uniform("u_baseColour"), 1.0f, 1.0f, 1.0f, m.baseColour[3]);
        } else {
            glUniform4f(shader.Uniform("u_baseColour"), m.baseColour[0], m.baseColour[1], m.baseColour[2],
                        m.baseColour[3]);
        }
        glUniform2f(shader.Uniform("u_uvScale"), t.uvScale[0], t.uvScale[1]);
    }

    void DrawBatch(const Batch& b) {
        glDrawElementsInstanced(GL_TRIANGLES, b.primitive->indexCount,
                                b.primitive->wideIndices ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, nullptr, b.count);
        ++stats.drawCalls;
        stats.triangles += b.primitive->indexCount / 3 * b.count;
        stats.instances += b.count;
    }

    // Gathers the scene's draws; false when they are what the kept picture shows.
    bool SceneChanged(const DrawList& list, float aspect, bool targetFresh) {
        bool changed = targetFresh || !drawn.valid || drawn.camera != list.camera.present;
        drawn.camera = list.camera.present;
        if (list.camera.present) {
            const auto& cam = list.camera;
            const Mat4 viewProjection =
                Perspective(cam.fieldOfView, aspect, cam.nearClip, cam.farClip) * View(cam.position, cam.rotation);
            Gather(list, render::Frustum(viewProjection));
            changed = changed ||
                      // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): the same bits, the same picture
                      std::memcmp(drawn.viewProjection, viewProjection.m, sizeof drawn.viewProjection) != 0 ||
                      instances != drawn.instances || batches != drawn.batches || palette.Texels() != drawn.joints;
            if (changed) {
                std::memcpy(drawn.viewProjection, viewProjection.m, sizeof drawn.viewProjection);
                drawn.instances = instances;
                drawn.batches = batches;
                drawn.joints = palette.Texels();
            }
        }
        drawn.valid = true;
        return changed;
    }

    // The gathered scene, through its camera.
    void Scene(const DrawList& list) {
        const auto& cam = list.camera;
        Mat4 viewProjection;
        std::memcpy(viewProjection.m, drawn.viewProjection, sizeof drawn.viewProjection);

        for (const render::Shader* shader : {&mesh, &cutOutMesh, &skinnedMesh, &cutOutSkinnedMesh}) {
            shader->Use();
            glUniformMatrix4fv(shader->Uniform("u_viewProjection"), 1, GL_FALSE, viewProjection.m);
            glUniform3f(shader->Uniform("u_sunDirection"), light.sunDirection.x, light.sunDirection.y,
                        light.sunDirection.z);
            glUniform3f(shader->Uniform("u_sunColour"), light.sunColour.x, light.sunColour.y, light.sunColour.z);
            glUniform3f(shader->Uniform("u_skyColour"), light.skyColour.x, light.skyColour.y, light.skyColour.z);
            glUniform3f(shader->Uniform("u_groundColour"), light.groundColour.x, light.groundColour.y,
                        light.groundColour.z);
            glUniform3f(shader->Uniform("u_cameraPosition"), cam.position.x, cam.position.y, cam.position.z);
            glUniform3f(shader->Uniform("u_fogColour"), light.fogColour.x, light.fogColour.y, light.fogColour.z);
            glUniform1f(shader->Uniform("u_fogDensity"), light.fogDensity);
            glUniform1i(shader->Uniform("u_texture"), 0);
            glUniform1i(shader->Uniform("u_joints"), 1);
            glUniform1i(shader->Uniform("u_digits"), 2);
            glUniform4fv(shader->Uniform("u_digitBoxes"), 10, digitBoxes);
        }
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, palette.Texture());
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, digits ? digits : textures.White().id);
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glFrontFace(GL_CCW);
        const render::Shader* bound = nullptr;
        const auto use = [&bound](const render::Shader& shader) {
            if (bound != &shader) shader.Use();
            bound = &shader;
            return &shader;
        };
        for (const Batch& b : batches) {
            if (b.count == 0) continue;
            const auto& m = b.primitive->material;
            if (m.alphaMode == host::resources::AlphaMode::blend) continue;  // after the shadows
            const bool masked = m.alphaMode == host::resources::AlphaMode::mask;
            const render::Shader& shader =
                *use(b.skinned ? (masked ? cutOutSkinnedMesh : skinnedMesh) : (masked ? cutOutMesh : mesh));
            if (m.doubleSided) {
                glDisable(GL_CULL_FACE);
            } else {
                glEnable(GL_CULL_FACE);
                glCullFace(GL_BACK);
            }
            SetMaterial(shader, m, *b.texture);
            glUniform3f(shader.Uniform("u_emissive"), m.emissive[0], m.emissive[1], m.emissive[2]);
            glUniform1f(shader.Uniform("u_alphaCutoff"), m.alphaCutoff);
            // Cut-out materials (a net's cords) keep their share of each pixel when multisampled,
            // so that thin cords far away thin out instead of vanishing.
            const bool coverage = masked && activeSamples > 1;
            glUniform1f(shader.Uniform("u_alphaToCoverage"), coverage ? 1.0f : 0.0f);
            if (coverage) {
                glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE);
            } else {
                glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
            }
            glUniform1f(shader.Uniform("u_roughness"), m.roughness);
            glBindTexture(GL_TEXTURE_2D, b.texture->id);
            BindInstances(b);
            DrawBatch(b);
        }

        glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);

        // Shadows: each caster flattened onto the grass along the sun, each pixel darkened once.
        // Of a closed surface only the half that faces the sun is laid down: the half facing away
        // covers the same ground again, and lies on it the other way round. A sheet open on both
        // sides (a net) casts its shadow whole.
        for (const render::Shader* shader : {&shadow, &skinnedShadow}) {
            shader->Use();
            glUniformMatrix4fv(shader->Uniform("u_viewProjection"), 1, GL_FALSE, viewProjection.m);
            glUniform3f(shader->Uniform("u_sunDirection"), light.sunDirection.x, light.sunDirection.y,
                        light.sunDirection.z);
            glUniform1f(shader->Uniform("u_strength"), light.shadowStrength);
            glUniform1i(shader->Uniform("u_joints"), 1);
        }
        bound = nullptr;
        glCullFace(GL_BACK);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, 0, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        for (const Batch& b : batches) {
            if (b.count == 0 || !b.castsShadow) continue;
            use(b.skinned ? skinnedShadow : shadow);
            if (b.primitive->material.doubleSided) {
                glDisable(GL_CULL_FACE);
            } else {
                glEnable(GL_CULL_FACE);
            }
            BindInstances(b);
            DrawBatch(b);
        }
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_CULL_FACE);

        // See-through materials last, over what is behind them.
        bound = nullptr;
        for (const Batch& b : batches) {
            if (b.count == 0 || b.primitive->material.alphaMode != host::resources::AlphaMode::blend) continue;
            const auto& m = b.primitive->material;
            const render::Shader& shader = *use(b.skinned ? skinnedMesh : mesh);
            SetMaterial(shader, m, *b.texture);
            glUniform3f(shader.Uniform("u_emissive"), m.emissive[0], m.emissive[1], m.emissive[2]);
            glUniform1f(shader.Uniform("u_alphaToCoverage"), 0.0f);
            glUniform1f(shader.Uniform("u_roughness"), m.roughness);
            glBindTexture(GL_TEXTURE_2D, b.texture->id);
            BindInstances(b);
            DrawBatch(b);
        }
        glDepthMask(GL_TRUE);
        glBindVertexArray(0);
    }
};

// Looks for the known software renderers anywhere in the name, so version details after it do not
// matter. Without a current context GL gives no name and the answer is false.
bool DrawnBySoftware() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name) return false;
    const std::string_view renderer(name);
    for (const std::string_view software : {"llvmpipe", "softpipe", "SwiftShader"}) {
        if (renderer.find(software) != std::string_view::npos) return true;
    }
    return false;
}

ScreenPoint Project(const host::render::CameraDraw& camera, Vec3 world, int width, int height) {
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const Mat4 m = Perspective(camera.fieldOfView, aspect, camera.nearClip, camera.farClip) *
                   View(camera.position, camera.rotation);
    const float x = m.m[0] * world.x + m.m[4] * world.y + m.m[8] * world.z + m.m[12];
    const float y = m.m[1] * world.x + m.m[5] * world.y + m.m[9] * world.z + m.m[13];
    const float w = m.m[3] * world.x + m.m[7] * world.y + m.m[11] * world.z + m.m[15];
    if (w <= 1e-6f) return {};
    return {(x / w * 0.5f + 0.5f) * static_cast<float>(width), (0.5f - y / w * 0.5f) * static_cast<float>(height),
            true};
}

Renderer::Renderer(const RendererAssets& assets) : impl_(std::make_unique<Impl>(assets)) {}

// Defined here because destroying the unique_ptr needs the complete Impl.
Renderer::~Renderer() = default;

const FrameStats& Renderer::Stats() const { return impl_->stats; }

void Renderer::SetSamples(int samples) { impl_->samples = std::max(1, samples); }

// The scene can be drawn smaller than the picture, down to a quarter of each side, but not larger.
void Renderer::SetSceneScale(float scale) { impl_->sceneScale = std::clamp(scale, 0.25f, 1.0f); }

void Renderer::Draw(const DrawList& list, int width, int height, unsigned framebuffer, double seconds) {
    (void)seconds;
    Impl& r = *impl_;
    r.stats = {};
    const int samples = std::clamp(r.samples, 1, std::max(1, r.maxSamples));
    // The scene may be drawn smaller and stretched to the picture; the interface is always drawn
    // at the picture's own size, so that its text stays sharp.
    const bool scaled = r.sceneScale < 1.0f;
    const int sceneWidth =
        scaled ? std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * r.sceneScale))) : width;
    const int sceneHeight =
        scaled ? std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * r.sceneScale))) : height;
    r.target.Prepare(sceneWidth, sceneHeight, samples);
    r.activeSamples = samples;
    const bool changed = r.SceneChanged(list, static_cast<float>(width) / static_cast<float>(height), r.target.Fresh());
    if (changed) {
        glBindFramebuffer(GL_FRAMEBUFFER, r.target.Framebuffer());
        glViewport(0, 0, sceneWidth, sceneHeight);
        glClearColor(0.56f, 0.68f, 0.82f, 1.0f);
        glClearDepthf(1.0f);
        glClearStencil(0);
        glDepthMask(GL_TRUE);
        glStencilMask(0xFF);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        // The picture stays opaque whatever is blended into it: a window behind it or a PNG
        // reader must not see through the interface's translucent panels.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
        if (list.camera.present) r.Scene(list);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        r.target.Resolve();
    }
    r.stats.sceneKept = !changed;
    const host::ui::CanvasMapping mapping =
        host::ui::CanvasMapping::Fit(static_cast<float>(width), static_cast<float>(height));
    // The interface goes over the resolved picture, one sample a pixel: its edges are the
    // atlas's and the fonts' own smooth ones, and its layers of translucent panels then cost a
    // blend a pixel rather than one a sample.
    r.target.Present(framebuffer, width, height);
    glViewport(0, 0, width, height);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    r.stats.drawCalls += r.ui.Draw(list, mapping, width, height, r.textures);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

}  // namespace platform
