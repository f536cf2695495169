// The match officials: where each goes for the ball and the defences (a table of situations),
// that nothing of the match meets them, that a match plays the same to the digest with them on the
// pitch or taken off it, and that the flag and the card come and go with the calls.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/ClubData.h"
#include "content/ResourceData.h"
#include "host/Node.h"
#include "host/Random.h"
#include "host/physics/Collider.h"
#include "host/physics/RigidBody.h"
#include "host/resources/Resources.h"
#include "match/Ball.h"
#include "match/MatchDigest.h"
#include "match/Officials.h"
#include "match/Stadium.h"
#include "player/Player.h"
#include "support/SeededMatch.h"
#include "team/Team.h"

namespace {

using namespace Entities;
using host::Vec3;
namespace Place = Entities::OfficialsPlacement;
constexpr float kNone = Place::kNoDefender;

struct Case {
    const char* name;
    Vec3 ball;
    Vec3 ballVelocity;
    float lastDefenderLow;   // the offside line of the goal at -z
    float lastDefenderHigh;  // and of the goal at +z
    Vec3 referee, assistantLow, assistantHigh;
};

TEST(OfficialsPlacement, EachGoesWhereTheBallAndTheDefencesSendHim) {
    Place::Measures m;  // 68 x 105, assistants 1.5 m outside the lines
    const float near = m.halfWidth + m.assistantOut;
    const Case cases[] = {
        {"kick-off: the referee 10 m off the ball, the assistants level with the defences",
         {0, 0, 0},
         {},
         -30.0f,
         30.0f,
         {10, 0, 0},
         {near, 0, -30},
         {-near, 0, 30}},
        {"the ball beyond the last defender: the assistant goes with the ball",
         {5, 0, -45},
         {},
         -40.0f,
         10.0f,
         {-13, 0, -45},
         {near, 0, -45},
         {-near, 0, 10}},
        {"the defence behind the ball: the assistant stays level with the defence",
         {0, 0, 30},
         {},
         -20.0f,
         40.0f,
         {10.69f, 0, 30},
         {near, 0, -20},
         {-near, 0, 40}},
        {"a defence pushed over halfway: its assistant waits on the halfway line",
         {0, 0, 20},
         {},
         5.0f,
         45.0f,
         {10, 0, 20},
         {near, 0, 0},
         {-near, 0, 45}},
        {"the ball over the goal line: the assistant at the corner flag, no further",
         {30, 0, 54},
         {},
         -10.0f,
         50.0f,
         {18.7f, 0, 50.5f},
         {near, 0, -10},
         {-near, 0, 52.5f}},
        {"a side without two players: the assistant follows the ball",
         {0, 0, -20},
         {},
         kNone,
         kNone,
         {-10, 0, -20},
         {near, 0, -20},
         {-near, 0, 0}},
        {"the ball struck at the referee: he steps out of its lane",
         {0, 0, 0},
         {10, 0, 0},
         -30.0f,
         30.0f,
         {10, 0, -5},
         {near, 0, -30},
         {-near, 0, 30}},
        {"a ball rolling slowly at him: he stays",
         {0, 0, 0},
         {1, 0, 0},
         -30.0f,
         30.0f,
         {10, 0, 0},
         {near, 0, -30},
         {-near, 0, 30}},
        {"a ball going away from him: he stays",
         {0, 0, 0},
         {-10, 0, 0},
         -30.0f,
         30.0f,
         {10, 0, 0},
         {near, 0, -30},
         {-near, 0, 30}},
        {"near the goal line: the referee stays inside the pitch",
         {0, 0, -52},
         {},
         -50.0f,
         0.0f,
         {-18, 0, -50.5f},
         {near, 0, -52},
         {-near, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Place::Situation s;
        s.ball = c.ball;
        s.ballVelocity = c.ballVelocity;
        s.secondLast = {c.lastDefenderLow, c.lastDefenderHigh};
        const Place::Places at = Place::Place(m, s);
        const Vec3 want[3] = {c.referee, c.assistantLow, c.assistantHigh};
        const Vec3 got[3] = {at.referee, at.assistants[0], at.assistants[1]};
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(got[i].x, want[i].x, 0.05f) << "official " << i;
            EXPECT_NEAR(got[i].z, want[i].z, 0.05f) << "official " << i;
            EXPECT_EQ(got[i].y, 0.0f);
        }
        // Wherever the ball is, the referee keeps his distance from it (the pitch's edge aside).
        const float d = host::Distance(at.referee, c.ball.Flat());
        EXPECT_GE(d, std::min(m.refereeNearest, 9.0f) - 0.01f);
    }
}

// A match's digest every 30 frames, its summary, and what the officials did in it.
struct Played {
    MatchSummary summary;
    std::vector<std::uint64_t> digests;
    int flagFrames = 0, offsides = 0, cards = 0, cardFrames = 0;
    int offLine = 0, outOfHalf = 0, frames = 0;
    std::vector<float> refereeToBall;
    std::vector<std::string> faults;
};

Played Play(std::uint64_t seed, bool rules, bool withOfficials) {
    Played p;
    SeededMatch match;
    match.seed = seed;
    match.rules = rules;
    bool checkedBodies = false;
    bool flagUp = false;
    const Player* booked = nullptr;
    float cardSeconds = 0.0f;
    match.onFrame = [&](const Stadium& stadium) {
        const Officials* officials = Officials::Instance();
        if (!officials) return;
        const std::uint64_t frame = stadium.GetScene().GetTime().frameCount - 1;
        if (frame % 30 == 0) p.digests.push_back(MatchDigest(stadium, host::GameRandom()));
        if (!withOfficials) {
            // Off the pitch from the match's first frame: they never run again.
            const_cast<host::Node&>(officials->GetNode()).SetActive(false);
            return;
        }
        if (!checkedBodies) {
            // Nothing of theirs is a body the ball or a player can meet.
            std::vector<host::Collider*> colliders;
            officials->GetNode().GetComponentsInChildren(colliders);
            std::vector<host::RigidBody*> bodies;
            officials->GetNode().GetComponentsInChildren(bodies);
            EXPECT_TRUE(colliders.empty());
            EXPECT_TRUE(bodies.empty());
            checkedBodies = true;
        }
        const float dt = stadium.GetScene().GetTime().frameDuration;
        for (const MatchEvent& e : stadium.EventsOf(frame)) {
            if (e.As<Event::Offside>()) ++p.offsides;
            if (const auto* card = e.As<Event::Card>()) {
                ++p.cards;
                booked = card->player;
                cardSeconds = 0.0f;
            }
        }
        if (stadium.IsOver() || !stadium.HomeTeam()) return;
        ++p.frames;
        using Who = Officials::Who;
        const Place::Measures& m = officials->Measures();
        for (const Who who : {Who::assistantNear, Who::assistantFar}) {
            const Vec3 at = officials->Get(who).position;
            const float line = (who == Who::assistantNear ? 1.0f : -1.0f) * (m.halfWidth + m.assistantOut);
            if (std::fabs(at.x - line) > 1.0f) {
                ++p.offLine;
                if (p.offLine < 4)
                    p.faults.push_back("off his line at frame " + std::to_string(frame) + ": x " +
                                       std::to_string(at.x) + " z " + std::to_string(at.z) + " status " +
                                       std::to_string(static_cast<int>(stadium.MatchStatus())));
            }
            const float half = who == Who::assistantNear ? -at.z : at.z;
            if (half < -1.0f || half > m.halfLength + 1.0f) ++p.outOfHalf;
        }
        const bool raised = officials->FlagRaised(Who::assistantNear) || officials->FlagRaised(Who::assistantFar);
        if (raised) ++p.flagFrames;
        // A flag goes up only at an offside call.
        if (raised && !flagUp && p.offsides == 0) p.faults.push_back("a flag raised with no offside called");
        flagUp = raised;
        if (const Officials::CardShown* shown = officials->Card()) {
            ++p.cardFrames;
            if (shown->player != booked) p.faults.push_back("a card over a player who was not booked");
            cardSeconds += dt;
            if (cardSeconds > Officials::kCardSeconds + 0.1f) p.faults.push_back("a card shown too long");
        }
        if (stadium.MatchStatus() == Others::Enums::MatchStatus::on) {
            if (const Ball* ball = Ball::Instance())
                p.refereeToBall.push_back(host::Distance(officials->Get(Who::referee).position, ball->Position()));
        }
    };
    p.summary = PlayMatch(match);
    return p;
}

TEST(Officials, AMatchPlaysTheSameToTheDigestWithOrWithoutThem) {
    for (const bool rules : {false, true}) {
        SCOPED_TRACE(rules ? "rules on" : "rules off");
        const std::uint64_t seed = rules ? 3 : 2;
        const Played with = Play(seed, rules, true);
        const Played without = Play(seed, rules, false);
        ASSERT_TRUE(with.summary.finished) << Describe(with.summary);
        EXPECT_EQ(Describe(with.summary), Describe(without.summary));
        EXPECT_EQ(with.digests, without.digests);
        EXPECT_GT(with.digests.size(), 100u);
    }
}

TEST(Officials, KeepTheirLinesAndTheirDistanceAndSignalOnlyTheCalls) {
    int cards = 0, cardFrames = 0;
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Played p = Play(seed, true, true);
        ASSERT_TRUE(p.summary.finished);
        for (const std::string& fault : p.faults) ADD_FAILURE() << fault;
        EXPECT_EQ(p.offLine, 0) << "of " << p.frames << " frames";
        EXPECT_EQ(p.outOfHalf, 0);
        // A flag is up only after an offside, and for every offside it is up a while.
        if (p.offsides == 0) {
            EXPECT_EQ(p.flagFrames, 0);
        } else {
            EXPECT_GT(p.flagFrames, 30 * p.offsides);
        }
        // The referee follows play from a distance: close enough to see it, rarely in it.
        ASSERT_FALSE(p.refereeToBall.empty());
        std::sort(p.refereeToBall.begin(), p.refereeToBall.end());
        const float median = p.refereeToBall[p.refereeToBall.size() / 2];
        EXPECT_GT(median, 6.0f);
        EXPECT_LT(median, 22.0f);
        cards += p.cards;
        cardFrames += p.cardFrames;
    }
    // Each card is held up for about two seconds.
    if (cards > 0) {
        EXPECT_GE(cardFrames, cards * 100);
        EXPECT_LE(cardFrames, cards * 130);
    }
}

// The officials' kit is told apart from every club's and every keeper's at a glance.
TEST(Officials, WearAKitNoClubOrKeeperWears) {
    const auto catalogue = Content::LoadResourceCatalogue();
    const auto kit = catalogue->Resolve("Kits/Officials/Kit", host::resources::Kind::texture);
    ASSERT_TRUE(kit);
    ASSERT_FALSE(kit->colours.empty());
    const host::resources::Colour shirt = kit->colours.front();
    // The weighted ("redmean") distance between two colours, 0 to about 765.
    const auto apart = [](host::resources::Colour a, host::resources::Colour b) {
        const double r = (a.r + b.r) / 2.0;
        const double dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
        return std::sqrt((2.0 + r / 256.0) * dr * dr + 4.0 * dg * dg + (2.0 + (255.0 - r) / 256.0) * db * db);
    };
    int seen = 0;
    // The colour teams' kits, and every authored club's.
    for (const char* colour : {"Black", "Blue", "Green", "Red", "White"}) {
        for (const char* kind : {"Home", "Away"}) {
            for (const char* who : {"Field", "Keeper"}) {
                const std::string path = std::string("Kits/") + colour + "Team/" + kind + "/" + who + "/Kit";
                const auto other = catalogue->Resolve(path, host::resources::Kind::texture);
                ASSERT_TRUE(other) << path;
                for (const host::resources::Colour c : other->colours) EXPECT_GT(apart(shirt, c), 150.0) << path;
                ++seen;
            }
        }
    }
    const Content::Clubs clubs = Content::LoadClubs();
    for (const host::resources::Rule& rule : clubs.art) {
        if (rule.kind != host::resources::Kind::texture || !rule.path.ends_with("/Kit")) continue;
        for (const std::string& text : rule.colours) {
            const auto c = host::resources::ParseColour(text);
            ASSERT_TRUE(c) << rule.path << " " << text;
            EXPECT_GT(apart(shirt, *c), 150.0) << rule.path << " " << text;
        }
        ++seen;
    }
    EXPECT_GT(seen, 100);  // 42 clubs, two kits each, field players and keepers
}

}  // namespace
