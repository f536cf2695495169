// The grass of the whole ground: mown bands across the pitch, the grain of the turf, and every
// marking of the laws at its true width. The texture spans the surface: u = 0 at
// x = -surfaceWidth/2, v = 0 at z = -surfaceLength/2. Lines are measured to their outer edges,
// so each lies inside the area it bounds; the halfway line is centred on z = 0.

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "platform/art/Canvas.h"
#include "platform/art/Noise.h"
#include "platform/art/Patterns.h"

namespace platform::paint {
namespace {

using host::resources::Description;
using host::resources::Kind;

constexpr int kLargest = 4096;
// Texels a line should span at least, so that it stays a line after filtering.
constexpr float kTexelsPerLine = 2.0f;

struct Measures {
    float length, width, surfaceLength, surfaceWidth, line;
    float centreCircle, spot, penaltyDepth, penaltyWidth, goalDepth, goalWidth, spotDistance, arc, corner;
    int stripes;
};

Measures Read(const Description& d) {
    Measures m{};
    m.length = d.Number("length", 105.0f);
    m.width = d.Number("width", 68.0f);
    m.surfaceLength = std::max(d.Number("surfaceLength", m.length), m.length);
    m.surfaceWidth = std::max(d.Number("surfaceWidth", m.width), m.width);
    m.line = d.Number("lineWidth", 0.12f);
    m.centreCircle = d.Number("centreCircleRadius", 9.15f);
    m.spot = d.Number("spotRadius", 0.2f);
    m.penaltyDepth = d.Number("penaltyAreaDepth", 16.5f);
    m.penaltyWidth = d.Number("penaltyAreaWidth", 40.32f);
    m.goalDepth = d.Number("goalAreaDepth", 5.5f);
    m.goalWidth = d.Number("goalAreaWidth", 18.32f);
    m.spotDistance = d.Number("penaltySpotDistance", 11.0f);
    m.arc = d.Number("penaltyArcRadius", 9.15f);
    m.corner = d.Number("cornerArcRadius", 1.0f);
    m.stripes = std::max(1, static_cast<int>(d.Number("stripes", 20.0f)));
    return m;
}

int TexelsFor(float metres, float line) {
    const float wanted = metres / std::max(line, 0.01f) * kTexelsPerLine;
    return static_cast<int>(
        std::bit_ceil(static_cast<unsigned>(std::clamp(wanted, 256.0f, static_cast<float>(kLargest)))));
}

Size PitchSize(const Description& d, Kind) {
    const Measures m = Read(d);
    return {TexelsFor(m.surfaceWidth, m.line), TexelsFor(m.surfaceLength, m.line)};
}

// Where texels lie on the ground, and the markings' coverage of each (the largest where two meet).
class Ground {
public:
    Ground(const Measures& m, int width, int height)
        : width_(width),
          height_(height),
          sx_(m.surfaceWidth / static_cast<float>(width)),
          sz_(m.surfaceLength / static_cast<float>(height)),
          x0_(-m.surfaceWidth * 0.5f),
          z0_(-m.surfaceLength * 0.5f),
          cover_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0.0f) {}

    float X(int column) const { return x0_ + (static_cast<float>(column) + 0.5f) * sx_; }
    float Z(int row) const { return z0_ + (static_cast<float>(row) + 0.5f) * sz_; }
    float TexelX() const { return sx_; }
    float TexelZ() const { return sz_; }
    float Cover(int column, int row) const { return cover_[Index(column, row)]; }

    void Rect(float xa, float xb, float za, float zb) {
        Each(xa, xb, za, zb,
             [&](float x, float z) { return SpanCoverage(x, sx_, xa, xb) * SpanCoverage(z, sz_, za, zb); });
    }
    // A ring of `line` width inside the circle of `outer` radius, where `keep` (0..1) allows.
    template <typename Keep>
    void Ring(float cx, float cz, float outer, float line, Keep keep) {
        const float middle = outer - line * 0.5f;
        Each(cx - outer, cx + outer, cz - outer, cz + outer, [&](float x, float z) {
            const float dx = x - cx, dz = z - cz;
            const float r = std::sqrt(dx * dx + dz * dz);
            return Radial(std::fabs(r - middle) - line * 0.5f, dx, dz, r) * keep(x, z);
        });
    }
    void Disc(float cx, float cz, float radius) {
        Each(cx - radius, cx + radius, cz - radius, cz + radius, [&](float x, float z) {
            const float dx = x - cx, dz = z - cz;
            const float r = std::sqrt(dx * dx + dz * dz);
            return Radial(r - radius, dx, dz, r);
        });
    }

private:
    std::size_t Index(int column, int row) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(column);
    }
    // Coverage of a texel by an edge `distance` metres away along the direction (dx, dz): the
    // texel's footprint across the edge is its size projected on that direction.
    float Radial(float distance, float dx, float dz, float r) const {
        const float footprint = r > 0.0f ? (std::fabs(dx) * sx_ + std::fabs(dz) * sz_) / r : std::max(sx_, sz_);
        return Clamp01(0.5f - distance / footprint);
    }
    template <typename Amount>
    void Each(float xa, float xb, float za, float zb, Amount amount) {
        const int c0 = std::max(0, static_cast<int>(std::floor((xa - x0_) / sx_)) - 1);
        const int c1 = std::min(width_ - 1, static_cast<int>(std::ceil((xb - x0_) / sx_)) + 1);
        const int r0 = std::max(0, static_cast<int>(std::floor((za - z0_) / sz_)) - 1);
        const int r1 = std::min(height_ - 1, static_cast<int>(std::ceil((zb - z0_) / sz_)) + 1);
        for (int row = r0; row <= r1; ++row) {
            const float z = Z(row);
            for (int column = c0; column <= c1; ++column) {
                const float a = amount(X(column), z);
                float& c = cover_[Index(column, row)];
                c = std::max(c, a);
            }
        }
    }

    int width_, height_;
    float sx_, sz_, x0_, z0_;
    std::vector<float> cover_;
};

void MarkLines(Ground& g, const Measures& m) {
    const float hw = m.width * 0.5f, hl = m.length * 0.5f, lw = m.line;
    const auto everywhere = [](float, float) { return 1.0f; };
    g.Rect(-hw, -hw + lw, -hl, hl);
    g.Rect(hw - lw, hw, -hl, hl);
    g.Rect(-hw, hw, -lw * 0.5f, lw * 0.5f);
    g.Ring(0.0f, 0.0f, m.centreCircle, lw, everywhere);
    g.Disc(0.0f, 0.0f, m.spot);
    for (const float end : {-1.0f, 1.0f}) {
        // Measured from the goal line's outer edge at z = end * hl, into the pitch.
        const auto into = [&](float depth) { return end * (hl - depth); };
        const auto span = [](float a, float b) { return std::pair(std::min(a, b), std::max(a, b)); };
        {
            const auto [za, zb] = span(end * hl, into(lw));
            g.Rect(-hw, hw, za, zb);
        }
        for (const auto& [depth, across] :
             {std::pair(m.penaltyDepth, m.penaltyWidth), std::pair(m.goalDepth, m.goalWidth)}) {
            const float half = across * 0.5f;
            const auto [za, zb] = span(end * hl, into(depth));
            g.Rect(-half, -half + lw, za, zb);
            g.Rect(half - lw, half, za, zb);
            const auto [fa, fb] = span(into(depth), into(depth - lw));
            g.Rect(-half, half, fa, fb);
        }
        const float spotZ = into(m.spotDistance);
        g.Disc(0.0f, spotZ, m.spot);
        // The arc is the part of its circle beyond the penalty area's outer edge.
        const float edge = into(m.penaltyDepth);
        const float tz = g.TexelZ();
        g.Ring(0.0f, spotZ, m.arc, lw, [&](float, float z) {
            return end > 0.0f ? SpanCoverage(z, tz, -1e9f, edge) : SpanCoverage(z, tz, edge, 1e9f);
        });
        for (const float side : {-1.0f, 1.0f}) {
            const float tx = g.TexelX();
            g.Ring(side * hw, end * hl, m.corner, lw,
                   [&](float x, float z) { return SpanCoverage(x, tx, -hw, hw) * SpanCoverage(z, tz, -hl, hl); });
        }
    }
}

// The turf's fine detail, tiling every kDetail texels: single blades and streaks along the mowing.
constexpr int kDetail = 512;
std::vector<float> Detail(std::uint32_t seed) {
    std::vector<float> detail(static_cast<std::size_t>(kDetail) * kDetail);
    constexpr int kStreak = 16;  // texels along z of one streak cell
    for (int y = 0; y < kDetail; ++y) {
        for (int x = 0; x < kDetail; ++x) {
            const float grain = HashUnit(x, y, seed) - 0.5f;
            const float streak = ValueNoise(static_cast<float>(x) * 0.5f, static_cast<float>(y) / kStreak, seed + 7u,
                                            kDetail / 2, kDetail / kStreak) -
                                 0.5f;
            detail[static_cast<std::size_t>(y) * kDetail + static_cast<std::size_t>(x)] =
                0.05f * grain + 0.06f * streak;
        }
    }
    return detail;
}

// Broad patches of lighter and darker turf, a few metres across, sampled on a coarse grid.
class Patches {
public:
    Patches(const Measures& m, std::uint32_t seed)
        : columns_(static_cast<int>(m.surfaceWidth / kStep) + 2),
          rows_(static_cast<int>(m.surfaceLength / kStep) + 2),
          x0_(-m.surfaceWidth * 0.5f),
          z0_(-m.surfaceLength * 0.5f),
          values_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_)) {
        for (int r = 0; r < rows_; ++r) {
            for (int c = 0; c < columns_; ++c) {
                const float x = static_cast<float>(c) * kStep, z = static_cast<float>(r) * kStep;
                values_[static_cast<std::size_t>(r * columns_ + c)] = FractalNoise(x / 7.0f, z / 7.0f, seed, 3) - 0.5f;
            }
        }
    }
    float At(float x, float z) const {
        const float fx = std::clamp((x - x0_) / kStep, 0.0f, static_cast<float>(columns_ - 1) - 0.001f);
        const float fz = std::clamp((z - z0_) / kStep, 0.0f, static_cast<float>(rows_ - 1) - 0.001f);
        const int c = static_cast<int>(fx), r = static_cast<int>(fz);
        const float tx = fx - static_cast<float>(c), tz = fz - static_cast<float>(r);
        const auto v = [&](int cc, int rr) { return values_[static_cast<std::size_t>(rr * columns_ + cc)]; };
        const float top = v(c, r) + (v(c + 1, r) - v(c, r)) * tx;
        const float bottom = v(c, r + 1) + (v(c + 1, r + 1) - v(c, r + 1)) * tx;
        return top + (bottom - top) * tz;
    }

private:
    static constexpr float kStep = 0.25f;
    int columns_, rows_;
    float x0_, z0_;
    std::vector<float> values_;
};

Colour Scaled(Colour c, float k) {
    const auto s = [k](std::uint8_t v) {
        return static_cast<std::uint8_t>(std::clamp(static_cast<float>(v) * k + 0.5f, 0.0f, 255.0f));
    };
    return {s(c.r), s(c.g), s(c.b), 255};
}

Image PaintPitch(const Description& d, Kind, int width, int height, const PaintFonts&) {
    const Measures m = Read(d);
    const Colour grass = Opaque(ColourAt(d, 0, {60, 141, 58, 255}));
    const Colour mown = Opaque(ColourAt(d, 1, Darker(grass, 0.12f)));
    const Colour line = Opaque(ColourAt(d, 2, {242, 242, 234, 255}));
    const std::uint32_t seed = SeedOf(d.path) ^ 0x9e3779b9u;

    Ground ground(m, width, height);
    MarkLines(ground, m);
    const std::vector<float> detail = Detail(seed);
    const Patches patches(m, seed + 1u);

    const float band = m.length / static_cast<float>(m.stripes);
    // The mowing's edge is soft over a few centimetres, as the blades lean either way.
    const float edge = (ground.TexelZ() + 0.06f) / (2.0f * band);
    Image image(width, height);
    for (int row = 0; row < height; ++row) {
        const float z = ground.Z(row);
        // Bands count from the goal line at -z; the first band is unmown.
        const float s = (z + m.length * 0.5f) / (2.0f * band);
        const float base = std::floor(s);
        float mownShare = 0.0f;
        for (float k = -1.0f; k <= 1.0f; k += 1.0f)
            mownShare += SpanCoverage(s, edge, base + k + 0.5f, base + k + 1.0f);
        const Colour turf = Mix(grass, mown, Clamp01(mownShare));
        const float* detailRow = &detail[static_cast<std::size_t>(row % kDetail) * kDetail];
        for (int column = 0; column < width; ++column) {
            const float x = ground.X(column);
            const float fine = detailRow[column % kDetail];
            const Colour g = Scaled(turf, 1.0f + fine + 0.09f * patches.At(x, z));
            const float cover = ground.Cover(column, row);
            image.Set(column, row, cover > 0.0f ? Mix(g, Scaled(line, 1.0f + 0.4f * fine), cover) : g);
        }
    }
    return image;
}

constexpr Pattern kPatterns[] = {{"pitch", PitchSize, PaintPitch}};

}  // namespace

std::span<const Pattern> PitchPatterns() { return kPatterns; }

}  // namespace platform::paint
