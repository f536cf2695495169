// The interface's own pictures. Measures ("radius", "border") are in pixels of the 1280 x 720
// canvas for a picture of "width" by "height" canvas pixels; pictures are painted at twice that,
// so that they stay sharp on dense screens, and at any other size in proportion.

#include <cmath>

#include "platform/art/Canvas.h"
#include "platform/art/Noise.h"
#include "platform/art/Patterns.h"

namespace platform::paint {
namespace {

using host::resources::Description;
using host::resources::Kind;

// Painters work from the width and height they are given and not from this number, so changing it
// resizes the pictures without upsetting their proportions.
constexpr float kDensity = 2.0f;
constexpr Colour kWhite{255, 255, 255, 255};

// Fractions are cut off and the result is held to at least 1, because Scale divides by both sides:
// a width of 0.5 becomes 0 and then 1.
Size Canvas(const Description& d, Size fallback) {
    return {std::max(1, static_cast<int>(d.Number("width", static_cast<float>(fallback.width)))),
            std::max(1, static_cast<int>(d.Number("height", static_cast<float>(fallback.height))))};
}
Size Dense(Size canvas) {
    return {static_cast<int>(static_cast<float>(canvas.width) * kDensity),
            static_cast<int>(static_cast<float>(canvas.height) * kDensity)};
}
// Image pixels per canvas pixel, for a picture painted at `width` x `height`.
float Scale(Size canvas, int width, int height) {
    // The smaller ratio wins, so corners and borders keep their shape when the picture is painted
    // in other proportions. A 256 x 192 canvas painted at 512 x 384 gives 2; at 512 x 192 it gives
    // 1.
    return std::min(static_cast<float>(width) / static_cast<float>(canvas.width),
                    static_cast<float>(height) / static_cast<float>(canvas.height));
}

// A rounded box as a signed distance: negative inside, zero on the outline, positive outside.
// Painters add to it, take its absolute value or combine two of them to cut borders and lips out
// of the one shape.
struct Frame {
    Point centre, half;
    float radius;
    float Distance(Point p) const { return BoxDistance(p, centre, half, radius); }
};
Frame FrameOf(int width, int height, float radius) {
    const Point half{static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f};
    // The box fills the image from its corner at 0, 0, so its centre equals its half size. The
    // radius stops at half the shorter side: on a 320 x 96 button, 200 pixels becomes 48 and the
    // ends are half circles.
    return {half, half, std::min(radius, std::min(half.x, half.y))};
}

// --- Panel ----------------------------------------------------------------------------------

constexpr Size kPanelCanvas{256, 192};

Size PanelSize(const Description& d, Kind) { return Dense(Canvas(d, kPanelCanvas)); }

Image PaintPanel(const Description& d, Kind, int width, int height, const PaintFonts&) {
    const float s = Scale(Canvas(d, kPanelCanvas), width, height);
    const Colour fill = ColourAt(d, 0, kMagenta);
    const Colour edge = ColourAt(d, 1, Faded(kWhite, 0.25f));
    const Frame frame = FrameOf(width, height, d.Number("radius", 16.0f) * s);
    const float border = d.Number("border", 1.0f) * s;
    const float h = static_cast<float>(height);
    // The light fades out over 40 canvas pixels, or over half the height if that is less: 80 image
    // pixels on the default panel of 512 x 384.
    const float sheen = std::min(h * 0.5f, 40.0f * s);
    // The clear ground carries the fill's red, green and blue, so that smoothing which averages
    // neighbouring pixels doesn't pull a dark fringe into the rounded edge.
    Image image(width, height, {fill.r, fill.g, fill.b, 0});
    const auto distance = [&](Point p) { return frame.Distance(p); };
    Fill(image, Whole(image), distance, [&](Point p) {
        // Lighter under its top edge, as if lit from above; otherwise even, so that it stretches well.
        return Mix(Lighter(fill, 0.07f), fill, Clamp01(p.y / sheen));
    });
    // Folding the distance about -border / 2 leaves a band from -border to 0, so the border lies
    // wholly inside the outline and isn't cut off at the image's edge. With a border of 2, a
    // distance of -1 gives -1, while 0 and -2 both give 0.
    Fill(
        image, Whole(image), [&](Point p) { return std::fabs(distance(p) + border * 0.5f) - border * 0.5f; },
        [&](Point) { return edge; });
    return image;
}

// --- Button ---------------------------------------------------------------------------------

constexpr Size kButtonCanvas{160, 48};

Size ButtonSize(const Description& d, Kind) { return Dense(Canvas(d, kButtonCanvas)); }

// Paints from the body upwards: gradient, light lip, dark lip, then the edge line, which goes over
// the outermost part of both lips. At the default size the line is 2 pixels wide, the light lip 3
// high and the dark one 4, so each lip shows past the line.
Image PaintButton(const Description& d, Kind, int width, int height, const PaintFonts&) {
    const float s = Scale(Canvas(d, kButtonCanvas), width, height);
    const Colour main = ColourAt(d, 0, kMagenta);
    const Colour edge = ColourAt(d, 1, Faded(kWhite, 0.3f));
    const Frame frame = FrameOf(width, height, d.Number("radius", 12.0f) * s);
    const float h = static_cast<float>(height);
    const float line = std::max(1.0f, d.Number("border", 1.0f) * s);
    Image image(width, height, {main.r, main.g, main.b, 0});
    const auto distance = [&](Point p) { return frame.Distance(p); };
    Fill(image, Whole(image), distance,
         [&](Point p) { return Mix(Lighter(main, 0.18f), Darker(main, 0.16f), p.y / h); });
    // A light lip along the top and a darker one along the bottom give it a little depth.
    Fill(
        image, Whole(image),
        [&](Point p) {
            // The larger of two distances is the overlap of two shapes: here the button itself and
            // everything outside a copy of it moved down by 1.5 lines. What remains is a sliver
            // along the top that thins out round the corners.
            return std::max(distance(Point{p.x, p.y - line * 1.5f}) * -1.0f, distance(p));
        },
        [&](Point) { return Faded(kWhite, 0.22f); });
    Fill(
        image, Whole(image),
        [&](Point p) {
            // The same cut with the copy moved up by two lines, which leaves the sliver at the
            // bottom.
            return std::max(-distance(Point{p.x, p.y + line * 2.0f}), distance(p));
        },
        [&](Point) { return Faded(Darker(main, 0.5f), 0.5f); });
    Fill(
        image, Whole(image), [&](Point p) { return std::fabs(distance(p) + line * 0.5f) - line * 0.5f; },
        [&](Point) { return edge; });
    return image;
}

// --- Tick -----------------------------------------------------------------------------------

constexpr Size kTickCanvas{32, 32};

Size TickSize(const Description& d, Kind) { return Dense(Canvas(d, kTickCanvas)); }

// The mark is laid out in fractions of the largest centred square, so a wide or tall canvas adds
// empty margin and doesn't stretch it.
Image PaintTick(const Description& d, Kind, int width, int height, const PaintFonts&) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float unit = std::min(w, h);
    const Colour mark = ColourAt(d, 0, kMagenta);
    const Colour outline = ColourAt(d, 1, {0, 0, 0, 128});
    const Point origin{(w - unit) * 0.5f, (h - unit) * 0.5f};
    const Point a = origin + Point{0.18f, 0.54f} * unit, b = origin + Point{0.41f, 0.76f} * unit,
                c = origin + Point{0.83f, 0.26f} * unit;
    const float half = unit * 0.075f;
    // The nearer of the two segments decides the distance, which joins them at b without a seam
    // and rounds the ends. The stroke is 0.15 of the square wide, 9.6 pixels at 64.
    const auto stroke = [&](Point p) { return std::min(SegmentDistance(p, a, b), SegmentDistance(p, b, c)) - half; };
    Image image(width, height, {mark.r, mark.g, mark.b, 0});
    Fill(
        image, Whole(image),
        [&](Point p) {
            // The outline is the same stroke grown by 0.045 and lowered by 0.03 of the square, so
            // it shows more below than above: about 4.8 pixels against 1 at 64. It has to be
            // painted before the mark, which covers its middle.
            return stroke(p - Point{0.0f, unit * 0.03f}) - unit * 0.045f;
        },
        [&](Point) { return outline; });
    Fill(image, Whole(image), stroke,
         [&](Point p) { return Mix(Lighter(mark, 0.25f), mark, (p.y - origin.y) / unit); });
    return image;
}

// --- Joystick ring --------------------------------------------------------------------------

constexpr Size kRingCanvas{128, 128};

Size RingSize(const Description& d, Kind) { return Dense(Canvas(d, kRingCanvas)); }

Image PaintRing(const Description& d, Kind, int width, int height, const PaintFonts&) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float unit = std::min(w, h);
    const Colour ring = ColourAt(d, 0, kMagenta);
    const Colour knob = ColourAt(d, 1, ring);
    const Point centre{w * 0.5f, h * 0.5f};
    const float outer = unit * 0.47f;
    Image image(width, height, {ring.r, ring.g, ring.b, 0});
    Fill(
        image, Whole(image), [&](Point p) { return CircleDistance(p, centre, outer); },
        [&](Point) { return Faded(ring, 0.3f); });
    // The band is centred 0.02 of the unit inside the disc's rim and reaches 0.02 either way, so
    // its outer side meets the rim exactly: from 0.43 to 0.47, or about 110 to 120 pixels at 256.
    Fill(
        image, Whole(image),
        [&](Point p) { return std::fabs(CircleDistance(p, centre, outer - unit * 0.02f)) - unit * 0.02f; },
        [&](Point) { return ring; });
    const float radius = unit * 0.2f;
    Fill(
        image, Whole(image),
        [&](Point p) {
            // Lowered and enlarged by the same amount, the shadow touches the knob's top edge and
            // reaches 0.04 of the unit past its bottom, about 10 pixels at 256. The knob is
            // painted next and hides the rest.
            return CircleDistance(p, centre + Point{0.0f, unit * 0.02f}, radius + unit * 0.02f);
        },
        [](Point) {
            return Colour{0, 0, 0, 60};
        });
    Fill(
        image, Whole(image), [&](Point p) { return CircleDistance(p, centre, radius); },
        [&](Point p) {
            return Mix(Lighter(knob, 0.3f), Darker(knob, 0.1f), (p.y - centre.y + radius) / (2.0f * radius));
        });
    // This rim is 1.5 image pixels wide just inside the knob's edge. It isn't scaled, so it stays
    // that thin at any picture size.
    Fill(
        image, Whole(image), [&](Point p) { return std::fabs(CircleDistance(p, centre, radius - 0.75f)) - 0.75f; },
        [](Point) {
            return Colour{255, 255, 255, 140};
        });
    return image;
}

// --- Bar ------------------------------------------------------------------------------------
// Filled from the left: colour 1 at its start to colour 0 at its full end.

constexpr Size kBarCanvas{50, 10};

Size BarSize(const Description& d, Kind) { return Dense(Canvas(d, kBarCanvas)); }

Image PaintBar(const Description& d, Kind, int width, int height, const PaintFonts&) {
    const float s = Scale(Canvas(d, kBarCanvas), width, height);
    const Colour full = ColourAt(d, 0, kMagenta);
    const Colour start = ColourAt(d, 1, full);
    const Frame frame = FrameOf(width, height, d.Number("radius", 3.0f) * s);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    Image image(width, height, {full.r, full.g, full.b, 0});
    Fill(
        image, Whole(image), [&](Point p) { return frame.Distance(p); },
        [&](Point p) {
            const Colour along = Mix(start, full, p.x / w);
            // Both shades reach nothing at 45% of the height, so no seam shows where they meet.
            // From there the colour gets lighter up to 0.25 at the top and darker down to 0.12 x
            // 0.55 x 2 = 0.132 at the foot.
            return p.y < h * 0.45f ? Lighter(along, 0.25f * (1.0f - p.y / (h * 0.45f)))
                                   : Darker(along, 0.12f * (p.y / h - 0.45f) * 2.0f);
        });
    return image;
}

// --- Background -----------------------------------------------------------------------------
// A stadium at night: a dark green sky falling to the grass, two floodlights' glow, and a pitch
// in perspective, its mown bands and lines faint.

constexpr Size kBackgroundCanvas{1280, 720};

// Painted at canvas size, without the doubling that Dense gives most pictures here, so the default
// is 1280 x 720.
Size BackgroundSize(const Description& d, Kind) { return Canvas(d, kBackgroundCanvas); }

Image PaintBackground(const Description& d, Kind, int width, int height, const PaintFonts&) {
    // Every pixel is overwritten with alpha 255 in the loop below, and the colours are made opaque
    // first so that no mix starts from a see-through one.
    const Colour green = Opaque(ColourAt(d, 0, {11, 61, 31, 255}));
    const Colour night = Opaque(ColourAt(d, 1, Darker(green, 0.75f)));
    const Colour lines = Opaque(ColourAt(d, 2, kWhite));
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float horizon = h * 0.42f;
    // A camera 12 m up looking along the pitch; f in pixels.
    const float eye = 12.0f, f = w * 0.9f, back = 6.0f;
    const std::uint32_t seed = SeedOf(d.path);
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        for (int x = 0; x < width; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            Colour c;
            if (py < horizon) {
                c = Mix(night, Mix(night, green, 0.55f), Smoothstep(0.0f, 1.0f, py / horizon));
            } else {
                // Ground point under this pixel, and how much ground one pixel spans there.
                const float depth = eye * f / (py - horizon) - back;
                // Similar triangles turn a pixel into metres: depth + back is the distance from
                // the camera, eye * f over the rows below the horizon. At 1280 x 720, f is 1152,
                // so 100 rows below the horizon lies 138.24 m away, at depth 132.24.
                const float across = (px - w * 0.5f) * (depth + back) / f;
                // The slope of that distance from one row to the next, so it grows with the
                // distance squared: about 1.38 m a row at 138.24 m, but 0.08 m at the bottom of
                // the picture. Edges below are softened by it.
                const float perPixel = (depth + back) * (depth + back) / (eye * f);
                const float band = std::fmod(std::fabs(depth), 10.5f) / 10.5f;
                // Folding the 10.5 m repeat makes its middle half the darker strip, so light and
                // dark are 5.25 m each. The edge is softened over one row's ground, and the added
                // 0.01 keeps that width above zero close to the camera.
                const float mown = Smoothstep(0.0f, perPixel / 10.5f + 0.01f, std::min(band, 1.0f - band) - 0.25f);
                // Bands too fine to show fade rather than shimmer.
                c = Mix(green, Darker(green, 0.18f), mown * Clamp01(1.0f - perPixel / 4.0f));
                c = Mix(c, Darker(green, 0.45f), Clamp01((py - horizon) / (h - horizon)) * 0.5f);
                // Faint lines: the touch lines 34 m either side, the halfway line 40 m out, the
                // centre circle about it.
                const float footprint = (depth + back) / f;
                // Dividing metres by the metres one pixel spans gives Coverage a distance in
                // pixels. The 0.2 taken off in each call is half a line's width, so lines are 0.4
                // m wide. Touch lines are measured by a pixel's sideways span and the halfway line
                // by its span in depth.
                const auto lineCover = [&](float distance, float pixel) { return Coverage(distance / pixel); };
                float cover = std::max(
                    lineCover(std::fabs(std::fabs(across) - 34.0f) - 0.2f, footprint),
                    lineCover(std::fabs(depth - 40.0f) - 0.2f, perPixel) * (std::fabs(across) < 34.0f ? 1.0f : 0.0f));
                const float r = std::sqrt(across * across + (depth - 40.0f) * (depth - 40.0f));
                // The circle's edge turns, so the pixel span turns with it: the depth span counts
                // fully straight ahead of the centre and not at all directly beside it, where the
                // sideways span takes over. The floor of 0.01 avoids dividing by zero at the
                // centre spot.
                cover = std::max(
                    cover, lineCover(std::fabs(r - 9.15f) - 0.2f,
                                     std::max(footprint, perPixel * std::fabs(depth - 40.0f) / std::max(r, 0.01f))));
                c = Mix(c, lines, cover * 0.12f * Clamp01(1.0f - depth / 160.0f));
                // Haze towards the far end, so that the ground melts into the night.
                const Colour haze = Mix(night, green, 0.55f);
                // The haze is the colour the sky reaches at the horizon, so the two halves join
                // without a line. It is complete there and gone 12% of the height further down,
                // about 86 rows at 720; the two colours must be changed together.
                c = Mix(c, haze, Smoothstep(0.0f, 1.0f, Clamp01(1.0f - (py - horizon) / (h * 0.12f))));
            }
            // Floodlights' glow above either side, and a vignette.
            for (const float side : {0.18f, 0.82f}) {
                // Offsets are fractions of the width and of the height, so the glow stretches with
                // the picture. Its strength is 0.22 at the centre and about 0.11 a fifth of the
                // width away.
                const float dx = (px - w * side) / w, dy = (py - h * 0.05f) / h;
                c = Mix(c, Lighter(green, 0.5f), 0.22f * std::exp(-(dx * dx + dy * dy) * 18.0f));
            }
            const float vx = px / w - 0.5f, vy = py / h - 0.5f;
            // Nothing is darkened at the centre, 0.275 at the middle of a side and 0.55 in the
            // corners.
            c = Darker(c, Clamp01((vx * vx + vy * vy) * 1.1f));
            // A touch of noise keeps the gradients from banding.
            const float dither = (HashUnit(x, y, seed) - 0.5f) * 3.0f;
            // One offset serves all three channels, so the grain changes brightness without adding
            // a tint. Clamping comes before the cast because converting an out-of-range float to a
            // byte is undefined.
            c = {static_cast<std::uint8_t>(std::clamp(static_cast<float>(c.r) + dither, 0.0f, 255.0f)),
                 static_cast<std::uint8_t>(std::clamp(static_cast<float>(c.g) + dither, 0.0f, 255.0f)),
                 static_cast<std::uint8_t>(std::clamp(static_cast<float>(c.b) + dither, 0.0f, 255.0f)), 255};
            image.Set(x, y, c);
        }
    }
    return image;
}

// --- Focus ring -----------------------------------------------------------------------------
// A bright line round a control with a soft glow outside it; the inside is empty. "glow" is the
// margin between the picture's edge and the line, "stroke" the line's width, "radius" the line's
// corner radius (all canvas pixels).

constexpr Size kFocusCanvas{64, 64};

Size FocusSize(const Description& d, Kind) { return Dense(Canvas(d, kFocusCanvas)); }

Image PaintFocus(const Description& d, Kind, int width, int height, const PaintFonts&) {
    const float s = Scale(Canvas(d, kFocusCanvas), width, height);
    const Colour line = ColourAt(d, 0, kMagenta);
    const float glow = d.Number("glow", 6.0f) * s;
    const float stroke = std::max(1.0f, d.Number("stroke", 3.0f) * s);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // The box is drawn in by the glow on every side to leave room for what is painted outside it:
    // at the default 128 x 128 the glow is 12 pixels and half the box is 52.
    const Point half{w * 0.5f - glow, h * 0.5f - glow};
    const float radius = std::min(d.Number("radius", 14.0f) * s, std::min(half.x, half.y));
    const auto distance = [&](Point p) { return BoxDistance(p, Point{w * 0.5f, h * 0.5f}, half, radius); };
    Image image(width, height, {line.r, line.g, line.b, 0});
    Lay(
        image, Whole(image),
        [&](Point p) {
            const float outside = distance(p);
            // The glow starts at 0.45 on the box's edge and is down to about 0.026 one margin out,
            // so the picture's border doesn't visibly cut it.
            return outside > 0.0f ? 0.45f * std::exp(-outside * outside / (glow * glow * 0.35f)) : 0.0f;
        },
        [&](Point) { return line; });
    // Here the fold is about +stroke / 2, so the line lies outside the box, from 0 to stroke, and
    // uses up part of the margin: 6 of 12 pixels by default. A stroke wider than the glow would be
    // cut off at the picture's edge.
    Fill(
        image, Whole(image), [&](Point p) { return std::fabs(distance(p) - stroke * 0.5f) - stroke * 0.5f; },
        [&](Point) { return line; });
    // A dark edge inside the line keeps it apart from a light control it stands round.
    if (d.colours.size() > 1) {
        const Colour edge = ColourAt(d, 1, Colour{10, 18, 34, 217});
        const float thin = std::max(1.0f, stroke * 0.4f);
        // This band runs from -thin to 0, so it meets the bright line at the box's edge without
        // overlapping it.
        Fill(
            image, Whole(image), [&](Point p) { return std::fabs(distance(p) + thin * 0.5f) - thin * 0.5f; },
            [&](Point) { return edge; });
    }
    return image;
}

// --- Veil -----------------------------------------------------------------------------------
// Laid over what cannot be used: a dark wash with faint diagonal stripes.

constexpr Size kVeilCanvas{64, 64};

Size VeilSize(const Description& d, Kind) { return Dense(Canvas(d, kVeilCanvas)); }

Image PaintVeil(const Description& d, Kind, int width, int height, const PaintFonts&) {
    const float s = Scale(Canvas(d, kVeilCanvas), width, height);
    const Colour wash = ColourAt(d, 0, {0, 0, 0, 150});
    const Colour stripe = ColourAt(d, 1, Faded(kWhite, 0.05f));
    const float period = d.Number("period", 16.0f) * s;
    Image image(width, height, wash);
    Lay(
        image, Whole(image),
        [&](Point p) {
            // The sum of x and y is constant along a diagonal, so its remainder gives the place
            // within one stripe and gap. The default period of 32 pixels goes four times into 128,
            // so the stripes line up across opposite edges.
            const float u = std::fmod(p.x + p.y, period) / period;
            // Places from 0.3 to 0.7 are striped, 40% of the period. Multiplying by the period
            // turns the fraction back into pixels, measured along a row and not square to the
            // stripe.
            return Coverage((std::fabs(u - 0.5f) - 0.2f) * period);
        },
        [&](Point) { return stripe; });
    return image;
}

// The program's icon: a patch of mown grass with rounded corners, the centre circle and the ball
// on its spot. Colours: grass, mown grass, lines, ball, the ball's panels.
Size IconSize(const Description&, Kind) { return {256, 256}; }

// Layers go from the ground up and later ones hide earlier ones: grass, lines, the ball's dark
// rim, the ball, then its panels. Sizes are fractions of the shorter side, so the drawing stays
// square in any image.
Image PaintIcon(const Description& d, Kind, int width, int height, const PaintFonts&) {
    const Colour grass = ColourAt(d, 0, {60, 141, 58, 255});
    const Colour mown = ColourAt(d, 1, Darker(grass, 0.12f));
    const Colour lines = ColourAt(d, 2, {242, 242, 234, 255});
    const Colour ball = ColourAt(d, 3, {250, 250, 246, 255});
    const Colour panels = ColourAt(d, 4, {24, 24, 28, 255});
    const float size = static_cast<float>(std::min(width, height));
    const Point centre{static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f};
    const Point half{size * 0.47f, size * 0.47f};
    Image image(width, height, {grass.r, grass.g, grass.b, 0});
    const float band = size / 6.0f;
    Fill(
        image, Whole(image), [&](Point p) { return BoxDistance(p, centre, half, size * 0.2f); },
        [&](Point p) { return static_cast<int>(std::floor(p.y / band)) % 2 == 0 ? grass : mown; });
    // The floor of 1.5 pixels keeps the lines visible on small icons; it takes over below about 54
    // pixels, where 0.028 of the size falls short of it.
    const float line = std::max(1.5f, size * 0.028f);
    const auto inside = [&](Point p) { return BoxDistance(p, centre, half, size * 0.2f) < -1.0f; };
    Fill(
        image, Whole(image), [&](Point p) { return std::fabs(CircleDistance(p, centre, size * 0.3f)) - line * 0.5f; },
        [&](Point p) { return inside(p) ? lines : Faded(lines, 0.0f); });
    // The distance describes an endless horizontal strip, so the colour function does the
    // trimming: outside the rounded patch it gives an alpha of zero.
    Fill(
        image, Whole(image), [&](Point p) { return std::fabs(p.y - centre.y) - line * 0.5f; },
        [&](Point p) { return inside(p) ? lines : Faded(lines, 0.0f); });
    // The ball: white, with a pentagon in the middle and the seams out to the next panels.
    const float radius = size * 0.16f;
    Fill(
        image, Whole(image), [&](Point p) { return CircleDistance(p, centre, radius + line); },
        [&](Point) { return Faded(panels, 0.35f); });
    Fill(
        image, Whole(image), [&](Point p) { return CircleDistance(p, centre, radius); }, [&](Point) { return ball; });
    std::vector<Point> pentagon;
    for (int i = 0; i < 5; ++i) {
        // Angles start at -90 degrees, which points up because y grows downwards, and go on in
        // steps of 72. The corners come out in order round the shape, as its outline needs.
        const float a = -1.5707963f + static_cast<float>(i) * 1.2566371f;
        pentagon.push_back({centre.x + std::cos(a) * radius * 0.42f, centre.y + std::sin(a) * radius * 0.42f});
    }
    const Outline middle(pentagon);
    Fill(
        image, Whole(image), [&](Point p) { return middle.Distance(p); }, [&](Point) { return panels; });
    for (const Point& corner : pentagon) {
        const Point out = centre + (corner - centre) * 2.1f;
        Fill(
            image, Whole(image),
            [&](Point p) {
                // Seams run from 0.42 to 0.882 of the ball's radius. The overlap with the ball's
                // circle matters on small icons: at 16 pixels the rounded end would reach about
                // 2.8 from the centre, past the radius of 2.56.
                return std::max(SegmentDistance(p, corner, out) - line * 0.35f, CircleDistance(p, centre, radius));
            },
            [&](Point) { return panels; });
    }
    return image;
}

// Where a painter calls Scale, it must use the same fallback canvas as the size function in its
// row; otherwise radii and borders come out at the wrong size when a description gives no width or
// height.
constexpr Pattern kPatterns[] = {
    {"background", BackgroundSize, PaintBackground},
    {"panel", PanelSize, PaintPanel},
    {"button", ButtonSize, PaintButton},
    {"tick", TickSize, PaintTick},
    {"ring", RingSize, PaintRing},
    {"bar", BarSize, PaintBar},
    {"focus", FocusSize, PaintFocus},
    {"veil", VeilSize, PaintVeil},
    {"icon", IconSize, PaintIcon},
};

}  // namespace

// The span points at a constant array that lives as long as the program, so callers may keep it.
std::span<const Pattern> InterfacePatterns() { return kPatterns; }

}  // namespace platform::paint
