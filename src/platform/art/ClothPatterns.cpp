// Kit textures, painted upright: the footballer's model wraps u once round the torso (0 and 1 at
// the middle of the back, 0.5 at the front) and puts the collar along the image's top row (v = 0)
// and the shirt's hem three quarters of the way down; its shorts take the band below the hem (the
// number "shorts" is their share of the height, from the bottom), its sleeves a thin strip near
// the top either side (about u = 0.25 and 0.75). Socks run u round the leg, their top band along
// the image's top and the ankle at its foot. Heights below are measured up from the image's foot.
//
// Numbers: "shorts" (v below which the shorts are painted plain), "shortsColour" (their colour's
// index, 1 when absent), "trim" (index of the colour of a collar and sleeve-hem line), "top" (the
// height of a sock's top band in colour 1), "count" (stripes or hoops of each colour).

#include <cmath>

#include "platform/art/Canvas.h"
#include "platform/art/Patterns.h"

namespace platform::paint {
namespace {

using host::resources::Description;
using host::resources::Kind;

// Where the footballer's model puts its collar and the hems of its sleeves, as heights.
constexpr float kCollarFrom = 0.992f;
constexpr float kCuffLow = 0.957f;
constexpr float kCuffHigh = 0.966f;
constexpr float kSleeveCentres[] = {0.25f, 0.75f};
constexpr float kSleeveHalfWidth = 0.085f;

// How much of the span [s - size/2, s + size/2] falls where frac(t) is in [low, high), for bands
// repeating every unit.
float PeriodicCoverage(float s, float size, float low, float high) {
    const float base = std::floor(s);
    float sum = 0.0f;
    for (float k = -1.0f; k <= 1.0f; k += 1.0f) sum += SpanCoverage(s, size, base + k + low, base + k + high);
    return Clamp01(sum);
}

Colour ColourIndexed(const Description& d, float index, Colour fallback) {
    if (index < 0.0f) return fallback;
    return ColourAt(d, static_cast<std::size_t>(index), fallback);
}

bool HasClothNumbers(const Description& d) {
    for (const char* name : {"shorts", "trim", "top"}) {
        if (d.Number(name, -1.0f) >= 0.0f) return true;
    }
    return false;
}

Size ClothSize(const Description& d, Kind kind) {
    if (kind == Kind::picture) return d.Number("radius") > 0.0f ? Size{64, 64} : Size{8, 8};
    if (d.Number("shorts") > 0.0f) return {512, 512};
    if (d.pattern != "solid" || HasClothNumbers(d)) return {256, 256};
    return {8, 8};
}

// A flat picture, or a panel with rounded corners of "radius" pixels on a clear ground.
Image SolidPicture(const Description& d, int width, int height) {
    const Colour main = ColourAt(d, 0, kMagenta);
    const float radius = d.Number("radius");
    if (radius <= 0.0f) return Image(width, height, main);
    Image image(width, height, {main.r, main.g, main.b, 0});
    const Point half{static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f};
    Fill(
        image, Whole(image), [&](Point p) { return BoxDistance(p, half, half, radius); }, [&](Point) { return main; });
    return image;
}

Image Cloth(const Description& d, Kind kind, int width, int height, const PaintFonts&) {
    if (kind == Kind::picture) return SolidPicture(d, width, height);
    const Colour main = ColourAt(d, 0, kMagenta);
    const Colour second = ColourAt(d, 1, main);
    const float shorts = d.Number("shorts");
    const Colour shortsColour = ColourIndexed(d, d.Number("shortsColour", 1.0f), second);
    const float trim = d.Number("trim", -1.0f);
    const Colour trimColour = ColourIndexed(d, trim, second);
    const float top = d.Number("top");
    const float count = std::max(1.0f, d.Number("count", d.pattern == "stripes" ? 6.0f : 4.0f));
    const float du = 1.0f / static_cast<float>(width);
    const float dv = 1.0f / static_cast<float>(height);

    Image image(width, height, main);
    for (int y = 0; y < height; ++y) {
        const float v = 1.0f - (static_cast<float>(y) + 0.5f) * dv;  // height from the foot
        for (int x = 0; x < width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) * du;
            if (shorts > 0.0f && v < shorts) {
                // A whole texel of shorts colour up to the band's edge keeps the shorts plain.
                image.Set(x, y, shortsColour);
                continue;
            }
            float secondary = 0.0f;
            if (d.pattern == "stripes") {
                // A stripe of the second colour runs down the middle of the front (and the back).
                secondary = PeriodicCoverage((u - 0.5f) * count + 0.25f, du * count, 0.0f, 0.5f);
            } else if (d.pattern == "hoops") {
                const float from = std::max(shorts, 0.0f);
                const float length = 1.0f - from;
                secondary = PeriodicCoverage((1.0f - v) / length * count, dv / length * count, 0.5f, 1.0f);
            }
            if (secondary > 0.0f) image.Blend(x, y, second, secondary);
            if (shorts > 0.0f) image.Blend(x, y, shortsColour, SpanCoverage(v, dv, 0.0f, shorts));
            if (top > 0.0f) image.Blend(x, y, second, SpanCoverage(v, dv, 1.0f - top, 1.0f));
            if (trim >= 0.0f) {
                image.Blend(x, y, trimColour, SpanCoverage(v, dv, kCollarFrom, 1.0f));
                for (const float centre : kSleeveCentres) {
                    const float across = SpanCoverage(u, du, centre - kSleeveHalfWidth, centre + kSleeveHalfWidth);
                    image.Blend(x, y, trimColour, across * SpanCoverage(v, dv, kCuffLow, kCuffHigh));
                }
            }
        }
    }
    return image;
}

constexpr Pattern kPatterns[] = {
    {"solid", ClothSize, Cloth},
    {"stripes", ClothSize, Cloth},
    {"hoops", ClothSize, Cloth},
};

}  // namespace

std::span<const Pattern> ClothPatterns() { return kPatterns; }

}  // namespace platform::paint
