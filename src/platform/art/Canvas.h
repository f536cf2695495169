#pragma once
// The drawing kit the patterns share: shapes given by signed distances (in pixels, negative
// inside) whose edges are anti-aliased by the fraction of each pixel they cover, colour
// arithmetic, and text placed by its measured capitals.

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "host/resources/Resources.h"
#include "platform/art/Image.h"
#include "platform/text/Font.h"

namespace platform::paint {

using host::resources::Colour;

struct Point {
    float x = 0.0f;
    float y = 0.0f;
};
inline Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
inline Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
inline Point operator*(Point a, float k) { return {a.x * k, a.y * k}; }
inline float Dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
inline float Length(Point a) { return std::sqrt(Dot(a, a)); }

// Pixels [x0, x1) x [y0, y1).
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
// The whole image.
inline Box Whole(const Image& image) { return {0, 0, image.width, image.height}; }
// The pixels a shape reaching from `low` to `high` touches, with a pixel to spare for its edge.
Box Around(const Image& image, Point low, Point high);

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Smoothstep(float edge0, float edge1, float v) {
    const float t = Clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}
// How much of a pixel lies inside an edge at that signed distance from its centre.
inline float Coverage(float distance) { return Clamp01(0.5f - distance); }
// Coverage of a band `width` wide along an edge, inside it.
inline float BandCoverage(float distance, float width) {
    return Coverage(std::fabs(distance + width * 0.5f) - width * 0.5f);
}
// How much of the span [centre - size/2, centre + size/2] lies in [low, high]: the exact coverage
// of a texel by an axis-aligned band.
inline float SpanCoverage(float centre, float size, float low, float high) {
    const float a = std::max(centre - size * 0.5f, low);
    const float b = std::min(centre + size * 0.5f, high);
    return b > a ? (b - a) / size : 0.0f;
}

// Colours, mixed channel by channel as stored.
Colour Mix(Colour a, Colour b, float t);
Colour Lighter(Colour c, float amount);  // towards white by `amount` (0..1)
Colour Darker(Colour c, float amount);   // towards black
Colour Faded(Colour c, float alpha);     // its alpha times `alpha`
Colour Opaque(Colour c);
// Relative luminance, 0 (black) to 1 (white).
float Luminance(Colour c);
// `wanted` where it stands out from `ground`; otherwise whichever of near-black and near-white
// stands out more, so that detail stays readable on a kit whose two colours are alike.
Colour Legible(Colour ground, Colour wanted);

// The description's colour `i`, or `fallback` when it has fewer.
Colour ColourAt(const host::resources::Description& d, std::size_t i, Colour fallback);
inline constexpr Colour kMagenta{255, 0, 255, 255};

// Signed distances in pixels.
float BoxDistance(Point p, Point centre, Point half, float radius);
float CircleDistance(Point p, Point centre, float radius);
float SegmentDistance(Point p, Point a, Point b);  // unsigned

// A closed polygon and its signed distance (negative inside, by the even-odd rule).
class Outline {
public:
    explicit Outline(std::vector<Point> points);
    float Distance(Point p) const;
    Point Low() const { return low_; }
    Point High() const { return high_; }
    const std::vector<Point>& Points() const { return points_; }

private:
    std::vector<Point> points_;
    Point low_, high_;
};
// An outline's signed distance at every pixel centre of an image, worked out once for a shape
// painted in several layers. Asked between centres it answers for the pixel the point lies in.
class DistanceField {
public:
    DistanceField(const Outline& outline, int width, int height);
    float operator()(Point p) const;

private:
    int width_, height_;
    std::vector<float> distances_;
};
// Appends a cubic Bezier from the last point (which must exist) through two controls to `to`.
void CubicTo(std::vector<Point>& points, Point c1, Point c2, Point to, int steps = 16);
// The same points mirrored about x = `axis`, in reverse order: the other half of a symmetric shape.
std::vector<Point> MirroredBack(const std::vector<Point>& half, float axis);

// Lays colour(p) over every pixel of `box` by amount(p), a coverage from 0 to 1, p the pixel's
// centre.
template <typename Amount, typename Paint>
void Lay(Image& image, Box box, Amount amount, Paint colour) {
    box.x0 = std::max(box.x0, 0);
    box.y0 = std::max(box.y0, 0);
    box.x1 = std::min(box.x1, image.width);
    box.y1 = std::min(box.y1, image.height);
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            const Point p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float c = amount(p);
            if (c > 0.0f) image.Blend(x, y, colour(p), c);
        }
    }
}
// The same with the coverage of distance(p), a signed distance from the shape's edge.
template <typename Distance, typename Paint>
void Fill(Image& image, Box box, Distance distance, Paint colour) {
    Lay(
        image, box, [&distance](Point p) { return Coverage(distance(p)); }, colour);
}

// Lays `top` over `image` with its top-left pixel at (x, y), `alpha` times its own alpha.
void Composite(Image& image, const Image& top, int x, int y, float alpha = 1.0f);
// The image resampled to a new size (box-filtered when it shrinks, bilinear when it grows).
Image Resampled(const Image& image, int width, int height);
// The image blurred by a box of `radius` pixels, three times (about a Gaussian), alpha included.
Image Blurred(const Image& image, int radius);

// Text measured by its capitals, so that captions centre on what the eye sees.
struct TextPlacement {
    float size = 0.0f;       // pixel size to draw at
    float width = 0.0f;      // advance width at that size
    float capHeight = 0.0f;  // height of a capital at that size
};
// The size at which `text` is `capHeight` tall in capitals, shrunk to fit `maxWidth`.
TextPlacement FitText(const Font& font, std::string_view text, float capHeight, float maxWidth);
// Draws text centred on `centre` (the middle of its capitals).
void DrawCentred(Image& image, const Font& font, std::string_view text, Point centre, const TextPlacement& placement,
                 Colour colour);

}  // namespace platform::paint
