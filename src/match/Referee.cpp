/*
 * Turns a frame's match events into refereeing decisions and keeps what has to outlive the frame:
 * tallies, bookings, offside suspects, a running advantage and the last award. Watch is the entry
 * point; it passes kicks, touches, tackles and body contacts to handlers that collect the facts
 * and leave the judging to the functions in Rules. A foul goes through Punish, which either stops
 * play with Call or starts an advantage for ReviewAdvantage to settle. Reset has to run between
 * matches, because tallies and bookings are keyed by team and player pointers.
 */
#include "match/Referee.h"

#include <algorithm>
#include <cmath>

#include "host/Digest.h"
#include "host/Node.h"
#include "match/Ball.h"
#include "match/Goal.h"
#include "match/MatchSetup.h"
#include "match/Stadium.h"
#include "player/Player.h"
#include "team/Team.h"

namespace Entities {

using Others::Enums::MatchStatus;

namespace {

// The penalty area: 16.5 m out from the goal line, 16.5 m either side of the posts.
constexpr float kAreaDepth = 16.5f;
// Half of a 7.32 m goal plus 16.5 m: 3.66 + 16.5 = 20.16. It is measured from the middle of the
// goal, not from a post.
constexpr float kAreaHalfWidth = 20.16f;

const Managers::RefereeParameters& Laws() { return Managers::Configuration::Tuning().referee; }

// The way along z a team attacks: towards its opponents' goal.
float AttackDirection(const Team& team) {
    // An opponents' goal at z = -50 gives -1, one at z = 50 gives +1. With no opponents or no goal
    // the result falls back to +1, so OnKick checks Opponents() before it asks.
    const Team* opponents = team.Opponents();
    const Goal* goal = opponents ? opponents->Goal() : nullptr;
    return goal && goal->Position().z < 0.0f ? -1.0f : 1.0f;
}

// The snapshot keeps the home team's players first, whichever end they play towards.
const Snapshot::Side& SideOf(const Snapshot& snapshot, const Stadium& stadium, const Team& team) {
    return &team == stadium.HomeTeam() ? snapshot.home : snapshot.away;
}

bool Playing(const MatchStatus status) { return status == MatchStatus::on; }

}  // namespace

// Splits the offset from the goal into a part along the goal's forward and a part across it. With
// the goal at (0, 0, -50) facing +z, a point at (10, 0, -38) is 12 out and 10 across, so it is
// inside. The comparisons are strict: a point exactly 16.5 out, or level with or behind the goal
// line, is outside.
bool InsidePenaltyArea(host::Vec3 point, host::Vec3 goal, host::Vec3 forward) {
    const host::Vec3 f = forward.Flat().Normalized();
    const host::Vec3 across = host::Cross(f, host::Vec3::Up()).Normalized();
    const host::Vec3 d = (point - goal).Flat();
    const float out = host::Dot(d, f);
    return out > 0.0f && out < kAreaDepth && std::fabs(host::Dot(d, across)) < kAreaHalfWidth;
}

// Leaves rulesOn_ alone, since that is a setting and not part of a match. restartDue_ needs no
// reset either: it is read only when restartKickDue_ was true, and Watch sets the two together.
void Referee::Reset() {
    award_ = Award{};
    tallies_ = {};
    bookings_.clear();
    suspects_.clear();
    suspectsTeam_ = nullptr;
    restartKickDue_ = false;
    advantage_ = AdvantagePlay{};
    cardDue_ = PendingCard{};
    abandoned_ = nullptr;
}

const Referee::Tally& Referee::TallyOf(const Team& team) const {
    // Static because a reference is returned: a team that has not been called for has no slot yet,
    // and asking for its counts must not claim one.
    static const Tally kNone;
    for (const TeamTally& t : tallies_) {
        if (t.team == &team) return t.tally;
    }
    return kNone;
}

Referee::Tally& Referee::TallyOf(const Team& team) {
    for (TeamTally& t : tallies_) {
        // Slots fill from the front, so reaching an empty one means the team has none further on
        // and may take it.
        if (t.team == &team || !t.team) {
            t.team = &team;
            return t.tally;
        }
    }
    // Reached only when both slots belong to other teams. There is room for one match's two sides,
    // so Reset must empty the slots before a different pair plays.
    return tallies_.back().tally;
}

// The reference points into bookings_, and a later call that adds a player may move the whole
// vector. Use it before asking for another player's booking.
Referee::Booking& Referee::BookingOf(const Player& player) {
    for (Booking& b : bookings_) {
        if (b.player == &player) return b;
    }
    bookings_.push_back(Booking{&player, 0, false});
    return bookings_.back();
}

int Referee::YellowCards(const Player& player) const {
    for (const Booking& b : bookings_) {
        if (b.player == &player) return b.yellows;
    }
    return 0;
}

bool Referee::IsSentOff(const Player& player) const {
    for (const Booking& b : bookings_) {
        if (b.player == &player) return b.sentOff;
    }
    return false;
}

// Rests on the team's own list, so it is right only once SendOff has taken the dismissed player
// out of it. ShowCard therefore counts after that call.
int Referee::OnThePitch(const Team& team) const { return static_cast<int>(team.Players().size()); }

void Referee::Watch(Stadium& stadium, float frameSeconds) {
    if (!rulesOn_) return;
    // A card kept back by an advantage is shown on the first frame that starts with play stopped,
    // before that frame's events are judged.
    if (cardDue_.player && !Playing(stadium.MatchStatus())) {
        ShowCard(stadium, cardDue_);
        cardDue_ = PendingCard{};
    }
    // The events are read from a copy of their list's size: the calls below publish more.
    const std::vector<MatchEvent>& events = stadium.Events();
    const std::size_t count = events.size();
    // Taken before the loop to tell a stoppage called here from one that was already on. If play
    // was already stopped, the loop runs to the end, so a restart and the kick that takes it are
    // still seen.
    const bool playing = Playing(stadium.MatchStatus());
    for (std::size_t i = 0; i < count; ++i) {
        const MatchEvent& e = events[i];
        if (const auto* kick = e.As<Event::Kick>()) {
            OnKick(stadium, e, *kick);
        } else if (const auto* touch = e.As<Event::Touch>()) {
            if (touch->player) OnPlayed(stadium, *touch->player, touch->position);
        } else if (const auto* tackle = e.As<Event::Tackle>()) {
            OnTackle(stadium, *tackle);
        } else if (const auto* contact = e.As<Event::BodyContact>()) {
            OnContact(stadium, *contact);
        } else if (const auto* restart = e.As<Event::Restart>()) {
            // Marks the next kick as the one that takes this restart. OnKick uses the mark up and
            // reads the kind to decide whether offside applies.
            restartKickDue_ = true;
            restartDue_ = restart->kind;
            suspects_.clear();
        } else if (e.As<Event::Catch>() || e.As<Event::Save>() || e.As<Event::Goal>() || e.As<Event::BallOut>()) {
            suspects_.clear();
            // Jumps the clock to its limit, so the review below, which first adds the frame's
            // time, finds the advantage over and does not call play back. With a limit of 2 s and
            // a frame of 0.02 s it sees 2.02, past the limit even if the keeper now holds the
            // ball.
            if (advantage_.active && !e.As<Event::Goal>()) advantage_.seconds = Laws().advantageSeconds;
        }
        // Once a call has stopped play, what followed in the frame is past the whistle.
        if (playing && !Playing(stadium.MatchStatus())) break;
    }
    // Runs after the events so that it sees a foul, a catch or a stoppage from this same frame,
    // and runs on frames without events so that the clock keeps moving.
    ReviewAdvantage(stadium, frameSeconds);
}

void Referee::OnKick(Stadium& stadium, const MatchEvent& e, const Event::Kick& kick) {
    if (!kick.kicker) return;
    const Player& kicker = *kick.kicker;
    // Playing the ball is what catches a player offside; then the kick makes a new picture.
    OnPlayed(stadium, kicker, kick.from);
    // If OnPlayed has just called offside, play is stopped and no new picture is wanted. The kick
    // that takes a restart is let through, as it may come before the status is back to on.
    if (!Playing(stadium.MatchStatus()) && !restartKickDue_) return;
    suspects_.clear();
    suspectsTeam_ = nullptr;
    // Nobody is offside from a throw-in, a corner, a goal kick (or a kick-off, from his own half).
    const bool fromRestart = restartKickDue_;
    // Cleared before the early returns below, so one restart exempts one kick and not the next
    // pass as well.
    restartKickDue_ = false;
    if (fromRestart && restartDue_ != RestartKind::freeKick) return;
    // A keeper's kick out of his hands is open play: only his goal kick, a restart, is exempt.
    if (kick.kind == KickKind::throwIn) return;
    const Team* team = kicker.Team();
    const Snapshot* snapshot = stadium.EventList().SnapshotOf(e, kick.snapshot);
    if (!team || !team->Opponents() || !snapshot) return;
    Rules::OffsidePicture picture;
    picture.attackDirection = AttackDirection(*team);
    picture.ball = snapshot->ball;
    const Snapshot::Side& own = SideOf(*snapshot, stadium, *team);
    const Snapshot::Side& theirs = SideOf(*snapshot, stadium, *team->Opponents());
    std::vector<const Player*> mates;
    // Snapshot places and the team's list are matched by index, so the loop stops at the shorter
    // of the two. Leaving out the kicker shifts both lists alike: if he is number 2, player 3
    // becomes entry 2 in mates and in picture.teamMates. That is what lets the returned indices be
    // looked up in mates.
    for (int i = 0; i < own.count && i < static_cast<int>(team->Players().size()); ++i) {
        const Player* p = team->Players()[static_cast<std::size_t>(i)];
        if (p == &kicker) continue;
        mates.push_back(p);
        picture.teamMates.push_back(own.players[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < theirs.count; ++i) picture.opponents.push_back(theirs.players[static_cast<std::size_t>(i)]);
    for (int index : Rules::OffsidePositions(picture)) suspects_.push_back(mates[static_cast<std::size_t>(index)]);
    suspectsTeam_ = team;
}

void Referee::OnPlayed(Stadium& stadium, const Player& player, host::Vec3 where) {
    if (suspects_.empty()) return;
    // A team-mate who was onside may touch the ball without changing anything: the suspects stay
    // suspects until one of them plays it, an opponent touches it, or a new kick redraws the
    // picture.
    const bool suspect = std::find(suspects_.begin(), suspects_.end(), &player) != suspects_.end();
    if (!suspect) {
        // An opponent's touch ends the passage of play the offside position belonged to.
        if (player.Team() != suspectsTeam_) suspects_.clear();
        return;
    }
    // Emptied before the call is made, so the same pass cannot be punished twice.
    suspects_.clear();
    if (!Playing(stadium.MatchStatus())) return;
    Team* defending = player.Team() ? player.Team()->Opponents() : nullptr;
    if (!defending) return;
    TallyOf(*player.Team()).offsides += 1;
    stadium.Publish(Event::Offside{&player, where});
    advantage_ = AdvantagePlay{};
    Call(stadium, Award{RestartKind::freeKick, defending, where.Flat(), true}, MatchStatus::prepareForFreeKick,
         WhistleFor::offside);
}

void Referee::OnTackle(Stadium& stadium, const Event::Tackle& tackle) {
    // A tackle that never reached the carrier is not judged, nor is one that comes when play is
    // already stopped.
    if (!tackle.tackler || !tackle.carrier || !tackle.reached || !Playing(stadium.MatchStatus())) return;
    const Player& offender = *tackle.tackler;
    const Player& victim = *tackle.carrier;
    const Team* own = offender.Team();
    const Team* fouled = victim.Team();
    if (!own || !fouled || own == fouled) return;
    const Goal* ownGoal = own->Goal();
    if (!ownGoal) return;

    Rules::Challenge c;
    c.tacklerPosition = tackle.tacklerPosition;
    c.tacklerVelocity = tackle.tacklerVelocity;
    c.victimPosition = tackle.carrierPosition;
    c.victimVelocity = tackle.carrierVelocity;
    c.victimFacing = tackle.carrierFacing;
    c.sliding = tackle.sliding;
    c.ballFirst = tackle.ballFirst;
    c.won = tackle.won;
    // The last defender: no team-mate but the keeper nearer his own goal than the victim.
    const float toGoal = host::Distance(c.victimPosition.Flat(), ownGoal->Position().Flat());
    c.victimDistanceToGoal = toGoal;
    // Assumed true until an outfield team-mate is found strictly nearer the goal. One who is
    // exactly level with the victim does not count as cover.
    c.lastDefender = true;
    for (const Player* p : own->Players()) {
        if (p == &offender || p->IsGoalkeeper()) continue;
        if (host::Distance(p->Position().Flat(), ownGoal->Position().Flat()) < toGoal) {
            c.lastDefender = false;
            break;
        }
    }
    const host::Vec3 towardsGoal = (ownGoal->Position() - c.victimPosition).Flat().Normalized();
    // Only the part of his velocity that points at the goal counts, and it must exceed 1. Running
    // at (3, 0, 4) with the goal straight along +z gives 4 and passes; running straight across
    // gives 0 and does not.
    c.victimRunningAtGoal = host::Dot(c.victimVelocity.Flat(), towardsGoal) > 1.0f;
    const Rules::FoulCall call = Rules::JudgeChallenge(c, Laws());
    if (call.IsFoul()) Punish(stadium, offender, victim, c.victimPosition, call);
}

void Referee::OnContact(Stadium& stadium, const Event::BodyContact& contact) {
    if (!Playing(stadium.MatchStatus()) || !contact.one.player || !contact.other.player) return;
    const Ball* ball = Ball::Instance();
    const Player* holder = ball ? ball->Owner() : nullptr;
    // Only a charge into the man on the ball is judged: the one of the two who has it at his feet.
    const bool oneHasIt = holder == contact.one.player;
    // Leaves out contacts where nobody owns the ball, where a third player does, or where the
    // owner has let it run out of his control distance.
    if (!holder || (!oneHasIt && holder != contact.other.player) || !holder->BallWithinControlDistance()) return;
    const Event::BodyContact::Body& victim = oneHasIt ? contact.one : contact.other;
    const Event::BodyContact::Body& charger = oneHasIt ? contact.other : contact.one;
    // Team-mates running into each other are no foul.
    if (!victim.player->Team() || victim.player->Team() == charger.player->Team()) return;
    Rules::Charge c;
    c.chargerPosition = charger.position;
    c.chargerVelocity = charger.velocity;
    c.victimPosition = victim.position;
    c.victimFacing = victim.facing;
    c.victimHasBall = true;
    const Rules::FoulCall call = Rules::JudgeCharge(c, Laws());
    if (call.IsFoul()) Punish(stadium, *charger.player, *victim.player, victim.position, call);
}

void Referee::Punish(Stadium& stadium, const Player& offender, const Player& victim, host::Vec3 where,
                     const Rules::FoulCall& call) {
    const Team* own = offender.Team();
    const Team* fouled = victim.Team();
    const Goal* ownGoal = own ? own->Goal() : nullptr;
    if (!own || !fouled || !ownGoal) return;
    // Measured at the offender's own goal, from the place the caller passes, which for tackles and
    // charges is the victim's position.
    const bool penalty = InsidePenaltyArea(where, ownGoal->Position(), ownGoal->Forward());
    // Counted and published before advantage is considered, so a foul that is played on still
    // appears in the tally and among the events.
    TallyOf(*own).fouls += 1;
    stadium.Publish(Event::Foul{&offender, &victim, where, penalty});
    const PendingCard card{&offender, call.card};
    // The award needs a Team it may change, while fouled points to a const one, so the same side
    // is fetched again from the stadium.
    Team* awarded = fouled == stadium.HomeTeam() ? stadium.HomeTeam() : stadium.AwayTeam();
    const Award award{penalty ? RestartKind::penaltyKick : RestartKind::freeKick, awarded, where.Flat(), false};

    const Ball* ball = Ball::Instance();
    const Player* holder = ball ? ball->Owner() : nullptr;
    Rules::AdvantageSituation s;
    // A loose ball does not start an advantage: somebody from the fouled side must own it now.
    // ReviewAdvantage is more lenient once the advantage is running.
    s.fouledSideHasBall = holder && holder->Team() == fouled;
    s.distanceToGoal = host::Distance(where.Flat(), ownGoal->Position().Flat());
    s.penalty = penalty;
    s.card = call.card;
    if (Rules::PlaysAdvantage(s, Laws())) {
        // The award and the card are kept with the advantage, because both may be needed later:
        // the award if play is called back, the card whichever way it ends.
        advantage_ = AdvantagePlay{true, fouled, award, 0.0f, card};
        stadium.Publish(Event::Advantage{fouled, false});
        return;
    }
    advantage_ = AdvantagePlay{};
    // The card comes before the restart is called, so a player sent off has left his team before
    // the sides are put into their free-kick or penalty states.
    ShowCard(stadium, card);
    Call(stadium, award, penalty ? MatchStatus::prepareForPenaltyKick : MatchStatus::prepareForFreeKick,
         WhistleFor::foul);
}

void Referee::ReviewAdvantage(Stadium& stadium, float frameSeconds) {
    if (!advantage_.active) return;
    advantage_.seconds += frameSeconds;
    const Ball* ball = Ball::Instance();
    const Player* holder = ball ? ball->Owner() : nullptr;
    // A loose ball is still the fouled side's while nobody else has it.
    const bool kept = !holder || holder->Team() == advantage_.team;
    const bool playing = Playing(stadium.MatchStatus());
    // When play has already stopped for another reason there is nothing to call back, so the
    // advantage simply counts as had and only its card is left to deal with.
    const Rules::AdvantageVerdict verdict =
        playing ? Rules::ReviewAdvantage(advantage_.seconds, kept, Laws()) : Rules::AdvantageVerdict::hadAdvantage;
    if (verdict == Rules::AdvantageVerdict::waiting) return;
    // Copied out before the member is cleared, so that no advantage is running any more while the
    // events, the card and the call below go out.
    const AdvantagePlay played = advantage_;
    advantage_ = AdvantagePlay{};
    if (verdict == Rules::AdvantageVerdict::callBack) {
        stadium.Publish(Event::Advantage{played.team, true});
        ShowCard(stadium, played.card);
        // This can only be a free kick: Rules::PlaysAdvantage refuses penalties, so no penalty
        // award is ever stored in an advantage.
        Call(stadium, played.award, MatchStatus::prepareForFreeKick, WhistleFor::foul);
    } else if (playing) {
        // The card waits for the ball to go dead.
        cardDue_ = played.card;
    } else {
        ShowCard(stadium, played.card);
    }
}

void Referee::ShowCard(Stadium& stadium, const PendingCard& card) {
    if (!card.player || card.card == Rules::Card::none) return;
    Booking& booking = BookingOf(*card.player);
    // A player already sent off gets no further cards, counts or events.
    if (booking.sentOff) return;
    const Team* team = card.player->Team();
    bool red = card.card == Rules::Card::red;
    bool second = false;
    if (!red) {
        // A second yellow also counts as a red. After two cautions a player has yellows = 2, and
        // his team's tally has gone up by two yellow cards and one red. A straight red leaves the
        // yellows as they were.
        booking.yellows += 1;
        if (team) TallyOf(*team).yellowCards += 1;
        if (booking.yellows >= 2) red = second = true;
    }
    if (red) {
        booking.sentOff = true;
        if (team) TallyOf(*team).redCards += 1;
    }
    // A second yellow is published as two cards, the yellow here and then a red marked as coming
    // from it. A straight red is a single event.
    stadium.Publish(Event::Card{card.player, red && !second, false});
    if (second) stadium.Publish(Event::Card{card.player, true, true});
    if (red && team) {
        stadium.Publish(Event::SentOff{card.player});
        // The card holds const pointers, so the side and the player are looked up again through
        // the stadium to get ones that can be changed.
        for (Team* side : {stadium.HomeTeam(), stadium.AwayTeam()}) {
            if (side != team) continue;
            for (Player* p : side->Players()) {
                if (p != card.player) continue;
                side->SendOff(*p);
                // Leaves the loop at once, since SendOff alters the team whose players are being
                // walked.
                break;
            }
        }
        // Too few to go on: the match ends at once, lost by that side.
        if (OnThePitch(*team) < kFewestPlayers && !abandoned_) {
            // With eleven players, the fifth dismissal leaves six, fewer than kFewestPlayers, and
            // the match is given up. Only the first side to fall short is recorded, and the stop
            // time becomes the current minute.
            abandoned_ = team;
            stadium.SetNextStopTime(stadium.Minutes());
        }
    }
}

void Referee::Call(Stadium& stadium, const Award& award, MatchStatus status, WhistleFor why) {
    // Stored before the status changes, because the restart is staged from PendingAward() once the
    // status asks for it.
    award_ = award;
    if (award.team) {
        Tally& t = TallyOf(*award.team);
        (award.kind == RestartKind::penaltyKick ? t.penalties : t.freeKicks) += 1;
    }
    suspects_.clear();
    stadium.SetMatchStatus(status);
    stadium.Publish(Event::Whistle{why});
}

std::uint64_t Referee::Digest() const {
    host::Digest64 digest;
    // Tallies go in by slot, in the order the teams were first called for and not home before
    // away. Bookings and a card still due are not folded in.
    for (const TeamTally& tt : tallies_) {
        const Tally& t = tt.tally;
        for (int v : {t.fouls, t.yellowCards, t.redCards, t.offsides, t.freeKicks, t.penalties}) digest.Add(v);
    }
    digest.Add(static_cast<int>(suspects_.size()));
    digest.Add(advantage_.active);
    digest.Add(advantage_.seconds);
    digest.Add(static_cast<int>(award_.kind));
    digest.Add(award_.spot.x);
    digest.Add(award_.spot.z);
    return digest.Value();
}

}  // namespace Entities
