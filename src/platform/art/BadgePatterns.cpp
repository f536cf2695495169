// Pictures of the team screens: a club's crest, a kit's shirt, a position's badge and a
// formation's diagram. Each lies on a clear ground and is drawn in proportion to its size.

#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/art/Canvas.h"
#include "platform/art/Patterns.h"

namespace platform::paint {
namespace {

using host::resources::Description;
using host::resources::Kind;

constexpr float kPi = 3.14159265f;
constexpr Colour kInk{10, 14, 12, 255};
constexpr Colour kWhite{255, 255, 255, 255};

// A soft shadow of a shape, laid under it: its coverage blurred and moved down.
template <typename Distance>
void DropShadow(Image& image, Distance distance, float drop, int blur, float strength) {
    // Asking for the distance at p.y - drop moves the shape down: with a drop of 5, the pixel at y
    // = 105 gets the coverage of y = 100.
    Image mask(image.width, image.height);
    Fill(
        mask, Whole(mask),
        [&](Point p) {
            return distance(Point{p.x, p.y - drop});
        },
        [](Point) { return kInk; });
    Composite(image, Blurred(mask, blur), 0, 0, strength);
}

// Turns unit coordinates (0 to 1 across the picture) into pixels, each axis by its own factor, so
// a picture that is not square stretches the shape.
std::vector<Point> Scaled(const std::vector<Point>& unit, float sx, float sy) {
    std::vector<Point> out;
    out.reserve(unit.size());
    for (const Point& p : unit) out.push_back({p.x * sx, p.y * sy});
    return out;
}

// A symmetric outline from its right half, which runs from the top of the middle to the bottom.
Outline Symmetric(std::vector<Point> half, float width, float height) {
    // The mirrored half begins and ends on the middle line, at points `half` already holds, so its
    // first and last are left out; doubled points would give edges of no length. `half` must
    // therefore begin and end at x = 0.5.
    std::vector<Point> mirrored = MirroredBack(half, 0.5f);
    half.insert(half.end(), mirrored.begin() + 1, mirrored.end() - 1);
    return Outline(Scaled(half, width, height));
}

// --- Crest ----------------------------------------------------------------------------------

Outline Shield(float w, float h) {
    // Unit coordinates with y downwards: from the middle of the top edge, round the right side, to
    // the point at the bottom.
    std::vector<Point> half{{0.5f, 0.06f}};
    CubicTo(half, {0.64f, 0.06f}, {0.78f, 0.09f}, {0.88f, 0.13f});
    CubicTo(half, {0.885f, 0.27f}, {0.885f, 0.42f}, {0.87f, 0.53f});
    CubicTo(half, {0.85f, 0.75f}, {0.67f, 0.87f}, {0.5f, 0.955f}, 24);
    return Symmetric(std::move(half), w, h);
}

// Ten corners 36 degrees apart, alternately at the full radius and at 0.42 of it. The first is at
// -90 degrees, which is straight up because y grows downwards, so the star stands on two tips.
Outline Star(Point centre, float radius) {
    std::vector<Point> points;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? radius : radius * 0.42f;
        const float a = -kPi * 0.5f + static_cast<float>(i) * kPi / 5.0f;
        points.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return Outline(std::move(points));
}

// The caption in capitals, or its initials when the whole would be too long for a crest.
std::string CrestLetters(const std::string& text) {
    std::string upper;
    for (const char c : text) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Up to seven characters stay whole: "Rovers" gives "ROVERS". Longer ones are shortened:
    // "North End United" gives "NEU".
    if (upper.size() <= 7) return upper;
    std::string initials;
    bool start = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Takes the first letter or digit of a word and capitals inside it, so "NorthEnd" gives
        // "NE" without a space.
        if (std::isalnum(c) && (start || std::isupper(c))) initials += static_cast<char>(std::toupper(c));
        start = !std::isalnum(c);
    }
    // A long caption without a letter or digit, such as a row of dashes, still gives its first
    // three characters.
    return initials.empty() ? upper.substr(0, 3) : initials;
}

Size CrestSize(const Description&, Kind) { return {256, 256}; }

// Paints from back to front: shadow, shield in the detail colour, dark edge, field, thin inner
// line, band, star, lettering and light. Each layer covers the ones before it, so the order is
// part of the picture.
Image PaintCrest(const Description& d, Kind, int width, int height, const PaintFonts& fonts) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float unit = std::min(w, h);
    const Colour field = Opaque(ColourAt(d, 0, kMagenta));
    const Colour detail = Opaque(Legible(field, ColourAt(d, 1, kWhite)));
    const Outline shield = Shield(w, h);
    // Distances are negative inside a shape, zero on its edge and positive outside. The painters
    // below build on this: adding to a distance shrinks the shape, subtracting grows it.
    const DistanceField outer(shield, width, height);
    const float rim = unit * 0.045f;
    // Moves the edge inwards by the rim: at 256 pixels, a point 11.5 pixels inside the shield is
    // on the field's edge. What lies between stays in the detail colour.
    const auto inner = [&](Point p) { return outer(p) + rim; };

    // Clear, but with the field's colour, so smoothed edge pixels have no black to mix in.
    Image image(width, height, {field.r, field.g, field.b, 0});
    const Box box = Around(image, shield.Low(), shield.High());
    DropShadow(image, outer, unit * 0.02f, std::max(1, width / 64), 0.45f);
    Fill(image, box, outer, [&](Point) { return detail; });
    Fill(
        image, box, [&](Point p) { return std::fabs(outer(p) + 0.75f) - 0.75f; },
        [&](Point) { return Faded(kInk, 0.55f); });
    // The field darkens towards the point, with faint upright stripes for texture.
    Fill(image, box, inner, [&](Point p) {
        const Colour shaded = Mix(Lighter(field, 0.10f), Darker(field, 0.18f), p.y / h);
        // Stripes of 0.07 of the size, about 18 pixels at 256, every second one darkened. They
        // show only in the lower 40% of the height, below the band.
        const bool pale = static_cast<int>(std::floor(p.x / (unit * 0.07f))) % 2 == 0;
        return pale && p.y > h * 0.6f ? Darker(shaded, 0.07f) : shaded;
    });
    // The same ring form, centred 0.03 of the size inside the field: at 256, about 7.7 pixels in
    // and 3 wide.
    Fill(
        image, box, [&](Point p) { return std::fabs(inner(p) + unit * 0.03f) - unit * 0.006f; },
        [&](Point) { return Faded(detail, 0.9f); });

    // A band across the middle carrying the name, a star above it, the club's letters below.
    const float bandTop = h * 0.40f, bandBottom = h * 0.60f;
    // The larger of two distances is the shapes' overlap, so the band ends at the field's edge and
    // leaves the rim whole.
    Fill(
        image, box, [&](Point p) { return std::max(inner(p), std::max(bandTop - p.y, p.y - bandBottom)); },
        [&](Point) { return detail; });
    const Outline star = Star({w * 0.5f, h * 0.255f}, unit * 0.095f);
    Fill(
        image, Around(image, star.Low(), star.High()), [&](Point p) { return star.Distance(p); },
        [&](Point) { return detail; });
    if (fonts.display) {
        // "NAME|BELOW": the band carries the name, the line below it (a year, "FC" when not given).
        const std::size_t bar = d.text.find('|');
        // Without a bar, substr(0, npos) is the whole text. "Rovers|AFC" gives "ROVERS" over
        // "AFC", "Rovers" gives "ROVERS" over "FC", and "Rovers|" leaves the lower line out. The
        // lower text is not put into capitals.
        const std::string name = CrestLetters(d.text.substr(0, bar));
        const std::string below = bar == std::string::npos ? "FC" : d.text.substr(bar + 1);
        // The text is held within 62% of the band's height and of the picture's width: at 256
        // pixels, about 32 high and 159 wide.
        const TextPlacement onBand = FitText(*fonts.display, name, (bandBottom - bandTop) * 0.62f, w * 0.62f);
        DrawCentred(image, *fonts.display, name, {w * 0.5f, (bandTop + bandBottom) * 0.5f}, onBand, field);
        if (!below.empty()) {
            const TextPlacement club = FitText(*fonts.display, below, h * 0.085f, w * 0.36f);
            DrawCentred(image, *fonts.display, below, {w * 0.5f, h * 0.72f}, club, detail);
        }
    }
    // Light from the upper left.
    Fill(
        image, box, [&](Point p) { return std::max(inner(p), (p.x * 0.55f + p.y) - h * 0.42f); },
        [&](Point) { return Faded(kWhite, 0.10f); });
    return image;
}

// --- Shirt ----------------------------------------------------------------------------------

struct ShirtShape {
    // The shirt with its sleeves; `torso` is the same shirt without them. The parts of this type
    // are in pixels.
    Outline whole;
    Outline torso;
    std::vector<Point> neckline;  // front of the neck opening, left to right
    Point cuffOuter, cuffInner;   // the right sleeve's end
};

// Traces the shirt and the torso as right halves in unit coordinates. Both repeat the same neck,
// shoulder, side and hem points; they part only at the shoulder (0.79, 0.14), where the shirt goes
// round the sleeve and the torso runs down to the armpit (0.765, 0.37). A change to a shared curve
// must be made in both, and in the neckline, or the layers no longer meet.
ShirtShape Shirt(float w, float h) {
    std::vector<Point> half{{0.5f, 0.20f}};
    CubicTo(half, {0.56f, 0.20f}, {0.60f, 0.14f}, {0.615f, 0.085f}, 10);
    CubicTo(half, {0.69f, 0.10f}, {0.75f, 0.12f}, {0.79f, 0.14f}, 6);
    CubicTo(half, {0.86f, 0.17f}, {0.92f, 0.27f}, {0.955f, 0.36f}, 10);
    // A straight edge, the sleeve's open end. Its two ends are returned below as cuffOuter and
    // cuffInner and must stay equal to them.
    half.push_back({0.835f, 0.455f});
    CubicTo(half, {0.80f, 0.42f}, {0.775f, 0.39f}, {0.765f, 0.37f}, 4);
    CubicTo(half, {0.745f, 0.55f}, {0.77f, 0.80f}, {0.775f, 0.92f}, 12);
    CubicTo(half, {0.70f, 0.935f}, {0.60f, 0.945f}, {0.5f, 0.945f}, 8);

    std::vector<Point> torso{{0.5f, 0.20f}};
    CubicTo(torso, {0.56f, 0.20f}, {0.60f, 0.14f}, {0.615f, 0.085f}, 10);
    CubicTo(torso, {0.69f, 0.10f}, {0.75f, 0.12f}, {0.79f, 0.14f}, 6);
    CubicTo(torso, {0.78f, 0.22f}, {0.77f, 0.30f}, {0.765f, 0.37f}, 6);
    CubicTo(torso, {0.745f, 0.55f}, {0.77f, 0.80f}, {0.775f, 0.92f}, 12);
    CubicTo(torso, {0.70f, 0.935f}, {0.60f, 0.945f}, {0.5f, 0.945f}, 8);

    // An open line, not an outline, so both halves are written out instead of mirrored.
    std::vector<Point> neck{{0.385f, 0.085f}};
    CubicTo(neck, {0.40f, 0.14f}, {0.44f, 0.20f}, {0.5f, 0.20f}, 10);
    CubicTo(neck, {0.56f, 0.20f}, {0.60f, 0.14f}, {0.615f, 0.085f}, 10);
    return {Symmetric(std::move(half), w, h),
            Symmetric(std::move(torso), w, h),
            Scaled(neck, w, h),
            {0.955f * w, 0.36f * h},
            {0.835f * w, 0.455f * h}};
}

// Never negative, since an open line has no inside; subtract half a thickness to draw it as a
// stroke. A line of fewer than two points is far from everything and draws nothing.
float PolylineDistance(const std::vector<Point>& line, Point p) {
    float nearest = 1e9f;
    for (std::size_t i = 1; i < line.size(); ++i) nearest = std::min(nearest, SegmentDistance(p, line[i - 1], line[i]));
    return nearest;
}

Size ShirtSize(const Description&, Kind) { return {256, 256}; }

// Serves the three shirt patterns; d.pattern chooses stripes, hoops or plain cloth. The layers go
// from the inside of the collar outwards to the edge line, each hiding what lies under it.
Image PaintShirt(const Description& d, Kind, int width, int height, const PaintFonts&) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float unit = std::min(w, h);
    const Colour main = Opaque(ColourAt(d, 0, kMagenta));
    const Colour trim = Opaque(Legible(main, ColourAt(d, 1, kWhite)));
    const bool striped = d.pattern == "shirtStripes";
    const bool hooped = d.pattern == "shirtHoops";
    // The colour as given, while `trim` has passed through Legible against the main colour;
    // without a second colour the stripes take the trim.
    const Colour stripe = Opaque(ColourAt(d, 1, trim));
    const ShirtShape shirt = Shirt(w, h);
    const DistanceField body(shirt.whole, width, height);

    Image image(width, height, {main.r, main.g, main.b, 0});
    const Box box = Around(image, shirt.whole.Low(), shirt.whole.High());
    DropShadow(image, body, unit * 0.025f, std::max(1, width / 64), 0.4f);
    // The inside of the back, seen through the neck opening.
    const Point backCollar{w * 0.5f, h * 0.085f};
    // Painted before the cloth, which covers these two rounded boxes except where the neck opening
    // shows them.
    Fill(
        image, box,
        [&](Point p) {
            return BoxDistance(p, backCollar, {w * 0.118f, h * 0.03f}, h * 0.03f);
        },
        [&](Point) { return trim; });
    Fill(
        image, box,
        [&](Point p) {
            return BoxDistance(p, {w * 0.5f, h * 0.11f}, {w * 0.1f, h * 0.04f}, h * 0.04f);
        },
        [&](Point) { return Darker(main, 0.45f); });
    // Cloth: darker towards the sides and on the sleeves, light falling from above.
    const auto cloth = [&](Point p, Colour c) {
        // 0 in the middle and 1 at 27% of the width to either side, 69 pixels at 256. The square
        // keeps the middle even, and the darkening stops at 16%.
        const float side = std::fabs(p.x / w - 0.5f) / 0.27f;
        return Darker(Lighter(c, 0.08f * (1.0f - p.y / h)), 0.16f * std::min(1.0f, side * side));
    };
    // The whole shirt first, in the sleeves' even shade; the torso then covers its own part with
    // the rounded shading.
    Fill(image, box, body, [&](Point p) { return Darker(Lighter(main, 0.08f * (1.0f - p.y / h)), 0.08f); });
    const DistanceField torso(shirt.torso, width, height);
    Fill(image, box, torso, [&](Point p) { return cloth(p, main); });
    if (striped) {
        // Upright stripes, one down the middle.
        const float period = w * 0.105f;
        Fill(
            image, box,
            [&](Point p) {
                // Distance from the middle, folded into one period. The nearer of its two ends is
                // the way to the nearest stripe's middle, and a quarter period is half a stripe:
                // at 256 pixels, a period of 26.9 and stripes of 13.4.
                const float from = std::fmod(std::fabs(p.x - w * 0.5f), period);
                return std::max(torso(p), std::min(from, period - from) - period * 0.25f);
            },
            [&](Point p) { return cloth(p, stripe); });
    }
    if (hooped) {
        // Bands across the body, the first under the collar.
        const float period = h * 0.13f;
        Fill(
            image, box,
            [&](Point p) {
                // A band is centred at 20% of the height. Four periods are added because fmod of a
                // negative number is negative: at y = 0 the value is h * (0.52 - 0.2), still above
                // zero.
                const float from = std::fmod(p.y - h * 0.2f + period * 4.0f, period);
                return std::max(torso(p), std::min(from, period - from) - period * 0.25f);
            },
            [&](Point p) { return cloth(p, stripe); });
    }
    // Seams where the sleeves meet the body.
    Fill(
        image, box, [&](Point p) { return std::max(std::fabs(torso(p)) - unit * 0.004f, body(p) + 1.0f); },
        [&](Point) { return Faded(Darker(main, 0.4f), 0.6f); });
    // Collar and cuffs in the trim colour.
    const float collar = unit * 0.022f;
    // Not clipped to the cloth, so the collar lies across the neck's edge, half over the opening:
    // about 5.6 pixels to each side at 256.
    Fill(
        image, box, [&](Point p) { return PolylineDistance(shirt.neckline, p) - collar; }, [&](Point) { return trim; });
    // 0 is the sleeve on the picture's right; 1 mirrors its points for the left.
    for (const float mirror : {0.0f, 1.0f}) {
        const Point outer = mirror > 0.0f ? Point{w - shirt.cuffOuter.x, shirt.cuffOuter.y} : shirt.cuffOuter;
        const Point innerEnd = mirror > 0.0f ? Point{w - shirt.cuffInner.x, shirt.cuffInner.y} : shirt.cuffInner;
        const Point along = innerEnd - outer;
        const Point normal = Point{-along.y, along.x} * (1.0f / Length(along));
        const Point towardsBody = Point{w * 0.5f, h * 0.3f} - outer;
        // Mirroring turns the normal round: towards the body on the right sleeve, away from it on
        // the left. The sign makes `into` grow from the sleeve's end inwards on both.
        const float sign = Dot(normal, towardsBody) > 0.0f ? 1.0f : -1.0f;
        Fill(
            image, box,
            [&](Point p) {
                const float into = Dot(p - outer, normal) * sign;
                // The overlap of three shapes: inside the shirt, outside the torso, and between 0
                // and 0.05 of the size from the sleeve's end, 12.8 pixels at 256.
                return std::max({body(p), -torso(p), std::fabs(into - unit * 0.025f) - unit * 0.025f});
            },
            [&](Point) { return trim; });
    }
    // A small crest on the chest.
    Fill(
        image, box,
        [&](Point p) {
            return CircleDistance(p, {w * 0.615f, h * 0.32f}, unit * 0.032f);
        },
        [&](Point) { return trim; });
    // The edge line, 2 pixels wide and inside the outline, comes last so that it also runs over
    // the collar and cuffs.
    Fill(
        image, box, [&](Point p) { return std::fabs(body(p) + 1.0f) - 1.0f; },
        [&](Point) { return Faded(Darker(main, 0.5f), 0.8f); });
    return image;
}

// --- Position badge -------------------------------------------------------------------------

Size BadgeSize(const Description&, Kind) { return {80, 48}; }

// Paints a pill with a light rim and a short text. The ground keeps the transparency it is given,
// unlike the crest's and shirt's colours, which are made opaque.
Image PaintBadge(const Description& d, Kind, int width, int height, const PaintFonts& fonts) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Colour ground = ColourAt(d, 0, kMagenta);
    const Colour ink = Legible(ground, ColourAt(d, 1, kWhite));
    const Point centre{w * 0.5f, h * 0.5f};
    // One pixel smaller than the picture on each side, leaving room for the smoothed edge.
    const Point half{w * 0.5f - 1.0f, h * 0.5f - 1.0f};
    // A corner radius of half the height makes the ends half circles: at 80 by 48, half sizes of
    // 39 and 23 and a radius of 23.
    const auto pill = [&](Point p) { return BoxDistance(p, centre, half, half.y); };
    Image image(width, height, {ground.r, ground.g, ground.b, 0});
    Fill(image, Whole(image), pill,
         [&](Point p) { return Mix(Lighter(ground, 0.14f), Darker(ground, 0.12f), p.y / h); });
    Fill(
        image, Whole(image), [&](Point p) { return std::fabs(pill(p) + 0.75f) - 0.75f; },
        [](Point) {
            return Colour{255, 255, 255, 56};
        });
    if (fonts.bold && !d.text.empty()) {
        // Leaves the rounded ends free: at 80 by 48, the text may be 46.4 pixels wide and 20.2
        // high.
        const TextPlacement t = FitText(*fonts.bold, d.text, h * 0.42f, w - h * 0.7f);
        DrawCentred(image, *fonts.bold, d.text, centre, t, ink);
    }
    return image;
}

// --- Formation ------------------------------------------------------------------------------

constexpr float kPitchLength = 105.0f;
// In metres, like the other measures of the pitch below; `scale` turns them into pixels.
constexpr float kPitchWidth = 68.0f;

// Players per line from a name such as "FourFourTwo" or "4-4-2", the keeper not counted; empty
// when the name is no formation of ten outfield players.
std::vector<int> LinesOf(const std::string& name) {
    // A word's place in the list is its number, so the order matters.
    static const std::array<const char*, 7> kWords = {"Zero", "One", "Two", "Three", "Four", "Five", "Six"};
    std::vector<int> lines;
    for (std::size_t i = 0; i < name.size();) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (std::isdigit(c)) {
            // One digit is one line, so "442" reads like "4-4-2".
            lines.push_back(c - '0');
            ++i;
            continue;
        }
        bool matched = false;
        for (std::size_t n = 0; n < kWords.size(); ++n) {
            const std::string_view word = kWords[n];
            if (name.compare(i, word.size(), word) == 0) {
                lines.push_back(static_cast<int>(n));
                i += word.size();
                matched = true;
                break;
            }
        }
        // Anything else, such as a dash or a space, is passed over one character at a time.
        if (!matched) ++i;
    }
    int players = 0;
    for (const int n : lines) players += n;
    // "4-2-3-1" adds up to 10 and is kept; "Plan 2" gives a line of two and is rejected.
    return players == 10 ? lines : std::vector<int>{};
}

// Where the eleven stand, in metres of the team's own frame (own goal at z = +52.5, right at +x):
// the description's numbers "x0".."x10" and "z0".."z10", or even lines from the caption.
std::vector<Point> Positions(const Description& d) {
    std::vector<Point> at;
    for (int i = 0; i < 11; ++i) {
        const std::string n = std::to_string(i);
        // Far outside any pitch, so it cannot be mistaken for a position.
        constexpr float kMissing = -1e9f;
        const float x = d.Number("x" + n, kMissing), z = d.Number("z" + n, kMissing);
        if (x == kMissing || z == kMissing) break;
        at.push_back({x, z});
    }
    // All eleven or none: one missing number drops those already read, and the caption decides.
    if (at.size() == 11) return at;
    std::vector<int> lines = LinesOf(d.text);
    if (lines.empty()) lines = {4, 4, 2};
    // The keeper comes first; PaintFormation colours the player at index 0 as the keeper.
    at = {{0.0f, 47.0f}};
    for (std::size_t l = 0; l < lines.size(); ++l) {
        // From z = 33 for the first line to -25 for the last: three lines stand at 33, 4 and -25.
        // A single line goes to the middle, which also avoids dividing by zero.
        const float z =
            lines.size() == 1 ? 0.0f : 33.0f - 58.0f * static_cast<float>(l) / static_cast<float>(lines.size() - 1);
        for (int j = 0; j < lines[l]; ++j) {
            // The line shares 52 metres in equal slots, a player in the middle of each: four stand
            // at -19.5, -6.5, 6.5 and 19.5, one at 0.
            at.push_back({-26.0f + 52.0f * (static_cast<float>(j) + 0.5f) / static_cast<float>(lines[l]), z});
        }
    }
    return at;
}

Size FormationSize(const Description&, Kind) { return {192, 296}; }

// Draws the grass, the pitch's lines and then the players, so the dots cover the lines. Measures
// are in metres and go through toPixels or `scale`.
Image PaintFormation(const Description& d, Kind, int width, int height, const PaintFonts&) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Colour grass = Opaque(ColourAt(d, 0, {11, 102, 35, 255}));
    const Colour lines = Faded(Opaque(ColourAt(d, 1, kWhite)), 0.72f);
    const Colour dot = Opaque(ColourAt(d, 2, kWhite));
    const Colour keeper = Opaque(ColourAt(d, 3, {255, 214, 0, 255}));
    const float margin = std::min(w, h) * 0.06f;
    // The tighter direction decides, so the pitch keeps its proportions: at 192 by 296 the width
    // allows 2.48 pixels a metre and the height 2.60, and 2.48 is used.
    const float scale = std::min((w - 2.0f * margin) / kPitchWidth, (h - 2.0f * margin) / kPitchLength);
    const Point centre{w * 0.5f, h * 0.5f};
    // The team's right (+x) to the right, its own goal (+z) at the bottom.
    const auto toPixels = [&](float x, float z) { return Point{centre.x + x * scale, centre.y + z * scale}; };
    const float stroke = std::max(1.0f, scale * 0.7f);

    Image image(width, height, {grass.r, grass.g, grass.b, 0});
    const auto ground = [&](Point p) { return BoxDistance(p, centre, centre, std::min(w, h) * 0.05f); };
    Fill(image, Whole(image), ground, [&](Point p) {
        // Bands of 8.75 metres, counted from the halfway line. floor gives -1 just above it, and
        // -1 % 2 is not 0, so light and dark also change across the middle.
        const bool mown = static_cast<int>(std::floor((p.y - centre.y) / (kPitchLength / 12.0f * scale))) % 2 == 0;
        return mown ? Lighter(grass, 0.05f) : grass;
    });
    // Draws the zero line of a distance as a stroke, half of it to either side.
    const auto line = [&](auto distance) {
        Fill(
            image, Whole(image), [&](Point p) { return std::fabs(distance(p)) - stroke * 0.5f; },
            [&](Point) { return lines; });
    };
    const auto rect = [&](float halfWidth, float z0, float z1) {
        const Point a = toPixels(-halfWidth, z0), b = toPixels(halfWidth, z1);
        const Point mid{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
        // Smaller by half a stroke, so the line's outer edge lies on the given measure. fabs lets
        // z0 and z1 come in either order.
        const Point half{std::fabs(b.x - a.x) * 0.5f - stroke * 0.5f, std::fabs(b.y - a.y) * 0.5f - stroke * 0.5f};
        line([=](Point p) { return BoxDistance(p, mid, half, 0.0f); });
    };
    rect(kPitchWidth * 0.5f, -kPitchLength * 0.5f, kPitchLength * 0.5f);
    // Zero along the halfway line and growing away from it, also past its ends at the touchlines.
    line([&](Point p) {
        return std::max(std::fabs(p.y - centre.y), std::fabs(p.x - centre.x) - kPitchWidth * 0.5f * scale);
    });
    line([&](Point p) { return CircleDistance(p, centre, 9.15f * scale); });
    for (const float end : {-1.0f, 1.0f}) {
        // -52.5 for the goal at the top, +52.5 for the team's own. Subtracting end * distance
        // leads into the pitch from both: the own penalty area ends at z = 36.
        const float goal = end * kPitchLength * 0.5f;
        rect(20.16f, goal, goal - end * 16.5f);
        rect(9.16f, goal, goal - end * 5.5f);
        const Point spot = toPixels(0.0f, goal - end * 11.0f);
        Fill(
            image, Whole(image), [&](Point p) { return CircleDistance(p, spot, stroke); },
            [&](Point) { return lines; });
        const float edge = toPixels(0.0f, goal - end * 16.5f).y;
        line([&](Point p) {
            // Positive on the goal's side of the area's edge, so the max below keeps the part of
            // the circle in front of the area: 9.15 - 5.5 = 3.65 metres of it.
            const float beyond = end > 0.0f ? p.y - edge : edge - p.y;
            return std::max(CircleDistance(p, spot, 9.15f * scale), beyond + stroke);
        });
    }
    const float radius = std::min(w, h) * 0.042f;
    const std::vector<Point> players = Positions(d);
    for (std::size_t i = 0; i < players.size(); ++i) {
        // Positions keeps the length coordinate z in the point's y.
        const Point at = toPixels(players[i].x, players[i].y);
        const Colour fill = i == 0 ? keeper : dot;
        // The shadow reaches 1.5 radii below the centre (0.25 down plus 1.25), so its box is wider
        // than the dot's.
        Fill(
            image, Around(image, at - Point{radius * 2, radius * 2}, at + Point{radius * 2, radius * 2}),
            [&](Point p) {
                return CircleDistance(p, at + Point{0.0f, radius * 0.25f}, radius * 1.25f);
            },
            [](Point) {
                return Colour{0, 0, 0, 70};
            });
        Fill(
            image, Around(image, at - Point{radius, radius}, at + Point{radius, radius}),
            [&](Point p) { return CircleDistance(p, at, radius); },
            [&](Point p) { return Mix(fill, Darker(fill, 0.2f), (p.y - at.y + radius) / (2.0f * radius)); });
        // A ring 1.2 pixels wide whose outer edge is the dot's own, so the dot does not grow.
        Fill(
            image, Around(image, at - Point{radius, radius}, at + Point{radius, radius}),
            [&](Point p) { return std::fabs(CircleDistance(p, at, radius - 0.6f)) - 0.6f; },
            [](Point) {
                return Colour{0, 0, 0, 120};
            });
    }
    return image;
}

// Ties a pattern's name to its default size and its painter. The shirt's three names share one
// painter, which compares d.pattern with the same spellings, so a renamed entry must be changed
// there too.
constexpr Pattern kPatterns[] = {
    {"crest", CrestSize, PaintCrest},        {"shirt", ShirtSize, PaintShirt},
    {"shirtStripes", ShirtSize, PaintShirt}, {"shirtHoops", ShirtSize, PaintShirt},
    {"badge", BadgeSize, PaintBadge},        {"formation", FormationSize, PaintFormation},
};

}  // namespace

// The table lives as long as the program, so the span can be kept.
std::span<const Pattern> BadgePatterns() { return kPatterns; }

}  // namespace platform::paint
