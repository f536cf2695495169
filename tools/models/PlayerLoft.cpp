/*
 * Turns a list of rounded cross-sections into a grid of surface points with texture coordinates.
 * Each section becomes one row and each angle one column, and every position comes from the same
 * ring formula, so surfaces built with the same angles line up column by column. Nothing is kept
 * between calls; sections are adjusted as copies before being lofted.
 */
#include "PlayerLoft.h"

#include <cmath>

namespace Models::PlayerLoft {

using PlayerMath::kPi;

namespace {

// Superellipse bulge: |t| ^ (2 / roundness) with the sign of t.
float Bulge(float t, float roundness) {
    // The power is taken of the magnitude, as a negative base with a fractional exponent gives
    // NaN. With roundness 4, 0.25 becomes 0.25^0.5 = 0.5, pushing the ring outwards; roundness 2
    // leaves it at 0.25.
    const float m = std::pow(std::fabs(t), 2.0f / roundness);
    return t < 0.0f ? -m : m;
}

}  // namespace

Vec3 PointAt(const Section& s, float theta) {
    const float c = std::cos(theta);
    // Front and back may differ in depth without a step, since the depth term vanishes where they
    // meet.
    const float depth = c >= 0.0f ? s.halfFront : s.halfBack;
    return s.centre + s.side * (s.halfSide * Bulge(std::sin(theta), s.roundness)) +
           s.front * (depth * Bulge(c, s.roundness));
}

Section Between(const Section& a, const Section& b, float t) {
    Section s = a;
    s.centre = PlayerMath::Lerp(a.centre, b.centre, t);
    // Blending two unit axes shortens them, which would narrow the ring, so the length is
    // restored.
    s.side = PlayerMath::Normalised(PlayerMath::Lerp(a.side, b.side, t));
    s.front = PlayerMath::Normalised(PlayerMath::Lerp(a.front, b.front, t));
    s.halfSide = a.halfSide + (b.halfSide - a.halfSide) * t;
    s.halfFront = a.halfFront + (b.halfFront - a.halfFront) * t;
    s.halfBack = a.halfBack + (b.halfBack - a.halfBack) * t;
    s.roundness = a.roundness + (b.roundness - a.roundness) * t;
    s.v = a.v + (b.v - a.v) * t;
    return s;
}

Section Grown(const Section& section, float offset) {
    Section s = section;
    s.halfSide += offset;
    s.halfFront += offset;
    s.halfBack += offset;
    return s;
}

// Keeps the proportions, where Grown adds equally: half-widths 0.10 and 0.06 scaled by 1.1 give
// 0.11 and 0.066, but grown by 0.01 give 0.11 and 0.07.
Section Scaled(const Section& section, float factor) {
    Section s = section;
    s.halfSide *= factor;
    s.halfFront *= factor;
    s.halfBack *= factor;
    return s;
}

std::vector<float> EvenAngles(int count) {
    std::vector<float> angles;
    // Both ends are included, so the seam point appears twice, with u = 0 and u = 1. `count` must
    // be positive, being the divisor.
    for (int i = 0; i <= count; ++i)
        angles.push_back(-kPi + 2.0f * kPi * static_cast<float>(i) / static_cast<float>(count));
    return angles;
}

PlayerSurface::Grid Loft(const std::vector<Section>& sections, const std::vector<float>& angles) {
    return Loft(sections, std::vector<std::vector<float>>(sections.size(), angles));
}

PlayerSurface::Grid Loft(const std::vector<Section>& sections, const std::vector<std::vector<float>>& angles) {
    // The first list sets the width for all rows, so there must be at least one.
    const int columns = static_cast<int>(angles.front().size());
    PlayerSurface::Grid grid(static_cast<int>(sections.size()), columns, true);
    for (int r = 0; r < grid.rows; ++r) {
        const auto& ring = angles[static_cast<std::size_t>(r)];
        for (int c = 0; c < columns; ++c) {
            const float theta = ring[static_cast<std::size_t>(c)];
            grid.Point(r, c) = PointAt(sections[static_cast<std::size_t>(r)], theta);
            grid.Uv(r, c) = {(theta + kPi) / (2.0f * kPi), sections[static_cast<std::size_t>(r)].v};
        }
    }
    return grid;
}

PlayerSurface::Grid Flange(const Section& outer, const Section& inner, const std::vector<float>& angles) {
    return Loft({outer, inner}, angles);
}

}  // namespace Models::PlayerLoft
