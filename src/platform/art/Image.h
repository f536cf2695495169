#pragma once
// A picture in memory: rows of RGBA pixels, 8 bits a channel, sRGB-encoded as screens show them,
// the top row first.

#include <cstdint>
#include <string>
#include <vector>

#include "host/resources/Resources.h"

namespace platform {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    Image() = default;
    Image(int w, int h, host::resources::Colour fill = {0, 0, 0, 0});

    std::uint8_t* At(int x, int y) {
        return &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                       4];
    }
    const std::uint8_t* At(int x, int y) const {
        return &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                       4];
    }
    host::resources::Colour Get(int x, int y) const {
        const std::uint8_t* p = At(x, y);
        return {p[0], p[1], p[2], p[3]};
    }
    void Set(int x, int y, host::resources::Colour c) {
        std::uint8_t* p = At(x, y);
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
    }
    // Lays `c` over the pixel with `coverage` (0..1) times its own alpha.
    void Blend(int x, int y, host::resources::Colour c, float coverage);
};

// Writes the image as a PNG file; false when it cannot be written.
bool WritePng(const Image& image, const std::string& path);
// The image as the bytes of a PNG file (empty for an empty image).
std::vector<unsigned char> EncodePng(const Image& image);

}  // namespace platform
