/*
 * Turns simple solids into indexed triangles and hands finished meshes to the glTF builder. Tubes,
 * boxes and spheres are cut into pieces that all end in AddTriangle or AddQuad, which pick the
 * winding from the vertex normals, so the shapes above them need correct normals but not a
 * particular corner order. Pieces are only appended to the caller's primitive, each with its own
 * vertices. Sharing comes later, in AddPlacedMesh, which mirrors, snaps and welds in that order.
 * LinearColour stands apart and turns a written colour into linear numbers.
 */
#include "Shapes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>

namespace Models {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

Vec3 PositionOf(const Vertex& v) { return {v.position[0], v.position[1], v.position[2]}; }
Vec3 NormalOf(const Vertex& v) { return {v.normal[0], v.normal[1], v.normal[2]}; }

std::uint32_t Append(Primitive& primitive, const Vertex& v) {
    primitive.vertices.push_back(v);
    return static_cast<std::uint32_t>(primitive.vertices.size() - 1);
}

// Any vector at right angles to `axis`.
Vec3 Perpendicular(Vec3 axis) {
    // The axis must be of unit length for this test. Near the vertical, Up would be almost
    // parallel to it and the cross product would shrink towards zero, so an axis of (0, 1, 0)
    // takes Right instead.
    const Vec3 helper = std::fabs(axis.y) < 0.9f ? Vec3::Up() : Vec3::Right();
    return Cross(axis, helper).Normalized();
}

// The product is taken in double so that scaling adds no rounding of its own. With 65536 steps,
// 0.1 becomes 6553.6, rounds to 6554 and comes back as about 0.100006.
float Snap(float value, float steps) {
    return static_cast<float>(std::round(static_cast<double>(value) * steps) / steps);
}

}  // namespace

// Normalises here, so callers may pass a plain sum of directions, as AddTube does for its leaning
// sides.
Vertex MakeVertex(Vec3 position, Vec3 normal, Uv uv) {
    const Vec3 n = normal.Normalized();
    return Vertex{{position.x, position.y, position.z}, {n.x, n.y, n.z}, uv};
}

void AddTriangle(Primitive& primitive, const Vertex& a, const Vertex& b, const Vertex& c) {
    const Vec3 face = Cross(PositionOf(b) - PositionOf(a), PositionOf(c) - PositionOf(a));
    // The cross product's length is twice the area, so this drops triangles under about half a
    // millionth of a square unit. It also drops those whose corners coincide.
    if (face.SqrMagnitude() < 1e-12f) return;
    const bool turned = Dot(face, NormalOf(a) + NormalOf(b) + NormalOf(c)) < 0.0f;
    const std::uint32_t ia = Append(primitive, a);
    // Whole vertices change places, so each normal and UV stays with its corner.
    const std::uint32_t ib = Append(primitive, turned ? c : b);
    const std::uint32_t ic = Append(primitive, turned ? b : c);
    primitive.indices.insert(primitive.indices.end(), {ia, ib, ic});
}

void AddQuad(Primitive& primitive, const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    // The cross product of the diagonals points along the quad's normal, with twice its area as
    // length. For corners (0,0), (1,0), (1,1), (0,1) the diagonals (1,1) and (-1,1) give +2 along
    // z, which is counter-clockwise seen from +z.
    const Vec3 face = Cross(PositionOf(c) - PositionOf(a), PositionOf(d) - PositionOf(b));
    if (face.SqrMagnitude() < 1e-12f) return;
    const bool turned = Dot(face, NormalOf(a) + NormalOf(b) + NormalOf(c) + NormalOf(d)) < 0.0f;
    const std::uint32_t first = static_cast<std::uint32_t>(primitive.vertices.size());
    for (const Vertex* v : {&a, &b, &c, &d}) primitive.vertices.push_back(*v);
    // Only the indices of b and d trade places: 0 1 2, 0 2 3 becomes 0 3 2, 0 2 1. The vertices
    // stay in the order a b c d, and the cut runs from a to c either way.
    const std::uint32_t ib = first + (turned ? 3 : 1);
    const std::uint32_t id = first + (turned ? 1 : 3);
    primitive.indices.insert(primitive.indices.end(), {first, ib, first + 2, first, first + 2, id});
}

void AddFlatQuad(Primitive& primitive, const std::array<Vec3, 4>& corners, const std::array<Uv, 4>& uvs, Vec3 facing) {
    // The plane comes from the corners alone; `facing` merely picks which of its two sides is the
    // front, so it needs neither unit length nor an exact direction.
    Vec3 normal = Cross(corners[2] - corners[0], corners[3] - corners[1]).Normalized();
    if (Dot(normal, facing) < 0.0f) normal = -normal;
    AddQuad(primitive, MakeVertex(corners[0], normal, uvs[0]), MakeVertex(corners[1], normal, uvs[1]),
            MakeVertex(corners[2], normal, uvs[2]), MakeVertex(corners[3], normal, uvs[3]));
}

void AddTube(Primitive& primitive, const TubeShape& tube) {
    const Vec3 axis = (tube.to - tube.from).Normalized();
    const float length = (tube.to - tube.from).Magnitude();
    const Vec3 side = Perpendicular(axis);
    const Vec3 other = Cross(axis, side);
    // A tapered side leans its normal back along the axis by the taper.
    const float lean = (tube.radiusFrom - tube.radiusTo) / std::max(length, 1e-6f);
    // Not wrapped at i = sides: the last side ends at a full turn with u = 1, rather than running
    // its texture backwards to u = 0.
    const auto radial = [&](int i) {
        const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(tube.sides);
        return side * std::cos(a) + other * std::sin(a);
    };
    for (int i = 0; i < tube.sides; ++i) {
        const Vec3 r0 = radial(i);
        const Vec3 r1 = radial(i + 1);
        const float u0 = static_cast<float>(i) / static_cast<float>(tube.sides);
        const float u1 = static_cast<float>(i + 1) / static_cast<float>(tube.sides);
        AddQuad(primitive, MakeVertex(tube.from + r0 * tube.radiusFrom, r0 + axis * lean, {u0, 0.0f}),
                MakeVertex(tube.from + r1 * tube.radiusFrom, r1 + axis * lean, {u1, 0.0f}),
                MakeVertex(tube.to + r1 * tube.radiusTo, r1 + axis * lean, {u1, length}),
                MakeVertex(tube.to + r0 * tube.radiusTo, r0 + axis * lean, {u0, length}));
    }
    // Caps get vertices of their own with the flat normal, which keeps the rim a hard edge. The
    // same corner order serves both ends because AddTriangle turns it to suit the normal, and a
    // cap of radius zero adds nothing.
    const auto cap = [&](Vec3 centre, float radius, Vec3 normal) {
        const Vertex middle = MakeVertex(centre, normal, {0.5f, 0.5f});
        for (int i = 0; i < tube.sides; ++i) {
            const Vec3 r0 = radial(i);
            const Vec3 r1 = radial(i + 1);
            AddTriangle(
                primitive, middle,
                MakeVertex(centre + r0 * radius, normal, {0.5f + 0.5f * Dot(r0, side), 0.5f + 0.5f * Dot(r0, other)}),
                MakeVertex(centre + r1 * radius, normal, {0.5f + 0.5f * Dot(r1, side), 0.5f + 0.5f * Dot(r1, other)}));
        }
    };
    if (tube.capFrom) cap(tube.from, tube.radiusFrom, -axis);
    if (tube.capTo) cap(tube.to, tube.radiusTo, axis);
}

void AddBox(Primitive& primitive, const BoxShape& box) {
    const Vec3 axes[3] = {box.right * box.half.x, box.up * box.half.y, box.forward * box.half.z};
    const float sizes[3] = {box.half.x * 2.0f, box.half.y * 2.0f, box.half.z * 2.0f};
    for (int axis = 0; axis < 3; ++axis) {
        // The two axes after this one span the face. For the forward axis these are right and up,
        // so u runs along right and v along up on the front and back.
        const Vec3 a = axes[(axis + 1) % 3];
        const Vec3 b = axes[(axis + 2) % 3];
        const float width = sizes[(axis + 1) % 3];
        const float height = sizes[(axis + 2) % 3];
        for (float sign : {-1.0f, 1.0f}) {
            if (axis == 2 && sign > 0.0f && !box.front) continue;
            if (axis == 1 && sign < 0.0f && !box.bottom) continue;
            const Vec3 c = box.centre + axes[axis] * sign;
            AddFlatQuad(primitive, {c - a - b, c + a - b, c + a + b, c - a + b},
                        {Uv{0.0f, 0.0f}, Uv{width, 0.0f}, Uv{width, height}, Uv{0.0f, height}}, axes[axis] * sign);
        }
    }
}

Primitive UvSphere(float radius, int segments, int rings) {
    Primitive sphere;
    const float pi = std::numbers::pi_v<float>;
    // Rows 0 and `rings` are the poles; a pole gets one vertex per segment, at the middle of the
    // segment's u, so that the texture's top and bottom rows are not pinched to one point of u.
    const auto point = [&](int column, int row, float uOffset) {
        const float u = (static_cast<float>(column) + uOffset) / static_cast<float>(segments);
        const float v = static_cast<float>(row) / static_cast<float>(rings);
        const float longitude = (u - 0.5f) * kTwoPi;
        const float latitude = (0.5f - v) * pi;
        const Vec3 n{std::sin(longitude) * std::cos(latitude), std::sin(latitude),
                     std::cos(longitude) * std::cos(latitude)};
        return MakeVertex(n * radius, n, {u, v});
    };
    for (int column = 0; column < segments; ++column) {
        for (int row = 0; row < rings; ++row) {
            const Vertex a = point(column, row, row == 0 ? 0.5f : 0.0f);
            const Vertex b = point(column + 1, row, 0.0f);
            const Vertex c = point(column + 1, row + 1, 0.0f);
            const Vertex d = point(column, row + 1, row + 1 == rings ? 0.5f : 0.0f);
            // At a pole two of the four corners would fall on one point, so the first and last
            // rows are single triangles. With 8 segments, the first pole vertex has u = 0.5 / 8 =
            // 0.0625, midway between its neighbours at 0 and 0.125.
            if (row == 0) {
                AddTriangle(sphere, a, c, d);
            } else if (row + 1 == rings) {
                AddTriangle(sphere, a, b, d);
            } else {
                AddQuad(sphere, a, b, c, d);
            }
        }
    }
    return sphere;
}

void SnapToGrid(Primitive& primitive) {
    constexpr float kPositionSteps = 65536.0f;  // 1/64 mm
    constexpr float kNormalSteps = 1048576.0f;
    constexpr float kUvSteps = 65536.0f;
    for (Vertex& v : primitive.vertices) {
        for (float& p : v.position) p = Snap(p, kPositionSteps);
        for (float& n : v.normal) n = Snap(n, kNormalSteps);
        for (float& t : v.uv) t = Snap(t, kUvSteps);
    }
}

// Vertices merge only when all eight numbers agree, so hard edges and texture seams stay split.
// The survivors keep the order in which they first appeared, which keeps the output repeatable.
void WeldVertices(Primitive& primitive) {
    using Key = std::array<float, 8>;
    std::map<Key, std::uint32_t> seen;
    std::vector<Vertex> kept;
    std::vector<std::uint32_t> renumbered(primitive.vertices.size());
    for (std::size_t i = 0; i < primitive.vertices.size(); ++i) {
        const Vertex& v = primitive.vertices[i];
        const Key key{v.position[0], v.position[1], v.position[2], v.normal[0],
                      v.normal[1],   v.normal[2],   v.uv[0],       v.uv[1]};
        const auto [at, added] = seen.try_emplace(key, static_cast<std::uint32_t>(kept.size()));
        if (added) kept.push_back(v);
        renumbered[i] = at->second;
    }
    for (std::uint32_t& index : primitive.indices) index = renumbered[index];
    primitive.vertices = std::move(kept);
}

namespace {

// The stadium is made in the game's world, where a figure facing +z has +x on his right; a glTF
// file is right-handed, its +X on the model's left. The game's loader mirrors x to bring a file
// into its world, so the stadium is written mirrored: x and u reversed, and the triangles wound
// the other way so that their fronts stay in front.
void MirrorIntoFile(Primitive& p) {
    for (Vertex& v : p.vertices) {
        v.position[0] = -v.position[0];
        v.normal[0] = -v.normal[0];
        // Works for tiled textures too: a u of 28 becomes -27, so whole tiles still begin and end
        // on whole numbers.
        v.uv[0] = 1.0f - v.uv[0];
    }
    // Mirroring one axis reverses every triangle's winding, and swapping two of its indices
    // restores it.
    for (std::size_t i = 0; i + 2 < p.indices.size(); i += 3) std::swap(p.indices[i + 1], p.indices[i + 2]);
}

}  // namespace

int AddPlacedMesh(GltfBuilder& builder, const std::string& name, std::vector<Primitive> primitives) {
    std::vector<Primitive> kept;
    for (Primitive& p : primitives) {
        // Judged by indices, so a primitive that has vertices but no triangles is dropped as well.
        if (p.indices.empty()) continue;
        MirrorIntoFile(p);
        // Snapping follows the mirror because 1 - u rounds afresh, and precedes the weld because
        // points that differ only in their last bits must become equal before they can merge.
        SnapToGrid(p);
        WeldVertices(p);
        kept.push_back(std::move(p));
    }
    const int mesh = builder.AddMesh(name, kept);
    builder.AddNode(name, -1, {}, {0.0f, 0.0f, 0.0f, 1.0f}, mesh);
    return mesh;
}

std::array<float, 4> LinearColour(const std::string& hex) {
    // Checked in full beforehand because std::stoi would stop quietly at a bad second digit,
    // reading "1g" as 1. Digits may be in either case.
    const bool wellFormed =
        hex.size() == 7 && hex[0] == '#' &&
        std::all_of(hex.begin() + 1, hex.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
    if (!wellFormed) throw std::invalid_argument("a colour is written #rrggbb, not " + hex);
    std::array<float, 4> colour{0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < 3; ++i) {
        const int byte = std::stoi(hex.substr(1 + 2 * i, 2), nullptr, 16);
        const float s = static_cast<float>(byte) / 255.0f;
        // The sRGB curve is a straight line near black and a power above it: byte 10 (0.039) takes
        // the line and byte 11 (0.043) the power. For 80 in hex, 128 / 255 = 0.502 comes out as
        // about 0.216.
        colour[i] = s <= 0.04045f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
    }
    return colour;
}

}  // namespace Models
