#pragma once
// Cross-sections and the surfaces lofted through them. A section is a rounded ring about its
// centre: `side` and `front` span its plane; its half-widths towards the side, the front and the
// back give it the shape of a limb, a trunk or a foot.

#include <vector>

#include "PlayerMath.h"
#include "PlayerSurface.h"

namespace Models::PlayerLoft {

using PlayerMath::Vec3;

struct Section {
    Vec3 centre;
    Vec3 side{1.0f, 0.0f, 0.0f};
    Vec3 front{0.0f, 0.0f, 1.0f};
    float halfSide = 0.0f;
    float halfFront = 0.0f;
    float halfBack = 0.0f;
    float roundness = 2.0f;  // 2 is an ellipse; larger is boxier
    float v = 0.0f;          // texture v of the ring
};

// The point of the section at angle `theta` from its front towards its side (radians).
Vec3 PointAt(const Section& section, float theta);
// The section between `a` (t = 0) and `b` (t = 1).
Section Between(const Section& a, const Section& b, float t);
// The section grown by `offset` all round.
Section Grown(const Section& section, float offset);
Section Scaled(const Section& section, float factor);

// `count` + 1 angles from -pi to pi: a closed ring whose seam is at the back.
std::vector<float> EvenAngles(int count);

// A surface through the sections, one ring per section, at the given angles; u = (theta + pi) / 2 pi.
PlayerSurface::Grid Loft(const std::vector<Section>& sections, const std::vector<float>& angles);
// Per-section angles (each list the same length).
PlayerSurface::Grid Loft(const std::vector<Section>& sections, const std::vector<std::vector<float>>& angles);

// A flat band from the rim of `outer` in to the rim of `inner`: it closes the gap at a hem.
PlayerSurface::Grid Flange(const Section& outer, const Section& inner, const std::vector<float>& angles);

}  // namespace Models::PlayerLoft
