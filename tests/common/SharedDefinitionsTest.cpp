/*
 * Checks the small shared building blocks against values worked out by hand: enum names,
 * ground-plane geometry, random names and the settings records. The tests call the functions
 * directly and need no scene. The one state they touch in common is the game's random source,
 * which the test that draws from it seeds for itself. Tangent and foot points are compared within
 * a tolerance, the simpler results exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "common/Enums.h"
#include "common/Settings.h"
#include "common/Utilities.h"
#include "host/Random.h"

namespace {

using namespace Others::Enums;
using host::Vec3;
using Others::Utilities;

TEST(Enums, TextFormsAreExactCaseMemberNamesBothWays) {
    EXPECT_EQ(Parse<Formation>("FourFourTwo"), Formation::FourFourTwo);
    EXPECT_EQ(Parse<MatchType>("normalTimeAndAdditionalTimeOnly"), MatchType::normalTimeAndAdditionalTimeOnly);
    EXPECT_EQ(ToString(MatchStatus::prepareforkickoff), "prepareforkickoff");
    EXPECT_EQ(ToString(PreferredFoot::left), "left");
    EXPECT_EQ(static_cast<int>(PreferredFoot::left), -1);
    EXPECT_EQ(static_cast<int>(Role::ls), 26);
    // Walks the whole table, so a role whose name parses to a different role is caught without
    // being listed here.
    for (const auto& [role, name] : EnumNames<Role>::table) EXPECT_EQ(Parse<Role>(name), role);

    // TryParse answers an unknown name with an empty optional, where Parse throws.
    EXPECT_FALSE(TryParse<Difficulty>("Hard").has_value()) << "case matters";
    EXPECT_FALSE(TryParse<Side>("").has_value());
    EXPECT_FALSE(TryParse<Role>("GK").has_value());
}

TEST(Enums, ANameThatIsNoMemberIsAnErrorListingTheMembers) {
    try {
        Parse<Attack>("quick");
        // Reached only if Parse returns, so a missing exception cannot pass as success.
        FAIL();
    } catch (const EnumParseError& e) {
        EXPECT_EQ(std::string(e.what()), "\"quick\" is not one of: slow, normal, fast");
    }
}

TEST(Enums, AKickOffNodeNamedInCapitalsStillYieldsItsRoleOnceLowered) {
    std::string name = "LCB";
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_EQ(TryParse<Role>(name), Role::lcb);
    EXPECT_FALSE(TryParse<Role>("sweeper").has_value());
}

TEST(Utilities, AngleDirTellsTheSide) {
    const Vec3 fwd{0, 0, 1};
    const Vec3 up{0, 1, 0};
    // Parallel vectors have a zero cross product, so ahead and behind give the same answer and a
    // caller cannot tell them apart by it.
    EXPECT_EQ(Utilities::AngleDir(fwd, {0, 0, 5}, up), 0.0f);
    EXPECT_EQ(Utilities::AngleDir(fwd, {0, 0, -5}, up), 0.0f) << "straight behind is along fwd too";
    const float right = Utilities::AngleDir(fwd, {1, 0, 1}, up);
    const float left = Utilities::AngleDir(fwd, {-1, 0, 1}, up);
    EXPECT_NE(right, 0.0f);
    EXPECT_EQ(left, -right);
    // dot(cross(fwd, target), up) with the right-handed cross product.
    EXPECT_EQ(right, 1.0f);
}

TEST(Utilities, TangentPointsAreOnTheCircleAndPerpendicularToTheSightLine) {
    const Vec3 c{2, 0, 3};
    const float r = 2.0f;
    // The point is 10 from the centre and the radius is 2, so the tangent points lie 4 / 10 = 0.4
    // from the centre towards it, at z = 3.4 and x = 2 plus or minus about 1.96.
    const Vec3 p{2, 0, 13};
    // The height of 7 is a marker, there to show whether the call writes y.
    Vec3 t1{0, 7, 0};
    Vec3 t2{0, 7, 0};
    ASSERT_TRUE(Utilities::GetTangentPoints(c, r, p, t1, t2));
    for (const Vec3& t : {t1, t2}) {
        // Flat leaves the marker height out of the distance, which would otherwise exceed the
        // radius.
        EXPECT_NEAR(host::Distance(t.Flat(), c.Flat()), r, 1e-4f);
        EXPECT_NEAR(host::Dot(t.Flat() - c.Flat(), t.Flat() - p.Flat()), 0.0f, 1e-3f);
        EXPECT_EQ(t.y, 7.0f) << "heights are not written";
    }
    EXPECT_NE(t1, t2);
}

TEST(Utilities, NoTangentPointsFromOnOrInsideTheCircleAndTheHeightCounts) {
    const Vec3 c{0, 0, 0};
    Vec3 t1{9, 9, 9};
    Vec3 t2{9, 9, 9};
    // A 3-4-5 triangle puts the point at exactly 5 with no rounding, so this tests the boundary
    // itself.
    EXPECT_FALSE(Utilities::GetTangentPoints(c, 5.0f, {3, 0, 4}, t1, t2)) << "exactly on the circle";
    EXPECT_FALSE(Utilities::GetTangentPoints(c, 5.0f, {1, 0, 1}, t1, t2));
    // A call that returns false leaves both outputs as they were.
    EXPECT_EQ(t1, Vec3(9, 9, 9));
    // Inside the circle in the ground plane, but the vertical offset puts it outside.
    EXPECT_TRUE(Utilities::GetTangentPoints(c, 5.0f, {1, 10, 1}, t1, t2));
}

TEST(Utilities, OrthPointIsTheFootOfThePerpendicularEvenBehindTheStart) {
    struct Case {
        Vec3 point;
        Vec3 expected;
    };
    const Vec3 from{0, 0, 0};
    const Vec3 target{0, 0, 10};
    // The line runs along z, so the foot keeps the point's z and has x = 0. The second case gives
    // -6, which shows that the foot is not clamped to the segment.
    for (const Case& c : {Case{{3, 0, 4}, {0, 0, 4}}, Case{{-2, 0, -6}, {0, 0, -6}}, Case{{0, 0, 7}, {0, 0, 7}}}) {
        const Vec3 foot = Utilities::OrthPoint(from, target, c.point);
        EXPECT_NEAR(foot.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(foot.z, c.expected.z, 1e-4f);
    }
}

TEST(Utilities, RandomStringsAreCapitalsFromTheSeededSource) {
    host::GameRandom().Seed(5);
    const std::string a = Utilities::RandomString(9, false);
    const std::string b = Utilities::RandomString(9, false);
    EXPECT_EQ(a.size(), 9u);
    EXPECT_TRUE(std::all_of(a.begin(), a.end(), [](char ch) { return ch >= 'A' && ch <= 'Z'; }));
    EXPECT_NE(a, b) << "two names drawn in the same instant differ";
    host::GameRandom().Seed(5);
    // The same seed must replay the first name, so nothing but the seeded source may feed it.
    EXPECT_EQ(Utilities::RandomString(9, false), a);
    const std::string lower = Utilities::RandomString(6, true);
    EXPECT_TRUE(std::all_of(lower.begin(), lower.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; }));
}

TEST(Records, SettingsHoldTheHalfLengthTheyAreGiven) {
    // Music and sound get different values so that swapping the two would show. The volume is not
    // passed and starts at 0.
    const Managers::Settings s(true, false, 3, Difficulty::hard);
    EXPECT_EQ(s.halfLength, 3);
    EXPECT_TRUE(s.music);
    EXPECT_FALSE(s.sound);
    EXPECT_EQ(s.volume, 0.0f);
    EXPECT_EQ(s.difficulty, Difficulty::hard);
}

TEST(Records, DiagnosticTexts) {
    Managers::MatchSettings m;
    m.difficulty = Difficulty::hard;
    m.halfLength = 1;
    m.matchType = MatchType::normalTimeAndAdditionalTimeOnly;
    // The texts are compared whole, so spacing and line breaks count. The user controller's text
    // also starts with a line break, unlike this one.
    EXPECT_EQ(m.ToString(),
              "Match Difficulty: hard\nHalf Length: 1\nMatch Match Type: normalTimeAndAdditionalTimeOnly");

    Managers::UserController u;
    u.isControllingTeam = true;
    u.side = Side::home;
    u.controllingDevice = ControllingDevice::joystick;
    u.deviceID = 1;
    EXPECT_EQ(u.ToString(),
              "\nIs Controlling Team : True\nSide : home\nControlling Device :joystick\nControlling Device ID : 1");
    EXPECT_EQ(Managers::UserController{}.side, Side::none) << "no side until chosen";
}

}  // namespace
