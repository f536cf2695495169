/*
 * Packs small pictures and the fonts' glyph atlases into one square texture, filling it shelf by
 * shelf, and hands out the corners of each. A request goes from the address map to the content map
 * and then to painting, where Put reserves a place, pads the image and uploads it. What does not
 * fit is passed to the TextureStore, and the region then names that store's texture. Put only
 * marks the smaller copies as out of date, so Finish has to run after the last request and before
 * the texture is drawn from.
 */
#include "platform/render/UiAtlas.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/gl/Gles.h"
#include "platform/render/TextureStore.h"
#include "platform/text/Font.h"

namespace platform::render {
namespace {

// Texels kept round every picture, copied from its edge: the smaller copies the GPU samples a
// picture drawn small from then never take in a neighbour's colours.
constexpr int kPadding = 8;
constexpr int kMipLevels = 3;  // 8 texels of padding cover the copies down to an eighth

// No kind in the key: the atlas asks for pictures alone.
std::string KeyOf(const host::resources::Description& d) {
    std::string key = fmt::format("{}|{}|{}", d.path, d.pattern, d.text);
    for (const auto& c : d.colours) key += fmt::format("|{:02x}{:02x}{:02x}{:02x}", c.r, c.g, c.b, c.a);
    for (const auto& [name, value] : d.numbers) key += fmt::format("|{}={}", name, value);
    return key;
}

// Clamping the source position repeats the edge texels outwards. For an image 8 wide the result is
// 24 wide: columns 0 to 7 copy column 0, 8 to 15 are the image, and 16 to 23 copy column 7.
Image Padded(const Image& image) {
    Image out(image.width + 2 * kPadding, image.height + 2 * kPadding);
    for (int y = 0; y < out.height; ++y) {
        const int sy = std::clamp(y - kPadding, 0, image.height - 1);
        for (int x = 0; x < out.width; ++x) {
            const int sx = std::clamp(x - kPadding, 0, image.width - 1);
            std::copy_n(image.At(sx, sy), 4, out.At(x, y));
        }
    }
    return out;
}

}  // namespace

UiAtlas::UiAtlas(const PaintFonts& fonts) : paintFonts_(fonts) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    const std::vector<std::uint8_t> clear(static_cast<std::size_t>(kSize) * kSize * 4, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // At level 3 the 8 texels of padding have shrunk to one. A deeper level would blend
    // neighbouring pictures.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kMipLevels);
    Put(Image(4, 4, {255, 255, 255, 255}), white_);
    PlaceFont(fonts.regular, 0);
    // The fallbacks match those in UiBatch's constructor; the glyph measures used there must
    // belong to the font packed here.
    PlaceFont(fonts.bold ? fonts.bold : fonts.regular, 1);
    PlaceFont(fonts.display ? fonts.display : (fonts.bold ? fonts.bold : fonts.regular), 2);
    // The minifying filter reads the smaller copies, so they are built before anything is drawn.
    Finish();
    byAddress_.reserve(256);
    byContent_.reserve(256);
}

UiAtlas::~UiAtlas() { glDeleteTextures(1, &texture_); }

// Places go left to right, and a shelf is as high as its tallest picture. With widths of 800, two
// stand side by side and the third (1600 + 800 > 2048) opens a new shelf. Space is not given back.
// On false x and y are untouched, and a lower picture may still fit later.
bool UiAtlas::Reserve(int width, int height, int& x, int& y) {
    if (width > kSize || height > kSize) return false;
    if (shelfX_ + width > kSize) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + height > kSize) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

bool UiAtlas::Put(const Image& image, Region& region) {
    int x = 0, y = 0;
    if (!Reserve(image.width + 2 * kPadding, image.height + 2 * kPadding, x, y)) return false;
    const Image padded = Padded(image);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, padded.width, padded.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    padded.pixels.data());
    const float texel = Texel();
    region.texture = texture_;
    // The corners leave the padding out: an image 4 wide placed at x = 0 gets u from 8/2048 to
    // 12/2048.
    region.u0 = static_cast<float>(x + kPadding) * texel;
    region.v0 = static_cast<float>(y + kPadding) * texel;
    region.u1 = static_cast<float>(x + kPadding + image.width) * texel;
    region.v1 = static_cast<float>(y + kPadding + image.height) * texel;
    region.width = image.width;
    region.height = image.height;
    dirty_ = true;
    return true;
}

void UiAtlas::PlaceFont(const std::shared_ptr<const platform::Font>& font, int which) {
    if (!font) return;
    const platform::Font::Atlas& atlas = font->DistanceAtlas();
    // Only the part the glyphs use.
    int used = 0;
    for (const platform::Font::Glyph& g : atlas.glyphs) used = std::max(used, g.y + g.height);
    // One row below the lowest glyph is kept too, where the font's atlas has one.
    used = std::min(used + 1, atlas.coverage.height);
    Image part(atlas.coverage.width, used);
    std::copy_n(atlas.coverage.pixels.begin(), part.pixels.size(), part.pixels.begin());
    Region region;
    // With no room the place keeps present = false, and UiBatch::Text then draws nothing in this
    // font.
    if (!Put(part, region)) return;
    // Multiplying by kSize turns the corner back into texels, the unit glyph positions are added
    // in.
    fonts_[which] = {texture_, region.u0 * kSize, region.v0 * kSize, true};
}

const UiAtlas::Region& UiAtlas::Of(const host::resources::Description& d, TextureStore& textures) {
    const auto seen = byAddress_.find(&d);
    if (seen != byAddress_.end() && seen->second.path == d.path && seen->second.pattern == d.pattern)
        return seen->second.region;
    const std::string key = KeyOf(d);
    auto found = byContent_.find(key);
    if (found == byContent_.end()) {
        int width = 0, height = 0;
        PaintSize(d, host::resources::Kind::picture, width, height);
        Region region;
        // Either side is enough to refuse: 1025 by 10 gets a texture of its own, and the test
        // comes first so that it is not painted here for nothing.
        const bool fits = width <= kLargest && height <= kLargest;
        if (!fits ||
            !Put(Paint(d, host::resources::Kind::picture, std::max(width, 1), std::max(height, 1), paintFonts_),
                 region)) {
            const GpuTexture& own = textures.Of(d, host::resources::Kind::picture);
            // The whole texture is the picture, hence corners 0 to 1. The TextureStore still owns
            // it and must outlive the use of this region.
            region = {own.id, 0.0f, 0.0f, 1.0f, 1.0f, own.width, own.height};
        } else {
            ++packed_;
        }
        found = byContent_.emplace(key, region).first;
    }
    byAddress_[&d] = Seen{d.path, d.pattern, found->second};
    return found->second;
}

// The result tells UiBatch::Draw that the texels changed, which its comparison of vertices would
// not show.
bool UiAtlas::Finish() {
    if (!dirty_) return false;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glGenerateMipmap(GL_TEXTURE_2D);
    dirty_ = false;
    return true;
}

}  // namespace platform::render
