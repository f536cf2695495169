// The authored places of a match, checked on the stadium built from the real data: every
// formation node, restart spot and support spot lies where the rules of play need it, once the
// teams' frames have turned it to their own end, and the out-of-play zones cover the lines.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/GameManager.h"
#include "host/input/InputSystem.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/Geometry.h"
#include "host/physics/RigidBody.h"
#include "host/physics/SphereCollider.h"
#include "match/Ball.h"
#include "match/Goal.h"
#include "match/GoalKickCornerKickTrigger.h"
#include "match/Stadium.h"
#include "match/ThrowInTrigger.h"
#include "player/states/ReceiveBall.h"
#include "support/MatchFixture.h"
#include "team/Formation.h"
#include "team/Team.h"

namespace {

using host::Vec3;
using Others::Enums::Difficulty;
using Others::Enums::Formation;
using Others::Enums::MatchStatus;

constexpr Formation kFormations[] = {Formation::FourOneTwoOneTwo, Formation::FourTwoThreeOne, Formation::FourFourTwo,
                                     Formation::FourThreeThree};
// The pitch is 105 by 68 with its centre at the origin: goal lines at z plus and minus 52.5, touch
// lines at x plus and minus 34.
constexpr float kHalfLength = 52.5f;
constexpr float kHalfWidth = 34.0f;
constexpr float kCentreCircle = 9.15f;
constexpr float kGoalAreaDepth = 5.5f;

std::string Name(Formation f) { return std::string(Others::Enums::ToString(f)); }

// +1 when the team defends the goal at +z, -1 at -z.
float OwnEnd(const Entities::Team& team) { return MatchFixture::GoalOf(team).z > 0.0f ? 1.0f : -1.0f; }

// A line node of a formation instance, with the bands (distances from the own goal) the team
// states clamp it to, and the fixed distances the restarts put it at.
struct Line {
    const char* name;
    host::Node* node;
    std::vector<float> distances;
};

// Gathers the distances at which each line is to be tried: both ends of six tactical bands and two
// restart distances, fourteen for each line. The pushes below rely on defenders, midfielders and
// attackers being at indexes 0, 1 and 2.
std::vector<Line> LinesOf(const Entities::Formation& f) {
    const auto& t = MatchFixture::Tuning().formationTacticsParameters;
    std::vector<Line> lines{{"defenders", f.defendersRootRegionsRoot, {}},
                            {"midfielders", f.midfieldersRootRegionsRoot, {}},
                            {"attackers", f.attackersRoot, {}}};
    for (const Managers::FormationParameters* bands :
         {&t.attackingParameters.fastParameters, &t.attackingParameters.normalParameters,
          &t.attackingParameters.slowParameters, &t.defendingParameters.deepParameters,
          &t.defendingParameters.normalParameters, &t.defendingParameters.highParameters}) {
        // The ends are enough: a line's children shift with it, so a place for a distance in
        // between lies on the straight stretch joining the two end places.
        for (float d : {bands->defendingPlayersRoot.min, bands->defendingPlayersRoot.max})
            lines[0].distances.push_back(d);
        for (float d : {bands->midfieldersPlayersRoot.min, bands->midfieldersPlayersRoot.max})
            lines[1].distances.push_back(d);
        for (float d : {bands->attackingPlayersRoot.min, bands->attackingPlayersRoot.max})
            lines[2].distances.push_back(d);
    }
    // A goal kick or the own keeper holding the ball: 30, 40 and 55 from the own goal. The other
    // side's goal kick or keeper: 30, 45 and 60 from that side's goal.
    const float pitch = 2.0f * kHalfLength;
    for (float d : {30.0f, pitch - 60.0f}) lines[0].distances.push_back(d);
    for (float d : {40.0f, pitch - 45.0f}) lines[1].distances.push_back(d);
    for (float d : {55.0f, pitch - 30.0f}) lines[2].distances.push_back(d);
    return lines;
}

// Builds a new match for each formation and checks both teams in it. Multiplying a z by own makes
// one comparison serve both ends: a positive product is the team's own half, so z -20 counts as
// own for a team whose goal is at -z.
TEST(PitchPlaces, EveryFormationSlotStandsOnThePitchInTheHalfItsSituationNeeds) {
    for (const Formation kind : kFormations) {
        SCOPED_TRACE(Name(kind));
        MatchFixture m({.formation = kind, .justBuilt = true});
        for (Entities::Team* team : {&m.home, &m.away}) {
            SCOPED_TRACE(team == &m.home ? "home" : "away");
            const float own = OwnEnd(*team);
            const Entities::Formation& f = *team->Formation();
            ASSERT_EQ(f.name, kind);
            for (int i = 0; i < 11; ++i) {
                SCOPED_TRACE(testing::Message() << "slot " << i << " " << f.kickOffRoot->Child(i)->Name());
                const Entities::Positions p = f.SlotPositions(i);
                const Vec3 kickOff = p.kickOff->Position();
                EXPECT_TRUE(m.stadium.InsideArea(kickOff));
                EXPECT_GT(kickOff.z * own, 0.0f) << "kick-off: in the own half";
                EXPECT_GE(host::Distance(kickOff, {}), kCentreCircle) << "kick-off: outside the centre circle";
                for (int j = 0; j < i; ++j) {
                    EXPECT_GE(host::Distance(kickOff, f.SlotPositions(j).kickOff->Position()), 1.0f)
                        << "shares a spot with " << j;
                }
                const Vec3 defending = p.defendCornerKick->Position();
                EXPECT_TRUE(m.stadium.InsideArea(defending));
                EXPECT_GT(defending.z * own, 0.0f) << "defending a corner: in the own half";
                const Vec3 attacking = p.attackCornerKick->Position();
                EXPECT_TRUE(m.stadium.InsideArea(attacking));
                // The goalkeeper may stay back while the team takes a corner, so slot 0 is exempt.
                if (i != 0) {
                    EXPECT_LT(attacking.z * own, 0.0f) << "attacking a corner: in the opponents' half";
                }
                ASSERT_NE(p.inGame, nullptr);
                // Places on a line are left to the loop over LinesOf below, which tries them at
                // each distance; only fixed ones are judged where they stand now.
                if (p.inGame->Parent() == f.inGameRoot) {
                    EXPECT_TRUE(m.stadium.InsideArea(p.inGame->Position()));
                }
            }
            const Vec3 keeperSpot = f.SlotPositions(0).inGame->Position();
            EXPECT_EQ(f.SlotPositions(0).inGame->Parent(), f.inGameRoot) << "the keeper does not move with a line";
            EXPECT_GT(keeperSpot.z * own, kHalfLength - 16.5f)
                << "the keeper's open-play spot: in the own penalty area";

            // Wherever the team states put a line, its players' places stay on the pitch.
            for (const Line& line : LinesOf(f)) {
                const Vec3 start = line.node->Position();
                for (const float d : line.distances) {
                    // A distance from the own goal becomes a world z: 30 gives 22.5 for a team at
                    // +z and -22.5 for one at -z. The children follow their parent, so their
                    // places are read after each move.
                    line.node->SetPosition({0.0f, 0.0f, own * (kHalfLength - d)});
                    for (std::size_t c = 0; c < line.node->ChildCount(); ++c) {
                        const Vec3 q = line.node->Child(c)->Position();
                        EXPECT_TRUE(m.stadium.InsideArea(q))
                            << line.name << " " << line.node->Child(c)->Name() << " at " << d
                            << " from the own goal: " << q.x << " " << q.z;
                    }
                }
                // The node belongs to the match's own formation, so it is put back before the next
                // line is tried.
                line.node->SetPosition(start);
            }

            // The kick-off taker's place: on the centre spot's circle, not in the opponents' half.
            const Vec3 taker = team->KickOffPosition()->Position();
            EXPECT_TRUE(m.stadium.InsideArea(taker));
            EXPECT_LT(host::Distance(taker, {}), kCentreCircle);
            EXPECT_GE(taker.z * own, 0.0f);
        }
    }
}

// Plays four formations with either side kicking off at two difficulties, sixteen matches in all,
// each from the loading screen to the first pass. The pass is judged by its effects: a receiver in
// the ReceiveBall state, a ball that moves and no errors counted by the scene.
TEST(PitchPlaces, EveryFormationGivesTheKickOffTakerAPassAndTheKickOffIsMade) {
    for (const Formation kind : kFormations) {
        for (const bool homeKicks : {true, false}) {
            for (const Difficulty difficulty : {Difficulty::easy, Difficulty::hard}) {
                SCOPED_TRACE(testing::Message() << Name(kind) << (homeKicks ? ", home kicks off" : ", away kicks off")
                                                << ", difficulty " << Others::Enums::ToString(difficulty));
                MatchFixture m({.difficulty = difficulty, .formation = kind, .tidy = false});
                m.home.SetHasKickOff(homeKicks);
                m.away.SetHasKickOff(!homeKicks);
                Entities::Team& kicking = homeKicks ? m.home : m.away;
                // Leave the loading screen; the stoppage then counts down to the kick-off.
                m.Frames(70);
                // The key stays down for one whole frame, so that the game's update can see it
                // before it is let go.
                m.scene.Input().PressKey("Space");
                m.Frames(1);
                m.scene.Input().ReleaseKey("Space");
                int frames = 0;
                // Gives up after 900 frames, so a kick-off that never comes fails the test instead
                // of hanging it.
                while (m.stadium.MatchStatus() != MatchStatus::on && frames < 60 * 15) {
                    m.Frames(1);
                    ++frames;
                }
                ASSERT_EQ(m.stadium.MatchStatus(), MatchStatus::on) << "no kick-off pass was found";
                m.Frames(1);
                Entities::Player* receiver = kicking.ReceivingPlayer();
                ASSERT_NE(receiver, nullptr);
                EXPECT_TRUE(receiver->IsCurrentState<States::Player::ReceiveBall>());
                EXPECT_NE(receiver, kicking.Players().back()) << "the taker passes to a team-mate";
                EXPECT_GT(m.ball.RigidbodyComponent().Velocity().Magnitude(), 1.0f);
                EXPECT_EQ(m.scene.ErrorCount(), 0);
            }
        }
    }
}

// ---- Zones -----------------------------------------------------------------------------------

struct Zones {
    // Sorts the trigger boxes of a built match into touch, goal-line and goal groups. North is the
    // end at +z. Goal-line and goal boxes are filed by where their team's goal lies, so the result
    // does not depend on which team defends which end.
    explicit Zones(MatchFixture& m) {
        std::vector<Others::ThrowInTrigger*> throwIns;
        m.scene.Root().GetComponentsInChildren(throwIns);
        for (auto* z : throwIns) Collect(z->GetNode(), touch);
        std::vector<Others::GoalKickCornerKickTrigger*> lines;
        m.scene.Root().GetComponentsInChildren(lines);
        for (auto* z : lines) {
            auto& list = MatchFixture::GoalOf(*z->owner).z > 0.0f ? goalLineNorth : goalLineSouth;
            Collect(z->GetNode(), list);
        }
        for (Entities::Team* team : {&m.home, &m.away}) {
            Collect(team->Goal()->GetNode(), MatchFixture::GoalOf(*team).z > 0.0f ? goalNorth : goalSouth);
        }
    }
    // Takes only trigger boxes sitting directly on the node; solid colliders and those on child
    // nodes are passed over.
    static void Collect(host::Node& node, std::vector<const host::BoxCollider*>& out) {
        for (const auto& c : node.Components()) {
            if (auto* box = dynamic_cast<const host::BoxCollider*>(c.get()); box && box->IsTrigger())
                out.push_back(box);
        }
    }
    // Whether a ball whose centre is at `centre` overlaps any of the boxes.
    static bool Touches(const std::vector<const host::BoxCollider*>& boxes, Vec3 centre) {
        // The radius is read from the ball singleton, so a match must exist when this is called.
        const float r = Entities::Ball::Instance()->SphereCollider().Radius();
        const auto ball = host::geometry::WorldShape::Sphere(centre, r);
        for (const auto* box : boxes) {
            if (host::geometry::Overlap(ball, box->Shape())) return true;
        }
        return false;
    }
    bool TouchesAny(Vec3 centre) const {
        for (const auto* list : {&touch, &goalLineNorth, &goalLineSouth, &goalNorth, &goalSouth}) {
            if (Touches(*list, centre)) return true;
        }
        return false;
    }
    // Not owned: these point at colliders in the match's scene, so the fixture must outlive the
    // Zones built from it.
    std::vector<const host::BoxCollider*> touch, goalLineNorth, goalLineSouth, goalNorth, goalSouth;
};

// Samples ball positions along the four lines, just wholly over and just short of it, and checks
// which group of zones answers. This is geometry only: the test runs no frames and leaves the real
// ball where it is.
TEST(PitchPlaces, TheZonesTakeABallThatHasWhollyCrossedALineAndNoOtherBall) {
    MatchFixture m;
    const Zones zones(m);
    // Stops if a group is not complete, because an empty one would let the checks that expect no
    // touch pass without testing anything.
    ASSERT_EQ(zones.touch.size(), 2u);
    ASSERT_EQ(zones.goalLineNorth.size(), 4u);
    ASSERT_EQ(zones.goalLineSouth.size(), 4u);
    ASSERT_EQ(zones.goalNorth.size(), 1u);
    ASSERT_EQ(zones.goalSouth.size(), 1u);
    const float r = m.ball.SphereCollider().Radius();
    // A ball is out once its centre is more than its radius past the line; the 0.005 either way
    // keeps the samples off the exact boundary, where rounding could decide.
    const float over = r + 0.005f;      // the ball's centre this far beyond a line: wholly over
    const float touching = r - 0.005f;  // still touching the line
    // The goal is 7.32 wide, so its inner half is 3.66 and, with a post of 0.12, its outer edge is
    // at 3.78.
    const float goalHalf = 7.32f * 0.5f;
    const float postOuter = goalHalf + 0.12f;

    // Steps of 0.25 are exact in floating point, so the sweep ends on 52.5 itself and takes in
    // both corners.
    for (float z = -kHalfLength; z <= kHalfLength; z += 0.25f) {
        for (const float side : {-1.0f, 1.0f}) {
            for (const float height : {r, 3.0f, 20.0f}) {
                EXPECT_TRUE(Zones::Touches(zones.touch, {side * (kHalfWidth + over), height, z}))
                    << "over a touch line at z " << z;
            }
            if (std::fabs(z) < kHalfLength) {
                EXPECT_FALSE(zones.TouchesAny({side * (kHalfWidth + touching), r, z})) << "on a touch line at z " << z;
            }
        }
    }
    // Beyond a corner, over both lines, some zone takes the ball.
    for (const float side : {-1.0f, 1.0f}) {
        for (const float end : {-1.0f, 1.0f}) {
            for (const float beyond : {over, 1.0f, 5.0f}) {
                EXPECT_TRUE(zones.TouchesAny({side * (kHalfWidth + beyond), r, end * (kHalfLength + beyond)}));
            }
        }
    }
    // Runs from -36 to 36, two beyond either touch line, so the goal-line zones must also reach
    // past the corners.
    for (float x = -kHalfWidth - 2.0f; x <= kHalfWidth + 2.0f; x += 0.25f) {
        for (const float end : {-1.0f, 1.0f}) {
            const auto& line = end > 0 ? zones.goalLineNorth : zones.goalLineSouth;
            const auto& goal = end > 0 ? zones.goalNorth : zones.goalSouth;
            const float z = end * (kHalfLength + over);
            SCOPED_TRACE(testing::Message() << "over the goal line at z " << end * kHalfLength << ", x " << x);
            // Either wholly between the posts or wholly outside them: from 3.66 - r to 3.78 + r
            // the ball would overlap a post, so neither outcome is asked for there.
            if (std::fabs(x) < goalHalf - r) {
                EXPECT_TRUE(Zones::Touches(goal, {x, r, z})) << "a goal";
                EXPECT_FALSE(Zones::Touches(line, {x, r, z})) << "a goal is no goal kick";
                // At height 3 the answers swap: the goal-line zone takes the ball and the goal
                // zone does not, so one crossing is not both a goal and a goal kick.
                EXPECT_TRUE(Zones::Touches(line, {x, 3.0f, z})) << "over the bar";
                EXPECT_FALSE(Zones::Touches(goal, {x, 3.0f, z})) << "over the bar is no goal";
            } else if (std::fabs(x) > postOuter + r) {
                EXPECT_FALSE(Zones::Touches(goal, {x, r, z}));
                for (const float height : {r, 3.0f, 20.0f}) EXPECT_TRUE(Zones::Touches(line, {x, height, z}));
            }
            // Beyond the touch lines the touch zone may rightly take the ball, so this check stops
            // short of them.
            if (std::fabs(x) < kHalfWidth) {
                EXPECT_FALSE(zones.TouchesAny({x, r, end * (kHalfLength + touching)})) << "on the goal line";
            }
        }
    }
}

// Each zone lies at its owner's end, so its corner spot is where the opponents kick, while its
// goal-kick and keeper spots serve the owner.
TEST(PitchPlaces, RestartSpotsLieAtTheirCornersAndInTheirGoalAreas) {
    MatchFixture m;
    std::vector<Others::GoalKickCornerKickTrigger*> zones;
    m.scene.Root().GetComponentsInChildren(zones);
    ASSERT_EQ(zones.size(), 4u);
    int sides = 0;
    for (const auto* zone : zones) {
        const float own = OwnEnd(*zone->owner);
        const Vec3 corner = zone->cornerKickSpot->Position();
        const float side = corner.x > 0.0f ? 1.0f : -1.0f;
        // Adds +1 or -1 for each zone, so four zones spread evenly over the two sides sum to zero.
        sides += static_cast<int>(side);
        SCOPED_TRACE(testing::Message() << "the corner at x " << side * kHalfWidth << ", z " << own * kHalfLength);
        const Vec3 flag{side * kHalfWidth, 0.0f, own * kHalfLength};
        EXPECT_TRUE(m.stadium.InsideArea(corner));
        EXPECT_LE(host::Distance(corner, flag), 1.0f) << "a corner is taken within the corner arc";
        const Vec3 taker = zone->cornerKickTackerSpot->Position();
        EXPECT_FALSE(m.stadium.InsideArea(taker));
        EXPECT_LE(host::Distance(taker, corner), 2.5f);
        EXPECT_GT(host::Distance(taker, {}), host::Distance(corner, {})) << "the taker runs up from behind the ball";
        for (const host::Node* spot : {zone->goalKickSpot, zone->keeperSpot}) {
            const Vec3 p = spot->Position();
            EXPECT_TRUE(m.stadium.InsideArea(p)) << spot->Name();
            // At least 52.5 - 5.5 = 47 from the halfway line, towards the owner's goal.
            EXPECT_GE(p.z * own, kHalfLength - kGoalAreaDepth) << spot->Name() << " in the goal area";
            // At most 3.66 + 5.5 = 9.16 from the middle, as the goal area reaches 5.5 past each
            // post.
            EXPECT_LE(std::fabs(p.x), 7.32f * 0.5f + kGoalAreaDepth) << spot->Name() << " in the goal area";
            EXPECT_GT(p.x * side, 0.0f) << spot->Name() << " on the zone's side of the goal";
        }
    }
    EXPECT_EQ(sides, 0) << "each goal line has a zone on either side";
}

TEST(PitchPlaces, SupportSpotsLieOnThePitch) {
    MatchFixture m;
    for (const Entities::Team* team : {&m.home, &m.away}) {
        const host::Node& spots = *team->HotSpotsRoot();
        // Without a spot the loop would check nothing and the test would pass.
        ASSERT_GT(spots.ChildCount(), 0u);
        for (std::size_t i = 0; i < spots.ChildCount(); ++i) {
            EXPECT_TRUE(m.stadium.InsideArea(spots.Child(i)->Position())) << "spot " << i;
        }
    }
}

}  // namespace
