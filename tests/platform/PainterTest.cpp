/*
 * Paints textures and interface pictures from descriptions and checks the colour at places where
 * the pattern's measures say what must be there. Describe builds the description, PaintAtItsSize
 * asks PaintSize for the dimensions and hands them to Paint, and the tests read single pixels with
 * Get or fractions of the image with At. Near compares with a tolerance where a colour may be
 * blended or shaded, while flat areas are compared exactly. No reference images are kept: expected
 * places are worked out from the description's numbers, so a change to a measure moves the sample
 * points with it or needs them worked out again. The last test asks only for the sizes of textures
 * in the game's catalogue.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/ResourceData.h"
#include "platform/art/Painter.h"

namespace {

using host::resources::Colour;
using host::resources::Description;
using host::resources::Kind;
using platform::Image;

const Colour kRed{200, 16, 46, 255};
const Colour kWhite{255, 255, 255, 255};
const Colour kBlue{31, 79, 191, 255};

// Loads the three faces from the system's font folders on every call, so no painting shares a font
// object with an earlier one. Tests of patterns that draw no text pass {} instead.
platform::PaintFonts Fonts() {
    const std::string roboto = "/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-";
    return {platform::Font::Load(roboto + "Regular.ttf"), platform::Font::Load(roboto + "Bold.ttf"),
            platform::Font::Load("/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf")};
}

// Colours go by position, and what each one means depends on the pattern; numbers go by name, and
// those left out are for the painter to fill in.
Description Describe(std::string pattern, std::vector<Colour> colours,
                     std::vector<std::pair<std::string, float>> numbers = {}, std::string text = "") {
    Description d;
    // Must come before the pattern is moved from on the next line, or the path would lose its
    // name.
    d.path = "Test/" + pattern;
    d.pattern = std::move(pattern);
    d.colours = std::move(colours);
    d.numbers = std::move(numbers);
    d.text = std::move(text);
    return d;
}

// The kind goes to both calls, so that the size and the painting are for the same use of the
// pattern.
Image PaintAtItsSize(const Description& d, Kind kind) {
    int width = 0, height = 0;
    platform::PaintSize(d, kind, width, height);
    return platform::Paint(d, kind, width, height, Fonts());
}

// Each channel, alpha included, may differ by up to the tolerance itself: (200, 16, 46) and (188,
// 16, 46) are near at 12 but not at 11.
bool Near(Colour a, Colour b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

// The texel a texture samples at (u, v), v = 0 on the top row.
Colour At(const Image& image, float u, float v) {
    // Truncates to the texel that holds the point: u = 0.5 of 256 texels is column 128. At u = 1
    // the product is the width itself, one past the end, so it is held to the last column. Callers
    // keep u and v from going negative.
    const int x = std::min(image.width - 1, static_cast<int>(u * static_cast<float>(image.width)));
    const int y = std::min(image.height - 1, static_cast<int>(v * static_cast<float>(image.height)));
    return image.Get(x, y);
}

std::string Show(Colour c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

// A small ground with the real line width: 20 x 30 m of pitch on 30 x 40 m of grass.
Description SmallPitch() {
    // The first two colours are the grass, the third the lines. With the pitch centred, 5 m of
    // grass is left on each side: the touch lines are at x = -10 and 10, the goal lines at z = -15
    // and 15. The penalty spot is then at 15 - 4 = 11 and the area's front edge at 15 - 5 = 10.
    return Describe("pitch", {{60, 141, 58, 255}, {52, 124, 50, 255}, {242, 242, 234, 255}},
                    {{"length", 30},
                     {"width", 20},
                     {"surfaceLength", 40},
                     {"surfaceWidth", 30},
                     {"lineWidth", 0.12f},
                     {"centreCircleRadius", 3},
                     {"spotRadius", 0.2f},
                     {"penaltyAreaDepth", 5},
                     {"penaltyAreaWidth", 12},
                     {"goalAreaDepth", 2},
                     {"goalAreaWidth", 6},
                     {"penaltySpotDistance", 4},
                     {"penaltyArcRadius", 3},
                     {"cornerArcRadius", 1},
                     {"goalWidth", 3},
                     {"stripes", 6}});
}

TEST(Painter, TheSameDescriptionPaintsTheSameBytes) {
    const Description cases[] = {
        SmallPitch(),
        Describe("crest", {kRed, kWhite}, {}, "Red"),
        Describe("crowd", {{39, 49, 61, 255}, kRed, kBlue, kWhite}, {{"spanU", 8}, {"spanV", 4}}),
        Describe("boards", {kBlue, kWhite}, {}, "ONE|TWO"),
        Describe("background", {{11, 61, 31, 255}}, {{"width", 160}, {"height", 90}}),
    };
    // Every byte counts, so a painter that drew on a clock, an unseeded random number or unset
    // memory would fail here.
    for (const Description& d : cases) {
        const Image first = PaintAtItsSize(d, Kind::texture);
        const Image second = PaintAtItsSize(d, Kind::texture);
        EXPECT_EQ(first.pixels, second.pixels) << d.pattern;
    }
}

TEST(Painter, EveryPatternPaintsTheAskedSize) {
    for (const char* pattern : {"solid",      "stripes", "hoops",  "crest",  "shirt", "shirtStripes", "badge",
                                "formation",  "pitch",   "crowd",  "boards", "net",   "ball",         "flag",
                                "background", "panel",   "button", "tick",   "ring",  "bar",          "unknown"}) {
        // Two colours and no numbers are fewer than some of these patterns are given elsewhere
        // (the pitch has three colours, the formation four), so this also paints them with parts
        // of the description absent. A size of 37 x 23 is neither square nor a power of two, so
        // swapped sides or rounding would show.
        const Description d = Describe(pattern, {kRed, kWhite}, {}, "GK");
        const Image image = platform::Paint(d, Kind::picture, 37, 23, Fonts());
        EXPECT_EQ(image.width, 37) << pattern;
        EXPECT_EQ(image.height, 23) << pattern;
        EXPECT_EQ(image.pixels.size(), 37u * 23u * 4u) << pattern;
    }
}

TEST(Painter, UnknownPatternsAreAFlatFillOfTheMainColourOrMagenta) {
    // The first colour is the main one, so blue is expected and red must not appear. The empty
    // braces are a set of fonts with none loaded.
    const Image filled = platform::Paint(Describe("nothingKnown", {kBlue, kRed}), Kind::texture, 5, 3, {});
    const Image bare = platform::Paint(Describe("nothingKnown", {}), Kind::picture, 2, 2, {});
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) EXPECT_EQ(filled.Get(x, y), kBlue);
    }
    EXPECT_EQ(bare.Get(1, 1), (Colour{255, 0, 255, 255}));
    int width = 0, height = 0;
    platform::PaintSize(Describe("nothingKnown", {}), Kind::texture, width, height);
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    // Asked for no pixels, it still paints one.
    EXPECT_EQ(platform::Paint(Describe("nothingKnown", {kBlue}), Kind::texture, 0, 0, {}).width, 1);
}

TEST(Painter, PitchMarkingsLieAtTheirMeasuresWithGrassBetween) {
    const Description d = SmallPitch();
    const Image image = PaintAtItsSize(d, Kind::texture);
    ASSERT_TRUE(std::has_single_bit(static_cast<unsigned>(image.width)) &&
                std::has_single_bit(static_cast<unsigned>(image.height)));
    const Colour line = d.colours[2];
    // u = 0 at x = -15, v = 0 at z = -20.
    const auto texel = [&](float x, float z) { return At(image, (x + 15.0f) / 30.0f, (z + 20.0f) / 40.0f); };
    // The centre maps to u = v = 0.5; the penalty spot below, at z = 11, to v = 31 / 40 = 0.775.
    EXPECT_TRUE(Near(texel(0.0f, 0.0f), line, 12)) << "centre spot " << Show(texel(0.0f, 0.0f));
    EXPECT_TRUE(Near(texel(0.0f, 11.0f), line, 12)) << "penalty spot";
    // This point is about 1.8 m from the centre: past the spot's 0.2 m and short of the circle's 3
    // m, so it is grass.
    EXPECT_FALSE(Near(texel(1.5f, 1.0f), line, 60)) << "inside the centre circle";
    // Clear of every marking: 5.8 m from the centre, inside the touch line at 10 and short of the
    // penalty area at z = 10.
    const Colour grass = texel(5.0f, 3.0f);
    EXPECT_GT(grass.g, grass.r + 40) << Show(grass);
    EXPECT_FALSE(Near(grass, line, 60));

    // Lines keep inside the areas they bound: the touch line's outer edge is at x = 10, and it is
    // lineWidth wide. Count the texels across it that are mostly line.
    const float texelX = 30.0f / static_cast<float>(image.width);
    // The row at z = 5 lies between the halfway line and the penalty area, so the touch line is
    // the only marking it crosses near x = 10.
    const int row = static_cast<int>((5.0f + 20.0f) / 40.0f * static_cast<float>(image.height));
    int onLine = 0;
    for (int column = 0; column < image.width; ++column) {
        // Measured at the texel's middle, hence the half.
        const float x = -15.0f + (static_cast<float>(column) + 0.5f) * texelX;
        // A red of 150 is about midway between the lighter grass (60) and the line (242), so a
        // texel counts when the line covers at least about half of it.
        if (x < 9.0f || x > 11.0f || image.Get(column, row).r < 150) continue;
        ++onLine;
        EXPECT_LE(x, 10.0f) << "line beyond the pitch";
        EXPECT_GE(x, 10.0f - 0.12f) << "line wider than its width";
    }
    // At 1024 texels across, for example, one is 0.029 m wide and the line spans 4.1 of them, so 4
    // or 5 would pass.
    EXPECT_NEAR(static_cast<float>(onLine), 0.12f / texelX, 1.0f);
    // The penalty arc shows only outside the area: on its circle beyond the area's edge, not inside.
    EXPECT_TRUE(Near(texel(0.0f, 11.0f - 2.94f), line, 40)) << "arc beyond the area";
    EXPECT_FALSE(Near(texel(2.9f, 11.0f + 0.5f), line, 60)) << "arc inside the area";
}

TEST(Painter, KitTexturesStripeAlongUAndKeepTheShortsPlain) {
    // Six pairs of stripes go round the shirt, so a pair is 1/6 of u and a stripe 1/12. A blue
    // stripe is centred on u = 0.5, and three whole pairs away another is centred on u = 0, so the
    // seam at the back falls within one colour.
    const Description stripes = Describe("stripes", {kWhite, kBlue}, {{"shorts", 0.25f}, {"count", 6}});
    const Image image = PaintAtItsSize(stripes, Kind::texture);
    EXPECT_EQ(image.width, image.height);
    // A stripe of the second colour down the front (u = 0.5), the first colour half a stripe on.
    for (const float v : {0.4f, 0.7f}) {
        EXPECT_EQ(At(image, 0.5f, v), kBlue);
        EXPECT_EQ(At(image, 0.5f + 1.0f / 12.0f, v), kWhite);
        EXPECT_EQ(At(image, 0.5f + 2.0f / 12.0f, v), kBlue);
        EXPECT_EQ(At(image, 0.001f, v), kBlue) << "the middle of the back";
    }
    // Upright: the collar along the top row, the shorts the bottom quarter.
    for (int y = image.height * 3 / 4; y < image.height; ++y) {
        // No shortsColour is given here, and the shorts take the second colour. The assertion
        // stops at the first wrong pixel instead of reporting thousands.
        for (int x = 0; x < image.width; ++x) ASSERT_EQ(image.Get(x, y), kBlue) << x << ", " << y;
    }
    // Shorts in a colour of their own, and hoops alternating up the shirt.
    const Image hoops =
        PaintAtItsSize(Describe("hoops", {kRed, kWhite, kBlue}, {{"shorts", 0.25f}, {"shortsColour", 2}, {"count", 3}}),
                       Kind::texture);
    // shortsColour counts from zero, so 2 is the third colour, blue.
    EXPECT_EQ(At(hoops, 0.3f, 0.9f), kBlue);
    // Three pairs of hoops share the 0.75 above the shorts, so each is 0.125 high. This samples v
    // = 0.043, in the first; the next samples 1.5 x 0.125 = 0.1875, the middle of the second.
    EXPECT_EQ(At(hoops, 0.3f, 0.001f + 1.0f / 12.0f * 0.5f), kRed);
    EXPECT_EQ(At(hoops, 0.3f, 0.75f / 6.0f * 1.5f), kWhite);
    // A sock's top band.
    const Image sock = PaintAtItsSize(Describe("solid", {kWhite, kRed}, {{"top", 0.2f}}), Kind::texture);
    // The band takes the second colour down to v = 0.2, and the rest of the sock takes the first.
    EXPECT_EQ(At(sock, 0.5f, 0.05f), kRed) << "at the top of the image";
    EXPECT_EQ(At(sock, 0.5f, 0.5f), kWhite);
}

TEST(Painter, PicturesPutTheirColoursWhereTheyBelong) {
    const Image crest = PaintAtItsSize(Describe("crest", {kRed, kWhite}, {}, "Red"), Kind::picture);
    EXPECT_EQ(crest.Get(0, 0).a, 0) << "a crest stands on a clear ground";
    EXPECT_TRUE(Near(At(crest, 0.2f, 0.5f), kWhite, 8)) << "the band across it";
    EXPECT_TRUE(Near(At(crest, 0.3f, 0.3f), kRed, 40)) << Show(At(crest, 0.3f, 0.3f));

    // Two alike colours still give readable detail.
    const Image pale = PaintAtItsSize(Describe("crest", {{242, 242, 242, 255}, kWhite}, {}, "White"), Kind::picture);
    // White on near-white would vanish, so the detail has to come out dark: the same point that
    // was white on the red crest.
    EXPECT_LT(At(pale, 0.2f, 0.5f).r, 100);

    const Image badge = PaintAtItsSize(Describe("badge", {{43, 43, 43, 255}, kWhite}, {}, "CAM"), Kind::picture);
    EXPECT_EQ(badge.Get(0, 0).a, 0);
    // Sampled near the left side, clear of the caption in the middle.
    EXPECT_TRUE(Near(At(badge, 0.12f, 0.5f), Colour{43, 43, 43, 255}, 12)) << Show(At(badge, 0.12f, 0.5f));
    int inked = 0;
    // Counts the pixels along the middle row where the letters' strokes cross it, so the test does
    // not depend on exact glyph shapes.
    for (int x = 0; x < badge.width; ++x) inked += Near(badge.Get(x, badge.height / 2), kWhite, 40) ? 1 : 0;
    EXPECT_GT(inked, 4) << "the caption is drawn";

    const Image shirt = PaintAtItsSize(Describe("shirtStripes", {kWhite, kBlue}, {}, "Away"), Kind::picture);
    EXPECT_EQ(shirt.Get(0, shirt.height - 1).a, 0);
    int blue = 0, white = 0;
    for (int x = 0; x < shirt.width; ++x) {
        const Colour c = shirt.Get(x, shirt.height * 6 / 10);
        // White has a high red and blue has a low one, so no pixel counts as both; the wide limits
        // leave room for shading.
        if (c.b > 150 && c.r < 120) ++blue;
        if (c.r > 200 && c.b > 200) ++white;
    }
    EXPECT_GT(blue, shirt.width / 8);
    EXPECT_GT(white, shirt.width / 8);
}

TEST(Painter, FormationsPlaceTheElevenFromNumbersOrFromTheName) {
    const Colour dot{250, 250, 250, 255}, keeper{255, 214, 0, 255};
    const Colour colours[] = {{11, 102, 35, 255}, kWhite, dot, keeper};
    // On a 105 x 68 pitch, own goal at the bottom, the team's right (+x) to the right.
    const auto pixel = [](const Image& image, float x, float z) {
        // Repeats the painter's layout: a margin of 6% of the shorter side, then one scale for
        // both axes, whichever fits. In a 200 x 300 picture the margin is 12 and the scale min(176
        // / 68, 276 / 105) = 2.59, so a keeper at z = 47 lands at y = 150 + 121 = 271. A change to
        // that layout has to be made here too.
        const float margin = std::min(image.width, image.height) * 0.06f;
        const float scale = std::min((image.width - 2 * margin) / 68.0f, (image.height - 2 * margin) / 105.0f);
        return image.Get(static_cast<int>(image.width * 0.5f + x * scale),
                         static_cast<int>(image.height * 0.5f + z * scale));
    };
    // No numbers are given, so the places have to come from the name in the text.
    const Image named =
        PaintAtItsSize(Describe("formation", {colours, colours + 4}, {}, "FourOneTwoOneTwo"), Kind::picture);
    EXPECT_TRUE(Near(pixel(named, 0.0f, 47.0f), keeper, 40)) << "the keeper by his own goal";
    EXPECT_TRUE(Near(pixel(named, 0.0f, 18.5f), dot, 40)) << "the holding midfielder alone in his line";
    // With one man in that line, a place 20 m to his left must be empty.
    EXPECT_FALSE(Near(pixel(named, -20.0f, 18.5f), dot, 40));

    std::vector<std::pair<std::string, float>> numbers;
    // Ten players stand in a row at z = 30, from x = -30 to 6 in steps of 4 m, and the last is
    // alone at (25, -40), where no other dot can be mistaken for him.
    for (int i = 0; i < 11; ++i) {
        numbers.emplace_back("x" + std::to_string(i), i == 10 ? 25.0f : -30.0f + 4.0f * static_cast<float>(i));
        numbers.emplace_back("z" + std::to_string(i), i == 10 ? -40.0f : 30.0f);
    }
    const Image placed =
        PaintAtItsSize(Describe("formation", {colours, colours + 4}, numbers, "FourFourTwo"), Kind::picture);
    EXPECT_TRUE(Near(pixel(placed, 25.0f, -40.0f), dot, 40)) << "a forward high on the right";
    // The name given would put a keeper here, but none of the numbers do.
    EXPECT_FALSE(Near(pixel(placed, 0.0f, 47.0f), keeper, 40)) << "numbers win over the name";
}

TEST(Painter, StadiumMaterialsFollowTheirMeshesCoordinates) {
    const Image net = PaintAtItsSize(Describe("net", {kWhite}), Kind::texture);
    EXPECT_EQ(net.Get(0, 0).a, 255) << "cords meet at the tile's corners";
    EXPECT_GT(net.Get(0, 0).r, 200);
    EXPECT_EQ(net.Get(net.width / 2, net.height / 2).a, 0) << "clear between the cords";
    // The middle of the top edge is cord too, so cords run along the tile's edges and join up when
    // it repeats.
    EXPECT_EQ(net.Get(net.width / 2, 0).a, 255);

    // Boards: upright, v = 0 along their top, so the panels' light top edge is the first row.
    const Image boards = PaintAtItsSize(Describe("boards", {kBlue, kWhite, kRed, kWhite}, {}, "A|B"), Kind::texture);
    EXPECT_TRUE(std::has_single_bit(static_cast<unsigned>(boards.width)));
    // Taken near the panel's left end to keep clear of its lettering.
    const Colour top = At(boards, 0.02f, 0.02f), foot = At(boards, 0.02f, 0.98f);
    EXPECT_GT(top.b, foot.b) << Show(top) << " over " << Show(foot);
    // Each sponsor takes two colours, so the second panel's ground is the third colour, red.
    EXPECT_GT(At(boards, 0.98f, 0.5f).r, At(boards, 0.98f, 0.5f).b) << "the second sponsor's panel";

    // The ball: black pentagons on white, covering roughly their share of a truncated icosahedron.
    const Image ball = PaintAtItsSize(Describe("ball", {kWhite, {0, 0, 0, 255}}), Kind::texture);
    EXPECT_EQ(ball.width, ball.height * 2);
    double black = 0.0, total = 0.0;
    for (int y = 0; y < ball.height; ++y) {
        // The picture wraps round a sphere, where rows near the poles cover less of it; a row
        // weighs the sine of its angle from the pole. With 256 rows the first weighs about 0.006
        // and the middle ones about 1.
        const double weight = std::sin((y + 0.5) / ball.height * 3.14159265);
        for (int x = 0; x < ball.width; ++x) {
            total += weight;
            if (ball.Get(x, y).r < 60) black += weight;
        }
    }
    // With flat faces and edges of 1, twelve pentagons of 1.72 and twenty hexagons of 2.60 make
    // the black share about 0.28; the limits leave room for the rounding onto a ball and for
    // seams.
    EXPECT_GT(black / total, 0.2);
    EXPECT_LT(black / total, 0.35);

    const Image flag = PaintAtItsSize(Describe("flag", {kRed, kBlue}, {{"across", 4}, {"down", 3}}), Kind::texture);
    // Checks of 1/4 by 1/3 alternate both ways: this point is in the first, the next one column
    // on, and the last one column on and one row down, which brings the first colour back.
    EXPECT_EQ(At(flag, 0.15f, 0.1f), kRed);
    EXPECT_EQ(At(flag, 0.4f, 0.1f), kBlue);
    EXPECT_EQ(At(flag, 0.4f, 0.5f), kRed);

    const Image crowd =
        PaintAtItsSize(Describe("crowd", {{39, 49, 61, 255}, kRed}, {{"spanU", 8}, {"spanV", 4}}), Kind::texture);
    EXPECT_EQ(crowd.width / 8, crowd.height / 4) << "one square cell a seat";
    int shirts = 0;
    // Steps by whole pixels of four bytes. Home red has a red of 200 and a green of 16, while the
    // dark ground's red is only 39, so the ground is not counted.
    for (std::size_t i = 0; i < crowd.pixels.size(); i += 4)
        shirts += crowd.pixels[i] > 150 && crowd.pixels[i + 1] < 60 ? 1 : 0;
    EXPECT_GT(shirts, crowd.width * crowd.height / 20) << "a crowd in the home colour";
}

TEST(Painter, InterfacePicturesAreRoundedPanelsAndControls) {
    const Colour fill{16, 27, 46, 224}, edge{255, 255, 255, 64};
    const Image panel = PaintAtItsSize(
        Describe("panel", {fill, edge}, {{"width", 100}, {"height", 60}, {"radius", 12}}), Kind::picture);
    // Pictures of panels are painted at two pixels a unit: a width of 100 gives 200.
    EXPECT_EQ(panel.width, 200);
    EXPECT_EQ(panel.Get(0, 0).a, 0) << "a rounded corner";
    EXPECT_TRUE(Near(panel.Get(panel.width / 2, panel.height * 3 / 4), fill, 4));
    // An alpha of 64 laid over one of 224 comes to 64 + 224 x 191 / 255, about 232, so a blended
    // edge is more opaque than the fill alone.
    EXPECT_GT(panel.Get(panel.width / 2, 0).a, fill.a) << "a light edge over the fill";

    const Image button = PaintAtItsSize(Describe("button", {{46, 125, 50, 255}}), Kind::picture);
    const Colour high = button.Get(button.width / 2, button.height / 4),
                 low = button.Get(button.width / 2, button.height * 3 / 4);
    EXPECT_GT(high.g, low.g) << "lighter at the top";

    const Image tick = PaintAtItsSize(Describe("tick", {{255, 214, 0, 255}}), Kind::picture);
    EXPECT_EQ(tick.Get(0, 0).a, 0);
    EXPECT_TRUE(Near(At(tick, 0.41f, 0.72f), Colour{255, 214, 0, 255}, 40)) << Show(At(tick, 0.41f, 0.72f));

    const Image ring = PaintAtItsSize(Describe("ring", {{255, 255, 255, 102}, {255, 255, 255, 179}}), Kind::picture);
    EXPECT_EQ(ring.Get(0, 0).a, 0);
    // The knob's own alpha is 179 and the ring's 102, so a value of 170 or more cannot come from
    // the ring's colour alone.
    EXPECT_GE(At(ring, 0.5f, 0.5f).a, 170) << "the knob";
    EXPECT_GE(At(ring, 0.5f + 0.45f, 0.5f).a, 100) << "the ring";

    const Image flat = PaintAtItsSize(Describe("solid", {{0, 0, 0, 153}}), Kind::picture);
    EXPECT_EQ(flat.Get(0, 0), (Colour{0, 0, 0, 153})) << "a blocker is flat to its corners";
}

// Every texture the game's data names is painted at a size the renderer can mip-map and tile.
TEST(Painter, AuthoredTexturesArePowersOfTwo) {
    const auto catalogue = Content::LoadResourceCatalogue();
    for (const char* path :
         {"Materials/Crowd", "Materials/AdBoards", "Materials/Net", "Materials/Ball", "Materials/Flag",
          "Kits/RedTeam/Home/Field/Kit", "Kits/BlueTeam/Away/Field/Kit", "Kits/BlueTeam/Home/Field/Socks",
          "Kits/GreenTeam/Away/Keeper/Kit", "Boots/red", "Skins/dark"}) {
        const auto d = catalogue->Resolve(path, Kind::texture);
        // Stops before the description is used below if the catalogue has no such path.
        ASSERT_NE(d, nullptr) << path;
        int width = 0, height = 0;
        platform::PaintSize(*d, Kind::texture, width, height);
        // A power of two has exactly one bit set: 256 passes, 300 does not, and neither does a
        // size of zero.
        EXPECT_TRUE(std::has_single_bit(static_cast<unsigned>(width)) &&
                    std::has_single_bit(static_cast<unsigned>(height)))
            << path << ": " << width << " x " << height;
        EXPECT_LE(std::max(width, height), 4096) << path;
    }
}

}  // namespace
