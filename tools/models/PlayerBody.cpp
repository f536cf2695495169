/*
 * Generates the footballer's skin, clothes and hair as separate skinned meshes. Most parts follow
 * one path: a list of ring positions becomes cross-sections, Loft joins these into a grid, the
 * texture coordinates are set, and AddGrid appends the grid to a primitive with a weight function
 * that ties it to the skeleton. Open edges of the clothes are closed with flanges that run in
 * towards the body, and the hair fills its grid point by point instead of lofting. Parts overlap
 * rather than share vertices, so a change to one part's measurements has to be checked against its
 * neighbours'.
 */
#include "PlayerBody.h"

#include <cmath>

#include "PlayerLoft.h"
#include "PlayerProportions.h"

namespace Models::PlayerBody {

namespace {

using PlayerLoft::EvenAngles;
using PlayerLoft::Flange;
using PlayerLoft::Grown;
using PlayerLoft::Loft;
using PlayerLoft::Section;
using PlayerMath::Clamp;
using PlayerMath::kPi;
using PlayerMath::Vec3;
using PlayerSkeleton::Side;
using PlayerSurface::AddGrid;
using PlayerSurface::Grid;
using PlayerSurface::Weights;
namespace Body = PlayerProportions;

constexpr Side kSides[] = {Side::Left, Side::Right};

// Rings round each part. Clothes use the rings of the skin they cover so that their faces lie
// parallel to the skin's, a constant few millimetres out.
constexpr int kLegColumns = 8;
// Sleeves use this count too, just as socks and boots use the leg's, gloves the hand's and hair
// the head's, so a change here reshapes both the skin and what covers it.
constexpr int kArmColumns = 8;
constexpr int kHandColumns = 6;
constexpr int kHeadColumns = 12;
constexpr int kShirtFrontSegments = 8;

// Leg, head, neck and shirt rings are heights above the ground, while arm rings are distances
// along the arm. Keep the leg heights ascending, because Socks copies them in this order between
// its own bottom and top.
const std::vector<float> kLegRings = {0.06f, 0.14f, 0.26f, 0.33f, 0.41f, 0.48f, 0.54f, 0.62f, 0.72f, 0.80f};
const std::vector<float> kArmRings = {0.02f, 0.13f, 0.25f, 0.29f, 0.34f, 0.45f, 0.56f};
const std::vector<float> kHandRings = {-0.01f, 0.03f, 0.09f, 0.14f, 0.17f, 0.185f};
const std::vector<float> kHeadRings = {1.56f, 1.575f, 1.595f, 1.625f, 1.665f, 1.705f, 1.745f, 1.775f, 1.795f, 1.805f};
const std::vector<float> kNeckRings = {1.45f, 1.54f, 1.63f};
// The rings at 1.13 and 1.39 are the bottom and top of the number's rectangle, and the last one is
// the collar. Moving either of the first two away from the number's limits would make whole rows
// of the mesh drop out of the number.
const std::vector<float> kShirtRings = {1.13f, 1.20f, 1.30f, 1.39f, 1.45f, 1.50f, 1.545f};

// The shirt number's place on the back: 24 cm across, 26 cm high, centred on the upper back.
constexpr float kNumberHalfWidth = 0.12f;
constexpr float kNumberBottom = 1.13f;
constexpr float kNumberTop = 1.39f;

// The shirt's texture runs from v = 0.25 at the hem of the untucked shirt to 1 at the collar.
constexpr float kShirtHemY = 0.955f;
constexpr float kCollarY = 1.545f;
// The shorts use the range from 0 to 0.25 of the same kit texture, see ShortsV. Halfway up, at y =
// 1.25, this gives 0.625.
float ShirtV(float y) { return 0.25f + 0.75f * (y - kShirtHemY) / (kCollarY - kShirtHemY); }

// The face square: the front of the head from chin to hairline.
constexpr float kFaceSize = 0.22f;
constexpr float kFaceBottom = 1.565f;

constexpr float kSockThickness = 0.0045f;

// The mean of the ring centres, which serves as the point inside the part that AddGrid is given.
// The list must not be empty, since its size is the divisor.
Vec3 Centre(const std::vector<Section>& sections) {
    Vec3 sum;
    for (const Section& s : sections) sum = sum + s.centre;
    return sum * (1.0f / static_cast<float>(sections.size()));
}

void SetPlainUvs(Grid& grid) {
    for (auto& uv : grid.uvs) uv = {kPlainSkinU, kPlainSkinV};
}

// The side is captured by value, so the returned function stays valid after this call has ended.
PlayerSurface::WeightFunction LegWeightsOf(Side side) {
    return [side](const Vec3& p) { return Body::LegWeights(side, p); };
}

PlayerSurface::WeightFunction ArmWeightsOf(Side side) {
    return [side](const Vec3& p) { return Body::ArmWeights(side, p); };
}

// --- Skin -------------------------------------------------------------------------------------

void AddLeg(Side side, Primitive& skin) {
    std::vector<Section> sections;
    for (float y : kLegRings) sections.push_back(Body::LegSection(side, y));
    Grid grid = Loft(sections, EvenAngles(kLegColumns));
    SetPlainUvs(grid);
    AddGrid(grid, Centre(sections), LegWeightsOf(side), skin);
}

void AddArm(Side side, Primitive& skin) {
    std::vector<Section> sections;
    for (float s : kArmRings) sections.push_back(Body::ArmSection(side, s));
    Grid grid = Loft(sections, EvenAngles(kArmColumns));
    SetPlainUvs(grid);
    AddGrid(grid, Centre(sections), ArmWeightsOf(side), skin);
}

// Fills `sections` for the caller, who needs it afterwards for Centre; it must come in empty,
// because everything in it is lofted. The first and last ring must differ, as v is the share of
// the distance between them: on the gloves, which run from -0.05 to 0.20, the ring at 0.09 gets v
// = 0.56.
Grid HandGrid(Side side, const std::vector<float>& rings, float scale, float grow, std::vector<Section>& sections) {
    for (float s : rings) {
        Section section = Body::HandSection(side, s, scale);
        // A ring of zero size is the point that closes the end, and growing it would open a hole
        // there.
        if (section.halfSide > 0.0f) section = Grown(section, grow);
        section.v = (s - rings.front()) / (rings.back() - rings.front());
        sections.push_back(section);
    }
    return Loft(sections, EvenAngles(kHandColumns));
}

void AddHand(Side side, Primitive& skin) {
    std::vector<Section> sections;
    Grid grid = HandGrid(side, kHandRings, 1.0f, 0.0f, sections);
    SetPlainUvs(grid);
    AddGrid(grid, Centre(sections), ArmWeightsOf(side), skin);
}

// The neck runs up to 1.63 while the head starts at 1.56, and down to 1.45, below the collar at
// 1.545. These overlaps hide both joins, so keep them when moving rings.
void AddNeck(Primitive& skin) {
    std::vector<Section> sections;
    for (float y : kNeckRings) sections.push_back(Body::NeckSection(y));
    Grid grid = Loft(sections, EvenAngles(8));
    SetPlainUvs(grid);
    AddGrid(grid, Centre(sections), Body::NeckWeights, skin);
}

// A little relief on the head's rings: the nose, the brow and the ears.
Vec3 HeadRelief(const Vec3& p, float theta) {
    Vec3 q = p;
    const float front = std::cos(theta);
    // The push fades with the angle, from 16 mm straight ahead to 8 mm where the cosine is 0.95
    // and nothing at 0.9. Among kHeadRings only 1.665 falls within this height window and the one
    // for the ears below, so moving that ring can lose both features.
    if (front > 0.9f && p.y > 1.63f && p.y < 1.70f) q.z += 0.016f * (front - 0.9f) / 0.1f;
    if (std::fabs(std::sin(theta)) > 0.97f && p.y > 1.64f && p.y < 1.70f) q.x *= 1.12f;
    return q;
}

void SetFaceUvs(Grid& grid, const std::vector<float>& angles) {
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.columns; ++c) {
            const Vec3& p = grid.Point(r, c);
            const float theta = angles[static_cast<std::size_t>(c)];
            // Projects the face straight from the front: x = 0.055 gives u = 0.75 and y = 1.675
            // gives v = 0.5. Points outside the square are clamped to its border.
            const float v = Clamp((p.y - kFaceBottom) / kFaceSize, 0.0f, 1.0f);
            float u = Clamp(0.5f + p.x / kFaceSize, 0.0f, 1.0f);
            // The back of the head takes the square's side edges, never a mirror of the face.
            if (std::fabs(theta) > 0.5f * kPi + 1e-3f) u = theta > 0.0f ? 1.0f : 0.0f;
            grid.Uv(r, c) = {u, v};
        }
    }
}

void AddHead(Primitive& skin) {
    std::vector<Section> sections;
    for (float y : kHeadRings) sections.push_back(Body::HeadSection(y));
    const std::vector<float> angles = EvenAngles(kHeadColumns);
    Grid grid = Loft(sections, angles);
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.columns; ++c)
            grid.Point(r, c) = HeadRelief(grid.Point(r, c), angles[static_cast<std::size_t>(c)]);
    }
    // Has to follow the relief, because the coordinates are computed from the final positions of
    // the points.
    SetFaceUvs(grid, angles);
    AddGrid(
        grid, {0.0f, 1.68f, 0.0f}, [](const Vec3&) { return PlayerSurface::Rigid(PlayerSkeleton::Head); }, skin);
}

// There is no trunk and there are no feet in the skin: the legs span only y = 0.06 to 0.80, and
// the shirt, shorts and boots supply the rest of the figure.
Primitive Skin() {
    Primitive skin;
    AddHead(skin);
    AddNeck(skin);
    for (Side side : kSides) {
        AddArm(side, skin);
        AddHand(side, skin);
        AddLeg(side, skin);
    }
    return skin;
}

// --- Shirt ------------------------------------------------------------------------------------

// The ring's angles: even across the front and sides, and on the back exactly at the edges of the
// number's rectangle, so that its texture set can stop at a seam of the mesh.
std::vector<float> ShirtAngles(const Section& s) {
    // Solves the ring's rounded outline for the angle at which its x equals the number's
    // half-width. With a half-side of 0.16 and a roundness of 2, reach is 0.75 and the edge lies
    // about 131 degrees from the front. The cap of 0.95 keeps the arcsine defined on rings
    // narrower than the number.
    const float reach = std::pow(std::fmin(kNumberHalfWidth / s.halfSide, 0.95f), s.roundness / 2.0f);
    const float edge = kPi - std::asin(reach);
    // Every ring gets thirteen angles, whatever its shape: two before the front span, nine across
    // it and two after. Columns therefore line up from ring to ring, and Shirt can pick out the
    // back by column index.
    std::vector<float> angles = {-kPi, -(kPi + edge) / 2.0f};
    for (int i = 0; i <= kShirtFrontSegments; ++i) {
        angles.push_back(-edge + 2.0f * edge * static_cast<float>(i) / static_cast<float>(kShirtFrontSegments));
    }
    angles.push_back((kPi + edge) / 2.0f);
    angles.push_back(kPi);
    return angles;
}

Section ShirtRing(float y) {
    Section s = Body::ShirtSection(y);
    s.v = ShirtV(y);
    return s;
}

// Below the waist the shirt either tucks in (narrower than the shorts' waistband) or hangs out
// over the shorts, flaring a little.
std::vector<Section> ShirtSections(bool tucked) {
    // Rings go from the bottom up, and Shirt relies on that: it takes the first as the hem and the
    // last as the collar.
    std::vector<Section> sections;
    if (tucked) {
        for (float y : {0.985f, 1.07f}) sections.push_back(ShirtRing(y));
    } else {
        const struct {
            float y, side, front, back;
        } hang[] = {
            {kShirtHemY, 0.187f, 0.138f, 0.134f}, {1.00f, 0.178f, 0.129f, 0.125f}, {1.06f, 0.163f, 0.118f, 0.115f}};
        // The hanging rings keep everything from ShirtRing but their half-widths, which are chosen
        // to clear the shorts: 0.178 at y = 1.00, against 0.166 for the shorts at 0.99.
        for (const auto& h : hang) {
            Section s = ShirtRing(h.y);
            s.halfSide = h.side;
            s.halfFront = h.front;
            s.halfBack = h.back;
            sections.push_back(s);
        }
    }
    for (float y : kShirtRings) sections.push_back(ShirtRing(y));
    return sections;
}

void AddSleeve(Side side, Primitive& shirt) {
    // From a dome over the shoulder to a hem a little above mid upper arm.
    const struct {
        // The ring of zero size closes the dome in a point 6.8 cm behind the shoulder joint.
        float s, side, front, back;
    } rings[] = {{-0.068f, 0.0f, 0.0f, 0.0f},
                 {-0.050f, 0.040f, 0.038f, 0.038f},
                 {-0.020f, 0.064f, 0.062f, 0.062f},
                 {0.040f, 0.070f, 0.066f, 0.066f},
                 {0.150f, 0.064f, 0.061f, 0.061f}};
    const float uMiddle = side == Side::Left ? 0.75f : 0.25f;
    std::vector<Section> sections;
    for (const auto& r : rings) {
        Section s = Body::ArmSection(side, r.s);
        // Puts the rings on one straight line through the shoulder, including those with a
        // negative s that lie behind the joint.
        s.centre = Body::ShoulderPosition(side) + Body::ArmDirection(side) * r.s;
        s.halfSide = r.side;
        s.halfFront = r.front;
        s.halfBack = r.back;
        sections.push_back(s);
    }
    const std::vector<float> angles = EvenAngles(kArmColumns);
    Grid grid = Loft(sections, angles);
    // Sleeves take the colour of the shirt's shoulder band: a thin strip at the top.
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.columns; ++c) {
            const float around = angles[static_cast<std::size_t>(c)] / kPi;
            const float down = static_cast<float>(r) / static_cast<float>(grid.rows - 1);
            // Confines the sleeve to a small patch of the texture: on the left, u stays within
            // 0.08 of 0.75 and v goes from 0.99 at the shoulder to 0.96 at the hem.
            grid.Uv(r, c) = {uMiddle + 0.08f * around, 0.99f - 0.03f * down};
        }
    }
    AddGrid(grid, Centre(sections), ArmWeightsOf(side), shirt);

    Section arm = Body::ArmSection(side, rings[4].s);
    // Shrinking the arm's ring by 4 mm ends the flange beneath the skin, so no gap shows between
    // sleeve and arm.
    arm = Grown(arm, -0.004f);
    arm.v = sections.back().v;
    Grid hem = Flange(sections.back(), arm, angles);
    // Both edges of the flange repeat the coordinates of the sleeve's last row, so the hem
    // continues its colour without a break.
    for (int c = 0; c < hem.columns; ++c) hem.Uv(1, c) = hem.Uv(0, c) = grid.Uv(grid.rows - 1, c);
    // The flange is nearly flat, so its own centre would lie in its plane and mark neither side.
    // The point passed is therefore 5 cm back up the arm, and the other flanges use a shifted
    // point in the same way.
    AddGrid(hem, sections.back().centre - Body::ArmDirection(side) * 0.05f, ArmWeightsOf(side), shirt);
}

std::vector<std::vector<float>> AnglesOf(const std::vector<Section>& sections) {
    std::vector<std::vector<float>> angles;
    for (const Section& s : sections) angles.push_back(ShirtAngles(s));
    return angles;
}

Primitive Shirt(bool tucked) {
    Primitive shirt;
    const std::vector<Section> sections = ShirtSections(tucked);
    const std::vector<std::vector<float>> angles = AnglesOf(sections);
    const Grid body = Loft(sections, angles);

    PlayerSurface::SecondUvs number;
    // Tells whether a cell of the grid belongs to the number. The tolerance absorbs float rounding
    // on rings that sit exactly on the limits. Thirteen columns of points make twelve cells
    // across, so the tests choose cells 0, 1, 10 and 11, the ones behind the edge angles. The
    // references to `sections` and `body` hold only while this function runs.
    number.inside = [&sections, &body](int row, int column) {
        const bool rows = sections[static_cast<std::size_t>(row)].centre.y >= kNumberBottom - 1e-4f &&
                          sections[static_cast<std::size_t>(row + 1)].centre.y <= kNumberTop + 1e-4f;
        const bool back = column < 2 || column >= body.columns - 3;
        return rows && back;
    };
    number.uv1 = [](const Vec3& p) {
        // Seen from behind, the player's right (-x) is on the viewer's right.
        return std::array<float, 2>{(kNumberHalfWidth - p.x) / (2.0f * kNumberHalfWidth),
                                    (p.y - kNumberBottom) / (kNumberTop - kNumberBottom)};
    };
    AddGrid(body, {0.0f, 1.25f, 0.0f}, Body::TrunkWeights, shirt, &number);

    // The collar closes 6 mm beneath the neck's surface, so the edge stays hidden in the skin.
    Section neck = Grown(Body::NeckSection(kCollarY), -0.006f);
    neck.v = 1.0f;
    AddGrid(Flange(sections.back(), neck, angles.back()), {0.0f, 1.40f, -0.01f}, Body::TrunkWeights, shirt);
    if (!tucked) {
        // Closes the hem against the shorts below it.
        Section inside = sections.front();
        // Between their rings at 0.99 and 0.93 the shorts are about 0.172 wide to each side at the
        // hem's height of 0.955, so an edge at 0.170 ends just under their cloth. Adjust these
        // figures together with the shorts' waist.
        inside.halfSide = 0.170f;
        inside.halfFront = 0.122f;
        inside.halfBack = 0.118f;
        AddGrid(Flange(sections.front(), inside, angles.front()), {0.0f, 1.05f, 0.0f}, Body::TrunkWeights, shirt);
    }
    for (Side side : kSides) AddSleeve(side, shirt);
    return shirt;
}

// --- Shorts -----------------------------------------------------------------------------------

constexpr float kShortsTop = 1.035f;
constexpr float kShortsHem = 0.70f;
// Gives 0 at the leg's hem and 0.25 at the waistband, the lower quarter of the kit texture that
// ShirtV leaves free.
float ShortsV(float y) { return 0.25f * (y - kShortsHem) / (kShortsTop - kShortsHem); }

Primitive Shorts() {
    Primitive shorts;
    const struct {
        float y, side, front, back, forward;
    } waist[] = {{kShortsTop, 0.158f, 0.114f, 0.114f, 0.0f}, {0.99f, 0.166f, 0.120f, 0.120f, 0.0f},
                 {0.93f, 0.176f, 0.128f, 0.128f, -0.005f},   {0.86f, 0.168f, 0.124f, 0.124f, -0.008f},
                 {0.81f, 0.120f, 0.100f, 0.100f, -0.005f},   {0.795f, 0.0f, 0.0f, 0.0f, -0.005f}};
    std::vector<Section> sections;
    // The hips narrow to a single point at y = 0.795, which closes the shorts between the legs.
    for (const auto& w : waist) {
        Section s;
        s.centre = {0.0f, w.y, w.forward};
        s.halfSide = w.side;
        s.halfFront = w.front;
        s.halfBack = w.back;
        s.roundness = 2.3f;
        s.v = ShortsV(w.y);
        sections.push_back(s);
    }
    const std::vector<float> angles = EvenAngles(14);
    AddGrid(Loft(sections, angles), {0.0f, 0.92f, 0.0f}, Body::TrunkWeights, shorts);

    // The waistband closes on the tucked shirt, a little inside it.
    Section band = Body::ShirtSection(kShortsTop);
    band = PlayerLoft::Scaled(band, 0.96f);
    band.v = sections.front().v;
    AddGrid(Flange(sections.front(), band, angles), {0.0f, 0.95f, 0.0f}, Body::TrunkWeights, shorts);

    for (Side side : kSides) {
        const float sign = Body::SideSign(side);
        const struct {
            float y, x, radius;
        } legs[] = {
            {0.93f, 0.080f, 0.088f}, {0.86f, 0.090f, 0.097f}, {0.78f, 0.095f, 0.098f}, {kShortsHem, 0.095f, 0.094f}};
        std::vector<Section> tube;
        // Each leg starts hidden inside the hips and comes out lower down: at y = 0.93 it reaches
        // x = 0.168 within the hips' 0.176, and at 0.86 it reaches 0.187 against their 0.168.
        for (const auto& l : legs) {
            Section s;
            s.centre = {sign * l.x, l.y, 0.0f};
            s.halfSide = s.halfFront = s.halfBack = l.radius;
            s.v = ShortsV(l.y);
            tube.push_back(s);
        }
        const std::vector<float> around = EvenAngles(8);
        AddGrid(Loft(tube, around), Centre(tube), LegWeightsOf(side), shorts);
        Section thigh = PlayerLoft::Scaled(Body::LegSection(side, kShortsHem), 0.94f);
        // Equals ShortsV at the hem, so the flange repeats the hem's row of the texture.
        thigh.v = 0.0f;
        AddGrid(Flange(tube.back(), thigh, around), tube.back().centre + Vec3{0.0f, 0.05f, 0.0f}, LegWeightsOf(side),
                shorts);
    }
    return shorts;
}

// --- Socks, boots, gloves -----------------------------------------------------------------------

constexpr float kSockBottom = 0.075f;

Primitive Socks(float top) {
    Primitive socks;
    for (Side side : kSides) {
        std::vector<float> heights = {kSockBottom};
        for (float y : kLegRings) {
            // Skips leg rings within 1 cm of the top, which would leave a sliver of a row there.
            // For a top of 0.455 the heights become 0.075, 0.14, 0.26, 0.33, 0.41 and 0.455.
            if (y > kSockBottom && y < top - 0.01f) heights.push_back(y);
        }
        heights.push_back(top);
        std::vector<Section> sections;
        for (float y : heights) {
            Section s = Grown(Body::LegSection(side, y), kSockThickness);
            // Every length uses the full height of the texture, so a short sock squeezes it. The
            // top must lie above kSockBottom, or this divides by zero.
            s.v = (y - kSockBottom) / (top - kSockBottom);
            sections.push_back(s);
        }
        AddGrid(Loft(sections, EvenAngles(kLegColumns)), Centre(sections), LegWeightsOf(side), socks);
    }
    return socks;
}

Primitive Boots() {
    Primitive boots;
    const std::vector<float> rings = {-0.072f, -0.06f, -0.03f, 0.02f, 0.07f, 0.14f, 0.21f};
    for (Side side : kSides) {
        std::vector<Section> sections;
        // Boot rings are stacked along z from heel to toe, not by height, and v follows them from
        // 0 to 1.
        for (float z : rings) {
            Section s = Body::BootSection(side, z);
            s.v = (z - rings.front()) / (rings.back() - rings.front());
            sections.push_back(s);
        }
        AddGrid(Loft(sections, EvenAngles(kLegColumns)), Centre(sections), LegWeightsOf(side), boots);
    }
    return boots;
}

Primitive Gloves() {
    Primitive gloves;
    // Extends past the hand's own rings at both ends, from -0.05 to 0.20 against -0.01 to 0.185,
    // so the glove covers the wrist and the fingertips. The v set by HandGrid is kept here,
    // whereas the bare hand overwrites it.
    const std::vector<float> rings = {-0.05f, -0.01f, 0.03f, 0.09f, 0.14f, 0.175f, 0.20f};
    for (Side side : kSides) {
        std::vector<Section> sections;
        Grid grid = HandGrid(side, rings, 1.22f, 0.004f, sections);
        AddGrid(grid, Centre(sections), ArmWeightsOf(side), gloves);
    }
    return gloves;
}

// --- Hair -------------------------------------------------------------------------------------

constexpr float kCrown = 1.805f;
const Vec3 kHeadMiddle{0.0f, 1.69f, 0.0f};

float Mix(float a, float b, float t) { return a + (b - a) * PlayerMath::Smoothstep(t); }

// Where the hair ends at each angle round the head (0 is the face).
float ShortHairline(float theta) {
    // Zero is the face and 1 the back of the head. The line drops from 1.752 at the forehead to
    // 1.700 at the sides and 1.630 at the nape, and both halves give 1.700 where they meet.
    const float a = std::fabs(theta) / kPi;
    return a < 0.5f ? Mix(1.752f, 1.700f, a / 0.5f) : Mix(1.700f, 1.630f, (a - 0.5f) / 0.5f);
}

float LongHairEnd(float theta) {
    const float a = std::fabs(theta) / kPi;
    // Keeps the face clear for 36 degrees to either side; by 72 degrees the hair has dropped to
    // 1.52, and it ends at 1.48 behind.
    if (a < 0.2f) return 1.752f;
    if (a < 0.4f) return Mix(1.752f, 1.52f, (a - 0.2f) / 0.2f);
    return Mix(1.52f, 1.48f, (a - 0.4f) / 0.6f);
}

// A point of hair over the head's surface at height y; below the ears long hair falls straight.
Vec3 HairPoint(float y, float theta, float lift) {
    // Below 1.665 the outline and the outward direction are both taken at that height, so hair
    // does not follow the head inwards to the chin and neck.
    const float shapeY = std::fmax(y, 1.665f);
    Vec3 p = PlayerLoft::PointAt(Body::HeadSection(shapeY), theta);
    p.y = y;
    const Vec3 out = PlayerMath::Normalised(Vec3{p.x, shapeY, p.z} - kHeadMiddle);
    return p + out * lift;
}

Primitive Hair(bool longHair) {
    Primitive hair;
    const std::vector<float> angles = EvenAngles(kHeadColumns);
    const std::vector<float> rows = longHair ? std::vector<float>{0.0f, 0.25f, 0.42f, 0.56f, 0.68f, 0.8f, 0.9f, 1.0f}
                                             : std::vector<float>{0.0f, 0.3f, 0.5f, 0.7f, 0.86f, 1.0f};
    Grid grid(static_cast<int>(rows.size()), static_cast<int>(angles.size()), true);
    for (int r = 0; r < grid.rows; ++r) {
        const float s = rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < grid.columns; ++c) {
            const float theta = angles[static_cast<std::size_t>(c)];
            const float end = longHair ? LongHairEnd(theta) : ShortHairline(theta);
            // Squaring s packs the rows towards the crown, where the head curves over and a small
            // drop covers much of the surface: s = 0.5 is only a quarter of the way down.
            const float y = kCrown - (kCrown - end) * s * s;
            // Thicker over the crown; long hair also gathers volume as it falls.
            const float lift =
                0.006f + 0.009f * (1.0f - s) + (longHair ? 0.012f * Clamp((1.665f - y) / 0.18f, 0.0f, 1.0f) : 0.0f);
            // The whole first row is one point, so the hair closes at the top without a hole.
            grid.Point(r, c) = r == 0 ? Vec3{0.0f, kCrown + 0.014f, -0.008f} : HairPoint(y, theta, lift);
            grid.Uv(r, c) = {(theta + kPi) / (2.0f * kPi), 1.0f - s};
        }
    }
    AddGrid(
        grid, kHeadMiddle, [](const Vec3&) { return PlayerSurface::Rigid(PlayerSkeleton::Head); }, hair);
    return hair;
}

}  // namespace

// Both shirts and the shorts can share the Kit material because their v ranges divide one texture
// between them. The number passed to Socks is the height of the sock's top, and every call builds
// all the meshes afresh.
std::vector<BodyMesh> Meshes() {
    return {
        {"Skin", "Skin", Skin()},
        {"JerseyTucked", "Kit", Shirt(true)},
        {"JerseyUntucked", "Kit", Shirt(false)},
        {"Shorts", "Kit", Shorts()},
        {"SocksLong", "Socks", Socks(0.58f)},
        {"SocksNormal", "Socks", Socks(0.455f)},
        {"SocksShort", "Socks", Socks(0.30f)},
        {"Boots", "Boots", Boots()},
        {"Gloves", "Gloves", Gloves()},
        {"ShortHair", "Hair", Hair(false)},
        {"LongHair", "Hair", Hair(true)},
    };
}

}  // namespace Models::PlayerBody
