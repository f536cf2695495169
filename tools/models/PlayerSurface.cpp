/*
 * A grid of points becomes triangles appended to a primitive, with smooth normals, texture
 * coordinates and joint weights. The steps depend on each other: empty triangles are dropped, the
 * winding is settled, normals are summed from that winding, and only then are vertices and indices
 * written. Several grids can go into one primitive, since indices count from its existing
 * vertices. Rigid, Blend and Mix build the weights that a grid's weight function can return.
 */
#include "PlayerSurface.h"

#include <algorithm>
#include <map>

namespace Models::PlayerSurface {

using PlayerMath::Cross;
using PlayerMath::Dot;
using PlayerMath::Length;
using PlayerMath::Normalised;

// Just the joint is set; the default weights are relied on to give the first slot the full share.
Weights Rigid(Joint joint) {
    Weights w;
    w.joints[0] = joint;
    return w;
}

// The blend eases in and out: t 0.25 gives b about 0.16, not 0.25.
Weights Blend(Joint a, Joint b, float t) { return Mix(Rigid(a), Rigid(b), PlayerMath::Smoothstep(t)); }

// Shares are summed by joint, so one found on both sides takes a single slot. Half foot and half
// toes mixed equally with a rigid shin gives shin 0.5, foot 0.25 and toes 0.25. Shares up to
// 0.0001 are dropped, the four largest kept and scaled to add up to one.
Weights Mix(const Weights& a, const Weights& b, float t) {
    std::map<int, float> sum;
    for (std::size_t i = 0; i < 4; ++i) {
        sum[a.joints[i]] += a.weights[i] * (1.0f - t);
        sum[b.joints[i]] += b.weights[i] * t;
    }
    std::vector<std::pair<float, int>> ranked;
    for (const auto& [joint, weight] : sum) {
        if (weight > 1e-4f) ranked.emplace_back(weight, joint);
    }
    // Equal weights are ordered by joint number, so the same input always fills the slots the same
    // way.
    std::sort(ranked.begin(), ranked.end(), [](const auto& x, const auto& y) {
        return x.first != y.first ? x.first > y.first : x.second < y.second;
    });
    Weights mixed;
    mixed.weights = {0.0f, 0.0f, 0.0f, 0.0f};
    float total = 0.0f;
    for (std::size_t i = 0; i < ranked.size() && i < 4; ++i) total += ranked[i].first;
    for (std::size_t i = 0; i < ranked.size() && i < 4; ++i) {
        mixed.joints[i] = static_cast<Joint>(ranked[i].second);
        mixed.weights[i] = ranked[i].first / total;
    }
    return mixed;
}

// A closed ring repeats its first place in the last column, so twelve sides take thirteen columns.
// The points start out as defaults for the caller to fill.
Grid::Grid(int rowCount, int columnCount, bool closed)
    : rows(rowCount),
      columns(columnCount),
      closedRings(closed),
      points(static_cast<std::size_t>(rowCount * columnCount)),
      uvs(static_cast<std::size_t>(rowCount * columnCount)) {}

namespace {

// The row and column of the source quad are kept so that AddGrid can ask whether it lies inside
// the second texture set.
struct Triangle {
    std::array<std::size_t, 3> corner;
    int row;
    int column;
};

// The length compared is twice the triangle's area. This removes the collapsed half of each quad
// that touches a pole.
bool Degenerate(const Grid& grid, const Triangle& t) {
    const Vec3& a = grid.points[t.corner[0]];
    const Vec3& b = grid.points[t.corner[1]];
    const Vec3& c = grid.points[t.corner[2]];
    return Length(Cross(b - a, c - a)) < 1e-9f;
}

std::vector<Triangle> Triangles(const Grid& grid) {
    std::vector<Triangle> triangles;
    for (int r = 0; r + 1 < grid.rows; ++r) {
        for (int c = 0; c + 1 < grid.columns; ++c) {
            const std::size_t a = grid.Index(r, c), b = grid.Index(r + 1, c), d = grid.Index(r + 1, c + 1),
                              e = grid.Index(r, c + 1);
            for (const Triangle& t : {Triangle{{a, b, d}, r, c}, Triangle{{a, d, e}, r, c}}) {
                if (!Degenerate(grid, t)) triangles.push_back(t);
            }
        }
    }
    return triangles;
}

// Left unnormalised on purpose of the sum: its length is twice the area, so larger faces pull a
// shared normal harder.
Vec3 FaceNormal(const Grid& grid, const Triangle& t) {
    const Vec3& a = grid.points[t.corner[0]];
    return Cross(grid.points[t.corner[1]] - a, grid.points[t.corner[2]] - a);
}

// Points that are one place on the surface share a normal: the two ends of a closed ring, and all
// points of a ring shrunk to a pole.
std::vector<std::size_t> NormalGroups(const Grid& grid) {
    std::vector<std::size_t> group(grid.points.size());
    for (std::size_t i = 0; i < group.size(); ++i) group[i] = i;
    for (int r = 0; r < grid.rows; ++r) {
        // A ring is a pole when all its points lie within 0.000001 of the first. Only normals are
        // shared; the points stay separate vertices with their own texture coordinates.
        bool pole = true;
        for (int c = 1; c < grid.columns; ++c) {
            if (Length(grid.points[grid.Index(r, c)] - grid.points[grid.Index(r, 0)]) > 1e-6f) pole = false;
        }
        if (pole) {
            for (int c = 0; c < grid.columns; ++c) group[grid.Index(r, c)] = grid.Index(r, 0);
        } else if (grid.closedRings) {
            group[grid.Index(r, grid.columns - 1)] = grid.Index(r, 0);
        }
    }
    return group;
}

}  // namespace

void AddGrid(const Grid& grid, const Vec3& centre, const WeightFunction& weights, Primitive& primitive,
             const SecondUvs* second) {
    std::vector<Triangle> triangles = Triangles(grid);
    // Faces pointing away from the centre add to the sum and others subtract, weighted by area.
    // The sign decides for the whole grid, so the caller may lay rows in either direction but must
    // give a centre the surface faces away from.
    float outwards = 0.0f;
    for (const Triangle& t : triangles) {
        const Vec3 middle =
            (grid.points[t.corner[0]] + grid.points[t.corner[1]] + grid.points[t.corner[2]]) * (1.0f / 3.0f);
        outwards += Dot(FaceNormal(grid, t), middle - centre);
    }
    if (outwards < 0.0f) {
        // Swapping two corners reverses the face. It has to come before the normals are summed, as
        // they follow the corner order.
        for (Triangle& t : triangles) std::swap(t.corner[1], t.corner[2]);
    }

    const std::vector<std::size_t> group = NormalGroups(grid);
    std::vector<Vec3> normals(grid.points.size());
    for (const Triangle& t : triangles) {
        const Vec3 n = FaceNormal(grid, t);
        for (std::size_t corner : t.corner) normals[group[corner]] = normals[group[corner]] + n;
    }

    // Once a primitive has second coordinates, every later grid must add them too, or the list
    // would fall out of step with the vertices. Earlier vertices are padded with -1, which marks a
    // point outside the set.
    const bool withSecond = second != nullptr || !primitive.uv1.empty();
    if (withSecond) primitive.uv1.resize(primitive.vertices.size(), {-1.0f, -1.0f});

    const auto emit = [&](std::size_t point, std::array<float, 2> uv1) {
        Vertex v;
        v.position = {grid.points[point].x, grid.points[point].y, grid.points[point].z};
        const Vec3 n = Normalised(normals[group[point]]);
        v.normal = {n.x, n.y, n.z};
        v.uv = grid.uvs[point];
        primitive.vertices.push_back(v);
        const Weights w = weights(grid.points[point]);
        primitive.joints.push_back({static_cast<std::uint16_t>(w.joints[0]), static_cast<std::uint16_t>(w.joints[1]),
                                    static_cast<std::uint16_t>(w.joints[2]), static_cast<std::uint16_t>(w.joints[3])});
        primitive.weights.push_back(w.weights);
        if (withSecond) primitive.uv1.push_back(uv1);
        return static_cast<std::uint32_t>(primitive.vertices.size() - 1);
    };

    std::vector<std::uint32_t> plain(grid.points.size());
    // Every point is written once in grid order, even where only numbered copies end up being
    // used.
    for (std::size_t i = 0; i < grid.points.size(); ++i) plain[i] = emit(i, {-1.0f, -1.0f});
    std::map<std::size_t, std::uint32_t> numbered;  // copies of the points of quads inside the second set
    for (const Triangle& t : triangles) {
        // The choice is made per quad, so a point on the border gets both a plain and a numbered
        // vertex. Sharing one would stretch the coordinates between -1 and real values across a
        // face.
        const bool inside = second != nullptr && second->inside(t.row, t.column);
        for (std::size_t corner : t.corner) {
            if (!inside) {
                primitive.indices.push_back(plain[corner]);
                continue;
            }
            auto found = numbered.find(corner);
            if (found == numbered.end())
                found = numbered.emplace(corner, emit(corner, second->uv1(grid.points[corner]))).first;
            primitive.indices.push_back(found->second);
        }
    }
}

}  // namespace Models::PlayerSurface
