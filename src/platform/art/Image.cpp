/*
 * Composites paint into straight-alpha RGBA pixels and hands the finished rows, packed with no
 * padding, to stb_image_write. The constructor lays down one colour, Blend builds on it, and the
 * PNG functions write to disk or to memory. Blend skips points outside the image, which At would
 * index unchecked; an image without area gives false or no bytes.
 */
#include "platform/art/Image.h"

#include <algorithm>

#include "platform/art/StbImageWrite.h"

namespace platform {

Image::Image(int w, int h, host::resources::Colour fill)
    : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) {
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = fill.r;
        pixels[i + 1] = fill.g;
        pixels[i + 2] = fill.b;
        pixels[i + 3] = fill.a;
    }
}

void Image::Blend(int x, int y, host::resources::Colour c, float coverage) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    const float a = std::clamp(coverage, 0.0f, 1.0f) * static_cast<float>(c.a) / 255.0f;
    if (a <= 0.0f) return;
    std::uint8_t* p = At(x, y);
    const float under = static_cast<float>(p[3]) / 255.0f;
    const float out = a + under * (1.0f - a);
    // Stored colours aren't multiplied by alpha, so both layers are weighted by theirs and divided
    // by the combined alpha. Opaque paint at coverage 0.5 over a clear pixel gives a = 0.5, under
    // = 0 and out = 0.5: the paint's colour is kept exactly and alpha becomes 128.
    const auto mix = [&](std::uint8_t top, std::uint8_t bottom) {
        if (out <= 0.0f) return std::uint8_t{0};
        const float v = (static_cast<float>(top) * a + static_cast<float>(bottom) * under * (1.0f - a)) / out;
        return static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
    };
    p[0] = mix(c.r, p[0]);
    p[1] = mix(c.g, p[1]);
    p[2] = mix(c.b, p[2]);
    p[3] = static_cast<std::uint8_t>(std::clamp(out * 255.0f + 0.5f, 0.0f, 255.0f));
}

bool WritePng(const Image& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0) return false;
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) != 0;
}

std::vector<unsigned char> EncodePng(const Image& image) {
    std::vector<unsigned char> bytes;
    if (image.width <= 0 || image.height <= 0) return bytes;
    const auto append = [](void* context, void* data, int size) {
        auto& out = *static_cast<std::vector<unsigned char>*>(context);
        const auto* begin = static_cast<const unsigned char*>(data);
        out.insert(out.end(), begin, begin + size);
    };
    // A failed encode may already have appended some bytes, so they are dropped.
    if (!stbi_write_png_to_func(append, &bytes, image.width, image.height, 4, image.pixels.data(), image.width * 4))
        bytes.clear();
    return bytes;
}

}  // namespace platform
