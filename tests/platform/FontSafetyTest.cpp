// Fonts as outside input: a small TrueType font made here, then damaged in each of the ways a
// font reader is led outside its file or into endless work, and the game's own fonts cut and
// bent. Every damage must be refused with a reason before any glyph is read; a font that passes
// measures and draws.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/art/Image.h"
#include "platform/text/Font.h"

namespace {

using Bytes = std::vector<unsigned char>;

void Put16(Bytes& b, int v) {
    b.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
    b.push_back(static_cast<unsigned char>(v & 0xff));
}
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, static_cast<int>(v >> 16));
    Put16(b, static_cast<int>(v & 0xffff));
}
void Set16(Bytes& b, std::size_t at, int v) {
    b[at] = static_cast<unsigned char>((v >> 8) & 0xff);
    b[at + 1] = static_cast<unsigned char>(v & 0xff);
}

// The tables of a font of three glyphs: none, a square for 'A' and, for 'B', the square moved
// (a composite); a character map of two segments and one kerning pair. Each test bends a table
// before the font is put together.
struct SmallFont {
    std::map<std::string, Bytes> tables;

    SmallFont() {
        Bytes square;
        for (int v : {1, 0, 0, 500, 700, 3, 0}) Put16(square, v);  // one contour, its last point, no instructions
        for (int i = 0; i < 4; ++i) square.push_back(1);           // on the curve, coordinates in words
        for (int v : {0, 500, 0, -500, 0, 0, 700, 0}) Put16(square, v);
        Bytes composite;
        for (int v : {-1, 0, 0, 600, 700, 0x0003, 1, 100, 0}) Put16(composite, v);
        Bytes& glyf = tables["glyf"];
        glyf = square;
        glyf.insert(glyf.end(), composite.begin(), composite.end());
        Bytes& loca = tables["loca"];
        for (int v : {0, 0, static_cast<int>(square.size() / 2), static_cast<int>(glyf.size() / 2)}) Put16(loca, v);

        Bytes& head = tables["head"];
        for (std::uint32_t v : {0x00010000u, 0x00010000u, 0u, 0x5F0F3CF5u}) Put32(head, v);
        Put16(head, 0);
        Put16(head, 1000);                                             // units per em
        for (int i = 0; i < 16; ++i) head.push_back(0);                // created, modified
        for (int v : {0, 0, 600, 700, 0, 8, 2, 0, 0}) Put16(head, v);  // ... index to location format 0
        Bytes& hhea = tables["hhea"];
        Put32(hhea, 0x00010000u);
        for (int v : {800, -200, 0, 600, 0, 0, 600, 1, 0, 0, 0, 0, 0, 0, 0, 3}) Put16(hhea, v);
        Bytes& maxp = tables["maxp"];
        Put32(maxp, 0x00005000u);
        Put16(maxp, 3);
        Bytes& hmtx = tables["hmtx"];
        for (int v : {500, 0, 600, 0, 650, 0}) Put16(hmtx, v);
        Bytes& cmap = tables["cmap"];
        for (int v : {0, 1, 3, 1}) Put16(cmap, v);
        Put32(cmap, 12);
        for (int v : {4, 32, 0, 4, 4, 1, 0}) Put16(cmap, v);  // format 4, two segments
        // ends, a pad, starts, deltas and range offsets
        for (int v : {int{'B'}, 0xffff, 0, int{'A'}, 0xffff, 1 - 'A', 1, 0, 0}) Put16(cmap, v);
        Bytes& kern = tables["kern"];
        for (int v : {0, 1, 0, 20, 1, 1, 6, 0, 0, 1, 2, -50}) Put16(kern, v);
    }

    // The font file: a table directory, then the tables in tag order.
    Bytes File() const {
        Bytes out;
        Put32(out, 0x00010000u);
        Put16(out, static_cast<int>(tables.size()));
        for (int v : {128, 3, 32}) Put16(out, v);
        std::uint32_t offset = 12 + 16 * static_cast<std::uint32_t>(tables.size());
        Bytes body;
        for (const auto& [tag, data] : tables) {
            out.insert(out.end(), tag.begin(), tag.end());
            Put32(out, 0);
            Put32(out, offset + static_cast<std::uint32_t>(body.size()));
            Put32(out, static_cast<std::uint32_t>(data.size()));
            body.insert(body.end(), data.begin(), data.end());
            while (body.size() % 4) body.push_back(0);
        }
        out.insert(out.end(), body.begin(), body.end());
        return out;
    }
};

std::string Refusal(Bytes bytes) {
    std::string why;
    const auto font = platform::Font::FromBytes(std::move(bytes), &why);
    return font ? std::string("(accepted)") : why;
}

Bytes FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const char* const kRoboto = "/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Regular.ttf";
const char* const kBebas = "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf";

TEST(FontSafety, TheSmallFontMeasuresDrawsAndKerns) {
    std::string why;
    const auto font = platform::Font::FromBytes(SmallFont().File(), &why);
    ASSERT_TRUE(font) << why;
    // 'A' advances 600 and 'B' 650 units, less 50 for the pair, at 20 px for 1000 units of height.
    EXPECT_FLOAT_EQ(font->Width("AB", 20.0f), 24.0f);
    EXPECT_FLOAT_EQ(font->Width("Z", 20.0f), 10.0f) << "a character the font lacks takes its missing glyph";
    platform::Image image(40, 20, {0, 0, 0, 0});
    font->Draw(image, "AB", 1.0f, 16.0f, 14.0f, {255, 255, 255, 255});
    int covered = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) covered += image.At(x, y)[3] > 0;
    }
    EXPECT_GT(covered, 40) << "both squares are drawn";
}

TEST(FontSafety, EachDamageIsRefusedWithItsReason) {
    struct Case {
        const char* name;
        std::function<void(SmallFont&)> damage;
        const char* reason;
    };
    const Case cases[] = {
        {"a composite made of itself", [](SmallFont& f) { Set16(f.tables["glyf"], 34 + 12, 2); }, "made of itself"},
        {"a composite of a glyph the font lacks", [](SmallFont& f) { Set16(f.tables["glyf"], 34 + 12, 3); },
         "which the font lacks"},
        {"contours out of order",
         [](SmallFont& f) {
             Bytes& g = f.tables["glyf"];
             Set16(g, 0, 2);  // two contours, the second ending before the first
             Set16(g, 10, 3);
             Set16(g, 12, 1);
         },
         "out of order"},
        {"points past the glyph", [](SmallFont& f) { Set16(f.tables["glyf"], 10, 3000); }, "glyph 1"},
        {"glyph locations going back", [](SmallFont& f) { Set16(f.tables["loca"], 6, 1); }, "outside its table"},
        {"glyph locations past the outlines", [](SmallFont& f) { Set16(f.tables["loca"], 6, 30000); },
         "outside its table"},
        {"too few horizontal metrics", [](SmallFont& f) { f.tables["hmtx"].resize(6); }, "horizontal metrics"},
        {"no long horizontal metrics", [](SmallFont& f) { Set16(f.tables["hhea"], 34, 0); }, "horizontal metrics"},
        {"no units per em", [](SmallFont& f) { Set16(f.tables["head"], 18, 0); }, "units per em"},
        {"an unknown location format", [](SmallFont& f) { Set16(f.tables["head"], 50, 7); }, "unknown kind"},
        {"a short head table", [](SmallFont& f) { f.tables["head"].resize(40); }, "head table is too short"},
        {"the character map's search fields", [](SmallFont& f) { Set16(f.tables["cmap"], 12 + 8, 64); },
         "search fields"},
        {"a character map subtable outside it",
         [](SmallFont& f) {
             Bytes& c = f.tables["cmap"];
             Set16(c, 8, 0x7fff);
         },
         "lies outside"},
        {"a character map of an unknown format", [](SmallFont& f) { Set16(f.tables["cmap"], 12, 9); }, "format 9"},
        {"kerning pairs past the table", [](SmallFont& f) { Set16(f.tables["kern"], 10, 500); }, "kerning table"},
        {"no character map", [](SmallFont& f) { f.tables.erase("cmap"); }, "missing"},
        {"a glyph count of nought", [](SmallFont& f) { Set16(f.tables["maxp"], 4, 0); }, "no glyphs"},
        {"an ascent below the descent", [](SmallFont& f) { Set16(f.tables["hhea"], 4, -300); }, "no room"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmallFont font;
        c.damage(font);
        const std::string why = Refusal(font.File());
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}

TEST(FontSafety, TheGamesFontsCutOrBentAreRefused) {
    for (const char* path : {kRoboto, kBebas}) {
        SCOPED_TRACE(path);
        const Bytes whole = FileBytes(path);
        ASSERT_GT(whole.size(), 1000u);
        ASSERT_EQ(Refusal(whole), "(accepted)");
        struct Case {
            const char* name;
            std::function<void(Bytes&)> damage;
        };
        const Case cases[] = {
            {"cut to its directory", [](Bytes& b) { b.resize(200); }},
            {"cut in half", [](Bytes& b) { b.resize(b.size() / 2); }},
            {"a table's offset past the end", [](Bytes& b) { b[12 + 8] = 0x7f; }},
            {"a table's length past the end", [](Bytes& b) { b[12 + 12] = 0x7f; }},
            {"more tables than the directory holds", [](Bytes& b) { Set16(b, 4, 0x7fff); }},
            {"a collection", [](Bytes& b) { b[0] = 't', b[1] = 't', b[2] = 'c', b[3] = 'f'; }},
            {"nothing", [](Bytes& b) { b.clear(); }},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Bytes bytes = whole;
            c.damage(bytes);
            const std::string why = Refusal(bytes);
            EXPECT_NE(why, "(accepted)");
            EXPECT_FALSE(why.empty());
        }
    }
}

TEST(FontSafety, EveryByteOfTheSmallFontFlippedIsReadOrRefused) {
    // Whatever one flipped byte does, the font is refused or it measures and draws as any font
    // (under the sanitizers a read outside it stops the test).
    const Bytes whole = SmallFont().File();
    platform::Image image(32, 16, {0, 0, 0, 0});
    int accepted = 0, refused = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        for (unsigned char flip : {0x01, 0x80, 0xff}) {
            Bytes bytes = whole;
            bytes[i] ^= flip;
            std::string why;
            if (const auto font = platform::Font::FromBytes(std::move(bytes), &why)) {
                ++accepted;
                EXPECT_TRUE(std::isfinite(font->Width("AB A", 12.0f))) << "byte " << i;
                font->Draw(image, "ABBA", 0.0f, 12.0f, 12.0f, {255, 255, 255, 255});
            } else {
                ++refused;
                EXPECT_FALSE(why.empty()) << "byte " << i;
            }
        }
    }
    EXPECT_GT(accepted, 0) << "bytes that do not matter (checksums, the pad) leave a font";
    EXPECT_GT(refused, 0);
}

}  // namespace
