// Ray casts against a layer mask, and the layer registry they use.

#include <cmath>
#include <ostream>
#include <set>
#include <string>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using host::LayerMask;

// One row of the table below. When expectedNode is null the test stops after seeing no hit, so
// distance and normal are then mere fillers.
struct RayCase {
    const char* name;
    Vec3 origin;
    Vec3 direction;
    float maxDistance;
    int mask;
    bool hitTriggers;
    const char* expectedNode;  // null: no hit
    // Measured in world units along the ray, whatever the length of direction. For {0, -3, 3} from
    // {0, 5, -5} it is 5 * sqrt(2), about 7.07, and not the 5/3 that counting in lengths of the
    // given vector would yield.
    float distance;
    Vec3 normal;
};

void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }

// GetMask gives 0 for a name it does not know, so a misspelt layer here would match nothing and
// surface as a missed hit, not as an error.
const int kGround = LayerMask::GetMask("Ground");
const int kDefault = LayerMask::GetMask("Default");
const int kPlayers = LayerMask::GetMask("Players");
const int kZones = LayerMask::GetMask("Zones");
const float kRoot2 = std::sqrt(2.0f);

// Ground top at y = 0; a crate on the default layer from y = 0.5 to 1.5 around the origin; a
// figure at x = 3; a trigger zone over all of it up to y = 2.
class Raycast : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {
protected:
    void SetUp() override {
        AddGround();
        host::Node& crate = scene.CreateNode("Crate");
        crate.SetPosition({0.0f, 1.0f, 0.0f});
        // The box takes half extents, so centred at y = 1 it leaves a gap of 0.5 above the ground.
        // The ray that starts inside the crate relies on the ground being a separate surface
        // below.
        crate.AddComponent<host::BoxCollider>(Vec3{0.5f, 0.5f, 0.5f});
        AddFigure("Figure", {3.0f, 0.0f, 0.0f});
        AddZone("Zone", {0.0f, 1.0f, 0.0f}, {6.0f, 1.0f, 6.0f});
    }
};

TEST_P(Raycast, HitsTheNearestColliderOnTheMaskedLayers) {
    const RayCase& c = GetParam();
    host::RaycastHit hit;
    const bool found = World().Raycast(c.origin, c.direction, c.maxDistance, c.mask, hit, c.hitTriggers);
    if (!c.expectedNode) {
        // The collider is looked at only to word a failure, and a miss may leave it null, hence
        // the check.
        EXPECT_FALSE(found) << "hit " << (hit.collider ? hit.collider->NodeName() : "?");
        return;
    }
    // Must stop the test on a miss, since the next line goes through hit.collider.
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.collider->NodeName(), c.expectedNode);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    // The direction is normalised here because c.distance is a true length: {0, 5, -5} plus 5 *
    // sqrt(2) along {0, -3, 3} lands on the origin.
    const Vec3 expectedPoint = c.origin + c.direction.Normalized() * c.distance;
    EXPECT_NEAR(Distance(hit.point, expectedPoint), 0.0f, 1e-4f);
    EXPECT_NEAR(Distance(hit.normal, c.normal), 0.0f, 1e-4f);
}

// The distances follow from the fixture. Straight down from y = 5, the zone's top at 2 gives 3.0,
// the crate's at 1.5 gives 3.5 and the ground 5.0, so a reach of 3.4 just misses the crate. Along
// x from -5, the crate's face at -0.5 gives 4.5 and the figure's surface at 2.7 gives 7.7. The ray
// from the crate's centre passes out of the crate without reporting it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Raycast,
    ::testing::Values(
        RayCase{"GroundOnly", {0, 5, 0}, {0, -1, 0}, 10, kGround, false, "Ground", 5.0f, {0, 1, 0}},
        RayCase{"CrateInTheWay", {0, 5, 0}, {0, -1, 0}, 10, kDefault | kGround, false, "Crate", 3.5f, {0, 1, 0}},
        RayCase{"EverythingSkipsTriggers",
                {0, 5, 0},
                {0, -1, 0},
                10,
                LayerMask::kEverything,
                false,
                "Crate",
                3.5f,
                {0, 1, 0}},
        RayCase{"TriggersWhenAsked", {0, 5, 0}, {0, -1, 0}, 10, kZones, true, "Zone", 3.0f, {0, 1, 0}},
        RayCase{"NothingInTheMask", {0, 5, 0}, {0, -1, 0}, 10, LayerMask::kNothing, false, nullptr, 0, {}},
        RayCase{"TooShort", {0, 5, 0}, {0, -1, 0}, 3.4f, kDefault, false, nullptr, 0, {}},
        RayCase{"StartsInsideTheCrate",
                {0, 1, 0},
                {0, -1, 0},
                10,
                LayerMask::kEverything,
                false,
                "Ground",
                1.0f,
                {0, 1, 0}},
        RayCase{"ProbeFromTheCentreOfABall",
                {-2, kBallRadius, 0},
                {0, -1, 0},
                kBallRadius + 0.05f,
                kGround,
                false,
                "Ground",
                kBallRadius,
                {0, 1, 0}},
        RayCase{"ProbeOfABallInTheAir", {-2, 0.3f, 0}, {0, -1, 0}, kBallRadius + 0.05f, kGround, false, nullptr, 0, {}},
        RayCase{"FigureBehindTheCrate", {-5, 0.9f, 0}, {1, 0, 0}, 20, kPlayers, false, "Figure", 7.7f, {-1, 0, 0}},
        RayCase{"CrateBeforeTheFigure",
                {-5, 0.9f, 0},
                {1, 0, 0},
                20,
                kDefault | kPlayers,
                false,
                "Crate",
                4.5f,
                {-1, 0, 0}},
        RayCase{
            "UnnormalisedDirection", {0, 5, -5}, {0, -3, 3}, 20, kGround, false, "Ground", 5.0f * kRoot2, {0, 1, 0}},
        RayCase{"ZeroDirection", {0, 5, 0}, {0, 0, 0}, 10, LayerMask::kEverything, false, nullptr, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, RaycastSeesATeleportedColliderAtOnceAndSkipsInactiveOnes) {
    AddGround();
    host::Node& figure = AddFigure("Figure", {10.0f, 0.0f, 0.0f});
    host::RaycastHit hit;
    const int players = LayerMask::GetMask("Players");
    EXPECT_FALSE(World().Raycast({0, 1, -5}, {0, 0, 1}, 10, players, hit));
    // No frame or step runs between this move and the next cast, so the cast itself has to see the
    // new position.
    figure.SetPosition({0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(World().Raycast({0, 1, -5}, {0, 0, 1}, 10, players, hit));
    // The ray starts 5 away from the figure's axis and meets its surface 0.3 sooner.
    EXPECT_NEAR(hit.distance, 4.7f, 1e-4f);
    figure.SetActive(false);
    EXPECT_FALSE(World().Raycast({0, 1, -5}, {0, 0, 1}, 10, players, hit));
}

TEST(LayerMask, NamedLayersAreDistinctAndRoundTrip) {
    std::set<int> seen;
    for (const char* name : {"Default", "Ground", "Players", "Ball", "Zones", "UI"}) {
        const int layer = LayerMask::NameToLayer(name);
        // Both range checks stop the test, because a negative layer must not reach the shift
        // below.
        ASSERT_GE(layer, 0) << name;
        ASSERT_LT(layer, LayerMask::kLayerCount) << name;
        EXPECT_TRUE(seen.insert(layer).second) << name << " shares a layer";
        EXPECT_EQ(LayerMask::LayerToName(layer), name);
        EXPECT_EQ(LayerMask::GetMask(name), 1 << layer);
        EXPECT_TRUE(LayerMask::Contains(LayerMask::GetMask(name), layer));
    }
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
}

TEST(LayerMask, ANameIsRefusedOutOfRangeEmptyOrTwiceAndRenamingFreesTheOldName) {
    EXPECT_THROW(LayerMask::Define(32, "Sky"), std::invalid_argument);
    EXPECT_THROW(LayerMask::Define(-1, "Sky"), std::invalid_argument);
    EXPECT_THROW(LayerMask::Define(7, ""), std::invalid_argument);
    EXPECT_THROW(LayerMask::Define(7, "Ground"), std::invalid_argument) << "Ground is layer 1";
    // The refused calls above left layer 7 free to name. The registry is shared and nothing here
    // restores it, so the layer stays "Stands" for whatever runs later in the process.
    LayerMask::Define(7, "Sky");
    LayerMask::Define(7, "Stands");
    EXPECT_EQ(LayerMask::NameToLayer("Sky"), -1);
    EXPECT_EQ(LayerMask::NameToLayer("Stands"), 7);
}

TEST(LayerMask, UnknownNamesAddNothingAndMasksCombine) {
    EXPECT_EQ(LayerMask::NameToLayer("ground"), -1) << "names are case-sensitive";
    EXPECT_EQ(LayerMask::GetMask("Nowhere"), 0);
    EXPECT_EQ(LayerMask::LayerToName(31), "");
    const int both = LayerMask::GetMask({"Ground", "Ball", "Nowhere"});
    EXPECT_EQ(both, LayerMask::GetMask("Ground") | LayerMask::GetMask("Ball"));
    EXPECT_FALSE(LayerMask::Contains(both, LayerMask::NameToLayer("Players")));
    // NameToLayer answers -1 for an unknown name, so its result can go straight into Contains:
    // even the full mask must say no to it.
    EXPECT_FALSE(LayerMask::Contains(LayerMask::kEverything, -1));
    EXPECT_TRUE(LayerMask::Contains(LayerMask::kEverything, 31));
}

}  // namespace
}  // namespace physics_test
