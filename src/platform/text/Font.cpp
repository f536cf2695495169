/*
 * Builds a font from bytes and answers for its metrics, painted text and atlas of signed
 * distances. Load reads a file and hands it to FromBytes, which has CheckFont find the tables,
 * InitFont set up stb_truetype from them, and for CFF outlines runs every glyph once before a Font
 * is given out. Width and Draw step through text alike: decode a code point, kern against the one
 * before, then advance by the glyph. DistanceAtlas lays out a fixed set of characters at one size,
 * keeps the result in the font, and Atlas::Find looks glyphs up in it by code point.
 */
#define STB_TRUETYPE_IMPLEMENTATION
// A damaged font is refused before stb_truetype reads it; its own checks then never stop the game.
#define STBTT_assert(x) ((void)0)
#include "platform/text/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>

#include <stb_truetype.h>

#include "platform/text/FontCheck.h"

namespace platform {

// What stb_truetype works from. `info` points into `bytes` and copies nothing, so `bytes` must
// stay unchanged and alive for as long as `info` is used. The three metrics are in the font's own
// units and become pixels only when multiplied by a scale.
struct Font::Data {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;

    // The glyph of a code point; 0 (the font's missing glyph) for one it lacks, and for an index
    // its character map gives past its glyphs.
    int GlyphOf(std::uint32_t cp) const {
        // NextCodePoint can give values past Unicode's last one, since a four-byte sequence
        // carries 21 bits (up to 0x1FFFFF); those take the missing glyph without a search.
        if (cp > 0x10ffff) return 0;
        const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
        return glyph > 0 && glyph < info.numGlyphs ? glyph : 0;
    }
};

namespace {

// A CFF INDEX at `at` of the outlines' table, its offsets in order and within the table: what
// stb_truetype's readers of an INDEX trust (they add the offsets as ints).
bool ValidIndex(stbtt__buf cff, std::uint64_t at) {
    // The sums below are done in 64 bits, so offsets of up to four bytes cannot wrap round and
    // slip under the size. `cff` is a copy, so moving its cursor leaves the caller's where it was.
    const auto size = static_cast<std::uint64_t>(cff.size);
    if (at + 2 > size) return false;
    stbtt__buf_seek(&cff, static_cast<int>(at));
    const std::uint64_t count = stbtt__buf_get16(&cff);
    // An empty INDEX is its two count bytes alone, with no offset size and no offsets to check.
    if (count == 0) return true;
    const int offsetSize = stbtt__buf_get8(&cff);
    // The reader gives 0 past the end of the table, so an INDEX cut off right after its count is
    // refused here too.
    if (offsetSize < 1 || offsetSize > 4) return false;
    // Two bytes of count, one of offset size, then count + 1 offsets. With at = 4, count = 2 and
    // one-byte offsets, the data starts at 4 + 3 + 3 = 10.
    const std::uint64_t dataStart = at + 3 + (count + 1) * static_cast<std::uint64_t>(offsetSize);
    if (dataStart > size) return false;
    std::uint64_t previous = 1;
    for (std::uint64_t i = 0; i <= count; ++i) {
        const std::uint64_t offset = stbtt__buf_get(&cff, offsetSize);
        // Offsets count from 1, and each item ends where the next begins, so a falling offset
        // would give an item a negative length.
        if ((i == 0 && offset != 1) || offset < previous) return false;
        previous = offset;
    }
    // The last offset marks the end of the data, counted from the byte before it. With dataStart =
    // 10 and a last offset of 9, the INDEX ends at 10 - 1 + 9 = 18, which the table must reach.
    return dataStart - 1 + previous <= size;
}

// The local subroutines a font dictionary names, checked as stbtt__get_subrs will read them.
bool ValidSubroutines(stbtt__buf cff, stbtt__buf dict) {
    stbtt_uint32 place[2] = {0, 0}, offset = 0;
    // Operator 18 gives the private dictionary's size first and its place second. When either is 0
    // there is no private dictionary, so there are no subroutines to check.
    stbtt__dict_get_ints(&dict, 18, 2, place);
    if (!place[1] || !place[0]) return true;
    stbtt__buf privateDict = stbtt__buf_range(&cff, static_cast<int>(place[1]), static_cast<int>(place[0]));
    stbtt__dict_get_ints(&privateDict, 19, 1, &offset);
    if (!offset) return true;
    // The subroutines' offset is counted from the start of the private dictionary, not of the
    // table: a dictionary at 300 with an offset of 40 puts the INDEX at 340.
    return ValidIndex(cff, static_cast<std::uint64_t>(place[1]) + offset);
}

// What stbtt_InitFont sets, from the tables CheckFont found; an OpenType font's outlines are read
// within their own table (stbtt_InitFont would let them reach 512 MB past it), and every INDEX of
// them is checked before it is read.
bool InitFont(stbtt_fontinfo& info, unsigned char* data, const FontTables& t) {
    info = stbtt_fontinfo{};
    info.data = data;
    info.fontstart = 0;
    info.loca = static_cast<int>(t.loca);
    info.head = static_cast<int>(t.head);
    info.glyf = static_cast<int>(t.glyf);
    info.hhea = static_cast<int>(t.hhea);
    info.hmtx = static_cast<int>(t.hmtx);
    info.kern = static_cast<int>(t.kern);
    info.gpos = static_cast<int>(t.gpos);
    info.svg = -1;
    info.numGlyphs = t.numGlyphs;
    info.index_map = static_cast<int>(t.indexMap);
    info.indexToLocFormat = t.indexToLocFormat;
    // Empty buffers stand for "no CFF data", and remain so for a font with TrueType outlines,
    // which needs nothing beyond the table places and leaves at the next test.
    info.cff = stbtt__new_buf(nullptr, 0);
    info.fontdicts = stbtt__new_buf(nullptr, 0);
    info.fdselect = stbtt__new_buf(nullptr, 0);
    if (t.glyf) return true;

    info.cff = stbtt__new_buf(data + t.cff, t.cffLength);
    stbtt__buf b = info.cff;
    // Checks the INDEX at b's cursor, then reads it, which moves b just past it. The header is
    // followed by four of them in a fixed order (names, top dictionaries, strings, global
    // subroutines), so these calls can be neither reordered nor dropped, even where the result is
    // not kept.
    const auto index = [&b, &info]() {
        if (!ValidIndex(info.cff, static_cast<std::uint64_t>(b.cursor))) return std::optional<stbtt__buf>();
        return std::optional<stbtt__buf>(stbtt__cff_get_index(&b));
    };
    stbtt__buf_skip(&b, 2);
    stbtt__buf_seek(&b, stbtt__buf_get8(&b));  // past the header
    if (!index()) return false;                // the names
    const auto topIndex = index();
    if (!topIndex) return false;
    // Counted on a copy, because reading the count moves a buffer's cursor.
    stbtt__buf topCount = *topIndex;
    if (stbtt__buf_get16(&topCount) < 1) return false;  // stbtt__cff_index_get reads the first
    stbtt__buf top = stbtt__cff_index_get(*topIndex, 0);
    if (!index()) return false;  // the strings
    const auto globalSubroutines = index();
    if (!globalSubroutines) return false;
    info.gsubrs = *globalSubroutines;
    // A dictionary may leave an operator out, and the value set here then stands: glyph programs
    // are of type 2 by default, while a 0 means the entry is absent.
    stbtt_uint32 charstrings = 0, type = 2, fdArray = 0, fdSelect = 0;
    stbtt__dict_get_ints(&top, 17, 1, &charstrings);
    // Operators of two bytes (12, then a number) are looked up as 0x100 with the second byte
    // added.
    stbtt__dict_get_ints(&top, 0x100 | 6, 1, &type);
    stbtt__dict_get_ints(&top, 0x100 | 36, 1, &fdArray);
    stbtt__dict_get_ints(&top, 0x100 | 37, 1, &fdSelect);
    // Has to come before stbtt__get_subrs, which reads the same INDEX without these checks.
    if (!ValidSubroutines(info.cff, top)) return false;
    info.subrs = stbtt__get_subrs(b, top);
    if (type != 2 || charstrings == 0) return false;
    // A font with an array of dictionaries picks one for each glyph, and with it the local
    // subroutines, so every dictionary's subroutines are checked and not just the top one's.
    if (fdArray) {
        if (!fdSelect || fdSelect >= t.cffLength || fdArray >= t.cffLength) return false;
        stbtt__buf_seek(&b, static_cast<int>(fdArray));
        const auto dicts = index();
        if (!dicts) return false;
        info.fontdicts = *dicts;
        info.fdselect = stbtt__buf_range(&b, static_cast<int>(fdSelect), b.size - static_cast<int>(fdSelect));
        stbtt__buf counted = info.fontdicts;
        const int count = stbtt__buf_get16(&counted);
        for (int i = 0; i < count; ++i) {
            if (!ValidSubroutines(info.cff, stbtt__cff_index_get(info.fontdicts, i))) return false;
        }
        // Each glyph's dictionary, found as stbtt__cid_get_glyph_subrs finds it, must be one of them.
        for (int g = 0; g < t.numGlyphs; ++g) {
            stbtt__buf select = info.fdselect;
            int chosen = -1;
            const int format = stbtt__buf_get8(&select);
            if (format == 0) {
                // Format 0 is one byte for each glyph, in glyph order, straight after the format
                // byte.
                stbtt__buf_skip(&select, g);
                chosen = stbtt__buf_get8(&select);
            } else if (format == 3) {
                const int ranges = stbtt__buf_get16(&select);
                // Format 3 is a list of ranges: a first glyph and a dictionary number, the next
                // range's first glyph serving as this one's end. With starts 0 and 50 and a
                // closing 80, glyph 60 falls in the second range, as 50 <= 60 < 80.
                int start = stbtt__buf_get16(&select);
                for (int r = 0; r < ranges; ++r) {
                    const int v = stbtt__buf_get8(&select);
                    const int end = stbtt__buf_get16(&select);
                    if (g >= start && g < end) {
                        chosen = v;
                        break;
                    }
                    start = end;
                }
            }
            if (chosen >= count) return false;
        }
    }
    stbtt__buf_seek(&b, static_cast<int>(charstrings));
    if (charstrings >= t.cffLength) return false;
    const auto outlines = index();
    if (!outlines) return false;
    info.charstrings = *outlines;
    // Every glyph the font claims must have an outline.
    stbtt__buf count = info.charstrings;
    return static_cast<int>(stbtt__buf_get16(&count)) >= t.numGlyphs;
}

// A glyph's box drawn at a size may be a few times the size, never more: a larger one is damage,
// and would take a hang's time and memory to draw.
bool SaneBox(int x0, int y0, int x1, int y1, float size) {
    // At the atlas's size of 48 this allows 4 * 48 + 64 = 256 pixels each way; the fixed 64 leaves
    // room at very small sizes.
    const float most = 4.0f * size + 64.0f;
    return static_cast<float>(x1 - x0) <= most && static_cast<float>(y1 - y0) <= most;
}

}  // namespace

// `at` must be below text.size(). Every path moves it on by at least one byte, so loops that call
// this until the end of the text do finish.
std::uint32_t NextCodePoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    int more = 0;
    std::uint32_t cp = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        // The lead byte's low bits are the top of the code point, and each following byte adds six
        // more. For C3 A9, cp starts as 3 and becomes (3 << 6) | 0x29 = 0xE9.
        more = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        more = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        more = 3;
        cp = lead & 0x07;
    } else {
        // A following byte with no lead before it, or a byte no sequence starts with, is passed
        // over alone.
        ++at;
        return '?';
    }
    // The sequence's last byte would be at `at + more`, which must lie inside the text. Otherwise
    // all that is left is taken as a single '?'.
    if (at + static_cast<std::size_t>(more) >= text.size()) {  // cut short
        at = text.size();
        return '?';
    }
    for (int i = 1; i <= more; ++i) {
        const unsigned char b = byte(at + static_cast<std::size_t>(i));
        if ((b & 0xC0) != 0x80) {
            // Stops on the byte that broke the sequence without using it up, so the next call
            // reads it as a start: C3 followed by 'A' gives '?' and then 'A'.
            at += static_cast<std::size_t>(i);
            return '?';
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    at += static_cast<std::size_t>(more) + 1;
    return cp;
}

std::shared_ptr<const Font> Font::Load(const std::string& path, std::string* why) {
    const auto refuse = [why](const std::string& reason) -> std::shared_ptr<const Font> {
        if (why) *why = reason;
        return nullptr;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return refuse("it cannot be opened");
    std::vector<unsigned char> bytes;
    char buffer[64 * 1024];
    // The last read usually fills just part of the buffer and fails, yet its bytes count, hence
    // the test of gcount; the read after it brings none and ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
        // Tested after every chunk, so a huge file is given up at most one chunk past the limit
        // instead of being loaded whole.
        if (bytes.size() > kMaxFontBytes)
            return refuse("it is larger than " + std::to_string(kMaxFontBytes >> 20) + " MB");
    }
    if (in.bad()) return refuse("it cannot be read");
    return FromBytes(std::move(bytes), why);
}

std::shared_ptr<const Font> Font::FromBytes(std::vector<unsigned char> bytes, std::string* why) {
    const auto refuse = [why](const std::string& reason) -> std::shared_ptr<const Font> {
        if (why) *why = reason;
        return nullptr;
    };
    FontTables tables;
    if (const std::string damage = CheckFont(bytes, tables); !damage.empty()) return refuse(damage);
    std::shared_ptr<Font> font(new Font());
    font->data_ = std::make_unique<Data>();
    Data& d = *font->data_;
    // The bytes must be in their final home before InitFont, which stores a pointer to them in
    // `info`.
    d.bytes = std::move(bytes);
    if (!InitFont(d.info, d.bytes.data(), tables)) return refuse("its outlines (CFF) cannot be read");
    if (tables.cff) {
        // The outlines are programs: each is run once here, and one that fails or draws too much
        // refuses the font.
        for (int g = 0; g < tables.numGlyphs; ++g) {
            stbtt_vertex* vertices = nullptr;
            const int count = stbtt_GetGlyphShape(&d.info, g, &vertices);
            // Freed before the count is judged, so that a refusal does not leak the shape.
            stbtt_FreeShape(&d.info, vertices);
            if (count < 0 || count > kMaxGlyphPoints)
                return refuse("glyph " + std::to_string(g) + " has too many points");
        }
    }
    stbtt_GetFontVMetrics(&d.info, &d.ascent, &d.descent, &d.lineGap);
    // Every scale in this class is the wanted size divided by ascent minus descent, so that
    // difference has to be above zero.
    if (d.ascent - d.descent <= 0) return refuse("its ascent and descent leave no room for text");
    return font;
}

// Defined here because destroying `data_` needs the whole of Data, which the header only declares.
Font::~Font() = default;

float Font::Ascent(float size) const {
    // The scale makes ascent minus descent equal to `size`. With an ascent of 1900, a descent of
    // -500 and a size of 24 it is 24 / 2400 = 0.01, giving an ascent of 19 pixels and a descent of
    // -5.
    return stbtt_ScaleForPixelHeight(&data_->info, size) * static_cast<float>(data_->ascent);
}
float Font::Descent(float size) const {
    return stbtt_ScaleForPixelHeight(&data_->info, size) * static_cast<float>(data_->descent);
}
float Font::LineHeight(float size) const {
    // The font's line gap comes on top of the size, so lines may be set further apart than `size`:
    // with the same font and a gap of 200, 26 pixels at size 24.
    return stbtt_ScaleForPixelHeight(&data_->info, size) *
           static_cast<float>(data_->ascent - data_->descent + data_->lineGap);
}

float Font::Kerning(std::uint32_t left, std::uint32_t right, float size) const {
    return stbtt_ScaleForPixelHeight(&data_->info, size) *
           static_cast<float>(stbtt_GetGlyphKernAdvance(&data_->info, data_->GlyphOf(left), data_->GlyphOf(right)));
}

float Font::Width(std::string_view utf8, float size) const {
    const float scale = stbtt_ScaleForPixelHeight(&data_->info, size);
    float width = 0.0f;
    std::uint32_t previous = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::uint32_t cp = NextCodePoint(utf8, at);
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&data_->info, data_->GlyphOf(cp), &advance, &bearing);
        // 0 stands for "nothing before", so the first character is not kerned. Draw moves its pen
        // by the same steps, and the two must stay alike for measured text to end where it was
        // measured.
        if (previous) width += Kerning(previous, cp, size);
        width += scale * static_cast<float>(advance);
        previous = cp;
    }
    return width;
}

void Font::Draw(Image& image, std::string_view utf8, float x, float baseline, float size,
                host::resources::Colour colour) const {
    const float scale = stbtt_ScaleForPixelHeight(&data_->info, size);
    float pen = x;
    std::uint32_t previous = 0;
    std::vector<unsigned char> bitmap;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::uint32_t cp = NextCodePoint(utf8, at);
        if (previous) pen += Kerning(previous, cp, size);
        // The glyph is drawn for the pen's place within its pixel, so spacing is not rounded to
        // whole pixels. A pen at 10.75 gives a shift of 0.75 from pixel 10; floor keeps the shift
        // from 0 up to 1 for negative positions as well.
        const float shiftX = pen - std::floor(pen);
        const float shiftY = baseline - std::floor(baseline);
        const int glyph = data_->GlyphOf(cp);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBoxSubpixel(&data_->info, glyph, scale, scale, shiftX, shiftY, &x0, &y0, &x1, &y1);
        const int w = x1 - x0;
        const int h = y1 - y0;
        // A space has an empty box and an outsized glyph is left undrawn, but both still move the
        // pen below.
        if (w > 0 && h > 0 && SaneBox(x0, y0, x1, y1, size)) {
            bitmap.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
            stbtt_MakeGlyphBitmapSubpixel(&data_->info, bitmap.data(), w, h, w, scale, scale, shiftX, shiftY, glyph);
            // The box is relative to the pen on the baseline with y downwards, so y0 is negative
            // for what rises above the baseline.
            const int left = static_cast<int>(std::floor(pen)) + x0;
            const int top = static_cast<int>(std::floor(baseline)) + y0;
            for (int row = 0; row < h; ++row) {
                for (int col = 0; col < w; ++col) {
                    const unsigned char c = bitmap[static_cast<std::size_t>(row * w + col)];
                    if (c) image.Blend(left + col, top + row, colour, static_cast<float>(c) / 255.0f);
                }
            }
        }
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&data_->info, glyph, &advance, &bearing);
        pen += scale * static_cast<float>(advance);
        previous = cp;
    }
}

const Font::Glyph& Font::Atlas::Find(std::uint32_t codePoint) const {
    // A binary search, which relies on the glyphs being in ascending order of code point as
    // DistanceAtlas adds them.
    const auto it = std::lower_bound(glyphs.begin(), glyphs.end(), codePoint,
                                     [](const Glyph& g, std::uint32_t cp) { return g.codePoint < cp; });
    if (it != glyphs.end() && it->codePoint == codePoint) return *it;
    return Find('?');
}

namespace {

// Squared distances along one line to the nearest set sample (Felzenszwalb and Huttenlocher's
// lower envelope of parabolas): `f` holds 0 at set samples and a large number elsewhere.
void DistanceLine(const float* f, float* d, int n, std::vector<int>& v, std::vector<float>& z) {
    constexpr float kFar = 1e20f;
    v.assign(static_cast<std::size_t>(n), 0);
    z.assign(static_cast<std::size_t>(n) + 1, 0.0f);
    // k is the last parabola of the envelope so far; v[i] is the sample parabola i stands on, and
    // it is the lowest one from z[i] to z[i + 1].
    int k = 0;
    z[0] = -kFar;
    z[1] = kFar;
    for (int q = 1; q < n; ++q) {
        float s = 0.0f;
        for (;;) {
            const int p = v[static_cast<std::size_t>(k)];
            // Where the parabolas of p and q cross. For set samples at 2 and 6 that is (36 - 4) /
            // (12 - 4) = 4, halfway between them.
            s = ((f[q] + static_cast<float>(q * q)) - (f[p] + static_cast<float>(p * p))) /
                static_cast<float>(2 * q - 2 * p);
            if (s > z[static_cast<std::size_t>(k)] || k == 0) break;
            // The new parabola already lies below the last one where that one was to begin, so the
            // last one is nowhere lowest and is dropped.
            --k;
        }
        // Reached with the test true only at k = 0, when the new parabola undercuts even the
        // first; the envelope then starts again from it.
        if (s <= z[static_cast<std::size_t>(k)]) {
            v[0] = q;
            z[0] = -kFar;
            z[1] = kFar;
            k = 0;
            continue;
        }
        ++k;
        v[static_cast<std::size_t>(k)] = q;
        z[static_cast<std::size_t>(k)] = s;
        z[static_cast<std::size_t>(k) + 1] = kFar;
    }
    // The second pass walks the samples from left to right, and since the borders in z ascend, k
    // never has to go back.
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[static_cast<std::size_t>(k) + 1] < static_cast<float>(q)) ++k;
        const int p = v[static_cast<std::size_t>(k)];
        d[q] = static_cast<float>((q - p) * (q - p)) + f[p];
    }
}

// The squared distance of every sample of a w x h grid to the nearest sample where `set` holds.
std::vector<float> SquaredDistances(const std::vector<bool>& set, int w, int h) {
    constexpr float kFar = 1e20f;
    std::vector<float> grid(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (std::size_t i = 0; i < grid.size(); ++i) grid[i] = set[i] ? 0.0f : kFar;
    const int longest = std::max(w, h);
    std::vector<float> f(static_cast<std::size_t>(longest)), d(static_cast<std::size_t>(longest));
    std::vector<int> v;
    std::vector<float> z;
    // Columns first, then rows over the columns' results, which works because squared distances
    // add: a set sample 3 down and 4 across gives 9 from its column, then 9 + 16 = 25 from the
    // row.
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) f[static_cast<std::size_t>(y)] = grid[static_cast<std::size_t>(y * w + x)];
        DistanceLine(f.data(), d.data(), h, v, z);
        for (int y = 0; y < h; ++y) grid[static_cast<std::size_t>(y * w + x)] = d[static_cast<std::size_t>(y)];
    }
    for (int y = 0; y < h; ++y) {
        DistanceLine(&grid[static_cast<std::size_t>(y * w)], d.data(), w, v, z);
        // The row is worked out into `d` and copied back after, as DistanceLine still reads its
        // input while it writes.
        std::copy_n(d.begin(), w, grid.begin() + y * w);
    }
    return grid;
}

// A glyph without an outline has no vertices and counts as having no cubics.
bool HasCubics(const stbtt_fontinfo& info, int glyph) {
    stbtt_vertex* vertices = nullptr;
    const int count = stbtt_GetGlyphShape(&info, glyph, &vertices);
    bool cubic = false;
    for (int i = 0; i < count; ++i) cubic = cubic || vertices[i].type == STBTT_vcubic;
    stbtt_FreeShape(&info, vertices);
    return cubic;
}

// A glyph's distance field in the layout stbtt_GetGlyphSDF gives, measured on the glyph drawn
// four times finer. stb_truetype's own distances leave out cubic curves, which is what the
// outlines of an OpenType (CFF) font are made of.
std::vector<unsigned char> DistanceFromBitmap(const stbtt_fontinfo& info, int glyph, float scale, int spread,
                                              float distScale, int& w, int& h, int& xoff, int& yoff) {
    constexpr int kFine = 4;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    // An empty result means there is nothing to draw, as for a space; w, h and the offsets are
    // then left as the caller set them.
    if (x1 <= x0 || y1 <= y0 || !SaneBox(x0, y0, x1, y1, Font::Atlas::kSize)) return {};
    // The spread is added on every side so the distances can fade out fully: a 20 x 30 box with a
    // spread of 8 becomes 36 x 46, measured on a fine grid of 144 x 184.
    w = x1 - x0 + 2 * spread;
    h = y1 - y0 + 2 * spread;
    xoff = x0 - spread;
    yoff = y0 - spread;
    const int fw = w * kFine, fh = h * kFine;
    std::vector<unsigned char> fine(static_cast<std::size_t>(fw) * static_cast<std::size_t>(fh), 0);
    int bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
    const float fineScale = scale * kFine;
    stbtt_GetGlyphBitmapBox(&info, glyph, fineScale, fineScale, &bx0, &by0, &bx1, &by1);
    // The fine box is rounded separately from the coarse one and need not be exactly four times
    // it, so its place and size are held within the grid; the glyph is drawn straight into `fine`
    // and must not run over its edge.
    const int left = std::clamp(bx0 - xoff * kFine, 0, fw), top = std::clamp(by0 - yoff * kFine, 0, fh);
    const int gw = std::min(bx1 - bx0, fw - left), gh = std::min(by1 - by0, fh - top);
    if (gw > 0 && gh > 0) {
        stbtt_MakeGlyphBitmap(&info, &fine[static_cast<std::size_t>(top * fw + left)], gw, gh, fw, fineScale, fineScale,
                              glyph);
    }
    std::vector<bool> inside(fine.size()), outside(fine.size());
    for (std::size_t i = 0; i < fine.size(); ++i) {
        inside[i] = fine[i] >= 128;
        outside[i] = !inside[i];
    }
    const std::vector<float> toInside = SquaredDistances(inside, fw, fh);
    const std::vector<float> toOutside = SquaredDistances(outside, fw, fh);
    std::vector<unsigned char> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The sample near the middle of the texel's 4 x 4 block: texel 1 reads fine column 1 *
            // 4 + 2 = 6.
            const std::size_t at = static_cast<std::size_t>((y * kFine + kFine / 2) * fw + x * kFine + kFine / 2);
            // Positive inside, in pixels of the glyph's own size; the outline lies half a fine
            // sample from the nearest sample of the other kind.
            const float distance = inside[at] ? std::sqrt(toOutside[at]) - 0.5f : 0.5f - std::sqrt(toInside[at]);
            // With a distScale of 16, a sample 16 fine steps inside is 4 pixels in and gives 128 +
            // 4 * 16 = 192; from 8 pixels outside the value is 0. The clamp also takes in the huge
            // distances of a grid where no sample is set.
            out[static_cast<std::size_t>(y * w + x)] =
                static_cast<unsigned char>(std::clamp(128.0f + distance / kFine * distScale, 0.0f, 255.0f));
        }
    }
    return out;
}

}  // namespace

const Font::Atlas& Font::DistanceAtlas() const {
    if (atlas_) return *atlas_;
    auto atlas = std::make_unique<Atlas>();
    const float scale = stbtt_ScaleForPixelHeight(&data_->info, Atlas::kSize);
    atlas->ascent = scale * static_cast<float>(data_->ascent);
    atlas->descent = scale * static_cast<float>(data_->descent);
    atlas->lineHeight = scale * static_cast<float>(data_->ascent - data_->descent + data_->lineGap);
    // Listed in ascending order, which Find's search needs; a character added here has to keep it.
    // The gaps skip control codes.
    std::vector<std::uint32_t> codes;
    for (std::uint32_t cp = 32; cp < 127; ++cp) codes.push_back(cp);
    for (std::uint32_t cp = 160; cp < 256; ++cp) codes.push_back(cp);
    codes.push_back(0x2013);  // en dash
    codes.push_back(0x2019);  // apostrophe

    constexpr int kAtlas = 1024;
    // Alpha 0 reads as far outside any outline, so the unused texels between glyphs draw nothing.
    atlas->coverage = Image(kAtlas, kAtlas, {255, 255, 255, 0});
    int penX = 1, penY = 1, rowHeight = 0;
    // 128 steps over 8 texels is 16 for each texel, so the value gets from the outline's 128 down
    // to 0 just at the spread's edge.
    const float distScale = 128.0f / static_cast<float>(Atlas::kSpread);
    for (const std::uint32_t cp : codes) {
        const int index = data_->GlyphOf(cp);
        // Characters the font lacks are left out, so that Find answers with '?' for them; '?'
        // itself passes this test even as the missing glyph.
        if (index == 0 && cp != '?') continue;
        int bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
        stbtt_GetGlyphBitmapBox(&data_->info, index, scale, scale, &bx0, &by0, &bx1, &by1);
        if (!SaneBox(bx0, by0, bx1, by1, Atlas::kSize)) continue;
        Glyph g;
        g.codePoint = cp;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&data_->info, index, &advance, &bearing);
        g.advance = scale * static_cast<float>(advance);
        int w = 0, h = 0, xoff = 0, yoff = 0;
        std::vector<unsigned char> measured;
        unsigned char* sdf = nullptr;
        if (HasCubics(data_->info, index)) {
            measured = DistanceFromBitmap(data_->info, index, scale, Atlas::kSpread, distScale, w, h, xoff, yoff);
            if (!measured.empty()) sdf = measured.data();
        } else {
            sdf = stbtt_GetGlyphSDF(&data_->info, scale, index, Atlas::kSpread, 128, distScale, &w, &h, &xoff, &yoff);
        }
        const auto release = [&] {
            // stb_truetype's field has to be given back to it, while a measured one belongs to
            // `measured` and goes with it.
            if (measured.empty() && sdf) stbtt_FreeSDF(sdf, nullptr);
        };
        if (sdf) {
            // Glyphs fill rows from left to right with a texel between them. At penX = 1000 a
            // glyph 30 wide would need 1031 of the 1024 texels, so it starts a new row below the
            // tallest glyph of this one.
            if (penX + w + 1 > kAtlas) {
                penX = 1;
                penY += rowHeight + 1;
                rowHeight = 0;
            }
            if (penY + h + 1 > kAtlas) {
                release();
                break;  // the atlas is full: the glyphs left out read as '?'
            }
            for (int row = 0; row < h; ++row) {
                for (int col = 0; col < w; ++col) atlas->coverage.At(penX + col, penY + row)[3] = sdf[row * w + col];
            }
            release();
            g.x = penX;
            g.y = penY;
            g.width = w;
            g.height = h;
            // These offsets take in the spread, so the box placed by them starts 8 texels outside
            // the glyph's own.
            g.left = static_cast<float>(xoff);
            g.top = static_cast<float>(yoff);
            penX += w + 1;
            rowHeight = std::max(rowHeight, h);
        }
        // A glyph with no picture, such as the space, is kept with zero width and height, because
        // its advance is still needed to set text.
        atlas->glyphs.push_back(g);
    }
    // Stored once complete and not replaced afterwards, so the reference handed out holds for as
    // long as the font lives.
    atlas_ = std::move(atlas);
    return *atlas_;
}

}  // namespace platform
