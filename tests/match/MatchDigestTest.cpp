/*
 * Plays seeded matches and compares the 64-bit digest of their state, first between whole runs and
 * then around single small changes. The digest is computed from the current stadium and the game's
 * random generator, both reached globally, so a match must be alive whenever it is taken. One test
 * records a digest after each frame and compares the sequences; the other holds a match still,
 * alters one thing at a time and puts it back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/Node.h"
#include "host/Random.h"
#include "host/physics/RigidBody.h"
#include "match/Ball.h"
#include "match/MatchDigest.h"
#include "match/Stadium.h"
#include "play/MatchDriver.h"
#include "player/Player.h"
#include "support/SeededMatch.h"
#include "team/Team.h"

namespace {

constexpr int kFrames = 240;

std::uint64_t Digest() { return Entities::MatchDigest(Checked(Entities::Stadium::Instance()), host::GameRandom()); }

// The digests of a match's first frames after its first kick-off.
std::vector<std::uint64_t> Digests(std::uint64_t seed) {
    // Local to the call, so one run's match is gone before the next call builds its own; only the
    // digests outlive it.
    MatchInPlay match(seed);
    std::vector<std::uint64_t> digests;
    for (int i = 0; i < kFrames; ++i) {
        match.Driver().Frame();
        digests.push_back(Digest());
    }
    return digests;
}

TEST(MatchDigest, OneSeedGivesOneSequenceAndAnotherSeedAnother) {
    const std::vector<std::uint64_t> first = Digests(3);
    EXPECT_EQ(first, Digests(3));
    const std::vector<std::uint64_t> other = Digests(4);
    // Stops the test here on a mismatch, since the loop below indexes both sequences by the length
    // of the first.
    ASSERT_EQ(other.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_NE(first[i], other[i]) << "frame " << i;
    // The match moves: no two frames in a row alike.
    for (std::size_t i = 1; i < first.size(); ++i) EXPECT_NE(first[i], first[i - 1]) << "frame " << i;
}

// Each part of the state the digest covers changes it, however little it changes.
TEST(MatchDigest, AnyChangeToWhatItCoversChangesIt) {
    MatchInPlay match(5);
    match.Driver().Frames(30);
    Entities::Stadium& stadium = Checked(Entities::Stadium::Instance());
    Entities::Ball& ball = Checked(Entities::Ball::Instance());
    Entities::Player& player = *stadium.AwayTeam()->Players()[7];
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void()> undo;
    };
    const host::Vec3 where = player.Position();
    const host::Vec3 ballVelocity = ball.RigidbodyComponent().Velocity();
    const host::Quat facing = player.GetNode().Rotation();
    const int seconds = stadium.Seconds();
    // A copy of the whole generator: a draw is undone by putting this state back, not by reversing
    // it.
    const host::Random random = host::GameRandom();
    const std::vector<Case> cases = {
        {"a player a millimetre aside", [&] { player.SetPosition(where + host::Vec3(0.001f, 0.0f, 0.0f)); },
         [&] { player.SetPosition(where); }},
        {"a player turned a little", [&] { player.GetNode().SetRotation(host::Quat::Yaw(0.01f) * facing); },
         [&] { player.GetNode().SetRotation(facing); }},
        {"the ball a little faster",
         [&] { ball.RigidbodyComponent().SetVelocity(ballVelocity + host::Vec3(0.0f, 0.0f, 0.001f)); },
         [&] { ball.RigidbodyComponent().SetVelocity(ballVelocity); }},
        {"a second on the clock", [&] { stadium.SetSeconds(seconds + 1); }, [&] { stadium.SetSeconds(seconds); }},
        {"a goal more", [&] { stadium.HomeTeam()->SetScores(stadium.HomeTeam()->Scores() + 1); },
         [&] { stadium.HomeTeam()->SetScores(stadium.HomeTeam()->Scores() - 1); }},
        {"one random draw", [] { host::GameRandom().NextU64(); }, [&] { host::GameRandom() = random; }},
    };
    // Taken once for all cases, with no frame run afterwards, so only a case's own change can move
    // the digest.
    const std::uint64_t before = Digest();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_NE(Digest(), before);
        c.undo();
        // An exact match is needed here, as the next case starts from this state.
        EXPECT_EQ(Digest(), before);
    }
}

}  // namespace
