/*
 * Works out where shapes, colours and text fall in pixels, for code that paints onto an Image. The
 * distance functions say how far a point is from an edge, and the header's Fill turns that answer
 * into coverage and blends a colour by it. An Outline can be asked directly, at the cost of a walk
 * round its edges per query, or sampled once into a DistanceField that later layers just look up.
 * Resampled and Blurred return new images, which Composite can lay over another. Text takes two
 * steps: FitText yields a placement, which DrawCentred then needs for the same text and font.
 */
#include "platform/art/Canvas.h"

#include <limits>

namespace platform::paint {
namespace {

// Adding a half before the cast truncates makes this round to nearest, so 127.5 becomes 128. The
// clamp comes first because casting a float outside 0 to 255 to a byte is undefined.
std::uint8_t Channel(float v) { return static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); }

// Undoes the sRGB curve, which is a straight line near black and a power above it. A stored 128 is
// about 0.22 in linear light, not a half.
float Linear(std::uint8_t channel) {
    const float c = static_cast<float>(channel) / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// The height of a capital H drawn at `size`, measured from its pixels.
float MeasuredCapHeight(const Font& font, float size) {
    const int side = static_cast<int>(size * 1.5f) + 4;
    Image scratch(side, side);
    const float baseline = static_cast<float>(side) - 2.0f;
    font.Draw(scratch, "H", 2.0f, baseline, size, {255, 255, 255, 255});
    int top = side;
    // Scans down from the top and stops at the first row holding a pixel more than half opaque, so
    // a faint anti-aliased fringe does not count as height. At size 100 the baseline is 152, and a
    // first row of 80 gives 72.
    for (int y = 0; y < side && top == side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (scratch.At(x, y)[3] > 127) {
                top = y;
                break;
            }
        }
    }
    // If no such pixel was found, a typical proportion stands in, which keeps FitText from
    // dividing by zero.
    return top == side ? size * 0.7f : baseline - static_cast<float>(top);
}

}  // namespace

Box Around(const Image& image, Point low, Point high) {
    // The upper bounds are exclusive: x from 3.4 to 7.2 gives 2 to 9, so pixel 8 is the last. A
    // shape wholly off the image gives an empty or inverted box, over which Lay's loops do not
    // run.
    return {std::max(0, static_cast<int>(std::floor(low.x)) - 1), std::max(0, static_cast<int>(std::floor(low.y)) - 1),
            std::min(image.width, static_cast<int>(std::ceil(high.x)) + 1),
            std::min(image.height, static_cast<int>(std::ceil(high.y)) + 1)};
}

Colour Mix(Colour a, Colour b, float t) {
    const auto m = [t](std::uint8_t x, std::uint8_t y) {
        return Channel(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t);
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// The target carries the colour's own alpha, so mixing leaves alpha as it was.
Colour Lighter(Colour c, float amount) { return Mix(c, {255, 255, 255, c.a}, amount); }
Colour Darker(Colour c, float amount) { return Mix(c, {0, 0, 0, c.a}, amount); }
Colour Faded(Colour c, float alpha) { return {c.r, c.g, c.b, Channel(static_cast<float>(c.a) * alpha)}; }
Colour Opaque(Colour c) { return {c.r, c.g, c.b, 255}; }

float Luminance(Colour c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }

Colour Legible(Colour ground, Colour wanted) {
    // The contrast ratio runs from 1 for equal luminances to 21 for black on white. The 0.05 also
    // keeps a black ground from dividing by zero.
    const auto contrast = [](float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); };
    const float g = Luminance(ground);
    if (contrast(g, Luminance(wanted)) >= 2.0f) return wanted;
    const Colour dark{24, 24, 28, wanted.a};
    const Colour light{250, 250, 250, wanted.a};
    // A tie goes to dark. On a mid-grey of 128 dark scores about 4.5 and light about 3.8, so dark
    // is chosen.
    return contrast(g, Luminance(dark)) >= contrast(g, Luminance(light)) ? dark : light;
}

Colour ColourAt(const host::resources::Description& d, std::size_t i, Colour fallback) {
    return i < d.colours.size() ? d.colours[i] : fallback;
}

float BoxDistance(Point p, Point centre, Point half, float radius) {
    radius = std::min({radius, half.x, half.y});
    // Measures from the centre of the rounded corner's circle. With half 10 by 5 and radius 2, a
    // point 13 to the right of centre gives q = (5, -3) and a distance of 5 - 2 = 3. The centre
    // itself gives q = (-8, -3) and -3 - 2 = -5, the depth below the nearest side.
    const float qx = std::fabs(p.x - centre.x) - half.x + radius;
    const float qy = std::fabs(p.y - centre.y) - half.y + radius;
    const float outside = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float CircleDistance(Point p, Point centre, float radius) { return Length(p - centre) - radius; }

float SegmentDistance(Point p, Point a, Point b) {
    const Point ab = b - a;
    // Clamping keeps the nearest point between the ends. When a and b coincide there is no
    // direction to project on, so the distance is to that point.
    const float along = Dot(ab, ab) > 0.0f ? Clamp01(Dot(p - a, ab) / Dot(ab, ab)) : 0.0f;
    return Length(p - (a + ab * along));
}

Outline::Outline(std::vector<Point> points) : points_(std::move(points)) {
    // The bounds start inverted so that the first point replaces both. The loop reads points_
    // because the parameter has been moved from.
    low_ = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    high_ = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const Point& p : points_) {
        low_ = {std::min(low_.x, p.x), std::min(low_.y, p.y)};
        high_ = {std::max(high_.x, p.x), std::max(high_.y, p.y)};
    }
}

float Outline::Distance(Point p) const {
    float nearest = std::numeric_limits<float>::max();
    bool inside = false;
    const std::size_t n = points_.size();
    // j trails i and starts at the last point, so the closing edge is included without repeating
    // the first point. With no points the loop does not run and the result is a huge positive
    // distance.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Point a = points_[j];
        const Point b = points_[i];
        const Point ab = b - a, ap = p - a;
        const float length = Dot(ab, ab);
        const float along = length > 0.0f ? Clamp01(Dot(ap, ab) / length) : 0.0f;
        const Point off = ap - ab * along;
        nearest = std::min(nearest, Dot(off, off));
        // Each edge crossed to the right of the point flips the parity. Comparing with > at both
        // ends counts a vertex level with the point once for an outline passing through it, and
        // rules out horizontal edges, so ab.y is not zero in the division.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * ab.x / ab.y) inside = !inside;
    }
    return inside ? -std::sqrt(nearest) : std::sqrt(nearest);
}

DistanceField::DistanceField(const Outline& outline, int width, int height)
    : width_(width), height_(height), distances_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    // The edges as separate arrays, so that the nearest-edge search runs as one tight loop.
    const std::vector<Point>& points = outline.Points();
    const std::size_t n = points.size();
    std::vector<float> ax(n), ay(n), ex(n), ey(n), inverse(n);
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        ax[i] = points[j].x;
        ay[i] = points[j].y;
        ex[i] = points[i].x - points[j].x;
        ey[i] = points[i].y - points[j].y;
        const float length = ex[i] * ex[i] + ey[i] * ey[i];
        // A zero inverse marks an edge between repeated points. It forces t to 0 below, which
        // measures to the point itself without a branch in the inner loop.
        inverse[i] = length > 0.0f ? 1.0f / length : 0.0f;
    }
    std::vector<float> crossings;
    for (int y = 0; y < height; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        // Inside or out, by the edges a row crosses left of each pixel.
        crossings.clear();
        for (std::size_t i = 0; i < n; ++i) {
            const float by = ay[i] + ey[i];
            if ((ay[i] > py) != (by > py)) crossings.push_back(ax[i] + (py - ay[i]) * ex[i] / ey[i]);
        }
        // Sorted crossings let one index move rightwards along the row instead of testing every
        // edge again for each pixel. Crossings at 2.0 and 6.0 make pixels 2 to 5 inside, since
        // their centres have passed exactly one.
        std::sort(crossings.begin(), crossings.end());
        std::size_t passed = 0;
        for (int x = 0; x < width; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            while (passed < crossings.size() && crossings[passed] <= px) ++passed;
            float nearest = std::numeric_limits<float>::max();
            for (std::size_t i = 0; i < n; ++i) {
                const float qx = px - ax[i], qy = py - ay[i];
                const float t = std::clamp((qx * ex[i] + qy * ey[i]) * inverse[i], 0.0f, 1.0f);
                const float dx = qx - ex[i] * t, dy = qy - ey[i] * t;
                nearest = std::min(nearest, dx * dx + dy * dy);
            }
            const float d = std::sqrt(nearest);
            distances_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                passed % 2 == 1 ? -d : d;
        }
    }
}

float DistanceField::operator()(Point p) const {
    // Floor rather than a plain cast, which would truncate -0.4 to 0 and let a point left of the
    // image pass the bounds check.
    const int x = static_cast<int>(std::floor(p.x));
    const int y = static_cast<int>(std::floor(p.y));
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        // Beyond the image: far enough outside that nothing is painted there.
        return 1e6f;
    }
    return distances_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void CubicTo(std::vector<Point>& points, Point c1, Point c2, Point to, int steps) {
    // Copied, not referenced, because push_back may move the vector's storage. The loop starts at
    // 1 as this point is already in the list, and ends at t = 1, exactly on `to`.
    const Point from = points.back();
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const float u = 1.0f - t;
        points.push_back(from * (u * u * u) + c1 * (3.0f * u * u * t) + c2 * (3.0f * u * t * t) + to * (t * t * t));
    }
}

// Reversing lets the result be appended to `half` as one continuous walk round the shape. With the
// axis at 10, x = 4 becomes 16. A point on the axis maps to itself and so appears twice when
// joined, which the outline distances accept as a zero-length edge.
std::vector<Point> MirroredBack(const std::vector<Point>& half, float axis) {
    std::vector<Point> out;
    for (auto it = half.rbegin(); it != half.rend(); ++it) out.push_back({2.0f * axis - it->x, it->y});
    return out;
}

void Composite(Image& image, const Image& top, int x, int y, float alpha) {
    for (int row = 0; row < top.height; ++row) {
        for (int col = 0; col < top.width; ++col) {
            const Colour c = top.Get(col, row);
            if (c.a) image.Blend(x + col, y + row, c, alpha);
        }
    }
}

Image Resampled(const Image& image, int width, int height) {
    Image out(width, height);
    const float sx = static_cast<float>(image.width) / static_cast<float>(width);
    const float sy = static_cast<float>(image.height) / static_cast<float>(height);
    // Each output pixel averages the source over its footprint (at least a source pixel), weighted
    // by alpha so that clear pixels lend no colour.
    const float fx = std::max(sx, 1.0f);
    // Shrinking 100 to 25 gives a footprint of 4, so output 0 averages source pixels 0 to 3.
    // Growing 2 to 4 keeps the footprint at 1: output 1 is centred on 0.75 and takes three
    // quarters of source 0 and one quarter of source 1.
    const float fy = std::max(sy, 1.0f);
    for (int y = 0; y < height; ++y) {
        const float cy = (static_cast<float>(y) + 0.5f) * sy;
        const int y0 = std::max(0, static_cast<int>(std::floor(cy - fy * 0.5f)));
        // The last row is inclusive, hence the -1: a footprint ending exactly at 4.0 stops at row
        // 3.
        const int y1 = std::min(image.height - 1, static_cast<int>(std::ceil(cy + fy * 0.5f)) - 1);
        for (int x = 0; x < width; ++x) {
            const float cx = (static_cast<float>(x) + 0.5f) * sx;
            const int x0 = std::max(0, static_cast<int>(std::floor(cx - fx * 0.5f)));
            const int x1 = std::min(image.width - 1, static_cast<int>(std::ceil(cx + fx * 0.5f)) - 1);
            float sum[4] = {0, 0, 0, 0};
            float weights = 0.0f;
            for (int v = y0; v <= y1; ++v) {
                const float wy = SpanCoverage(static_cast<float>(v) + 0.5f, 1.0f, cy - fy * 0.5f, cy + fy * 0.5f);
                for (int u = x0; u <= x1; ++u) {
                    const float w =
                        wy * SpanCoverage(static_cast<float>(u) + 0.5f, 1.0f, cx - fx * 0.5f, cx + fx * 0.5f);
                    const std::uint8_t* p = image.At(u, v);
                    const float a = w * static_cast<float>(p[3]);
                    sum[0] += a * static_cast<float>(p[0]);
                    sum[1] += a * static_cast<float>(p[1]);
                    sum[2] += a * static_cast<float>(p[2]);
                    sum[3] += a;
                    weights += w;
                }
            }
            std::uint8_t* o = out.At(x, y);
            if (sum[3] > 0.0f) {
                for (int k = 0; k < 3; ++k) o[k] = Channel(sum[k] / sum[3]);
            }
            // Dividing by the weight actually gathered makes up for a footprint cut off by the
            // image's border, so edges do not fade.
            o[3] = weights > 0.0f ? Channel(sum[3] / weights) : 0;
        }
    }
    return out;
}

Image Blurred(const Image& image, int radius) {
    Image a = image;
    Image b(image.width, image.height);
    // A running sum along each line, the edges held.
    const auto pass = [radius](const Image& from, Image& to, bool across) {
        const int lines = across ? from.height : from.width;
        const int length = across ? from.width : from.height;
        const float span = static_cast<float>(2 * radius + 1);
        const auto at = [&](int line, int i) {
            i = std::clamp(i, 0, length - 1);
            return across ? from.At(i, line) : from.At(line, i);
        };
        for (int line = 0; line < lines; ++line) {
            float sum[4] = {0, 0, 0, 0};
            for (int k = -radius; k <= radius; ++k) {
                for (int c = 0; c < 4; ++c) sum[c] += static_cast<float>(at(line, k)[c]);
            }
            for (int i = 0; i < length; ++i) {
                std::uint8_t* o = across ? to.At(i, line) : to.At(line, i);
                for (int c = 0; c < 4; ++c) o[c] = Channel(sum[c] / span);
                const std::uint8_t* leaving = at(line, i - radius);
                // Slides the window one step. With radius 1 the sum for pixel 0 covers -1, 0 and
                // 1, then drops -1 and gains 2, so the cost per pixel does not grow with the
                // radius.
                const std::uint8_t* entering = at(line, i + radius + 1);
                for (int c = 0; c < 4; ++c) sum[c] += static_cast<float>(entering[c]) - static_cast<float>(leaving[c]);
            }
        }
    };
    // Each round goes across into b and down back into a, so the result ends in a. A radius of 0
    // returns an unchanged copy.
    for (int i = 0; i < 3; ++i) {
        pass(a, b, true);
        pass(b, a, false);
    }
    return a;
}

TextPlacement FitText(const Font& font, std::string_view text, float capHeight, float maxWidth) {
    constexpr float kProbe = 100.0f;
    // Capitals are taken to scale in proportion to size, so one measurement at the probe size
    // serves for any other.
    const float capsPerSize = MeasuredCapHeight(font, kProbe) / kProbe;
    TextPlacement t;
    t.size = capHeight / capsPerSize;
    t.width = font.Width(text, t.size);
    // With a ratio of 0.72, capitals of 36 need size 50. If the text is then 200 wide and only 100
    // is allowed, the size halves to 25 and the capitals to 18, which is why capHeight is worked
    // out again after this step.
    if (t.width > maxWidth && t.width > 0.0f) {
        t.size *= maxWidth / t.width;
        t.width = maxWidth;
    }
    t.capHeight = t.size * capsPerSize;
    return t;
}

void DrawCentred(Image& image, const Font& font, std::string_view text, Point centre, const TextPlacement& placement,
                 Colour colour) {
    // Draw takes the left end and the baseline, and y grows downwards, so the baseline sits half a
    // capital below the centre. A centre of 50 with capitals of 18 puts it at 59, with their tops
    // at 41.
    font.Draw(image, text, centre.x - placement.width * 0.5f, centre.y + placement.capHeight * 0.5f, placement.size,
              colour);
}

}  // namespace platform::paint
