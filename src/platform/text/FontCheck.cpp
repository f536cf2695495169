/*
 * Walks a font held in memory from its header to its outlines and either fills in where its tables
 * lie or gives one reason for refusing it. CheckFont starts Check, which bounds the table
 * directory first, then looks up tables in it and passes the character map, the kerning and the
 * glyphs to their own walkers. A failed test throws Damaged, which ends the walk and becomes the
 * returned text. Bytes bounds its reads by the whole file, so a walker that must stay inside one
 * table or glyph compares with that end itself. GlyphChecker reads the glyph count, location
 * format and loca offset out of FontTables, so these are set before the first glyph is walked.
 */
#include "platform/text/FontCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace platform {
namespace {

// A check that failed: the reason, for the one line that refuses the font.
class Damaged : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Big-endian reads that refuse anything outside the file.
class Bytes {
public:
    // Keeps a view and copies nothing: the font's memory must outlive this object.
    explicit Bytes(std::span<const unsigned char> data) : data_(data) {}
    std::size_t Size() const { return data_.size(); }
    // The length is compared with what is left after `at`, not added to it, so a huge length
    // cannot wrap round and pass. In a file of 100 bytes, 4 bytes at 96 pass and 5 are refused; a
    // length of 0 passes even at 100.
    void Need(std::uint64_t at, std::uint64_t length, const char* what) const {
        if (at > data_.size() || length > data_.size() - at)
            throw Damaged(std::string(what) + " lies outside the file");
    }
    std::uint8_t U8(std::uint64_t at, const char* what) const {
        Need(at, 1, what);
        return data_[at];
    }
    std::uint16_t U16(std::uint64_t at, const char* what) const {
        Need(at, 2, what);
        return static_cast<std::uint16_t>(data_[at] << 8 | data_[at + 1]);
    }
    // Reads the same two bytes as two's complement: 0xFFFE is 65534 from U16 and -2 here.
    std::int16_t S16(std::uint64_t at, const char* what) const { return static_cast<std::int16_t>(U16(at, what)); }
    std::uint32_t U32(std::uint64_t at, const char* what) const {
        Need(at, 4, what);
        // The bytes are widened before the shift: a byte of 0x80 or more, promoted only to int,
        // would be shifted into the sign bit.
        return static_cast<std::uint32_t>(data_[at]) << 24 | static_cast<std::uint32_t>(data_[at + 1]) << 16 |
               static_cast<std::uint32_t>(data_[at + 2]) << 8 | data_[at + 3];
    }

private:
    std::span<const unsigned char> data_;
};

// An offset of 0 stands for an absent table, which is what the callers test. No real table can
// start there, since the file's header does.
struct Table {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
};

// The first table of that tag, as stb_truetype finds it.
Table Find(const Bytes& b, const char* tag) {
    const int count = b.U16(4, "the table directory");
    for (int i = 0; i < count; ++i) {
        // The directory starts after a 12-byte header with 16 bytes a record, so record 2 is at
        // 44.
        const std::uint64_t record = 12 + 16 * static_cast<std::uint64_t>(i);
        b.Need(record, 16, "the table directory");
        bool same = true;
        for (int c = 0; c < 4; ++c)
            same = same && b.U8(record + static_cast<std::uint64_t>(c), "a tag") == static_cast<unsigned char>(tag[c]);
        // The first match ends the search, so a later record with the same tag has no effect.
        if (same) return {b.U32(record + 8, "a table offset"), b.U32(record + 12, "a table length")};
    }
    return {};
}

// The extent of the points added so far. The `empty` flag lets the first point set all four sides,
// so that (0, 0) is not taken in by mistake: (5, 7) and then (-2, 9) give x from -2 to 5 and y
// from 7 to 9.
struct Box {
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool empty = true;
    void Add(int x, int y) {
        if (empty) {
            minX = maxX = x;
            minY = maxY = y;
            empty = false;
        }
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
};

// A depth-first walk over glyphs that remembers each result. It holds references to the bytes and
// the FontTables, so both must outlive it, and numGlyphs, loca and indexToLocFormat must be final
// before Check is called.
class GlyphChecker {
public:
    GlyphChecker(const Bytes& b, const FontTables& t, Table glyf) : b_(b), t_(t), glyf_(glyf) {}

    // The glyph's points (their count and extent), or Damaged. Each glyph is walked once: a
    // composite names its parts, which may be composites too, any number of times.
    struct Outline {
        int points = 0;
        int parts = 0;   // composite parts, their own parts counted
        int height = 0;  // how deeply its parts nest
        Box box;
    };
    // Returns the stored outline of a finished glyph; otherwise finds its bytes with Range and
    // walks them with Simple or Composite, and Composite calls back here for each part. The
    // reference stays good for the checker's life, because outlines_ is sized once and never grows
    // afterwards.
    const Outline& Check(int glyph) {
        if (glyph < 0 || glyph >= t_.numGlyphs)
            throw Damaged("a composite glyph names glyph " + std::to_string(glyph) + ", which the font lacks");
        if (outlines_.empty()) outlines_.resize(static_cast<std::size_t>(t_.numGlyphs));
        if (state_.empty()) state_.resize(static_cast<std::size_t>(t_.numGlyphs), 0);
        auto& state = state_[static_cast<std::size_t>(glyph)];
        if (state == 2) return outlines_[static_cast<std::size_t>(glyph)];
        // Meeting a glyph that is still being walked means the parts form a ring, such as 5 naming
        // 9 and 9 naming 5.
        if (state == 1) throw Damaged("a composite glyph is made of itself");
        // Must be set before the parts are walked, or a ring would not be noticed. After a throw
        // it stays at 1, so a checker that has thrown is not to be used again.
        state = 1;
        Outline out;
        const auto [start, end] = Range(glyph);
        // Equal start and end mark a glyph without an outline, such as a space: it is kept with no
        // points and an empty box.
        if (start != end) {
            const std::uint64_t g = start;
            if (end - start < 10) throw Damaged("glyph " + std::to_string(glyph) + " is shorter than its header");
            // The sign picks the form: above zero a simple glyph with that many contours, below
            // zero a composite. With exactly zero nothing after the header is looked at.
            const int contours = b_.S16(g, "a glyph's header");
            if (contours > 0) out = Simple(glyph, g, end, contours);
            if (contours < 0) out = Composite(g, end);
        }
        if (out.height > 8) throw Damaged("composite glyphs nest more than 8 deep");
        outlines_[static_cast<std::size_t>(glyph)] = out;
        state_[static_cast<std::size_t>(glyph)] = 2;
        return outlines_[static_cast<std::size_t>(glyph)];
    }

private:
    // A glyph's bytes run from its own location to the next glyph's, so the list needs one entry
    // more than there are glyphs. The short form stores half the offset: entries 100 and 130 mean
    // bytes 200 to 260 of the glyf table. The result is counted from the start of the file.
    std::pair<std::uint64_t, std::uint64_t> Range(int glyph) const {
        std::uint64_t a = 0, z = 0;
        if (t_.indexToLocFormat == 0) {
            a = 2u * b_.U16(t_.loca + 2u * static_cast<std::uint64_t>(glyph), "the glyph locations");
            z = 2u * b_.U16(t_.loca + 2u * static_cast<std::uint64_t>(glyph) + 2, "the glyph locations");
        } else {
            a = b_.U32(t_.loca + 4u * static_cast<std::uint64_t>(glyph), "the glyph locations");
            z = b_.U32(t_.loca + 4u * static_cast<std::uint64_t>(glyph) + 4, "the glyph locations");
        }
        // Refusing a start after the end also keeps `end - start` in Check from wrapping round,
        // since both are unsigned.
        if (a > z || z > glyf_.length) throw Damaged("glyph " + std::to_string(glyph) + " lies outside its table");
        return {glyf_.offset + a, glyf_.offset + z};
    }

    // Goes through the data in stored order: contour ends, instructions, flags, all x, then all y.
    // Nothing gives the position of the later parts, so each begins where `at` was left by the one
    // before.
    Outline Simple(int glyph, std::uint64_t g, std::uint64_t end, int contours) {
        const std::uint64_t endPoints = g + 10;
        // The 2 extra bytes are the instruction length that follows the contour ends.
        b_.Need(endPoints, 2u * static_cast<std::uint64_t>(contours) + 2, "a glyph's contours");
        int previous = -1;
        for (int c = 0; c < contours; ++c) {
            const int last = b_.U16(endPoints + 2u * static_cast<std::uint64_t>(c), "a glyph's contours");
            // Ends must rise strictly, so each contour has at least one point and the last end
            // gives the point count: ends 3 and 7 mean 8 points.
            if (last <= previous) throw Damaged("glyph " + std::to_string(glyph) + "'s contours are out of order");
            previous = last;
        }
        const int n = previous + 1;
        // Tested before the vectors below are sized by n, which could otherwise reach 65536.
        if (n > kMaxGlyphPoints) throw Damaged("glyph " + std::to_string(glyph) + " has too many points");
        const std::uint64_t instructions = endPoints + 2u * static_cast<std::uint64_t>(contours);
        std::uint64_t at = instructions + 2 + b_.U16(instructions, "a glyph's instructions");
        std::vector<std::uint8_t> flags(static_cast<std::size_t>(n));
        for (int i = 0; i < n;) {
            const std::uint8_t f = b_.U8(at++, "a glyph's points");
            int repeat = 0;
            // Bit 8 says that a count of further points with the same flag follows: flag 9 with
            // count 3 covers four points. Repeats past the last point are dropped, so `flags` is
            // never written beyond n.
            if (f & 8) repeat = b_.U8(at++, "a glyph's points");
            for (int k = 0; k <= repeat && i < n; ++k) flags[static_cast<std::size_t>(i++)] = f;
        }
        std::vector<int> xs(static_cast<std::size_t>(n)), ys(static_cast<std::size_t>(n));
        // Decodes one axis as steps from the previous point. With the short bit, one byte holds
        // the size and the other bit its sign, so byte 5 is +5 or -5. Without it, the other bit
        // set means no change, and clear means a signed 16-bit step. The sum fits an int: 8192
        // steps of at most 32768 are about 268 million.
        const auto coordinates = [&](std::vector<int>& out, int shortBit, int sameBit) {
            int v = 0;
            for (int i = 0; i < n; ++i) {
                const std::uint8_t f = flags[static_cast<std::size_t>(i)];
                if (f & shortBit) {
                    const int d = b_.U8(at++, "a glyph's points");
                    v += (f & sameBit) ? d : -d;
                } else if (!(f & sameBit)) {
                    v += b_.S16(at, "a glyph's points");
                    at += 2;
                }
                out[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(v);  // as stb_truetype keeps them
            }
        };
        // x must come before y: both calls move the same `at`, and the y data starts where the x
        // data ends.
        coordinates(xs, 2, 16);
        coordinates(ys, 4, 32);
        // The reads above were held only to the file, so this keeps the glyph from borrowing bytes
        // of the next one. Ending early is allowed, as glyphs may be padded.
        if (at > end) throw Damaged("glyph " + std::to_string(glyph) + "'s points run past it");
        // A contour that starts off the curve looks at the point after its first.
        if (!(flags.back() & 1) &&
            (contours == 1
                 ? n == 1
                 : b_.U16(endPoints + 2u * static_cast<std::uint64_t>(contours) - 4, "a glyph's contours") + 2 == n)) {
            // With several contours the last has a single point when the one before ends two short
            // of n: with 8 points and a previous end of 6, point 7 stands alone.
            throw Damaged("glyph " + std::to_string(glyph) + " ends in a contour of one point off the curve");
        }
        Outline out;
        // Two more for each contour, the same loose bound stb_truetype uses when it sizes its
        // vertices: 8 points in 2 contours count as 12.
        out.points = n + 2 * contours;
        for (int i = 0; i < n; ++i) out.box.Add(xs[static_cast<std::size_t>(i)], ys[static_cast<std::size_t>(i)]);
        return out;
    }

    // Reads part records until one lacks the "more" bit. Each has flags, a glyph number, an offset
    // and perhaps a scale; the part is then walked through Check, and its totals and placed box
    // are added to this glyph's.
    Outline Composite(std::uint64_t g, std::uint64_t end) {
        Outline out;
        std::uint64_t at = g + 10;
        for (bool more = true; more;) {
            // Covers only the flags and glyph number. How long the rest is depends on those flags,
            // so the end is tested again once they have been followed.
            if (at + 4 > end) throw Damaged("a composite glyph runs past its end");
            const int flags = b_.U16(at, "a composite glyph");
            const int part = b_.U16(at + 2, "a composite glyph");
            at += 4;
            if (!(flags & 2)) throw Damaged("a composite glyph places a part by matching points");
            float dx = 0.0f, dy = 0.0f;
            // Bit 0 chooses between two 16-bit offsets and two signed bytes, where 0xFF means -1.
            if (flags & 1) {
                dx = b_.S16(at, "a composite glyph");
                dy = b_.S16(at + 2, "a composite glyph");
                at += 4;
            } else {
                dx = static_cast<std::int8_t>(b_.U8(at, "a composite glyph"));
                dy = static_cast<std::int8_t>(b_.U8(at + 1, "a composite glyph"));
                at += 2;
            }
            std::array<float, 4> m{1.0f, 0.0f, 0.0f, 1.0f};
            // Fixed point with 14 fraction bits: 0x4000 is 1.0, 0x2000 is 0.5, and the range runs
            // from -2 to just under 2.
            const auto f2dot14 = [&](std::uint64_t p) { return b_.S16(p, "a composite glyph") / 16384.0f; };
            // The scale is one number for both axes, one for each axis, or a full 2 by 2 matrix.
            // The bits are tried in this order and one form at most is read; with none set the
            // matrix stays the identity.
            if (flags & (1 << 3)) {
                m[0] = m[3] = f2dot14(at);
                at += 2;
            } else if (flags & (1 << 6)) {
                m[0] = f2dot14(at);
                m[3] = f2dot14(at + 2);
                at += 4;
            } else if (flags & (1 << 7)) {
                for (int k = 0; k < 4; ++k)
                    m[static_cast<std::size_t>(k)] = f2dot14(at + 2u * static_cast<std::uint64_t>(k));
                at += 8;
            }
            if (at > end) throw Damaged("a composite glyph runs past its end");
            const Outline inner = Check(part);
            out.points += inner.points;
            // Counts a shared part every time it is named, though it is walked only once: naming a
            // composite of 3 parts twice gives 2 * (1 + 3) = 8.
            out.parts += 1 + inner.parts;
            out.height = std::max(out.height, inner.height + 1);
            if (out.points > kMaxGlyphPoints) throw Damaged("a composite glyph has too many points");
            if (out.parts > kMaxGlyphParts) throw Damaged("a composite glyph has too many parts");
            if (!inner.box.empty) {
                // stb_truetype scales a part's points by these factors as well and stores them as
                // 16-bit numbers: every corner must still fit.
                const float sx = std::sqrt(m[0] * m[0] + m[1] * m[1]);
                const float sy = std::sqrt(m[2] * m[2] + m[3] * m[3]);
                // The mapping is linear plus an offset, so its extremes fall on the corners of the
                // box and the single points need not be tried.
                for (const int x : {inner.box.minX, inner.box.maxX}) {
                    for (const int y : {inner.box.minY, inner.box.maxY}) {
                        // With a scale of 0.5 on both axes and no offset, x = 1000 gives 0.5 *
                        // (0.5 * 1000) = 250, not 500, because the factor is applied twice.
                        const float px = sx * (m[0] * static_cast<float>(x) + m[2] * static_cast<float>(y) + dx);
                        const float py = sy * (m[1] * static_cast<float>(x) + m[3] * static_cast<float>(y) + dy);
                        // Written as a negated "fits", so that a NaN would be refused as well.
                        if (!(std::fabs(px) < 32767.0f && std::fabs(py) < 32767.0f))
                            throw Damaged("a composite glyph places a part out of range");
                        // The placed corners make up this glyph's box, which a composite naming
                        // this glyph then places in its turn.
                        out.box.Add(static_cast<int>(px), static_cast<int>(py));
                    }
                }
            }
            more = flags & (1 << 5);
        }
        return out;
    }

    static constexpr int kMaxGlyphParts = 256;

    const Bytes& b_;
    const FontTables& t_;
    Table glyf_;
    std::vector<Outline> outlines_;
    std::vector<std::uint8_t> state_;  // 0 not yet walked, 1 being walked, 2 walked
};

// The character map subtable stb_truetype chose, walked as its lookup walks it.
void CheckIndexMap(const Bytes& b, std::uint64_t map) {
    const int format = b.U16(map, "the character map");
    switch (format) {
        case 0:
            // The stored length includes the 6-byte header and is taken as at least that: 262
            // covers a list of 256 one-byte entries.
            b.Need(map, std::max<std::uint64_t>(b.U16(map + 2, "the character map"), 6), "the character map");
            return;
        case 2:  // not read: every character maps to no glyph
            return;
        case 4: {
            // The file stores twice the segment count, hence the halving.
            const int segments = b.U16(map + 6, "the character map") / 2;
            if (segments == 0) throw Damaged("the character map has no segments");
            // The binary search starts from these: they must be what the segment count makes them.
            int power = 1, log = 0;
            // Finds the largest power of two not above the segment count. For 39 segments that is
            // 32 with log 5, so the three fields must read 64, 5 and 14.
            while (power * 2 <= segments) {
                power *= 2;
                ++log;
            }
            if (b.U16(map + 8, "the character map") != 2 * power || b.U16(map + 10, "the character map") != log ||
                b.U16(map + 12, "the character map") != 2 * segments - 2 * power) {
                throw Damaged("the character map's search fields do not match its segments");
            }
            const std::uint64_t s = static_cast<std::uint64_t>(segments);
            // Four lists of 2 bytes a segment (last characters, first characters, deltas, range
            // offsets) with 2 bytes of padding after the first list.
            b.Need(map + 14, 8 * s + 2, "the character map's segments");
            for (std::uint64_t i = 0; i < s; ++i) {
                const int last = b.U16(map + 14 + 2 * i, "the character map");
                const int first = b.U16(map + 14 + 2 * s + 2 + 2 * i, "the character map");
                const std::uint64_t rangeAt = map + 14 + 6 * s + 2 + 2 * i;
                const int rangeOffset = b.U16(rangeAt, "the character map");
                // With no range offset the glyph comes from the delta alone, and with last below
                // first no character falls in the segment; neither has a glyph list to bound.
                if (rangeOffset == 0 || last < first) continue;
                // The offset counts from its own place in the file, not from the start of the map.
                // Characters 65 to 90 need 2 * 25 + 2 = 52 bytes there.
                b.Need(rangeAt + static_cast<std::uint64_t>(rangeOffset),
                       2 * static_cast<std::uint64_t>(last - first) + 2, "the character map's glyph list");
            }
            return;
        }
        case 6: {
            const std::uint64_t count = b.U16(map + 8, "the character map");
            b.Need(map + 10, 2 * count, "the character map");
            return;
        }
        case 12:
        case 13: {
            // Held in 64 bits, so that 12 times a 32-bit count cannot wrap round.
            const std::uint64_t groups = b.U32(map + 12, "the character map");
            b.Need(map + 16, 12 * groups, "the character map's groups");
            return;
        }
        default:
            throw Damaged("the character map is of a kind that is not read (format " + std::to_string(format) + ")");
    }
}

void CheckKerning(const Bytes& b, Table kern) {
    if (kern.length < 4 || b.U16(kern.offset + 2, "the kerning table") < 1) return;
    if (b.U16(kern.offset + 8, "the kerning table") != 1) return;
    const std::uint64_t pairs = b.U16(kern.offset + 10, "the kerning table");
    // 18 bytes come before the first pair and each pair takes 6, so 100 pairs need 618 bytes.
    if (18 + 6 * pairs > kern.length) throw Damaged("the kerning table's pairs run past it");
}

// A coverage table: its largest index, or -1 for a kind not read.
long CheckCoverage(const Bytes& b, std::uint64_t at, std::uint64_t end) {
    const int format = b.U16(at, "a kerning coverage");
    if (format == 1) {
        const std::uint64_t count = b.U16(at + 2, "a kerning coverage");
        if (at + 4 + 2 * count > end) throw Damaged("a kerning coverage runs past its table");
        // An empty list gives -1, which the caller skips in the same way as a kind not read.
        return static_cast<long>(count) - 1;
    }
    if (format == 2) {
        const std::uint64_t ranges = b.U16(at + 2, "a kerning coverage");
        if (at + 4 + 6 * ranges > end) throw Damaged("a kerning coverage runs past its table");
        long largest = -1;
        for (std::uint64_t r = 0; r < ranges; ++r) {
            const std::uint64_t record = at + 4 + 6 * r;
            const int first = b.U16(record, "a kerning coverage");
            const int last = b.U16(record + 2, "a kerning coverage");
            // A range numbers its glyphs on from its start index: glyphs 40 to 45 starting at
            // index 10 reach index 15. A range that runs backwards holds no glyph and is left out.
            if (last >= first)
                largest = std::max<long>(largest, b.U16(record + 4, "a kerning coverage") + last - first);
        }
        return largest;
    }
    return -1;
}

// A class definition: its largest class.
int CheckClasses(const Bytes& b, std::uint64_t at, std::uint64_t end) {
    const int format = b.U16(at, "a kerning class");
    int largest = 0;
    // Format 1 is one class for each glyph in a row after a 6-byte header; format 2 is ranges of 6
    // bytes with the class in the last two. Other formats give 0 and are not refused.
    if (format == 1) {
        const std::uint64_t count = b.U16(at + 4, "a kerning class");
        if (at + 6 + 2 * count > end) throw Damaged("a kerning class list runs past its table");
        for (std::uint64_t i = 0; i < count; ++i)
            largest = std::max<int>(largest, b.U16(at + 6 + 2 * i, "a kerning class"));
    } else if (format == 2) {
        const std::uint64_t ranges = b.U16(at + 2, "a kerning class");
        if (at + 4 + 6 * ranges > end) throw Damaged("a kerning class list runs past its table");
        for (std::uint64_t r = 0; r < ranges; ++r)
            largest = std::max<int>(largest, b.U16(at + 4 + 6 * r + 4, "a kerning class"));
    }
    return largest;
}

// The pair adjustments of the glyph positioning table, the only part of it that is read.
void CheckPositioning(const Bytes& b, Table gpos) {
    const std::uint64_t t = gpos.offset;
    const std::uint64_t end = t + gpos.length;
    if (gpos.length < 10) throw Damaged("the glyph positioning table is too short");
    if (b.U16(t, "the glyph positioning table") != 1 || b.U16(t + 2, "the glyph positioning table") != 0) return;
    // Offsets here are nested: the lookup list counts from the table, a lookup from the list, a
    // subtable from its lookup, and coverage, sets and classes from the subtable. Adding one to
    // the wrong base would test the wrong bytes.
    const std::uint64_t lookups = t + b.U16(t + 8, "the glyph positioning table");
    const std::uint64_t count = b.U16(lookups, "the glyph positioning lookups");
    if (lookups + 2 + 2 * count > end) throw Damaged("the glyph positioning lookups run past their table");
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t lookup = lookups + b.U16(lookups + 2 + 2 * i, "a glyph positioning lookup");
        if (lookup + 6 > end) throw Damaged("a glyph positioning lookup lies outside its table");
        if (b.U16(lookup, "a glyph positioning lookup") != 2) continue;
        const std::uint64_t subtables = b.U16(lookup + 4, "a glyph positioning lookup");
        if (lookup + 6 + 2 * subtables > end) throw Damaged("a glyph positioning lookup runs past its table");
        for (std::uint64_t s = 0; s < subtables; ++s) {
            const std::uint64_t table = lookup + b.U16(lookup + 6 + 2 * s, "a pair adjustment");
            // 16 bytes are the fixed part of format 2; format 1 has a shorter one but is held to
            // the same size.
            if (table + 16 > end) throw Damaged("a pair adjustment lies outside its table");
            const long covered = CheckCoverage(b, table + b.U16(table + 2, "a pair adjustment"), end);
            if (covered < 0) continue;
            const int format = b.U16(table, "a pair adjustment");
            // Goes on only where the first glyph has just an advance and the second has nothing,
            // which makes each value 2 bytes; the sizes tested below rest on that.
            if (b.U16(table + 4, "a pair adjustment") != 4 || b.U16(table + 6, "a pair adjustment") != 0) continue;
            if (format == 1) {
                // The largest coverage index also needs its set offset: index 9 means ten offsets,
                // ending 30 bytes into the subtable.
                if (table + 10 + 2 * static_cast<std::uint64_t>(covered) + 2 > end)
                    throw Damaged("a pair adjustment's sets run past its table");
                // stb_truetype reads a set's count before it compares the index with the sets.
                const std::uint64_t sets = b.U16(table + 8, "a pair adjustment");
                for (std::uint64_t k = 0; k <= static_cast<std::uint64_t>(covered); ++k) {
                    const std::uint64_t set = table + b.U16(table + 10 + 2 * k, "a pair adjustment");
                    if (set + 2 > end) throw Damaged("a pair adjustment's set lies outside its table");
                    const std::uint64_t pairs = b.U16(set, "a pair adjustment");
                    // A pair is a glyph number and an advance, 4 bytes, so a set of 5 takes 22
                    // with its count. Only sets within the stated number have their pairs
                    // measured.
                    if (k < sets && set + 2 + 4 * pairs > end)
                        throw Damaged("a pair adjustment's pairs run past its table");
                }
            } else if (format == 2) {
                CheckClasses(b, table + b.U16(table + 8, "a pair adjustment"), end);
                CheckClasses(b, table + b.U16(table + 10, "a pair adjustment"), end);
                const std::uint64_t first = b.U16(table + 12, "a pair adjustment");
                const std::uint64_t second = b.U16(table + 14, "a pair adjustment");
                // One 2-byte value for each combination of classes: 10 by 12 gives 240 bytes,
                // which end at 256.
                if (table + 16 + 2 * first * second > end)
                    throw Damaged("a pair adjustment's classes run past its table");
            }
        }
    }
}

// Fills `t` as it goes, so a throw leaves it partly filled. The order matters: sizes are tested
// before the fields they cover are read, and the directory before Find uses it.
void Check(const Bytes& b, FontTables& t) {
    if (b.Size() < 12) throw Damaged("it is too short to be a font");
    if (b.Size() > kMaxFontBytes) throw Damaged("it is larger than " + std::to_string(kMaxFontBytes >> 20) + " MB");
    const std::uint32_t version = b.U32(0, "the header");
    if (version == 0x74746366u) throw Damaged("it is a font collection, not one font");
    if (version != 0x00010000u && version != 0x74727565u /* true */ && version != 0x4f54544fu /* OTTO */ &&
        version != 0x74797031u /* typ1 */ && version != 0x31000000u) {
        throw Damaged("it is not a TrueType or OpenType font");
    }
    const std::uint64_t tables = b.U16(4, "the table directory");
    b.Need(12, 16 * tables, "the table directory");
    for (std::uint64_t i = 0; i < tables; ++i) {
        const std::uint64_t record = 12 + 16 * i;
        // Holds for each table in the directory, used or not. Later sums of a table's offset and
        // length therefore stay within the file's size.
        b.Need(b.U32(record + 8, "a table offset"), b.U32(record + 12, "a table length"), "a table");
    }
    const Table cmap = Find(b, "cmap"), head = Find(b, "head"), hhea = Find(b, "hhea"), hmtx = Find(b, "hmtx"),
                maxp = Find(b, "maxp"), loca = Find(b, "loca"), glyf = Find(b, "glyf"), kern = Find(b, "kern"),
                gpos = Find(b, "GPOS"), cff = Find(b, "CFF ");
    if (!cmap.offset || !head.offset || !hhea.offset || !hmtx.offset || !maxp.offset)
        throw Damaged("a table it needs is missing (cmap, head, hhea, hmtx or maxp)");
    // These minimum lengths take in the last field read from each table: head at 50, hhea at 34
    // and maxp at 4, each 2 bytes long.
    if (head.length < 54) throw Damaged("its head table is too short");
    if (hhea.length < 36) throw Damaged("its hhea table is too short");
    if (maxp.length < 6) throw Damaged("its maxp table is too short");
    t.cmap = cmap.offset;
    t.head = head.offset;
    t.hhea = hhea.offset;
    t.hmtx = hmtx.offset;
    t.maxp = maxp.offset;
    t.kern = kern.offset;
    t.gpos = gpos.offset;
    t.numGlyphs = b.U16(maxp.offset + 4, "the maxp table");
    if (t.numGlyphs == 0) throw Damaged("it has no glyphs");
    const int unitsPerEm = b.U16(head.offset + 18, "the head table");
    if (unitsPerEm < 16 || unitsPerEm > 16384) throw Damaged("its units per em are out of range");
    t.indexToLocFormat = b.U16(head.offset + 50, "the head table");
    const int ascent = b.S16(hhea.offset + 4, "the hhea table"), descent = b.S16(hhea.offset + 6, "the hhea table");
    // Descent is normally negative, so the difference is the line's full height: 800 and -200 give
    // 1000, well over the 250 that 1000 units per em ask for.
    if (ascent - descent < unitsPerEm / 4) throw Damaged("its ascent and descent leave no room for text");

    const std::uint64_t longMetrics = b.U16(hhea.offset + 34, "the hhea table");
    if (longMetrics == 0) throw Damaged("it has no horizontal metrics");
    // Glyphs past the long metrics store only a 2-byte side bearing. 300 glyphs with 250 long
    // metrics need 4 * 250 + 2 * 50 = 1100 bytes.
    const std::uint64_t shortMetrics = static_cast<std::uint64_t>(t.numGlyphs) > longMetrics
                                           ? static_cast<std::uint64_t>(t.numGlyphs) - longMetrics
                                           : 0;
    if (4 * longMetrics + 2 * shortMetrics > hmtx.length) throw Damaged("its horizontal metrics run past their table");

    const std::uint64_t records = b.U16(cmap.offset + 2, "the character map");
    if (4 + 8 * records > cmap.length) throw Damaged("the character map's records run past it");
    // The subtable stb_truetype takes: the last Unicode one.
    for (std::uint64_t i = 0; i < records; ++i) {
        const std::uint64_t record = cmap.offset + 4 + 8 * i;
        const int platform = b.U16(record, "the character map"), encoding = b.U16(record + 2, "the character map");
        if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) {
            const std::uint32_t at = b.U32(record + 4, "the character map");
            if (at >= cmap.length) throw Damaged("the character map's subtable lies outside it");
            // No break: a later matching record replaces an earlier one. Since cmap.offset is not
            // 0 here, an indexMap of 0 after the loop can only mean that none matched.
            t.indexMap = cmap.offset + at;
        }
    }
    if (!t.indexMap) throw Damaged("it has no Unicode character map");
    CheckIndexMap(b, t.indexMap);
    if (kern.offset) CheckKerning(b, kern);
    if (gpos.offset) CheckPositioning(b, gpos);

    if (glyf.offset) {
        if (!loca.offset) throw Damaged("it has outlines but no glyph locations");
        if (t.indexToLocFormat > 1) throw Damaged("its glyph locations are of an unknown kind");
        // Bytes for each location: 300 glyphs need 301 entries, 602 bytes in the short form and
        // 1204 in the long.
        const std::uint64_t entry = t.indexToLocFormat == 0 ? 2 : 4;
        if (entry * (static_cast<std::uint64_t>(t.numGlyphs) + 1) > loca.length)
            throw Damaged("its glyph locations run past their table");
        // Must be set before the loop below, as Range reads loca through the checker's reference
        // to `t`.
        t.loca = loca.offset;
        t.glyf = glyf.offset;
        GlyphChecker glyphs(b, t, glyf);
        for (int g = 0; g < t.numGlyphs; ++g) {
            try {
                (void)glyphs.Check(g);
            } catch (const Damaged& e) {
                // Puts the glyph the walk started from in front, because the inner message may
                // speak of a part several levels down.
                throw Damaged("glyph " + std::to_string(g) + ": " + e.what());
            }
        }
    } else {
        if (!cff.offset) throw Damaged("it has no outlines (neither glyf nor CFF)");
        // Reached only without a glyf table: a font with both kinds of outline is read by its glyf
        // one, and cff stays 0.
        t.cff = cff.offset;
        t.cffLength = cff.length;
    }
}

}  // namespace

// Clears `tables` first, so nothing of an earlier font remains. After a refusal they may be partly
// filled and are not to be used. Only Damaged is turned into text; another exception, such as a
// failed allocation, goes on to the caller.
std::string CheckFont(std::span<const unsigned char> bytes, FontTables& tables) {
    tables = {};
    try {
        Check(Bytes(bytes), tables);
    } catch (const Damaged& e) {
        return e.what();
    }
    return {};
}

}  // namespace platform
