#pragma once
// A font file checked before stb_truetype reads it. stb_truetype trusts every offset, count and
// index a font holds, so a damaged or hostile file would make it read far outside the file, write
// past its own buffers or recurse without end. Each structure it will read is walked here first,
// by the same paths, with every read bounded by the file: the table directory, the tables the
// drawing needs, the character map it uses, every glyph's outline (a composite's parts and their
// nesting too) and both kinds of kerning. A font that passes may be handed to stb_truetype.

#include <cstdint>
#include <span>
#include <string>

namespace platform {

// Where the tables stb_truetype reads lie, as offsets into the file (0: the font has none).
struct FontTables {
    std::uint32_t cmap = 0, head = 0, hhea = 0, hmtx = 0, maxp = 0, loca = 0, glyf = 0, kern = 0, gpos = 0;
    std::uint32_t cff = 0, cffLength = 0;  // an OpenType (CFF) font's outlines
    std::uint32_t indexMap = 0;            // the character map subtable used
    int numGlyphs = 0;
    int indexToLocFormat = 0;
};

// The largest font file read.
inline constexpr std::size_t kMaxFontBytes = 32u << 20;
// The most points one glyph may have, its composite parts together (a glyph of any script has a
// few hundred).
inline constexpr int kMaxGlyphPoints = 8192;

// Empty when the font may be read, else why not. Fills `tables`.
std::string CheckFont(std::span<const unsigned char> bytes, FontTables& tables);

}  // namespace platform
