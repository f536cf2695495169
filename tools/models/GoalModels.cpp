#include "GoalModels.h"

#include <cmath>
#include <functional>
#include <numbers>

#include "Shapes.h"

namespace Models {

namespace {

constexpr float kFrameBarRadius = 0.025f;
constexpr float kNetCell = 0.12f;  // the net texture's mesh: one cell a repeat
constexpr float kRoofSag = 0.08f;
constexpr float kBackBelly = 0.06f;

// The box the net hangs as: from the outer edges of the posts, up to the top of the bar, back to
// the goal's depth.
struct NetBox {
    float halfWidth;
    float height;
    float depth;
};

NetBox NetBoxOf(const Content::PitchLayout& p) {
    return {p.goalWidth * 0.5f + 2.0f * p.postRadius, p.goalHeight + 2.0f * p.postRadius, p.goalDepth};
}

// A panel of the net as a grid: `at(s, t)` gives the point for s, t in 0..1 and `uvAt` its UV.
void AddNetPanel(Primitive& net, int columns, int rows, Vec3 facing, const std::function<Vec3(float, float)>& at,
                 const std::function<Uv(Vec3)>& uvAt) {
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            const float s0 = static_cast<float>(c) / static_cast<float>(columns);
            const float s1 = static_cast<float>(c + 1) / static_cast<float>(columns);
            const float t0 = static_cast<float>(r) / static_cast<float>(rows);
            const float t1 = static_cast<float>(r + 1) / static_cast<float>(rows);
            const Vec3 a = at(s0, t0), b = at(s1, t0), d = at(s0, t1), e = at(s1, t1);
            AddFlatQuad(net, {a, b, e, d}, {uvAt(a), uvAt(b), uvAt(e), uvAt(d)}, facing);
        }
    }
}

float Hump(float s) { return std::sin(s * std::numbers::pi_v<float>); }

}  // namespace

Primitive GoalFrame(const Content::PitchLayout& p, int material) {
    const float r = p.postRadius;
    const float postX = p.goalWidth * 0.5f + r;
    const NetBox box = NetBoxOf(p);
    const float barY = p.goalHeight + r;
    const float rb = kFrameBarRadius;
    Primitive frame;
    for (float side : {-1.0f, 1.0f}) {
        AddTube(frame, {{side * postX, 0.0f, 0.0f}, {side * postX, box.height, 0.0f}, r, r, 12, false, true});
    }
    AddTube(frame, {{-postX, barY, 0.0f}, {postX, barY, 0.0f}, r, r, 12, false, false});
    // The stanchions that hold the net out: up the back corners, along the top back to the bar,
    // and along the ground round the back.
    const float top = box.height - rb;
    const float x = box.halfWidth - rb;
    const float back = -box.depth + rb;
    for (float side : {-1.0f, 1.0f}) {
        AddTube(frame, {{side * x, 0.0f, back}, {side * x, top, back}, rb, rb, 6, false, true});
        AddTube(frame, {{side * x, top, back}, {side * postX, top, -r}, rb, rb, 6, false, false});
        AddTube(frame, {{side * x, rb, back}, {side * x, rb, -r}, rb, rb, 6, false, true});
    }
    AddTube(frame, {{-x, top, back}, {x, top, back}, rb, rb, 6, false, false});
    AddTube(frame, {{-x, rb, back}, {x, rb, back}, rb, rb, 6, false, false});
    frame.material = material;
    return frame;
}

Primitive GoalNet(const Content::PitchLayout& p, int material) {
    const NetBox box = NetBoxOf(p);
    const float w = box.halfWidth;
    const float h = box.height;
    const float d = box.depth;
    Primitive net;
    // Roof: held by the bar in front and the top bar at the back, it sags between them.
    AddNetPanel(
        net, 8, 3, -Vec3::Up(),
        [&](float s, float t) {
            return Vec3{-w + 2.0f * w * s, h - kRoofSag * Hump(s) * Hump(t), -d * t};
        },
        [](Vec3 v) {
            return Uv{v.x / kNetCell, -v.z / kNetCell};
        });
    // Back: bellies out a little behind the goal.
    AddNetPanel(
        net, 8, 4, Vec3::Forward(),
        [&](float s, float t) {
            return Vec3{-w + 2.0f * w * s, h * t, -d - kBackBelly * Hump(s) * Hump(t)};
        },
        [](Vec3 v) {
            return Uv{v.x / kNetCell, v.y / kNetCell};
        });
    for (float side : {-1.0f, 1.0f}) {
        AddNetPanel(
            net, 3, 4, Vec3::Right() * -side,
            [&](float s, float t) {
                return Vec3{side * w, h * t, -d * s};
            },
            [](Vec3 v) {
                return Uv{-v.z / kNetCell, v.y / kNetCell};
            });
    }
    net.material = material;
    return net;
}

}  // namespace Models
