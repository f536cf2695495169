/*
 * Resolves resource paths against a catalogue of name sets and rules, and checks the description
 * each path yields: kind, pattern, colours, text and numbers. The fixture tests go through the
 * static Resources functions, which share one installed catalogue, so the fixture installs the
 * authored one before each test and clears it afterwards. The ResourceCatalogue tests build their
 * own catalogues instead, either directly or from inline JSON, and leave the installed one alone.
 * Bad rules must fail while the catalogue is built, whereas an unknown path merely gives null when
 * it is looked up.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "content/ResourceData.h"
#include "host/Log.h"
#include "host/resources/Resources.h"

namespace {

using host::resources::Catalogue;
using host::resources::Colour;
using host::resources::Kind;
using host::resources::Resources;

// Installs the authored catalogue for the test and removes it afterwards.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { Resources::Install(Content::LoadResourceCatalogue()); }
    // Installing null leaves nothing to resolve, so a later test cannot pass by accident on this
    // test's catalogue.
    void TearDown() override { Resources::Install(nullptr); }
};

// One path and the description it must give. The kind also chooses the loader that is called, and
// main is compared with the first colour only.
struct Known {
    const char* path;
    Kind kind;
    const char* pattern;
    Colour main;
    const char* text;
};

// The red logo, the red home kit and the red boots all expect this same value, so changing it in
// the data for one of them alone breaks the other rows.
const Colour kRed{0xc8, 0x10, 0x2e, 255};
const Colour kBlue{0x1f, 0x4f, 0xbf, 255};
const Colour kWhite{0xff, 0xff, 0xff, 255};

// A kit path gives the same picture with or without a trailing /Image, while /Field and /Keeper
// lead to textures that carry no text. The blue away kit expects white as its first colour, which
// shows that the kit as well as the team decides the colours.
TEST_F(ResourcesTest, EveryPathShapeTheGameUsesResolves) {
    const Known cases[] = {
        {"Logos/RedTeam", Kind::picture, "crest", kRed, "Red"},
        {"Logos/WhiteTeam", Kind::picture, "crest", {0xf2, 0xf2, 0xf2, 255}, "White"},
        {"Kits/RedTeam/Home", Kind::picture, "shirt", kRed, "Home"},
        {"Kits/RedTeam/Home/Image", Kind::picture, "shirt", kRed, "Home"},
        {"Kits/BlueTeam/Away/Image", Kind::picture, "shirtStripes", kWhite, "Away"},
        {"Kits/RedTeam/Home/Field/Kit", Kind::texture, "solid", kRed, ""},
        {"Kits/BlueTeam/Away/Field/Socks", Kind::texture, "solid", kWhite, ""},
        {"Kits/GreenTeam/Home/Keeper/Kit", Kind::texture, "solid", {0xf5, 0xd0, 0x00, 255}, ""},
        {"Kits/BlackTeam/Away/Keeper/Socks", Kind::texture, "solid", {0xff, 0x7f, 0x11, 255}, ""},
        {"Boots/red", Kind::texture, "solid", kRed, ""},
        {"Boots/yellow", Kind::texture, "solid", {0xf5, 0xd0, 0x00, 255}, ""},
        {"Skins/white", Kind::texture, "solid", {0xf1, 0xd3, 0xbc, 255}, ""},
        {"Positions/GK", Kind::picture, "badge", {0x2b, 0x2b, 0x2b, 255}, "GK"},
        {"Positions/LCB", Kind::picture, "badge", {0x2b, 0x2b, 0x2b, 255}, "LCB"},
        {"Formations/FourFourTwo", Kind::picture, "formation", {0x0b, 0x66, 0x23, 255}, "FourFourTwo"},
        {"Materials/Crowd", Kind::texture, "crowd", {0x27, 0x31, 0x3d, 255}, ""},
        {"Materials/AdBoards", Kind::texture, "boards", {0x0d, 0x47, 0xa1, 255}, "KORRIVO|PLUMVALE|ZINDRA"},
        {"Materials/Net", Kind::texture, "net", kWhite, ""},
        {"Materials/Ball", Kind::texture, "ball", {0xf4, 0xf4, 0xf0, 255}, ""},
        {"Materials/Flag", Kind::texture, "flag", {0xff, 0xd6, 0x00, 255}, ""},
        {"UI/Background", Kind::picture, "background", {0x0b, 0x3d, 0x1f, 255}, ""},
        {"UI/Panel", Kind::picture, "panel", {0x10, 0x1b, 0x2e, 0xff}, ""},
        {"UI/Button", Kind::picture, "button", {0x2e, 0x7d, 0x32, 255}, ""},
        {"UI/Checkmark", Kind::picture, "tick", {0xff, 0xc6, 0x29, 255}, ""},
        {"UI/Joystick", Kind::picture, "ring", {0xff, 0xff, 0xff, 0x66}, ""},
        {"UI/Blocker", Kind::picture, "veil", {0x06, 0x0a, 0x12, 0xc4}, ""},
    };
    for (const Known& k : cases) {
        // Both loader results are cast to a pointer to the common Description so that the
        // conditional expression has a single type and the checks below can be shared.
        const auto found =
            k.kind == Kind::picture
                ? std::static_pointer_cast<const host::resources::Description>(Resources::LoadPicture(k.path))
                : std::static_pointer_cast<const host::resources::Description>(Resources::LoadTexture(k.path));
        // A fatal check, because the lines below dereference the result; the later check for empty
        // colours guards colours[0] in the same way.
        ASSERT_NE(found, nullptr) << k.path;
        EXPECT_EQ(found->path, k.path);
        EXPECT_EQ(found->pattern, k.pattern) << k.path;
        ASSERT_FALSE(found->colours.empty()) << k.path;
        EXPECT_EQ(found->colours[0], k.main) << k.path;
        EXPECT_EQ(found->text, k.text) << k.path;
    }
}

// Existence only, but over full combinations: 27 badges, then 5 team colours with 2 kits each.
// That makes 10 kit pictures and, with 2 wearers and 2 parts per kit, 40 textures.
TEST_F(ResourcesTest, EveryRoleBadgeAndEveryKitTextureExists) {
    for (const char* role :
         {"GK", "RB", "RWB", "RCB", "CB",  "LCB", "LWB", "LB", "RDM", "CDM", "LDM", "RCM", "CM", "LCM",
          "RM", "LM", "RAM", "CAM", "LAM", "RW",  "LW",  "RF", "CF",  "LF",  "RS",  "ST",  "LS"}) {
        EXPECT_NE(Resources::LoadPicture(std::string("Positions/") + role), nullptr) << role;
    }
    for (const char* colour : {"Black", "Blue", "Green", "Red", "White"}) {
        for (const char* kit : {"/Home", "/Away"}) {
            // Holds for example "Kits/RedTeam/Home", to which "/Image" or "/Keeper/Socks" is then
            // added.
            const std::string root = std::string("Kits/") + colour + "Team" + kit;
            EXPECT_NE(Resources::LoadPicture(root + "/Image"), nullptr) << root;
            for (const char* who : {"/Keeper", "/Field"}) {
                for (const char* part : {"/Kit", "/Socks"}) {
                    EXPECT_NE(Resources::LoadTexture(root + who + part), nullptr) << root + who + part;
                }
            }
        }
    }
}

TEST_F(ResourcesTest, EveryInterfacePictureExists) {
    for (const char* ui :
         {"Background", "Panel", "Button", "ButtonDark", "Checkmark", "Card", "EnergyBar", "Blocker", "Joystick",
          "Arrow", "Bar", "Primary", "Secondary", "Choice", "Selected", "Focus", "PanelLight"}) {
        EXPECT_NE(Resources::LoadPicture(std::string("UI/") + ui), nullptr) << ui;
    }
}

// The painter needs both the "shorts" number and a second colour to go with it, so a kit rule that
// gives only one colour fails here even if its number is right.
TEST_F(ResourcesTest, KitTexturesTellThePainterWhereTheShortsAre) {
    for (const char* kit :
         {"Kits/RedTeam/Home/Field/Kit", "Kits/BlueTeam/Away/Field/Kit", "Kits/WhiteTeam/Away/Keeper/Kit"}) {
        const auto d = Resources::LoadTexture(kit);
        ASSERT_NE(d, nullptr) << kit;
        EXPECT_FLOAT_EQ(d->Number("shorts"), 0.25f) << kit;
        EXPECT_GE(d->colours.size(), 2u) << kit << ": the shorts' colour";
    }
}

// The first rule carries numbers and the second has none, so the test covers both the copying of
// numbers and the empty case. The whole number 1 in the JSON must read as 1.0.
TEST(ResourceCatalogue, RuleNumbersPassToTheDescriptionAndMustBeNumbers) {
    const auto file = Content::DataFile::FromText("resources.json", R"({
      "sets": {"colour": {"Red": "#ff0000"}},
      "rules": [{"path": "Kits/{colour}", "kind": "texture", "pattern": "solid", "colours": ["{colour}"],
                 "numbers": {"shorts": 0.25, "trim": 1}},
                {"path": "Plain", "kind": "texture", "pattern": "solid", "colours": ["#00ff00"]}]})");
    const auto catalogue = Content::ReadResourceCatalogue(file.Root());
    const auto kit = catalogue->Resolve("Kits/Red", Kind::texture);
    ASSERT_NE(kit, nullptr);
    EXPECT_FLOAT_EQ(kit->Number("shorts"), 0.25f);
    EXPECT_FLOAT_EQ(kit->Number("trim"), 1.0f);
    // The second argument is the fallback for a name the rule does not give; -1 is returned
    // unchanged, so it can be told from a real entry.
    EXPECT_FLOAT_EQ(kit->Number("missing", -1.0f), -1.0f);
    EXPECT_TRUE(catalogue->Resolve("Plain", Kind::texture)->numbers.empty());

    // Two ways to be wrong: an object whose value is text, and a list where an object is expected.
    for (const char* numbers : {R"("numbers": {"shorts": "a quarter"})", R"("numbers": [0.25])"}) {
        // The rule is left open after its colours so that the faulty member can be inserted; the
        // closing text then ends the rule, the list and the file.
        const auto bad = Content::DataFile::FromText(
            "resources.json", std::string(R"({"sets": {}, "rules": [{"path": "P", "kind": "texture", "pattern": "solid",
              "colours": ["#00ff00"], )") +
                                  numbers + "}]}");
        try {
            Content::ReadResourceCatalogue(bad.Root());
            FAIL() << "accepted " << numbers;
        } catch (const Content::DataError& e) {
            // A search rather than an exact match, so the key path may go on to name the entry
            // inside numbers.
            EXPECT_NE(e.KeyPath().find("rules[0].numbers"), std::string::npos) << e.KeyPath();
        }
    }
}

// Names match whole and by case: "Boots/red" resolves but "Boots/Red" does not, and
// "Positions/GKX" is not taken for "GK". A trailing slash or a missing last part also fails.
// Callers learn of a miss from the null alone, as nothing may be logged.
TEST_F(ResourcesTest, UnknownPathsAreEmptyAndReportNothing) {
    // Must exist before the first lookup, or a message from it would go unseen.
    host::LogCapture log;
    for (const char* path :
         {"", "Logos/PurpleTeam", "Logos/", "Logos/RedTeam/", "Logos/Red", "Boots/Red", "Boots/green",
          "Kits/RedTeam/Home/Field", "Kits/RedTeam/Third/Image", "/Image", "Positions/gk", "Positions/GKX", "Skins/"}) {
        EXPECT_EQ(Resources::LoadPicture(path), nullptr) << path;
        EXPECT_EQ(Resources::LoadTexture(path), nullptr) << path;
    }
    // Right path, wrong kind: a kit picture is no texture and a boot texture is no picture.
    EXPECT_EQ(Resources::LoadTexture("Kits/RedTeam/Home/Image"), nullptr);
    EXPECT_EQ(Resources::LoadPicture("Boots/red"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(log.Errors().empty());
}

// Not a fixture test, because SetUp would install a catalogue. It clears the catalogue itself and
// so does not depend on which test ran before.
TEST(Resources, NothingResolvesWithoutACatalogue) {
    Resources::Install(nullptr);
    EXPECT_EQ(Resources::LoadPicture("Logos/RedTeam"), nullptr);
}

// The first {c} in a path fixes the member and the second must repeat it: "Red/Blue" fails
// although both names belong to the set. The colour then comes from that same member, so
// "Blue/Blue" gives blue.
TEST(ResourceCatalogue, ASetUsedTwiceInOnePathTakesTheSameMember) {
    const Catalogue catalogue({{"c", {{"Red", Colour{255, 0, 0, 255}}, {"Blue", Colour{0, 0, 255, 255}}}}},
                              {{"{c}/{c}", Kind::picture, "solid", {"{c}"}, "{c}"}});
    EXPECT_NE(catalogue.Resolve("Red/Red", Kind::picture), nullptr);
    EXPECT_EQ(catalogue.Resolve("Red/Blue", Kind::picture), nullptr);
    EXPECT_EQ(catalogue.Resolve("Blue/Blue", Kind::picture)->colours[0], (Colour{0, 0, 255, 255}));
}

// Four faults, each refused by the constructor: a placeholder that names no set, a set without
// colours used as a colour, a brace that is not closed, and a colour that is neither a placeholder
// nor a hex value.
TEST(ResourceCatalogue, RejectsRulesThatNameNoSetOrAColourlessSet) {
    // Home has no colour, so {kit} may stand in a path but not in a list of colours.
    const std::vector<host::resources::NameSet> sets = {{"kit", {{"Home", std::nullopt}}}};
    EXPECT_THROW(Catalogue(sets, {{"Logos/{colour}", Kind::picture, "crest", {}, ""}}), std::invalid_argument);
    EXPECT_THROW(Catalogue(sets, {{"Kits/{kit}", Kind::picture, "shirt", {"{kit}"}, ""}}), std::invalid_argument);
    EXPECT_THROW(Catalogue(sets, {{"Kits/{kit", Kind::picture, "shirt", {}, ""}}), std::invalid_argument);
    EXPECT_THROW(Catalogue(sets, {{"Kits/{kit}", Kind::picture, "shirt", {"red"}, ""}}), std::invalid_argument);
}

// The first rule is valid and the second names a set that does not exist, so the expected key path
// "rules[1]" also shows that rules count from zero. Read from data, the fault arrives as a
// DataError with its place, not as the constructor's std::invalid_argument.
TEST(ResourceCatalogue, TheDataFileIsRejectedAtTheBadRule) {
    const auto file = Content::DataFile::FromText("resources.json", R"({
      "sets": {"colour": {"Red": "#ff0000"}},
      "rules": [{"path": "Logos/{colour}Team", "kind": "picture", "pattern": "crest", "colours": ["{colour}"]},
                {"path": "Kits/{kit}", "kind": "picture", "pattern": "shirt", "colours": []}]})");
    try {
        Content::ReadResourceCatalogue(file.Root());
        FAIL() << "accepted";
    } catch (const Content::DataError& e) {
        EXPECT_EQ(e.KeyPath(), "rules[1]");
        EXPECT_NE(e.Reason().find("kit"), std::string::npos);
    }
    // With no rules in the file, only the set's colour "red" can be at fault.
    const auto badColour =
        Content::DataFile::FromText("resources.json", R"({"sets": {"colour": {"Red": "red"}}, "rules": []})");
    EXPECT_THROW(Content::ReadResourceCatalogue(badColour.Root()), Content::DataError);
}

}  // namespace
