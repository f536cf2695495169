#pragma once
// A TrueType or OpenType (CFF) font read with stb_truetype: its metrics, text drawn into images
// (for painted pictures), and an atlas of its glyphs as signed distances, from which the GPU
// draws text crisp at any size.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/resources/Resources.h"
#include "platform/art/Image.h"

namespace platform {

// The next code point of UTF-8 text at `at`, which it moves on; a malformed byte reads as '?'.
std::uint32_t NextCodePoint(std::string_view text, std::size_t& at);

class Font {
public:
    // The font in that file, or null when it is missing, no font or damaged (checked before it is
    // read: see FontCheck.h); then `why` says why.
    static std::shared_ptr<const Font> Load(const std::string& path, std::string* why = nullptr);
    static std::shared_ptr<const Font> FromBytes(std::vector<unsigned char> bytes, std::string* why = nullptr);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Metrics at a size in pixels (the height from the lowest descender to the highest ascender).
    float Ascent(float size) const;
    float Descent(float size) const;  // negative: below the baseline
    float LineHeight(float size) const;
    float Width(std::string_view utf8, float size) const;

    // Draws the text anti-aliased with its left end at x and its baseline at y.
    void Draw(Image& image, std::string_view utf8, float x, float baseline, float size,
              host::resources::Colour colour) const;

    // The glyphs of printable Latin text as signed distances, in one square atlas whose texels
    // hold 128 on a glyph's outline, more inside and less outside, by `kSpread` texels.
    struct Glyph {
        std::uint32_t codePoint = 0;
        // In atlas texels.
        int x = 0, y = 0, width = 0, height = 0;
        // Where the glyph's box lies from the pen, and how far the pen moves, at the atlas's size.
        float left = 0.0f, top = 0.0f, advance = 0.0f;
    };
    struct Atlas {
        static constexpr float kSize = 48.0f;  // pixel size the glyphs are made at
        static constexpr int kSpread = 8;      // texels of distance either side of the outline
        Image coverage;                        // the distances in the alpha channel, the rest white
        std::vector<Glyph> glyphs;             // by code point, ascending
        float ascent = 0.0f;
        float descent = 0.0f;
        float lineHeight = 0.0f;
        // The glyph of a code point, or of '?' for one the atlas lacks.
        const Glyph& Find(std::uint32_t codePoint) const;
    };
    // Made on first use.
    const Atlas& DistanceAtlas() const;
    // Kerning between two code points at a size, in pixels.
    float Kerning(std::uint32_t left, std::uint32_t right, float size) const;

private:
    Font() = default;
    struct Data;
    std::unique_ptr<Data> data_;
    mutable std::unique_ptr<Atlas> atlas_;
};

}  // namespace platform
