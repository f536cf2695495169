// The ground's materials, painted as their meshes lay out their texture coordinates (see
// data/models/README.md): the crowd a seated person a cell, the advertising boards ten metres a
// tile with v = 0 along their top, the goal net one mesh cell a tile, the ball over latitude and
// longitude, the corner flag from its pole outwards.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/art/Canvas.h"
#include "platform/art/Noise.h"
#include "platform/art/Patterns.h"

namespace platform::paint {
namespace {

using host::resources::Description;
using host::resources::Kind;

constexpr float kPi = 3.14159265f;
constexpr Colour kWhite{255, 255, 255, 255};

// --- Crowd ----------------------------------------------------------------------------------
// "spanU" seats by "spanV" rows a tile: the mesh counts u in seats and v in rows, so the tile
// repeats every spanU seats and spanV rows. Colour 0 is the seats'; the rest are what the crowd
// wears, the first two most.

constexpr int kCellTexels = 32;
constexpr std::array<Colour, 6> kSkins = {{{241, 211, 188, 255},
                                           {224, 177, 143, 255},
                                           {198, 142, 106, 255},
                                           {160, 105, 74, 255},
                                           {110, 70, 48, 255},
                                           {74, 47, 34, 255}}};
constexpr std::array<Colour, 6> kHair = {{{26, 20, 16, 255},
                                          {59, 39, 25, 255},
                                          {107, 74, 46, 255},
                                          {201, 164, 106, 255},
                                          {154, 154, 154, 255},
                                          {138, 59, 28, 255}}};

int Cells(const Description& d, const char* name, int fallback) {
    return std::clamp(static_cast<int>(d.Number(name, static_cast<float>(fallback))), 1, 128);
}

Size CrowdSize(const Description& d, Kind) {
    return {Cells(d, "spanU", 32) * kCellTexels, Cells(d, "spanV", 16) * kCellTexels};
}

Colour Clothing(const Description& d, Random& random) {
    if (d.colours.size() < 2) return Colour{static_cast<std::uint8_t>(random.Below(256)), 90, 120, 255};
    const float pick = random.Unit();
    if (pick < 0.34f) return Opaque(d.colours[1]);
    if (pick < 0.52f && d.colours.size() > 2) return Opaque(d.colours[2]);
    return Opaque(d.colours[1 + static_cast<std::size_t>(random.Below(static_cast<int>(d.colours.size()) - 1))]);
}

// One seat: its back, and mostly someone in it, seen from the pitch and a little above.
void Spectator(Image& image, const Description& d, Box cell, Random& random) {
    const float x0 = static_cast<float>(cell.x0), y0 = static_cast<float>(cell.y0);
    const float cw = static_cast<float>(cell.x1 - cell.x0), ch = static_cast<float>(cell.y1 - cell.y0);
    const auto at = [&](float fx, float fy) { return Point{x0 + fx * cw, y0 + fy * ch}; };
    const Colour seat = Opaque(ColourAt(d, 0, {39, 49, 61, 255}));
    const auto paint = [&](auto distance, Colour c) { Fill(image, cell, distance, [c](Point) { return c; }); };

    Lay(
        image, cell, [](Point) { return 1.0f; },
        [&](Point p) { return Mix(Darker(seat, 0.35f), Darker(seat, 0.6f), (p.y - y0) / ch); });
    paint([&](Point p) { return BoxDistance(p, at(0.5f, 0.55f), {cw * 0.36f, ch * 0.24f}, cw * 0.1f); }, seat);
    if (!random.Chance(0.08f)) {
        const float lean = random.Between(-0.07f, 0.07f);
        const float shade = random.Between(0.0f, 0.25f);
        const Colour shirt = Darker(Clothing(d, random), shade);
        const Colour skin =
            Darker(kSkins[static_cast<std::size_t>(random.Below(static_cast<int>(kSkins.size())))], shade);
        const Colour hair = kHair[static_cast<std::size_t>(random.Below(static_cast<int>(kHair.size())))];
        const float cx = 0.5f + lean;
        const float headY = random.Between(0.22f, 0.3f);
        const float headR = cw * random.Between(0.15f, 0.18f);
        const float broad = random.Between(0.38f, 0.46f);
        if (random.Chance(0.08f)) {
            // Arms up.
            for (const float side : {-1.0f, 1.0f}) {
                const Point shoulder = at(cx + side * broad * 0.75f, headY + 0.28f);
                const Point hand = at(cx + side * (broad + 0.05f), headY - 0.22f);
                paint([&](Point p) { return SegmentDistance(p, shoulder, hand) - cw * 0.06f; }, shirt);
                paint([&](Point p) { return CircleDistance(p, hand, cw * 0.065f); }, skin);
            }
        }
        paint(
            [&](Point p) {
                return BoxDistance(p, at(cx, headY + 0.56f), {cw * broad, ch * 0.38f}, cw * 0.2f);
            },
            shirt);
        paint(
            [&](Point p) {
                return BoxDistance(p, at(cx, headY + 0.18f), {cw * 0.08f, ch * 0.06f}, cw * 0.03f);
            },
            Darker(skin, 0.2f));
        if (random.Chance(0.12f) && d.colours.size() > 1) {
            // A scarf in the home colours.
            const Colour scarf = Opaque(d.colours[1]);
            paint(
                [&](Point p) {
                    return BoxDistance(p, at(cx, headY + 0.26f), {cw * 0.24f, ch * 0.05f}, cw * 0.03f);
                },
                scarf);
        }
        const Point head = at(cx, headY);
        paint([&](Point p) { return CircleDistance(p, head, headR); }, skin);
        const float style = random.Unit();
        if (style < 0.12f) {
            // A cap.
            const Colour cap = Clothing(d, random);
            paint(
                [&](Point p) { return std::max(CircleDistance(p, head, headR * 1.05f), p.y - head.y + headR * 0.15f); },
                cap);
            paint(
                [&](Point p) {
                    return BoxDistance(p, head + Point{0.0f, -headR * 0.15f}, {headR * 1.2f, headR * 0.16f},
                                       headR * 0.1f);
                },
                Darker(cap, 0.2f));
        } else if (style < 0.88f) {
            const float line = style < 0.6f ? 0.25f : -0.35f;  // short hair or hair to the shoulders
            paint(
                [&](Point p) { return std::max(CircleDistance(p, head, headR * 1.06f), p.y - head.y + headR * line); },
                hair);
            if (line < 0.0f) {
                for (const float side : {-1.0f, 1.0f}) {
                    paint(
                        [&](Point p) {
                            return BoxDistance(p, head + Point{side * headR * 0.85f, headR * 0.7f},
                                               {headR * 0.3f, headR * 0.8f}, headR * 0.25f);
                        },
                        hair);
                }
            }
        }
    }
    // The back of the seat in front hides the lap.
    paint(
        [&](Point p) {
            return BoxDistance(p, at(0.5f, 1.0f), {cw * 0.46f, ch * 0.1f}, cw * 0.06f);
        },
        Darker(seat, 0.1f));
}

Image PaintCrowd(const Description& d, Kind, int width, int height, const PaintFonts&) {
    const int seats = Cells(d, "spanU", 32), rows = Cells(d, "spanV", 16);
    Image image(width, height, Opaque(ColourAt(d, 0, {39, 49, 61, 255})));
    Random random(SeedOf(d.path) + 0x51u);
    for (int r = 0; r < rows; ++r) {
        for (int s = 0; s < seats; ++s) {
            const Box cell{s * width / seats, r * height / rows, (s + 1) * width / seats, (r + 1) * height / rows};
            Spectator(image, d, cell, random);
        }
    }
    return image;
}

// --- Advertising boards ---------------------------------------------------------------------
// Sponsors' names in the text, separated by '|'; colours in pairs (panel, lettering); numbers
// "length" and "height" in metres of one tile.

std::vector<std::string> Names(const std::string& text) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t bar = text.find('|', start);
        const std::string name = text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        if (!name.empty()) names.push_back(name);
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    if (names.empty()) names.push_back("");
    return names;
}

Size BoardsSize(const Description&, Kind) { return {2048, 256}; }

Image PaintBoards(const Description& d, Kind, int width, int height, const PaintFonts& fonts) {
    const float length = std::max(d.Number("length", 10.0f), 0.1f);
    const float tall = std::max(d.Number("height", 0.9f), 0.01f);
    // Painted with square texels first, then fitted to the asked size.
    const int w = width;
    const int h = std::max(8, static_cast<int>(std::lround(static_cast<float>(width) * tall / length)));
    Image upright(w, h, {20, 20, 24, 255});
    const std::vector<std::string> names = Names(d.text);
    const int panels = static_cast<int>(names.size());
    const float fh = static_cast<float>(h);
    for (int i = 0; i < panels; ++i) {
        const int left = i * w / panels, right = (i + 1) * w / panels;
        const float fl = static_cast<float>(left), fr = static_cast<float>(right);
        const Colour ground = Opaque(ColourAt(d, static_cast<std::size_t>(2 * i), {30, 60, 160, 255}));
        const Colour ink = Opaque(Legible(ground, ColourAt(d, static_cast<std::size_t>(2 * i + 1), kWhite)));
        const Box panel{left, 0, right, h};
        Lay(
            upright, panel, [](Point) { return 1.0f; },
            [&](Point p) { return Mix(Lighter(ground, 0.12f), Darker(ground, 0.15f), p.y / fh); });
        // A slanted flash at the panel's right end, in the lettering's colour.
        Fill(
            upright, panel,
            [&](Point p) {
                const float slant = (p.x - fr + fh * 1.1f) + (p.y - fh) * 0.45f;
                return std::fabs(slant) - fh * 0.22f;
            },
            [&](Point) { return Faded(ink, 0.28f); });
        // Brands differ in their type: the scoreboard face and a bold condensed one in turn.
        const Font* type = i % 2 == 0 ? fonts.display.get() : fonts.bold.get();
        if (type) {
            const std::string& name = names[static_cast<std::size_t>(i)];
            const TextPlacement t = FitText(*type, name, fh * (i % 2 == 0 ? 0.56f : 0.46f), (fr - fl) * 0.7f);
            DrawCentred(upright, *type, name, {(fl + fr) * 0.5f - fh * 0.3f, fh * 0.5f}, t, ink);
        }
        // The joint between two boards.
        Fill(
            upright, panel, [&](Point p) { return std::fabs(p.x - fl) - 2.0f; },
            [](Point) {
                return Colour{10, 10, 12, 230};
            });
    }
    return Resampled(upright, width, height);
}

// --- Net ------------------------------------------------------------------------------------
// One square of the mesh a tile: cords along its edges (so they meet the next tile's), knotted at
// the corners, on full transparency. "cord" is the cord's thickness as a share of the mesh.

Size NetSize(const Description&, Kind) { return {64, 64}; }

Image PaintNet(const Description& d, Kind, int width, int height, const PaintFonts&) {
    const Colour cord = Opaque(ColourAt(d, 0, kWhite));
    const float share = std::clamp(d.Number("cord", 0.07f), 0.01f, 0.5f);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float half = share * 0.5f * std::min(w, h);
    Image image(width, height, {cord.r, cord.g, cord.b, 0});
    Lay(
        image, Whole(image),
        [&](Point p) {
            const float dx = std::min(p.x, w - p.x), dy = std::min(p.y, h - p.y);
            const float knot = std::sqrt(dx * dx + dy * dy) - half * 1.5f;
            return Coverage(std::min({dx - half, dy - half, knot}));
        },
        [&](Point p) {
            // Rounder in the middle of the cord, as light falls on a rope.
            const float across = std::min(std::min(p.x, w - p.x), std::min(p.y, h - p.y)) / std::max(half, 0.5f);
            return Darker(cord, 0.18f * Clamp01(across));
        });
    return image;
}

// --- Ball -----------------------------------------------------------------------------------
// The classic ball: twelve black pentagons and twenty white hexagons (a truncated icosahedron),
// stitched. u is longitude (0.5 facing +z, growing towards +x), v latitude from the top.

struct Vec3 {
    float x, y, z;
};
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator*(Vec3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec3 Unit(Vec3 a) { return a * (1.0f / std::sqrt(Dot(a, a))); }

struct Pentagon {
    Vec3 centre;
    std::array<Vec3, 5> edgeNormals;  // in its tangent plane, towards the middle of each edge
};

struct BallLayout {
    std::vector<Vec3> corners;  // the icosahedron's: the pentagons' centres
    std::vector<Pentagon> pentagons;
    std::vector<std::pair<Vec3, Vec3>> seams;  // great circles (by their pole) between two corners
};

BallLayout Layout() {
    const float g = (1.0f + std::sqrt(5.0f)) * 0.5f;
    BallLayout b;
    for (const float s : {-1.0f, 1.0f}) {
        for (const float t : {-1.0f, 1.0f}) {
            b.corners.push_back(Unit({0.0f, s, t * g}));
            b.corners.push_back(Unit({s, t * g, 0.0f}));
            b.corners.push_back(Unit({t * g, 0.0f, s}));
        }
    }
    for (std::size_t i = 0; i < b.corners.size(); ++i) {
        const Vec3 c = b.corners[i];
        std::vector<Vec3> towards;
        for (std::size_t j = 0; j < b.corners.size(); ++j) {
            const float cosine = Dot(c, b.corners[j]);
            if (j == i || cosine < 0.4f) continue;
            towards.push_back(Unit(b.corners[j] - c * cosine));
            if (j > i) b.seams.push_back({Unit(Cross(c, b.corners[j])), Unit(c + b.corners[j])});
        }
        // Each pentagon's corners point along the icosahedron's edges; its edges face between them.
        Pentagon p{c, {}};
        const Vec3 first = towards[0];
        const Vec3 side = Cross(c, first);
        std::sort(towards.begin(), towards.end(), [&](Vec3 a, Vec3 bb) {
            return std::atan2(Dot(a, side), Dot(a, first)) < std::atan2(Dot(bb, side), Dot(bb, first));
        });
        for (std::size_t k = 0; k < 5; ++k) p.edgeNormals[k] = Unit(towards[k] + towards[(k + 1) % 5]);
        b.pentagons.push_back(p);
    }
    return b;
}

Size BallSize(const Description&, Kind) { return {1024, 512}; }

Image PaintBall(const Description& d, Kind, int width, int height, const PaintFonts&) {
    const Colour white = Opaque(ColourAt(d, 0, {244, 244, 240, 255}));
    const Colour black = Opaque(ColourAt(d, 1, {22, 22, 24, 255}));
    const Colour seam = Opaque(ColourAt(d, 2, Mix(white, black, 0.45f)));
    const BallLayout ball = Layout();
    // A pentagon's inscribed radius in its tangent plane (its corners lie 20.08 degrees out).
    const float inradius = std::tan(20.0767f * kPi / 180.0f) * std::cos(kPi / 5.0f);
    const float texel = kPi / static_cast<float>(height);
    const float seamHalf = 0.0065f;
    Image image(width, height, white);
    for (int y = 0; y < height; ++y) {
        const float theta = (static_cast<float>(y) + 0.5f) / static_cast<float>(height) * kPi;
        for (int x = 0; x < width; ++x) {
            const float phi = ((static_cast<float>(x) + 0.5f) / static_cast<float>(width) - 0.5f) * 2.0f * kPi;
            const Vec3 dir{std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi)};
            const Pentagon* nearest = &ball.pentagons[0];
            for (const Pentagon& p : ball.pentagons) {
                if (Dot(dir, p.centre) > Dot(dir, nearest->centre)) nearest = &p;
            }
            const float along = Dot(dir, nearest->centre);
            const Vec3 inPlane = dir * (1.0f / along) - nearest->centre;
            float edge = -1e9f;
            for (const Vec3& n : nearest->edgeNormals) edge = std::max(edge, Dot(inPlane, n) - inradius);
            // Plane distances grow as the secant squared away from the centre.
            const float angular = edge * along * along;
            const float pentagon = Coverage(angular / texel);
            float toSeam = std::fabs(angular);
            for (const auto& [pole, middle] : ball.seams) {
                if (pentagon > 0.999f || Dot(dir, middle) < 0.9f) continue;
                toSeam = std::min(toSeam, std::fabs(Dot(dir, pole)));
            }
            // Panels swell between their seams.
            const Colour panel = Mix(white, Darker(white, 0.16f), std::exp(-toSeam / 0.025f) * 0.75f);
            Colour c = Mix(panel, black, pentagon);
            c = Mix(c, seam, Coverage((toSeam - seamHalf) / texel) * (1.0f - pentagon));
            image.Set(x, y, c);
        }
    }
    return image;
}

// --- Corner flag ----------------------------------------------------------------------------
// A chequer of colours 0 and 1 ("across" by "down" squares), with a white sleeve on the pole.

Size FlagSize(const Description&, Kind) { return {128, 128}; }

Image PaintFlag(const Description& d, Kind, int width, int height, const PaintFonts&) {
    const Colour a = Opaque(ColourAt(d, 0, {255, 214, 0, 255}));
    const Colour b = Opaque(ColourAt(d, 1, a));
    const float across = std::max(1.0f, d.Number("across", 4.0f));
    const float down = std::max(1.0f, d.Number("down", 3.0f));
    const float du = 1.0f / static_cast<float>(width), dv = 1.0f / static_cast<float>(height);
    Image image(width, height, a);
    for (int y = 0; y < height; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) * dv;
        for (int x = 0; x < width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) * du;
            // The share of the texel on odd squares, column by row.
            const float cu = u * across, cv = v * down;
            const auto odd = [](float s, float size) {
                const float base = std::floor(s);
                float sum = 0.0f;
                for (float k = -1.0f; k <= 1.0f; k += 1.0f) {
                    const float low = base + k;
                    if (static_cast<int>(low) % 2 != 0) sum += SpanCoverage(s, size, low, low + 1.0f);
                }
                return Clamp01(sum);
            };
            const float ou = odd(cu, du * across), ov = odd(cv, dv * down);
            image.Blend(x, y, b, ou * (1.0f - ov) + ov * (1.0f - ou));
            image.Blend(x, y, {245, 245, 245, 255}, SpanCoverage(u, du, 0.0f, 0.06f));
        }
    }
    return image;
}

constexpr Pattern kPatterns[] = {
    {"crowd", CrowdSize, PaintCrowd}, {"boards", BoardsSize, PaintBoards}, {"net", NetSize, PaintNet},
    {"ball", BallSize, PaintBall},    {"flag", FlagSize, PaintFlag},
};

}  // namespace

std::span<const Pattern> StadiumPatterns() { return kPatterns; }

}  // namespace platform::paint
