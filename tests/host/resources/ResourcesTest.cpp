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
    void TearDown() override { Resources::Install(nullptr); }
};

struct Known {
    const char* path;
    Kind kind;
    const char* pattern;
    Colour main;
    const char* text;
};

const Colour kRed{0xc8, 0x10, 0x2e, 255};
const Colour kBlue{0x1f, 0x4f, 0xbf, 255};
const Colour kWhite{0xff, 0xff, 0xff, 255};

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
    };
    for (const Known& k : cases) {
        const auto found = k.kind == Kind::picture
                               ? std::static_pointer_cast<const host::resources::Description>(Resources::LoadPicture(k.path))
                               : std::static_pointer_cast<const host::resources::Description>(Resources::LoadTexture(k.path));
        ASSERT_NE(found, nullptr) << k.path;
        EXPECT_EQ(found->path, k.path);
        EXPECT_EQ(found->pattern, k.pattern) << k.path;
        ASSERT_FALSE(found->colours.empty()) << k.path;
        EXPECT_EQ(found->colours[0], k.main) << k.path;
        EXPECT_EQ(found->text, k.text) << k.path;
    }
}

TEST_F(ResourcesTest, EveryRoleBadgeAndEveryKitTextureExists) {
    for (const char* role : {"GK", "RB", "RWB", "RCB", "CB", "LCB", "LWB", "LB", "RDM", "CDM", "LDM", "RCM", "CM", "LCM",
                             "RM", "LM", "RAM", "CAM", "LAM", "RW", "LW", "RF", "CF", "LF", "RS", "ST", "LS"}) {
        EXPECT_NE(Resources::LoadPicture(std::string("Positions/") + role), nullptr) << role;
    }
    for (const char* colour : {"Black", "Blue", "Green", "Red", "White"}) {
        for (const char* kit : {"/Home", "/Away"}) {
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

TEST_F(ResourcesTest, UnknownPathsAreEmptyAndReportNothing) {
    host::LogCapture log;
    for (const char* path : {"", "Logos/PurpleTeam", "Logos/", "Logos/RedTeam/", "Logos/Red", "Boots/Red", "Boots/green",
                             "Kits/RedTeam/Home/Field", "Kits/RedTeam/Third/Image", "/Image", "Positions/gk",
                             "Positions/GKX", "Skins/"}) {
        EXPECT_EQ(Resources::LoadPicture(path), nullptr) << path;
        EXPECT_EQ(Resources::LoadTexture(path), nullptr) << path;
    }
    // Right path, wrong kind: a kit picture is no texture and a boot texture is no picture.
    EXPECT_EQ(Resources::LoadTexture("Kits/RedTeam/Home/Image"), nullptr);
    EXPECT_EQ(Resources::LoadPicture("Boots/red"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(log.Errors().empty());
}

TEST(Resources, NothingResolvesWithoutACatalogue) {
    Resources::Install(nullptr);
    EXPECT_EQ(Resources::LoadPicture("Logos/RedTeam"), nullptr);
}

TEST(ResourceCatalogue, ASetUsedTwiceInOnePathTakesTheSameMember) {
    const Catalogue catalogue({{"c", {{"Red", Colour{255, 0, 0, 255}}, {"Blue", Colour{0, 0, 255, 255}}}}},
                              {{"{c}/{c}", Kind::picture, "solid", {"{c}"}, "{c}"}});
    EXPECT_NE(catalogue.Resolve("Red/Red", Kind::picture), nullptr);
    EXPECT_EQ(catalogue.Resolve("Red/Blue", Kind::picture), nullptr);
    EXPECT_EQ(catalogue.Resolve("Blue/Blue", Kind::picture)->colours[0], (Colour{0, 0, 255, 255}));
}

TEST(ResourceCatalogue, RejectsRulesThatNameNoSetOrAColourlessSet) {
    const std::vector<host::resources::NameSet> sets = {{"kit", {{"Home", std::nullopt}}}};
    EXPECT_THROW(Catalogue(sets, {{"Logos/{colour}", Kind::picture, "crest", {}, ""}}), std::invalid_argument);
    EXPECT_THROW(Catalogue(sets, {{"Kits/{kit}", Kind::picture, "shirt", {"{kit}"}, ""}}), std::invalid_argument);
    EXPECT_THROW(Catalogue(sets, {{"Kits/{kit", Kind::picture, "shirt", {}, ""}}), std::invalid_argument);
    EXPECT_THROW(Catalogue(sets, {{"Kits/{kit}", Kind::picture, "shirt", {"red"}, ""}}), std::invalid_argument);
}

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
    const auto badColour = Content::DataFile::FromText("resources.json", R"({"sets": {"colour": {"Red": "red"}}, "rules": []})");
    EXPECT_THROW(Content::ReadResourceCatalogue(badColour.Root()), Content::DataError);
}

}  // namespace
