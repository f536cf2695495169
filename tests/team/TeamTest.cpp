/*
 * Checks how a team is built and how it picks players and judges passes and formation lines, with
 * a real match built by MatchFixture in place of mocks. The tests place players, ball, states and
 * difficulty by hand, call one team method, then read back the slots, requested states or targets
 * it wrote. No test here steps the match, so a change of state that a method asks for is checked
 * as a request. Table-driven tests name each case through SCOPED_TRACE, and those that share one
 * fixture between cases must put back what a case changed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "game/DataManager.h"
#include "game/GameManager.h"
#include "match/Ball.h"
#include "match/Stadium.h"
#include "player/states/Idle.h"
#include "player/states/PickOutMan.h"
#include "player/states/ReturnToHomePosition.h"
#include "player/states/Stumble.h"
#include "support/MatchFixture.h"
#include "team/Formation.h"
#include "team/Team.h"

namespace {

using host::Vec3;
using Others::Enums::Difficulty;
using Others::Enums::MatchStatus;
using Others::Enums::Side;

// Gives the source data a fixture's team is compared with: index 0 for home, 1 for away, both from
// the first competition of the first country. The at() calls throw on an index out of range
// instead of reading past the end.
const Managers::DataManager::Team& LeagueRecord(const MatchFixture& m, int index) {
    return m.world.league->Countries().at(0).competitions.at(0).teams.at(static_cast<std::size_t>(index));
}

// ---- Building a team -------------------------------------------------------------------------

TEST(TeamInit, KitNumbersOfTheWholeSquadDifferAndLieBetweenOneAndThirtyNine) {
    // Numbers are drawn at random, so a single seed could miss a duplicate by luck. Eight seeds
    // for two teams give sixteen squads.
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        MatchFixture m({.seed = seed, .tidy = false});
        for (auto [team, index] : {std::pair{&m.home, 0}, std::pair{&m.away, 1}}) {
            // A team takes at most 22 footballers from its record: 11 on the pitch, up to 5
            // substitutes and up to 6 reserves. A record of 18 splits into 11, 5 and 2, while one
            // of 25 is cut to 22 and splits into 11, 5 and 6.
            const std::size_t squad = std::min<std::size_t>(22, LeagueRecord(m, index).players.size());
            std::vector<int> numbers;
            for (const Entities::Player* p : team->Players()) numbers.push_back(p->kitNumber);
            for (const auto& p : team->Substitutes()) numbers.push_back(p.kitNumber);
            for (const auto& p : team->Reserves()) numbers.push_back(p.kitNumber);
            EXPECT_EQ(numbers.size(), squad);
            EXPECT_EQ(team->Players().size(), 11u);
            EXPECT_EQ(team->Substitutes().size(), std::min<std::size_t>(5, squad - 11));
            // The sizes are unsigned, so the test for more than 16 comes before the subtraction;
            // without it a squad of 14 would wrap round to a huge number.
            EXPECT_EQ(team->Reserves().size(), squad > 16 ? squad - 16 : 0);
            EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()).size(), numbers.size()) << "a number given twice";
            for (const int n : numbers) {
                EXPECT_GE(n, 1);
                EXPECT_LE(n, 39) << "the pool's last number, 40, is never drawn";
            }
        }
    }
}

TEST(TeamInit, PlayersStandOnTheirKickOffSpotsAndTheKickerOnTheKickOffPosition) {
    MatchFixture m({.justBuilt = true});
    // Which side kicks off is left to the match, so the test asks for it and gives the two teams
    // roles instead of assuming home.
    Entities::Team& kicking = m.home.HasKickOff() ? m.home : m.away;
    Entities::Team& other = m.home.HasKickOff() ? m.away : m.home;
    ASSERT_NE(kicking.HasKickOff(), other.HasKickOff()) << "exactly one team kicks off";

    host::Node& spot = *kicking.KickOffPosition();
    Entities::Player* kicker = kicking.Players().back();
    EXPECT_EQ(kicking.ControllingPlayer(), kicker) << "slot 10 takes the kick-off";
    EXPECT_EQ(kicker->Position(), spot.Position());
    EXPECT_EQ(kicker->HomePosition(), spot.Position());
    // Positions are compared exactly, but the facing direction gets a small tolerance because it
    // is calculated from the node's rotation and may differ in the last digits.
    const Vec3 forward = kicker->GetNode().Forward();
    EXPECT_NEAR(forward.x, spot.Forward().x, 1e-5f);
    EXPECT_NEAR(forward.z, spot.Forward().z, 1e-5f);
    EXPECT_EQ(other.ControllingPlayer(), nullptr);

    for (Entities::Team* team : {&kicking, &other}) {
        for (Entities::Player* p : team->Players()) {
            // The kicker stands on the kick-off position instead of his own formation spot, and
            // was checked above.
            if (p == kicker) continue;
            const Vec3 k = p->FormationPositions().kickOff->Position();
            EXPECT_EQ(p->Position(), k);
            EXPECT_EQ(p->HomePosition(), k);
        }
        for (Entities::Player* p : team->Players()) {
            // Position, home and steering target all agree at the start, so no player has anywhere
            // to walk before the whistle. This loop includes the kicker.
            EXPECT_EQ(p->SteeringBehavioursController().SteeringTarget(), p->HomePosition());
        }
        // Slot order is formation order, and only slot 0 keeps goal.
        EXPECT_TRUE(team->Players().front()->IsGoalkeeper());
        for (std::size_t i = 0; i < 11; ++i) {
            EXPECT_EQ(team->Players()[i]->matchRole, team->Formation()->SlotRole(static_cast<int>(i)));
        }
    }
}

// ---- Control slots ---------------------------------------------------------------------------

TEST(TeamControl, SetInControlTakesTheBallFromTheOpponentsAndTheSlotAloneDoesNot) {
    // SetControllingPlayer writes only its own team's slot, so both teams can be in control at
    // once. SetInControl also clears the opponents' slot, which is what a real change of
    // possession needs.
    MatchFixture m;
    m.away.SetInControl(&m.Away(4));
    m.home.SetControllingPlayer(&m.Home(2));
    EXPECT_EQ(m.away.ControllingPlayer(), &m.Away(4)) << "writing one team's slot leaves the other's";
    EXPECT_TRUE(m.home.InControl());
    EXPECT_TRUE(m.away.InControl());

    m.home.SetInControl(&m.Home(7));
    EXPECT_EQ(m.home.ControllingPlayer(), &m.Home(7));
    EXPECT_EQ(m.away.ControllingPlayer(), nullptr);
    EXPECT_FALSE(m.away.InControl());

    // Null is a valid argument and leaves the team without a controlling player.
    m.home.SetInControl(nullptr);
    EXPECT_FALSE(m.home.InControl());
}

// ---- The closest player ----------------------------------------------------------------------

TEST(TeamClosestPlayer, TiesGoToTheLowerSlotAndTheKeeperAndTheFallenNeverCount) {
    MatchFixture m;
    m.PlaceBall({0, 0, 0});
    struct Case {
        const char* name;
        std::vector<std::pair<int, Vec3>> places;  // slot, position; everyone else is parked
        std::vector<int> stumbling;
        int expected;  // -1 for nobody
    };
    // The ball is on the origin, so distances can be read straight from the places. The two ties
    // put slots 3 and 5 at 4 m on opposite sides and then swap sides and listing order, so slot 3
    // can win both only by its number.
    const Case cases[] = {
        {"the nearest", {{3, {0, 0, 6}}, {5, {0, 0, 4}}}, {}, 5},
        {"a tie keeps the lower slot", {{5, {4, 0, 0}}, {3, {-4, 0, 0}}}, {}, 3},
        {"a tie, the other way round", {{3, {4, 0, 0}}, {5, {-4, 0, 0}}}, {}, 3},
        {"the keeper nearest", {{0, {0, 0, 1}}, {8, {0, 0, 9}}}, {}, 8},
        {"the nearest is on the ground", {{2, {0, 0, 1}}, {9, {0, 0, 9}}}, {2}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.ParkEveryone();
        for (const auto& [slot, position] : c.places) m.Place(m.Home(slot), position);
        for (const int slot : c.stumbling) m.Enter<States::Player::Stumble>(m.Home(slot));
        m.home.CalculateClosestPlayerToBall();
        EXPECT_EQ(m.home.ClosestPlayerToBall(), &m.Home(c.expected));
        // One fixture serves all the cases, so a fallen player is put back to idle here and does
        // not carry his stumble into the next case.
        for (const int slot : c.stumbling) m.Enter<States::Player::Idle>(m.Home(slot));
    }
}

TEST(TeamClosestPlayer, IsNobodyWhenEveryOutfieldPlayerIsDown) {
    MatchFixture m;
    m.Place(m.Home(0), {0, 0, 2});
    for (int slot = 1; slot < 11; ++slot) m.Enter<States::Player::Stumble>(m.Home(slot));
    // An old answer is planted first: the null expected below then proves that the calculation
    // clears the slot when it finds nobody, and does not merely leave it alone.
    m.home.SetClosestPlayerToBall(&m.Home(4));
    m.home.CalculateClosestPlayerToBall();
    EXPECT_EQ(m.home.ClosestPlayerToBall(), nullptr);
}

// ---- Markers ---------------------------------------------------------------------------------

// Away attacks the home goal at z = -52.5 from a carrier on the centre spot. A threat is an away
// player nearer that goal than the carrier to whom a pass would get through.
struct MarkingPitch {
    // Keeps a reference to the fixture, so the fixture must outlive it. Away slots 0 to 9 go to z
    // = 5 up to z = 32, farther from the goal at z = -52.5 than the carrier at z = 0; a test then
    // brings forward only the players it wants as threats.
    explicit MarkingPitch(MatchFixture& m_) : m(m_) {
        m.SetStatus(MatchStatus::on);
        m.PlaceBall({0, 0, -1});
        m.Place(m.Away(10), {0, 0, 0}, {0, 0, -1});
        m.away.SetInControl(&m.Away(10));
        // The other away players stand behind the carrier, where they threaten nothing.
        for (int slot = 0; slot < 10; ++slot) m.Place(m.Away(slot), {40.0f, 0.0f, 5.0f + 3.0f * slot});
    }
    // An away player made a threat ahead of the carrier, with a kick that reaches him fast.
    Entities::Player& Threat(int slot, Vec3 at) {
        Entities::Player& t = m.Away(slot);
        m.Place(t, at);
        t.power = 1.0f;
        return t;
    }
    MatchFixture& m;
};

TEST(TeamMarkers, TheNearestFreeDefenderWithinFifteenMetresMarksEachThreat) {
    const Vec3 threatAt{10, 0, -20};
    struct Case {
        const char* name;
        std::vector<std::pair<int, Vec3>> defenders;  // home slot, place (goal side of the threat)
        std::vector<int> tagged, stumbling;
        int closestToBall;  // home slot the team last found nearest the ball, -1 for none
        int expected;       // home slot sent to mark, -1 for none
    };
    // Distances are from the threat at (10, 0, -20). A defender at z = -35 is exactly 15 m away
    // and is refused, so the limit is strict. For the nearer of two, slot 4 is 10 m off and slot 6
    // about 4.5 m; in the tie both are 5 m off, from offsets of 3 and 4.
    const Case cases[] = {
        {"one defender in reach", {{4, {10, 0, -26}}}, {}, {}, -1, 4},
        {"exactly fifteen metres is out of reach", {{4, {10, 0, -35}}}, {}, {}, -1, -1},
        {"the nearer of two", {{4, {10, 0, -30}}, {6, {12, 0, -24}}}, {}, {}, -1, 6},
        {"equally near: the lower slot", {{6, {13, 0, -24}}, {4, {7, 0, -24}}}, {}, {}, -1, 4},
        {"the player closest to the ball stays on the ball", {{4, {10, 0, -24}}, {6, {10, 0, -30}}}, {}, {}, 4, 6},
        {"a tagged defender is busy", {{4, {10, 0, -24}}, {6, {10, 0, -30}}}, {4}, {}, -1, 6},
        {"a fallen defender cannot", {{4, {10, 0, -24}}, {6, {10, 0, -30}}}, {}, {4}, -1, 6},
        {"the keeper never marks", {{0, {10, 0, -24}}}, {}, {}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Marking leaves a requested state and a man to mark on the players, so each case gets a
        // new match.
        MatchFixture m;
        MarkingPitch pitch(m);
        Entities::Player& threat = pitch.Threat(3, threatAt);
        for (const auto& [slot, position] : c.defenders) m.Place(m.Home(slot), position);
        for (const int slot : c.tagged) m.Home(slot).Tag();
        for (const int slot : c.stumbling) m.Enter<States::Player::Stumble>(m.Home(slot));
        // Set directly instead of calculated, so the case alone decides who is kept for the ball,
        // whatever the distances are.
        m.home.SetClosestPlayerToBall(c.closestToBall < 0 ? nullptr : &m.Home(c.closestToBall));

        m.home.FindThreateningPlayers();

        EXPECT_EQ(m.home.Threats(), std::vector<Entities::Player*>{&threat});
        // All eleven are checked, not just the expected one, so a second marker sent to the same
        // threat would fail too.
        for (int slot = 0; slot < 11; ++slot) {
            Entities::Player& p = m.Home(slot);
            const bool chosen = slot == c.expected;
            EXPECT_EQ(Requested<States::Player::PickOutMan>(p), chosen) << "home slot " << slot;
            EXPECT_EQ(p.ManToMark(), chosen ? &threat : nullptr) << "home slot " << slot;
        }
    }
}

TEST(TeamMarkers, ThreatsAreOrderedFromTheGoalOutAndAManChosenTwiceKeepsTheLast) {
    MatchFixture m;
    MarkingPitch pitch(m);
    Entities::Player& far = pitch.Threat(3, {4, 0, -12});
    Entities::Player& near = pitch.Threat(5, {4, 0, -22});
    // He is 3 m from the nearer threat and 13 m from the farther, so both choose him. Threats are
    // handled from the goal outwards, which makes the farther one the last to write his man to
    // mark. The slot numbers run the other way, so an order by slot would fail.
    m.Place(m.Home(2), {4, 0, -25});  // within fifteen metres of both, goal side of both

    m.home.FindThreateningPlayers();

    EXPECT_EQ(m.home.Threats(), (std::vector<Entities::Player*>{&near, &far}));
    EXPECT_TRUE(Requested<States::Player::PickOutMan>(m.Home(2)));
    EXPECT_EQ(m.Home(2).ManToMark(), &far) << "marking takes effect on the next frame, so the last choice stands";
}

TEST(TeamMarkers, TaggedAndFallenPlayersAreNoThreats) {
    MatchFixture m;
    MarkingPitch pitch(m);
    Entities::Player& tagged = pitch.Threat(3, {4, 0, -14});
    Entities::Player& fallen = pitch.Threat(5, {-4, 0, -14});
    Entities::Player& open = pitch.Threat(7, {0, 0, -18});
    // Both players stand ahead of the carrier just as the open one does, so it is their condition
    // and not their place that must keep them off the list.
    tagged.Tag();
    m.Enter<States::Player::Stumble>(fallen);

    m.home.FindThreateningPlayers();

    EXPECT_EQ(m.home.Threats(), std::vector<Entities::Player*>{&open});
}

// ---- Pass safety -----------------------------------------------------------------------------

// A pass from the ball on the centre spot to (0, 0, -20), or a short one to (0, 0, -8), judged
// against one away player.
struct PassLane {
    Vec3 from{0, 0, 0};
    Vec3 to{0, 0, -20};
    // Gives the kick that covers the lane and still has the wanted speed on arrival. It goes
    // through the ball's static instance, so the tests call it only after building their fixture.
    float ArrivingPower(float arriveVelocity = static_cast<float>(MatchFixture::Tuning().ballArriveVelocity)) const {
        return Entities::Ball::Instance()->FindPower(from, to, arriveVelocity);
    }
};

TEST(TeamPassSafety, OnePassAgainstOneOpponent) {
    MatchFixture m;
    m.SetDifficulty(Difficulty::easy);  // opponents run at normal pace
    m.PlaceBall({0, 0, 0});
    Entities::Player& opp = m.Away(6);
    const PassLane lane;
    const float power = lane.ArrivingPower();
    const float n = MatchFixture::Tuning().playerMoveNormalSpeed;
    struct Case {
        const char* name;
        Vec3 to;
        float power;
        Vec3 opponent;  // zero: parked
        bool safe;
    };
    // The origin doubles as the mark for a parked opponent, so no case can place him exactly on
    // the ball's spot.
    const Vec3 parked{};
    // A ball slow enough over 8 m for a runner at normal pace to cover the distance first.
    const float slow = std::sqrt(-2.0f * m.ball.Friction() * 8.0f) + 0.1f;
    // Beside the lane where the ball passes `along` metres out, `reach` times as far as a
    // runner gets while the ball travels there.
    const auto beside = [&](float along, float reach) {
        // The opponent's sideways distance is measured in running time. With a reach of 1.5 he
        // needs one and a half times as long as the ball to get to that point and is too late;
        // with 0.7 he is there first. The cases therefore hold if speeds or friction are retuned.
        const float t2 = m.ball.TimeToCoverDistance(lane.from, {0, 0, -along}, power);
        return Vec3{reach * n * t2, 0, -along};
    };
    // Friction is negative, so sqrt(-2 * friction * d) is the speed at which a ball stops after d
    // metres. Half of that speed covers a quarter of the way, 5 m of the 20, so that pass fails
    // with nobody near. The slow pass also fails against a parked opponent, since it is the time
    // for the whole distance that is compared with a runner's.
    const Case cases[] = {
        {"no opponent near", lane.to, power, parked, true},
        {"the ball cannot get there", lane.to, 0.5f * std::sqrt(-2.0f * m.ball.Friction() * 20.0f), parked, false},
        {"a runner would cover the pass first", {0, 0, -8}, slow, parked, false},
        {"standing on the lane", lane.to, power, {0, 0, -10}, false},
        {"on the lane just short of the target", lane.to, power, {0, 0, -19}, false},
        {"a metre beyond the target", lane.to, power, {0, 0, -21}, true},
        {"beyond the target and beside it", lane.to, power, {1, 0, -20.5f}, true},
        {"a metre behind the ball", lane.to, power, {0, 0, 1}, true},
        {"beside the ball, level with it", lane.to, power, {0.5f, 0, 0}, true},
        {"near the start: the ball is past first", lane.to, power, beside(2, 1.5f), true},
        {"near the end: he gets there first", lane.to, power, beside(15, 0.7f), false},
        {"far to the side", lane.to, power, beside(10, 4), true},
    };
    // The table relies on these two relations between ball and runner. If new tuning values broke
    // them, the test stops here with the reason instead of failing in a case that looks unrelated.
    ASSERT_GT(m.ball.TimeToCoverDistance({0, 0, 0}, {0, 0, -8}, slow), 8.0f / n) << "the slow case is slow enough";
    ASSERT_LT(m.ball.TimeToCoverDistance(lane.from, lane.to, power), 20.0f / n) << "the lane's pass outruns a runner";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.opponent == parked)
            m.Park(opp);
        else
            m.Place(opp, c.opponent);
        const Entities::Player* passers[] = {nullptr, &m.Home(5)};
        for (const Entities::Player* passer : passers) {
            EXPECT_EQ(m.home.IsPassSafeFromOpponent(lane.from, c.to, passer, opp, c.power), c.safe)
                << "the passer does not enter the test";
        }
    }
}

TEST(TeamPassSafety, TheOpponentsPaceFollowsTheDifficulty) {
    MatchFixture m;
    m.PlaceBall({0, 0, 0});
    const PassLane lane;
    const float power = lane.ArrivingPower();
    Entities::Player& opp = m.Away(6);
    opp.SetSprintSpeed(MatchFixture::Tuning().playerMoveFastSpeed);
    // Where the ball passes 15 m out, a normal runner is too late and a sprinter in time.
    const Vec3 foot{0, 0, -15};
    const float t2 = m.ball.TimeToCoverDistance(lane.from, foot, power);
    // Halfway between what the two paces cover in the ball's time. If they were 5 and 7 m/s and
    // the ball took 2 s, he would stand 12 m away: out of reach at 10 m, within reach at 14 m.
    const float reach = (MatchFixture::Tuning().playerMoveNormalSpeed + opp.SprintSpeed()) * 0.5f * t2;
    m.Place(opp, foot + Vec3{reach, 0, 0});

    m.SetDifficulty(Difficulty::easy);
    EXPECT_TRUE(m.home.IsPassSafeFromOpponent(lane.from, lane.to, nullptr, opp, power));
    m.SetDifficulty(Difficulty::hard);
    EXPECT_FALSE(m.home.IsPassSafeFromOpponent(lane.from, lane.to, nullptr, opp, power));
    m.SetDifficulty(Difficulty::normal);
    int safe = 0;
    // The arguments stay the same over the calls, so differing answers can only come from the pace
    // being drawn anew. Both bounds are strict, which asks for at least one of each outcome but
    // says nothing about the odds.
    const int calls = 64;
    for (int i = 0; i < calls; ++i)
        safe += m.home.IsPassSafeFromOpponent(lane.from, lane.to, nullptr, opp, power) ? 1 : 0;
    EXPECT_GT(safe, 0) << "normal difficulty sometimes draws the normal pace";
    EXPECT_LT(safe, calls) << "and sometimes the sprint";
}

TEST(TeamPassSafety, EveryOpponentCountsTheKeeperToo) {
    MatchFixture m;
    m.SetDifficulty(Difficulty::hard);
    m.PlaceBall({0, 0, 0});
    const PassLane lane;
    const float power = lane.ArrivingPower();
    EXPECT_TRUE(m.home.IsPassSafeFromAllOpponents(lane.from, lane.to, &m.Home(5), power));
    m.Place(m.Keeper(m.away), {0, 0, -12});
    EXPECT_FALSE(m.home.IsPassSafeFromAllOpponents(lane.from, lane.to, &m.Home(5), power));
    // The keeper leaves the lane again, so the next refusal must come from the outfield player.
    m.Park(m.Keeper(m.away));
    m.Place(m.Away(9), {0.5f, 0, -12});
    EXPECT_FALSE(m.home.IsPassSafeFromAllOpponents(lane.from, lane.to, &m.Home(5), power));
}

// ---- Waiting players -------------------------------------------------------------------------

TEST(TeamWaitingPlayers, OnlyIdleAndReturningPlayersAreSentHomeAndAllMustStandAtTheirTargets) {
    MatchFixture m;
    m.SetStatus(MatchStatus::on);
    // Homes move 5 m while positions and steering targets stay, so the check below still finds
    // everybody at his target. Only UpdateTargetsOfWaitingPlayers copies the new home into the
    // target.
    for (int slot = 0; slot < 11; ++slot) m.Home(slot).SetHomePosition(m.Home(slot).Position() + Vec3{0, 0, 5});
    m.Enter<States::Player::ReturnToHomePosition>(m.Home(3));
    m.Enter<States::Player::Stumble>(m.Home(4));
    EXPECT_TRUE(m.home.AllPlayersAtTarget()) << "nobody has a new target yet";

    m.home.UpdateTargetsOfWaitingPlayers();

    for (int slot = 0; slot < 11; ++slot) {
        const Entities::Player& p = m.Home(slot);
        // Slot 4 is stumbling, so he keeps his old target, which is the place where he stands.
        const bool waiting = slot != 4;
        EXPECT_EQ(p.SteeringBehavioursController().SteeringTarget(), waiting ? p.HomePosition() : p.Position()) << slot;
    }
    EXPECT_FALSE(m.home.AllPlayersAtTarget());
    // Moving the players onto their targets satisfies the check, although slot 4 is still 5 m from
    // his home: targets count, not homes.
    for (int slot = 0; slot < 11; ++slot)
        m.Home(slot).SetPosition(m.Home(slot).SteeringBehavioursController().SteeringTarget());
    EXPECT_TRUE(m.home.AllPlayersAtTarget());
}

// ---- Formation lines -------------------------------------------------------------------------

TEST(TeamFormationLines, BoundsFollowTheSideAndPositionsAreClampedToThem) {
    MatchFixture m;
    const Vec3 goal{0, 0, -52.5f};
    const Vec3 up{0, 0, 2};  // not a unit vector: only its direction counts
    float min = -1, max = -1;
    // The distances 10 and 40 are measured from the team's own goal: -52.5 + 10 = -42.5 and -52.5
    // + 40 = -12.5. For the away side they are taken off 52.5, so the farther line becomes the
    // minimum and min stays below max.
    m.home.CalculateFormationZValues(10, 40, min, max, goal, up, Side::home);
    EXPECT_FLOAT_EQ(min, -42.5f);
    EXPECT_FLOAT_EQ(max, -12.5f);
    const Vec3 down{0, 0, -1};
    m.home.CalculateFormationZValues(10, 40, min, max, -goal, down, Side::away);
    EXPECT_FLOAT_EQ(min, 12.5f);
    EXPECT_FLOAT_EQ(max, 42.5f);
    // With no side the outputs are left untouched, so a caller must have set them beforehand; the
    // sevens show that nothing was written.
    min = max = 7;
    m.home.CalculateFormationZValues(10, 40, min, max, goal, up, Side::none);
    EXPECT_EQ(min, 7);
    EXPECT_EQ(max, 7);

    struct Case {
        float displacement;
        float z;
    };
    for (const Case c : {Case{5, -40}, Case{20, -32.5f}, Case{60, -12.5f}}) {
        // A displacement of 5 lands on -47.5 and is raised to -40, 20 gives -32.5 and is kept, and
        // 60 gives 7.5 and is lowered to -12.5. The middle case also guards the scaling:
        // multiplied by the direction's length of 2, it would end at -12.5.
        const Vec3 p = m.home.CalculatePositionZValue(c.displacement, -40, -12.5f, goal, up);
        EXPECT_EQ(p, Vec3(0, 0, c.z)) << c.displacement;
    }
}

}  // namespace
