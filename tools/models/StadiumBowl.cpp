#include "StadiumBowl.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>

#include "Shapes.h"

namespace Models {

namespace {

// The cross-section of one side's stand. Distances run outwards from the stand's front line,
// heights up from the grass, all in metres.
struct StandShape {
    float frontWall = 1.4f;
    float lowerDepth = 15.0f;  // from the front wall to the boxes at the back of the lower tier
    float lowerRise = 6.5f;
    float boxHeight = 3.0f;  // the glazed band of boxes between the tiers
    float overhang = 3.5f;   // how far the upper tier reaches out over the lower one
    float upperDepth = 20.0f;
    float upperRise = 10.4f;
    float roofClearance = 3.0f;  // from the last row up to the roof
    float roofEdge = 6.0f;       // the roof's front edge, from the front line
};

constexpr float kKerb = 0.05f;  // the walkway stands this much proud of the grass
constexpr float kFrontTread = 0.6f;
constexpr float kParapet = 1.1f;
constexpr float kRoofRise = 1.0f;  // the underside rises by this much towards the front edge
constexpr float kRoofDepth = 0.8f;
constexpr float kOuterWall = 0.5f;
// A seat is half a metre wide and a row 0.8 m deep: the crowd texture tiles one person a cell.
constexpr float kSeatWidth = 0.5f;
constexpr float kRowDepth = 0.8f;
constexpr float kConcreteTile = 4.0f;
constexpr float kAisleWidth = 1.2f;
constexpr float kBlockLength = 14.0f;
constexpr int kCornerSteps = 8;

enum class Surface { Concrete, Crowd, Glass, Roof };

struct SectionPoint {
    float d = 0.0f;
    float h = 0.0f;
};

// A section runs from the walkway's inner edge over the stand to the foot of its outer wall;
// segment i runs from point i to point i + 1. Drawn with the pitch to the left, the side people
// see is always on a segment's left, so its normal is its direction turned a quarter left.
constexpr std::size_t kSectionPoints = 16;
using Section = std::array<SectionPoint, kSectionPoints>;
constexpr std::array<Surface, kSectionPoints - 1> kSurfaces = {
    Surface::Concrete,  // walkway edge
    Surface::Concrete,  // walkway
    Surface::Concrete,  // front wall
    Surface::Concrete,  // gangway before the first row
    Surface::Crowd,     // lower tier
    Surface::Glass,     // boxes
    Surface::Concrete,  // underside of the upper tier's overhang
    Surface::Concrete,  // upper tier's front wall
    Surface::Concrete,  // gangway before its first row
    Surface::Crowd,     // upper tier
    Surface::Concrete,  // wall behind the last row
    Surface::Roof,      // underside
    Surface::Roof,      // front edge
    Surface::Roof,      // top
    Surface::Concrete,  // outer wall
};

Section MakeSection(const StandShape& s, float walkway) {
    const float lowerTop = s.frontWall + s.lowerRise;
    const float boxTop = lowerTop + s.boxHeight;
    const float upperFront = s.lowerDepth - s.overhang;
    const float upperBottom = boxTop + kParapet;
    const float back = upperFront + kFrontTread + s.upperDepth;
    const float top = upperBottom + s.upperRise;
    const float roofBack = top + s.roofClearance;
    const float roofFront = roofBack + kRoofRise;
    return {{{-walkway, 0.0f},
             {-walkway, kKerb},
             {0.0f, kKerb},
             {0.0f, s.frontWall},
             {kFrontTread, s.frontWall},
             {s.lowerDepth, lowerTop},
             {s.lowerDepth, boxTop},
             {upperFront, boxTop},
             {upperFront, upperBottom},
             {upperFront + kFrontTread, upperBottom},
             {back, top},
             {back, roofBack},
             {s.roofEdge, roofFront},
             {s.roofEdge, roofFront + kRoofDepth},
             {back + kOuterWall, roofBack + kRoofDepth},
             {back + kOuterWall, 0.0f}}};
}

StandShape Blend(const StandShape& a, const StandShape& b, float t) {
    const auto mix = [t](float x, float y) { return x + (y - x) * t; };
    return {mix(a.frontWall, b.frontWall), mix(a.lowerDepth, b.lowerDepth),       mix(a.lowerRise, b.lowerRise),
            mix(a.boxHeight, b.boxHeight), mix(a.overhang, b.overhang),           mix(a.upperDepth, b.upperDepth),
            mix(a.upperRise, b.upperRise), mix(a.roofClearance, b.roofClearance), mix(a.roofEdge, b.roofEdge)};
}

// The far side's (-x) main stand faces the camera; the ends are a little lower.
StandShape FarStand() { return {}; }

StandShape EndStand() {
    StandShape s;
    s.lowerDepth = 13.0f;
    s.lowerRise = 5.8f;
    s.boxHeight = 2.8f;
    s.overhang = 2.5f;
    s.upperDepth = 18.0f;
    s.upperRise = 9.6f;
    s.roofEdge = 5.0f;
    return s;
}

// The camera works from above the near side's (+x) lower tier: that tier runs back beyond the
// furthest the camera goes, rising less steeply than the camera's sight line down to the near
// touch line, and everything higher stands behind the camera, where it never sees.
StandShape NearStand(const StadiumLayout& layout) {
    constexpr float kSteepest = 0.4f;
    StandShape s;
    s.overhang = 1.0f;
    s.lowerDepth = std::max(10.0f, layout.cameraMaxX - layout.standX + s.overhang + 1.0f);
    const float sightSlope = layout.cameraHeight / std::max(1.0f, layout.cameraMaxX - layout.halfWidth);
    s.lowerRise = std::min(kSteepest, 0.8f * sightSlope) * s.lowerDepth;
    s.upperDepth = 19.0f;
    s.upperRise = 10.8f;
    s.roofEdge = s.lowerDepth + 1.0f;
    return s;
}

// Throws when the near stand would come between the camera, at the nearest it goes, and the pitch:
// every part of the section in front of the camera must stay below the sight line from the camera
// to the near touch line. The section is straight between its points, so the ends of each
// segment's part in front of the camera tell.
void CheckNearStandKeepsOutOfView(const StadiumLayout& layout, const Section& section) {
    const float slope = layout.cameraHeight / (layout.cameraMaxX - layout.halfWidth);
    const auto check = [&](SectionPoint p) {
        const float x = layout.standX + p.d;
        const float sightLine = layout.cameraHeight - (layout.cameraMaxX - x) * slope;
        if (p.h >= sightLine) {
            throw std::runtime_error("the near stand rises to " + std::to_string(p.h) +
                                     " m at x = " + std::to_string(x) + " m, into the camera's view of the pitch");
        }
    };
    const float limit = layout.cameraMaxX - layout.standX;
    for (std::size_t i = 0; i + 1 < section.size(); ++i) {
        SectionPoint a = section[i];
        SectionPoint b = section[i + 1];
        if (a.d > b.d) std::swap(a, b);
        if (a.d >= limit) continue;
        if (b.d > limit) b = {limit, a.h + (b.h - a.h) * (limit - a.d) / (b.d - a.d)};
        check(a);
        check(b);
    }
}

Vec3 Outward(float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    return {std::cos(a), 0.0f, std::sin(a)};
}

// A place on the stand's front line where the bowl's section is given; the bowl is made of the
// quads between consecutive stations.
struct Station {
    Vec3 base;
    Vec3 outward;
    Section section;
    bool aisleAfter = false;  // the stretch to the next station is a stair between seat blocks
};

// The front line runs round the pitch anticlockwise seen from above (+x, +z, -x, -z sides in
// turn), so that a seat's u grows to the right of someone looking out from the pitch. Each side
// is straight, split into blocks of seats by aisles, with an aisle at either end; each corner is
// a quarter circle in which one side's section turns into the next one's.
std::vector<Station> Stations(const StadiumLayout& layout, const std::array<StandShape, 4>& shapes) {
    const float r = layout.cornerRadius;
    const float halfSides[4] = {layout.standZ - r, layout.standX - r, layout.standZ - r, layout.standX - r};
    const float distances[4] = {layout.standX, layout.standZ, layout.standX, layout.standZ};
    std::vector<Station> stations;
    for (int side = 0; side < 4; ++side) {
        const float angle = 90.0f * static_cast<float>(side);
        const Vec3 outward = Outward(angle);
        const Vec3 along = Cross(outward, Vec3::Up());
        const Vec3 start = outward * distances[side] - along * halfSides[side];
        const Section section = MakeSection(shapes[static_cast<std::size_t>(side)], layout.walkwayWidth);
        const float length = 2.0f * halfSides[side];
        const int blocks =
            std::max(1, static_cast<int>(std::lround((length - kAisleWidth) / (kBlockLength + kAisleWidth))));
        const float block = (length - kAisleWidth * static_cast<float>(blocks + 1)) / static_cast<float>(blocks);
        float at = 0.0f;
        for (int b = 0; b < blocks; ++b) {
            stations.push_back({start + along * at, outward, section, true});
            at += kAisleWidth;
            stations.push_back({start + along * at, outward, section, false});
            at += block;
        }
        stations.push_back({start + along * at, outward, section, true});
        stations.push_back({start + along * length, outward, section, false});
        const Vec3 centre = start + along * length - outward * r;
        const StandShape& from = shapes[static_cast<std::size_t>(side)];
        const StandShape& to = shapes[static_cast<std::size_t>((side + 1) % 4)];
        for (int step = 1; step < kCornerSteps; ++step) {
            const float t = static_cast<float>(step) / static_cast<float>(kCornerSteps);
            const Vec3 turned = Outward(angle + 90.0f * t);
            const float eased = t * t * (3.0f - 2.0f * t);
            stations.push_back(
                {centre + turned * r, turned, MakeSection(Blend(from, to, eased), layout.walkwayWidth), false});
        }
    }
    stations.push_back(stations.front());
    return stations;
}

struct BowlPrimitives {
    Primitive concrete, crowd, glass, roof;

    Primitive& For(Surface surface) {
        switch (surface) {
            case Surface::Crowd:
                return crowd;
            case Surface::Glass:
                return glass;
            case Surface::Roof:
                return roof;
            case Surface::Concrete:
                break;
        }
        return concrete;
    }
};

Vec3 PointOf(const Station& s, std::size_t i) {
    return s.base + s.outward * s.section[i].d + Vec3::Up() * s.section[i].h;
}

Vec3 SegmentNormal(const Station& s, std::size_t segment) {
    const SectionPoint a = s.section[segment];
    const SectionPoint b = s.section[segment + 1];
    return (s.outward * (a.h - b.h) + Vec3::Up() * (b.d - a.d)).Normalized();
}

// Seats: u counts seats along the row, v rows down from the back one (the texture's top is the
// back of the stand). Everything else: metres over a tile of concrete.
Uv SurfaceUv(Surface surface, const Station& s, std::size_t segment, std::size_t point, float along) {
    if (surface == Surface::Crowd) {
        const float rowsToBack = (s.section[segment + 1].d - s.section[point].d) / kRowDepth;
        return {along / kSeatWidth, rowsToBack};
    }
    const float down = Distance(PointOf(s, segment), PointOf(s, point));
    return {along / kConcreteTile, down / kConcreteTile};
}

void SweepBowl(const std::vector<Station>& stations, BowlPrimitives& out) {
    // Distance along the row so far, for each point of the section; seat numbering starts again
    // after each aisle, so that the texture's seams fall on the stairs.
    std::array<float, kSectionPoints> run{};
    for (std::size_t i = 0; i + 1 < stations.size(); ++i) {
        const Station& s0 = stations[i];
        const Station& s1 = stations[i + 1];
        std::array<float, kSectionPoints> next{};
        for (std::size_t p = 0; p < kSectionPoints; ++p) next[p] = run[p] + Distance(PointOf(s0, p), PointOf(s1, p));
        for (std::size_t seg = 0; seg + 1 < kSectionPoints; ++seg) {
            Surface surface = kSurfaces[seg];
            if (surface == Surface::Crowd && s0.aisleAfter) surface = Surface::Concrete;
            const Vec3 n0 = SegmentNormal(s0, seg);
            const Vec3 n1 = SegmentNormal(s1, seg);
            const auto corner = [&](const Station& s, std::size_t point, Vec3 normal, float along) {
                return MakeVertex(PointOf(s, point), normal, SurfaceUv(surface, s, seg, point, along));
            };
            AddQuad(out.For(surface), corner(s0, seg, n0, run[seg]), corner(s1, seg, n1, next[seg]),
                    corner(s1, seg + 1, n1, next[seg + 1]), corner(s0, seg + 1, n0, run[seg + 1]));
        }
        run = s0.aisleAfter ? std::array<float, kSectionPoints>{} : next;
    }
}

// A pylon behind each corner, its lamps aimed at the centre spot.
void AddFloodlights(const StadiumLayout& layout, const std::array<StandShape, 4>& shapes, Primitive& steel,
                    Primitive& lamps) {
    constexpr float kMastHeight = 48.0f;
    constexpr float kBehindStand = 6.0f;
    constexpr int kLampColumns = 4;
    constexpr int kLampRows = 3;
    const Vec3 panelHalf{4.5f, 2.4f, 0.3f};
    for (int corner = 0; corner < 4; ++corner) {
        const float angle = 90.0f * static_cast<float>(corner) + 45.0f;
        const Vec3 outward = Outward(angle);
        const Vec3 centre{(corner == 0 || corner == 3 ? 1.0f : -1.0f) * (layout.standX - layout.cornerRadius), 0.0f,
                          (corner < 2 ? 1.0f : -1.0f) * (layout.standZ - layout.cornerRadius)};
        const Section between = MakeSection(
            Blend(shapes[static_cast<std::size_t>(corner)], shapes[static_cast<std::size_t>((corner + 1) % 4)], 0.5f),
            layout.walkwayWidth);
        const Vec3 base = centre + outward * (layout.cornerRadius + between.back().d + kBehindStand);
        AddTube(steel, {base, base + Vec3::Up() * kMastHeight, 1.0f, 0.45f, 6, false, true});
        const Vec3 head = base + Vec3::Up() * (kMastHeight + 1.0f) - outward * 0.8f;
        const Vec3 facing = (Vec3::Zero() - head).Normalized();
        const Vec3 right = Cross(Vec3::Up(), facing).Normalized();
        const Vec3 up = Cross(facing, right);
        AddBox(steel, {head, right, up, facing, panelHalf, true, true});
        const Vec3 face = head + facing * (panelHalf.z + 0.05f);
        const float cellWidth = 2.0f * panelHalf.x / kLampColumns;
        const float cellHeight = 2.0f * panelHalf.y / kLampRows;
        for (int column = 0; column < kLampColumns; ++column) {
            for (int row = 0; row < kLampRows; ++row) {
                const Vec3 middle = face + right * (cellWidth * (static_cast<float>(column) + 0.5f) - panelHalf.x) +
                                    up * (cellHeight * (static_cast<float>(row) + 0.5f) - panelHalf.y);
                const Vec3 w = right * (cellWidth * 0.42f);
                const Vec3 h = up * (cellHeight * 0.4f);
                AddFlatQuad(lamps, {middle - w - h, middle + w - h, middle + w + h, middle - w + h},
                            {Uv{0.0f, 1.0f}, Uv{1.0f, 1.0f}, Uv{1.0f, 0.0f}, Uv{0.0f, 0.0f}}, facing);
            }
        }
    }
}

}  // namespace

std::vector<Primitive> BuildStands(const StadiumLayout& layout, const BowlMaterials& materials) {
    const std::array<StandShape, 4> shapes = {NearStand(layout), EndStand(), FarStand(), EndStand()};
    CheckNearStandKeepsOutOfView(layout, MakeSection(shapes[0], layout.walkwayWidth));
    BowlPrimitives bowl;
    SweepBowl(Stations(layout, shapes), bowl);
    Primitive steel;
    Primitive lamps;
    AddFloodlights(layout, shapes, steel, lamps);
    bowl.concrete.material = materials.concrete;
    bowl.crowd.material = materials.crowd;
    bowl.glass.material = materials.glass;
    bowl.roof.material = materials.roof;
    steel.material = materials.steel;
    lamps.material = materials.floodlight;
    return {std::move(bowl.concrete), std::move(bowl.crowd), std::move(bowl.glass),
            std::move(bowl.roof),     std::move(steel),      std::move(lamps)};
}

}  // namespace Models
