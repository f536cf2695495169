// Tuning probes: whole matches with what happened in them, printed for a person to read.
// Usage: touchline_probe summaries|flow|shots N, or still|keeper|kickoff SEED.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/SeededMatch.h"

// Prints match summaries for a range of seeds, for tuning: TOUCHLINE_PROBE=N runs N matches.
TEST(MatchProbe, PrintsSummaries) {
    // Each probe is switched on by its own environment variable and skipped without it, so an
    // ordinary test run does not play these matches.
    const char* env = std::getenv("TOUCHLINE_PROBE");
    if (!env) GTEST_SKIP() << "set TOUCHLINE_PROBE to run";
    // Text that is not a number reads as 0, and then no match is played.
    const int n = std::atoi(env);
    for (int i = 0; i < n; ++i) {
        SeededMatch o;
        o.seed = 100 + i;
        // The pairing follows the index: 0 plays 3, 1 plays 2, 2 plays 1, and then it repeats. The
        // two numbers always add up to 3, so a team never meets itself.
        o.homeTeam = i % 3;
        o.awayTeam = 3 - i % 3;
        const MatchSummary s = PlayMatch(o);
        std::printf("seed %d: %s\n", 100 + i, Describe(s).c_str());
        // A failed expectation does not end the test, so the remaining seeds are still played and
        // printed.
        EXPECT_EQ(s.errors, 0);
    }
}

#include "host/Node.h"
#include "match/Stadium.h"
#include "player/Player.h"
#include "support/PitchSketch.h"
#include "team/Formation.h"
#include "team/Team.h"

// Shows how both sides stand around the kick-off of one seeded match: formation, side, who
// controls the ball and a sketch of the pitch.
TEST(MatchProbe, KickOffDebug) {
    const char* env = std::getenv("TOUCHLINE_KO");
    if (!env) GTEST_SKIP() << "set TOUCHLINE_KO to run";
    SeededMatch o;
    o.seed = std::atoi(env);
    o.homeTeam = 2;
    o.awayTeam = 1;
    // 720 frames leave room for three reports, at frames 240, 480 and 720.
    o.maxFrames = 60 * 12;
    int f = 0;
    // The callback holds f by reference, so it may run only while this test's locals are alive,
    // that is, during PlayMatch. The same goes for the callbacks of the other probes.
    o.onFrame = [&f](const Entities::Stadium& s) {
        if (++f % 240 == 0) {
            for (auto* t : {s.HomeTeam(), s.AwayTeam()}) {
                std::printf("%s kickoff %d formation %s side %s\n", t->GetNode().Name().c_str(), t->HasKickOff(),
                            std::string(Others::Enums::ToString(t->Formation()->name)).c_str(),
                            std::string(Others::Enums::ToString(t->Side())).c_str());
                // A side may have no controlling player at this moment, in which case its taker
                // line is left out.
                if (t->ControllingPlayer()) {
                    auto* p = t->ControllingPlayer();
                    std::printf("  taker %s state %s pos %.1f %.1f fwd %.2f %.2f\n",
                                std::string(Others::Enums::ToString(p->matchRole)).c_str(),
                                std::string(p->CurrentStatePointer()->FullTypeName()).c_str(), p->Position().x,
                                p->Position().z, p->GetNode().Forward().x, p->GetNode().Forward().z);
                }
            }
            std::printf("%s\n", SketchPitch(s).c_str());
        }
    };
    PlayMatch(o);
}

#include <map>
#include <typeindex>

#include "host/physics/RigidBody.h"
#include "match/Ball.h"
#include "match/Goal.h"
#include "player/states/ControlBall.h"

// TOUCHLINE_FLOW=N: counts state entries and where the ball is, over N matches.
TEST(MatchProbe, Flow) {
    const char* env = std::getenv("TOUCHLINE_FLOW");
    if (!env) GTEST_SKIP() << "set TOUCHLINE_FLOW to run";
    std::map<std::string, int> entries;
    int thirds[3] = {0, 0, 0};
    // Counters declared out here add up over all the matches, whereas the table of last states
    // below starts afresh with each one.
    int inRange = 0, onFrames = 0;
    for (int i = 0; i < std::atoi(env); ++i) {
        SeededMatch o;
        o.seed = 100 + i;
        o.homeTeam = i % 3;
        o.awayTeam = 3 - i % 3;
        // Keyed by player address, which means something only within one match. Carried into the
        // next, an entry could be mistaken for a new player's last state.
        std::map<const Entities::Player*, const State*> last;
        o.onFrame = [&](const Entities::Stadium& s) {
            for (auto* t : {s.HomeTeam(), s.AwayTeam()}) {
                for (auto* p : t->Players()) {
                    const State* st = p->CurrentStatePointer();
                    // A player not seen before has a null entry, so the state he starts in counts
                    // as an entry too. After that, only a change of state object between two
                    // callbacks counts; leaving and re-entering the same one in between goes
                    // unnoticed.
                    if (last[p] != st) {
                        std::string name(st->FullTypeName());
                        // Kicks are split by the player's decision as it stands on the frame the
                        // state is first seen. Whatever is not a shot is counted as a pass.
                        if (name == "States.Player.KickBall")
                            name += p->Decision() == Others::Enums::Decision::shoot ? ".shoot" : ".pass";
                        entries[name]++;
                        last[p] = st;
                    }
                }
            }
            // Only frames of open play count, so stoppages do not weigh on the shares printed at
            // the end.
            if (s.MatchStatus() == Others::Enums::MatchStatus::on) {
                ++onFrames;
                const float z = Entities::Ball::Instance()->Position().z;
                // The cuts at 17.5 either side of the centre make a middle band 35 long: z = -20
                // goes to the first third, 0 to the second and 20 to the last.
                thirds[z < -17.5f ? 0 : (z > 17.5f ? 2 : 1)]++;
                // Folding z with the inner fabs treats both ends alike. For z = -30 the ball is
                // |30 - 52.5| = 22.5 from the goal line and counts, provided x is also within 25
                // of the middle. The test is a box, not a circle around the goal.
                if (std::fabs(std::fabs(z) - 52.5f) < 28.0f && std::fabs(Entities::Ball::Instance()->Position().x) < 25)
                    ++inRange;
            }
        };
        PlayMatch(o);
    }
    // The map is sorted by name, so the shoot and pass counts of KickBall come out next to each
    // other.
    for (auto& [k, v] : entries) std::printf("%-45s %d\n", k.c_str(), v);
    std::printf("ball thirds %.2f %.2f %.2f within 28m of a goal %.2f\n", thirds[0] / double(onFrames),
                thirds[1] / double(onFrames), thirds[2] / double(onFrames), inRange / double(onFrames));
}

// TOUCHLINE_STILL=seed: sketches the pitch whenever the ball has not moved for 5 s of open play.
TEST(MatchProbe, Still) {
    const char* env = std::getenv("TOUCHLINE_STILL");
    if (!env) GTEST_SKIP() << "set TOUCHLINE_STILL to run";
    SeededMatch o;
    o.seed = std::atoi(env);
    // Undoes the seed numbering of the summaries, so that a seed noticed there replays with the
    // same teams: seed 104 was index 4, which gives home 1 and away 2. This holds for seeds from
    // 100 up.
    o.homeTeam = (o.seed - 100) % 3;
    o.awayTeam = 3 - (o.seed - 100) % 3;
    // The place where the ball was last judged to have moved, not its place on the previous frame.
    // A slow roll therefore adds up, and resets the count once it passes 1 unit.
    host::Vec3 p;
    int still = 0;
    o.onFrame = [&](const Entities::Stadium& s) {
        const host::Vec3 b = Entities::Ball::Instance()->Centre();
        // A stoppage resets the count as well, so a ball waiting for a set piece is never reported
        // as stuck.
        if (s.MatchStatus() != Others::Enums::MatchStatus::on || host::Distance(b, p) > 1.0f) {
            p = b;
            still = 0;
            return;
        }
        // Reports at 300, 600 and 900 frames and then keeps quiet until the ball moves, so that
        // one long standstill does not flood the output.
        if (++still % 300 == 0 && still <= 900) {
            std::printf("still %d frames at %.1f %.1f %.1f keeperHasBall %d\n", still, b.x, b.y, b.z,
                        s.KeeperHasBall());
            for (auto* t : {s.HomeTeam(), s.AwayTeam()}) {
                std::printf("%s %s ctrl %s recv %s\n", t->GetNode().Name().c_str(),
                            std::string(t->CurrentStatePointer()->FullTypeName()).c_str(),
                            t->ControllingPlayer()
                                ? std::string(Others::Enums::ToString(t->ControllingPlayer()->matchRole)).c_str()
                                : "-",
                            t->ReceivingPlayer()
                                ? std::string(Others::Enums::ToString(t->ReceivingPlayer()->matchRole)).c_str()
                                : "-");
                for (auto* pl : t->Players()) {
                    // Lists only the players within 12 units of the ball, those likely to explain
                    // why nobody plays it.
                    if (host::Distance(pl->Position(), b) < 12.0f)
                        std::printf("   %s %s at %.1f %.1f d=%.1f\n",
                                    std::string(Others::Enums::ToString(pl->matchRole)).c_str(),
                                    std::string(pl->CurrentStatePointer()->FullTypeName()).c_str(), pl->Position().x,
                                    pl->Position().z, host::Distance(pl->Position(), b));
                }
            }
            std::printf("%s\n", SketchPitch(s).c_str());
        }
    };
    PlayMatch(o);
}

// TOUCHLINE_KEEPER=seed: follows the keepers' states around every change of KeeperHasBall.
TEST(MatchProbe, Keeper) {
    const char* env = std::getenv("TOUCHLINE_KEEPER");
    if (!env) GTEST_SKIP() << "set TOUCHLINE_KEEPER to run";
    SeededMatch o;
    o.seed = std::atoi(env);
    o.homeTeam = (o.seed - 100) % 3;
    o.awayTeam = 3 - (o.seed - 100) % 3;
    bool last = false;
    int follow = 0;
    std::string lastLine;
    o.onFrame = [&](const Entities::Stadium& s) {
        // Compares with the value of the previous frame, so both gaining and losing the ball start
        // a report.
        if (s.KeeperHasBall() != last) {
            last = s.KeeperHasBall();
            // The countdown starts on the frame of the change itself, so that frame and the seven
            // after it are printed. Another change in between starts the eight again.
            follow = 8;
            std::printf("-- keeperHasBall -> %d at %d:%02d status %s\n", last, s.Minutes(), s.Seconds(),
                        std::string(Others::Enums::ToString(s.MatchStatus())).c_str());
        }
        if (follow > 0) {
            --follow;
            for (auto* t : {s.HomeTeam(), s.AwayTeam()}) {
                // Relies on the keeper being the first in each team's list of players.
                auto* k = t->Players()[0];
                std::printf("   %s keeper %s\n", t->GetNode().Name().c_str(),
                            std::string(k->CurrentStatePointer()->FullTypeName()).c_str());
            }
        }
    };
    PlayMatch(o);
}

// TOUCHLINE_SHOTS=N: what happens after each shot, over N matches.
TEST(MatchProbe, Shots) {
    const char* env = std::getenv("TOUCHLINE_SHOTS");
    if (!env) GTEST_SKIP() << "set TOUCHLINE_SHOTS to run";
    std::map<std::string, int> outcomes;
    std::vector<float> distances;
    for (int i = 0; i < std::atoi(env); ++i) {
        SeededMatch o;
        o.seed = 100 + i;
        o.homeTeam = i % 3;
        o.awayTeam = 3 - i % 3;
        int lastShots = 0;
        // True from the frame a shot is counted until its outcome is known. It belongs to one
        // match, so a shot still open at the final whistle is not counted under any outcome.
        bool pending = false;
        const Entities::Team* shooter = nullptr;
        o.onFrame = [&](const Entities::Stadium& s) {
            // Watching the sum of both sides' shots is enough to notice a new one, whichever side
            // took it.
            const int shots = s.HomeTeam()->Shots() + s.AwayTeam()->Shots();
            if (shots != lastShots) {
                // A new shot before the last one was settled closes the old one under its own
                // heading, so that it does not simply vanish from the table.
                if (pending) outcomes["superseded"]++;
                pending = true;
                shooter = s.HomeTeam()->Shots() + s.AwayTeam()->Shots() > lastShots && s.HomeTeam()->InControl()
                              ? s.HomeTeam()
                              : s.AwayTeam();
                lastShots = shots;
                const float goalZ = shooter->Opponents()->Goal()->Position().z;
                // Measures along z only, leaving out how far to the side the ball is: from z = 30
                // to a goal at 52.5 it records 22.5.
                distances.push_back(std::fabs(Entities::Ball::Instance()->Position().z - goalZ));
                // Outcomes are judged from the next frame on, so the state of play at the moment
                // of the kick is not taken for the shot's result.
                return;
            }
            if (!pending) return;
            using MS = Others::Enums::MatchStatus;
            // The order of these tests decides the outcome: a goal or a ball out of play comes
            // before a keeper's catch, and that before a player winning the ball. Clearing pending
            // keeps later frames from counting the same shot again. In any other status the shot
            // stays open.
            const MS st = s.MatchStatus();
            if (st == MS::goal)
                outcomes["goal"]++, pending = false;
            else if (st == MS::prepareForGoalKick)
                outcomes["wide (goal kick)"]++, pending = false;
            else if (st == MS::prepareForCornerKick)
                outcomes["corner"]++, pending = false;
            else if (st == MS::prepareForThrowIn)
                outcomes["throw-in"]++, pending = false;
            else if (s.KeeperHasBall())
                outcomes["keeper caught"]++, pending = false;
            else if (st == MS::on) {
                for (auto* t : {s.HomeTeam(), s.AwayTeam()}) {
                    if (auto* c = t->ControllingPlayer()) {
                        // Being the controlling player is not enough, as he may still be on his
                        // way to the ball; he must be in ControlBall with the ball under control.
                        // The state is checked first, so that its data is read only while it is
                        // current.
                        if (c->IsCurrentState<States::Player::ControlBall>() &&
                            c->GetState<States::Player::ControlBall>().inControlOfBall) {
                            outcomes[t == shooter ? "shooting side regains" : "defender takes it"]++;
                            pending = false;
                        }
                    }
                }
            }
        };
        PlayMatch(o);
    }
    for (auto& [k, v] : outcomes) std::printf("%-25s %d\n", k.c_str(), v);
    float sum = 0;
    for (float d : distances) sum += d;
    // Without any shots the mean is given as 0, which avoids dividing by zero.
    std::printf("mean shot distance along the pitch %.1f\n", distances.empty() ? 0 : sum / distances.size());
}

// TOUCHLINE_ATTACK=seed: sketches the first few attacks that reach the last 30 m.
TEST(MatchProbe, Attack) {
    const char* env = std::getenv("TOUCHLINE_ATTACK");
    if (!env) GTEST_SKIP() << "set TOUCHLINE_ATTACK to run";
    SeededMatch o;
    o.seed = std::atoi(env);
    int shown = 0, follow = 0, frame = 0;
    o.onFrame = [&](const Entities::Stadium& s) {
        // Counted before the check for open play, so the printed t is the frame of the match
        // including stoppages.
        ++frame;
        if (s.MatchStatus() != Others::Enums::MatchStatus::on) return;
        const host::Vec3 b = Entities::Ball::Instance()->Position();
        // Skips the first 600 frames and stops after four attacks. The next attack can start only
        // once the last has been followed to its end, and does so at once if the ball is still
        // beyond 25.
        if (follow == 0 && shown < 4 && std::fabs(b.z) > 25.0f && frame > 600) {
            follow = 150;
            ++shown;
            std::printf("===== attack %d\n", shown);
        }
        // The value is tested before it is lowered, so the first sketch comes on the frame the
        // attack starts and the others at 135, 120 and so on down to 15, ten in all. Frames out of
        // play return earlier and so do not use up the countdown.
        if (follow > 0 && follow-- % 15 == 0) {
            std::string carrier = "-";
            for (auto* t : {s.HomeTeam(), s.AwayTeam()}) {
                if (auto* c = t->ControllingPlayer()) {
                    // If both sides have a controlling player, the away one is shown, because it
                    // is visited last.
                    carrier = t->GetNode().Name() + " " + std::string(Others::Enums::ToString(c->matchRole)) + " " +
                              std::string(c->CurrentStatePointer()->FullTypeName());
                }
            }
            std::printf("t=%d carrier %s\n%s", frame, carrier.c_str(), SketchPitch(s).c_str());
        }
    };
    PlayMatch(o);
}

// TOUCHLINE_LOW=seed: who holds the ball when it sinks below the ground.
TEST(MatchProbe, LowBall) {
    const char* env = std::getenv("TOUCHLINE_LOW");
    if (!env) GTEST_SKIP() << "set TOUCHLINE_LOW to run";
    SeededMatch o;
    o.seed = std::atoi(env);
    // Taken from the seed itself, not from the seed less 100, so a seed can bring other teams here
    // than in the summaries: 100 gives 1 against 2 here, but 0 against 3 there.
    o.homeTeam = static_cast<int>(o.seed % 3);
    o.awayTeam = 3 - static_cast<int>(o.seed % 3);
    // TOUCHLINE_DIFF picks the difficulty by number; without it, 1 is used.
    o.difficulty = static_cast<Others::Enums::Difficulty>(
        std::atoi(std::getenv("TOUCHLINE_DIFF") ? std::getenv("TOUCHLINE_DIFF") : "1"));
    int shown = 0;
    std::vector<std::string> recent;
    o.onFrame = [&](const Entities::Stadium& s) {
        auto* ball = Entities::Ball::Instance();
        char line[200];
        std::snprintf(line, sizeof line, "  frame: ball %.3f %.3f %.3f kinematic %d vel %.2f %.2f %.2f",
                      ball->Centre().x, ball->Centre().y, ball->Centre().z, ball->RigidbodyComponent().IsKinematic(),
                      ball->RigidbodyComponent().Velocity().x, ball->RigidbodyComponent().Velocity().y,
                      ball->RigidbodyComponent().Velocity().z);
        // Recorded on every frame before the height is tested, so that the frames leading up to
        // the dip are at hand when it comes. The last six are kept, the newest being the current
        // one.
        recent.push_back(line);
        if (recent.size() > 6) recent.erase(recent.begin());
        // Dips of up to 0.05 are let pass. Since || stops early, shown grows only on frames with a
        // low ball, so just the first such frame of the match is reported.
        if (ball->Height() >= -0.05f || shown++ > 0) return;
        for (auto& r : recent) std::printf("%s\n", r.c_str());
        std::printf("ball centre %.3f %.3f %.3f\n", ball->Centre().x, ball->Centre().y, ball->Centre().z);
        for (auto* t : {s.HomeTeam(), s.AwayTeam()}) {
            for (auto* p : t->Players()) {
                // Only players within 2 units of the ball's centre are listed, as one of them may
                // be holding it or pushing it down.
                if (host::Distance(p->Position(), ball->Centre()) < 2.0f) {
                    const auto f = p->GetNode().Forward();
                    std::printf("  %s %s state %s pos %.3f %.3f %.3f fwd %.3f %.3f %.3f\n", t->GetNode().Name().c_str(),
                                std::string(Others::Enums::ToString(p->matchRole)).c_str(),
                                std::string(p->CurrentStatePointer()->FullTypeName()).c_str(), p->Position().x,
                                p->Position().y, p->Position().z, f.x, f.y, f.z);
                }
            }
        }
    };
    PlayMatch(o);
}
