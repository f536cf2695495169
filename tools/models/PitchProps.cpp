/*
 * Builds the small props of the match scene as meshes. Each public function fills local primitives
 * through the Shapes helpers, stamps on them the material index its caller passed, and returns
 * them by value, so there is no shared state and no required call order. A primitive carries a
 * single material, so props with two materials come back as a vector whose order the caller relies
 * on. The boards take their measurements from the stadium layout and the ball takes its radius
 * from the caller, while the other props have their sizes fixed here.
 */
#include "PitchProps.h"

#include <cmath>
#include <numbers>

#include "Shapes.h"

namespace Models {

namespace {

constexpr float kBoardTile = 10.0f;  // metres of board per repeat of its texture

// One row of boards: its pitch-facing side lies `distance` out along `outward`, `halfLength`
// either side of the middle.
void AddBoardRow(const StadiumLayout& layout, Vec3 outward, float distance, float halfLength, Primitive& faces,
                 Primitive& backs) {
    const Vec3 along = Cross(outward, Vec3::Up());  // to the right, seen from the pitch
    const Vec3 middle = outward * distance;
    const Vec3 left = middle - along * halfLength;
    const Vec3 right = middle + along * halfLength;
    const Vec3 up = Vec3::Up() * layout.boardHeight;
    // Runs past 1 so that the texture repeats instead of stretching: a row with a half-length of
    // 50 m gets u = 10, ten repeats of 10 m.
    const float u = 2.0f * halfLength / kBoardTile;
    // The texture's top row (v = 0, as glTF has it) along the board's top edge.
    AddFlatQuad(faces, {left, right, right + up, left + up}, {Uv{0.0f, 1.0f}, Uv{u, 1.0f}, Uv{u, 0.0f}, Uv{0.0f, 0.0f}},
                -outward);
    // Moving the centre outwards by half the thickness puts the box's pitch side in the plane of
    // the textured quad, with the rest of the board behind it. `up` already has the board's height
    // in it, so half of it reaches mid-height.
    const BoxShape box{
        middle + outward * (layout.boardThickness * 0.5f) + up * 0.5f,         along, Vec3::Up(), -outward,
        {halfLength, layout.boardHeight * 0.5f, layout.boardThickness * 0.5f}, false, false};
    AddBox(backs, box);
}

Vec3 FaceNormal(Vec3 a, Vec3 b, Vec3 c) { return Cross(b - a, c - a).Normalized(); }

// A flat triangle facing away from `inside`.
void AddFacet(Primitive& primitive, Vec3 a, Vec3 b, Vec3 c, Vec3 inside) {
    Vec3 n = FaceNormal(a, b, c);
    // The order of the corners may give a normal of either sign, so the one pointing from `inside`
    // towards the triangle's middle is kept. `inside` must not lie in the triangle's plane, or the
    // sign decides nothing.
    if (Dot(n, (a + b + c) / 3.0f - inside) < 0.0f) n = -n;
    AddTriangle(primitive, MakeVertex(a, n, {0.0f, 0.0f}), MakeVertex(b, n, {1.0f, 0.0f}),
                MakeVertex(c, n, {0.5f, 1.0f}));
}

}  // namespace

Primitive PitchSquare(int grass) {
    Primitive square;
    AddFlatQuad(square,
                {Vec3{-0.5f, 0.0f, -0.5f}, Vec3{0.5f, 0.0f, -0.5f}, Vec3{0.5f, 0.0f, 0.5f}, Vec3{-0.5f, 0.0f, 0.5f}},
                {Uv{0.0f, 0.0f}, Uv{1.0f, 0.0f}, Uv{1.0f, 1.0f}, Uv{0.0f, 1.0f}}, Vec3::Up());
    square.material = grass;
    return square;
}

std::vector<Primitive> AdBoards(const StadiumLayout& layout, int faces, int backs) {
    Primitive front;
    Primitive rest;
    // Each row stops the corner gap short of the plane of the row it would meet, so the side
    // boards at x = boardX reach only to z = boardZ - boardCornerGap and the corners stay open.
    const float sideHalf = layout.boardZ - layout.boardCornerGap;
    const float endHalf = layout.boardX - layout.boardCornerGap;
    AddBoardRow(layout, Vec3::Right(), layout.boardX, sideHalf, front, rest);
    AddBoardRow(layout, Vec3::Forward(), layout.boardZ, endHalf, front, rest);
    AddBoardRow(layout, -Vec3::Right(), layout.boardX, sideHalf, front, rest);
    AddBoardRow(layout, -Vec3::Forward(), layout.boardZ, endHalf, front, rest);
    front.material = faces;
    rest.material = backs;
    return {std::move(front), std::move(rest)};
}

std::vector<Primitive> CornerFlag(int pole, int flag) {
    constexpr float kHeight = 1.5f;
    constexpr float kRadius = 0.02f;
    constexpr float kFlagWidth = 0.45f;
    constexpr float kFlagHeight = 0.35f;
    constexpr int kFolds = 4;
    Primitive stick;
    AddTube(stick, {Vec3::Zero(), Vec3::Up() * kHeight, kRadius, kRadius, 8, false, true});
    stick.material = pole;
    // The cloth flies towards +x from the pole's top with a gentle ripple across it.
    Primitive cloth;
    // Neighbouring folds call this with the same index for their common edge, so the cloth has no
    // cracks. The factor t pins the cloth to the pole and lets the ripple grow outwards: z is 0 at
    // i = 0, about 0.014 at i = 2 and -0.04 at i = 4, where x reaches 0.47.
    const auto edge = [&](int i) {
        const float t = static_cast<float>(i) / kFolds;
        const float x = kRadius + kFlagWidth * t;
        return Vec3{x, 0.0f, 0.04f * t * std::sin(t * 1.5f * std::numbers::pi_v<float>)};
    };
    const Vec3 top = Vec3::Up() * (kHeight - 0.02f);
    const Vec3 bottom = top - Vec3::Up() * kFlagHeight;
    for (int i = 0; i < kFolds; ++i) {
        const float u0 = static_cast<float>(i) / kFolds;
        const float u1 = static_cast<float>(i + 1) / kFolds;
        AddFlatQuad(cloth, {bottom + edge(i), bottom + edge(i + 1), top + edge(i + 1), top + edge(i)},
                    {Uv{u0, 1.0f}, Uv{u1, 1.0f}, Uv{u1, 0.0f}, Uv{u0, 0.0f}}, Vec3::Forward());
    }
    cloth.material = flag;
    return {std::move(stick), std::move(cloth)};
}

Primitive Ball(float radius, int material) {
    Primitive ball = UvSphere(radius, 24, 14);
    ball.material = material;
    return ball;
}

Primitive DirectionArrow(int material) {
    constexpr float kY = 0.02f;
    constexpr float kTail = 0.4f;
    constexpr float kNeck = 1.1f;
    constexpr float kTip = 1.6f;
    constexpr float kHalfShaft = 0.1f;
    constexpr float kHalfHead = 0.25f;
    // Maps the arrow's bounding rectangle onto the whole texture: the shaft's edges at x = -0.1
    // and 0.1 get u = 0.3 and 0.7, and the tip gets v = 1. Its height of 2 cm keeps it off the
    // plane y = 0, where coplanar faces would flicker.
    const auto at = [&](float x, float z) {
        return MakeVertex({x, kY, z}, Vec3::Up(), {(x + kHalfHead) / (2.0f * kHalfHead), (z - kTail) / (kTip - kTail)});
    };
    Primitive arrow;
    AddQuad(arrow, at(-kHalfShaft, kTail), at(kHalfShaft, kTail), at(kHalfShaft, kNeck), at(-kHalfShaft, kNeck));
    AddTriangle(arrow, at(-kHalfHead, kNeck), at(kHalfHead, kNeck), at(0.0f, kTip));
    arrow.material = material;
    return arrow;
}

Primitive UserControlledIcon(int material) {
    constexpr int kFacets = 6;
    constexpr float kWaist = 0.24f;
    constexpr float kTop = 0.35f;
    constexpr float kRadius = 0.12f;
    const Vec3 tip = Vec3::Zero();
    const Vec3 crown = Vec3::Up() * kTop;
    const Vec3 inside = Vec3::Up() * kWaist;
    Primitive icon;
    // Each step adds one slice of the diamond: a facet down to the tip and one up to the crown,
    // twelve in all. Both share the waist edge from ring(i) to ring(i + 1), and ring(6) comes
    // round to ring(0) to close the shape.
    for (int i = 0; i < kFacets; ++i) {
        const auto ring = [&](int k) {
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / kFacets;
            return Vec3{kRadius * std::sin(a), kWaist, kRadius * std::cos(a)};
        };
        AddFacet(icon, tip, ring(i), ring(i + 1), inside);
        AddFacet(icon, crown, ring(i + 1), ring(i), inside);
    }
    icon.material = material;
    return icon;
}

Primitive RefereeCard(int material) {
    // A card as the referee holds it up: 9 cm by 12 cm, upright, its faces towards +z and -z.
    Primitive card;
    AddBox(card, BoxShape{Vec3::Zero(), Vec3::Right(), Vec3::Up(), Vec3::Forward(), {0.045f, 0.06f, 0.002f}});
    card.material = material;
    return card;
}

}  // namespace Models
