#pragma once
// The footballer's body parts are lofted surfaces: a grid of rings of points around a limb, the
// trunk or the head, each point with its texture place and its joint weights. A grid becomes
// triangles of a glTF primitive here, with normals from its own faces.

#include <array>
#include <functional>
#include <vector>

#include "GltfBuilder.h"
#include "PlayerMath.h"
#include "PlayerSkeleton.h"

namespace Models::PlayerSurface {

using PlayerMath::Vec3;
using PlayerSkeleton::Joint;

// Up to four joints and their weights, summing to one.
struct Weights {
    std::array<Joint, 4> joints{PlayerSkeleton::Root, PlayerSkeleton::Root, PlayerSkeleton::Root, PlayerSkeleton::Root};
    std::array<float, 4> weights{1.0f, 0.0f, 0.0f, 0.0f};
};

Weights Rigid(Joint joint);
// `a` at t = 0 to `b` at t = 1, eased.
Weights Blend(Joint a, Joint b, float t);
// Mixes two weightings: `a` at t = 0 to `b` at t = 1 (linear), keeping the four largest.
Weights Mix(const Weights& a, const Weights& b, float t);

using WeightFunction = std::function<Weights(const Vec3& restPosition)>;

// Rings of points: `rows` rings of `columns` points each. A ring that closes on itself repeats its
// first point as its last (with u = 1), so that a texture seam can run there.
struct Grid {
    int rows = 0;
    int columns = 0;
    bool closedRings = true;
    std::vector<Vec3> points;
    std::vector<std::array<float, 2>> uvs;

    Grid(int rowCount, int columnCount, bool closed);
    Vec3& Point(int row, int column) { return points[Index(row, column)]; }
    std::array<float, 2>& Uv(int row, int column) { return uvs[Index(row, column)]; }
    std::size_t Index(int row, int column) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column);
    }
};

// The second texture set over part of a grid: quads for which `inside` holds carry `uv1` at their
// corners; every other point carries (-1, -1).
struct SecondUvs {
    std::function<bool(int row, int column)> inside;  // the quad from (row, column) to (row + 1, column + 1)
    std::function<std::array<float, 2>(const Vec3& restPosition)> uv1;
};

// Adds the grid's triangles to the primitive, facing outwards from `centre`: the point that the
// part encloses (or lies beside, for a flat part).
void AddGrid(const PlayerSurface::Grid& grid, const Vec3& centre, const WeightFunction& weights, Primitive& primitive,
             const SecondUvs* second = nullptr);

}  // namespace Models::PlayerSurface
