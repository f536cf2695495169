/*
 * Turns a match's events into ticker entries and a running report, and renders both as text and
 * JSON. After a frame, Observe refreshes the report's totals from the stadium, then hands that
 * frame's events to Tell, which builds at most one TickerEvent from an event and passes it to Emit
 * for storing and for the listener. The refresh has to come first, because Tell copies the score,
 * the shoot-out totals and the result out of the report. The report and the shoot-out counters
 * start afresh when a different stadium appears, and stay readable once a match is gone. The
 * rendering functions keep no state and work only from the structs they are given.
 */
#include "play/MatchObserver.h"

#include <fmt/format.h>

#include "common/Enums.h"
#include "host/Node.h"
#include "host/Scene.h"
#include "match/MatchEvents.h"
#include "match/Stadium.h"
#include "player/Player.h"
#include "presentation/MatchTexts.h"
#include "team/Team.h"

namespace Touchline {

using Others::Enums::MatchHalf;
using Others::Enums::MatchStatus;
using Others::Enums::TimeInPlay;

namespace {

// The shoot-out is tested first because the last line takes whatever is not normal time for extra
// time. The half only matters for the other two, so extra time with the half not first gives
// "second half of extra time".
std::string PeriodName(const Entities::Stadium& stadium) {
    const bool first = stadium.MatchHalf() == MatchHalf::firstHalf;
    if (stadium.TimeInPlay() == TimeInPlay::penaltiesTime) return "penalty shoot-out";
    if (stadium.TimeInPlay() == TimeInPlay::normalTime) return first ? "first half" : "second half";
    return first ? "first half of extra time" : "second half of extra time";
}

// Any team that is not the home team counts as away, so pass only teams of this match. No team
// gives an empty string.
std::string SideName(const Entities::Stadium& stadium, const Entities::Team* team) {
    if (!team) return "";
    return team == stadium.HomeTeam() ? "home" : "away";
}

// Copies one side's totals, the referee's tally and the team's own counts, over the old values, so
// it can run again on any frame. The possession percentage is left to Refresh, since it needs the
// steps of both sides.
void Fill(SideReport& side, const Entities::Team& team, const Entities::Referee& referee) {
    const Entities::Referee::Tally& tally = referee.TallyOf(team);
    side.fouls = tally.fouls;
    side.yellowCards = tally.yellowCards;
    side.redCards = tally.redCards;
    side.offsides = tally.offsides;
    side.freeKicks = tally.freeKicks;
    side.penalties = tally.penalties;
    side.name = team.Name();
    side.shortName = team.ShortName();
    side.goals = team.Scores();
    side.shots = team.Shots();
    side.corners = team.CornerKicks();
    side.throwIns = team.ThrowIns();
    side.possessionSteps = team.BallPossession();
}

// These strings become the "type" values of the JSON. There is no default case, so a compiler that
// checks switches can point out a kind added without a name.
const char* KindName(TickerEvent::Kind kind) {
    switch (kind) {
        case TickerEvent::Kind::kickOff:
            return "kickOff";
        case TickerEvent::Kind::goal:
            return "goal";
        case TickerEvent::Kind::periodEnd:
            return "periodEnd";
        case TickerEvent::Kind::penalty:
            return "penalty";
        case TickerEvent::Kind::fullTime:
            return "fullTime";
        case TickerEvent::Kind::foul:
            return "foul";
        case TickerEvent::Kind::freeKick:
            return "freeKick";
        // Shares its name with a shoot-out kick; readers of the JSON tell the two apart by the
        // extra key EventJson writes.
        case TickerEvent::Kind::penaltyAwarded:
            return "penalty";
        case TickerEvent::Kind::offside:
            return "offside";
        case TickerEvent::Kind::advantage:
            return "advantage";
        case TickerEvent::Kind::yellowCard:
            return "yellowCard";
        case TickerEvent::Kind::redCard:
            return "redCard";
        case TickerEvent::Kind::sentOff:
            return "sentOff";
    }
    return "";
}

// A missing player gives an empty string, which EventJson takes as the sign to leave the key out.
std::string NameOf(const Entities::Player* p) { return p ? p->_name + " " + p->surname : std::string(); }

// Relies on the order of the enum: foul and whatever is declared after it are the referee's calls.
// A new kind that is not a call must be declared before foul, or EventJson will write it with a
// call's keys.
bool IsCall(TickerEvent::Kind kind) { return kind >= TickerEvent::Kind::foul; }

nlohmann::ordered_json SideJson(const SideReport& side) {
    return {{"name", side.name},
            {"shortName", side.shortName},
            {"goals", side.goals},
            {"shots", side.shots},
            {"corners", side.corners},
            {"throwIns", side.throwIns},
            {"possessionSteps", side.possessionSteps},
            {"possession", side.possession},
            {"fouls", side.fouls},
            {"yellowCards", side.yellowCards},
            {"redCards", side.redCards},
            {"offsides", side.offsides},
            {"freeKicks", side.freeKicks},
            {"penalties", side.penalties}};
}

}  // namespace

// Only the seconds are padded, to two digits: 7 and 5 give "7:05", 105 and 30 give "105:30".
std::string Clock(int minute, int second) { return fmt::format("{}:{:02d}", minute, second); }

// The event is stored before the listener runs, so a listener that reads the report finds it there
// already. The reference it receives points into the vector, and a later event can move the
// storage, so a listener that keeps the event must copy it.
void MatchObserver::Emit(const TickerEvent& event) {
    report_.events.push_back(event);
    if (listener_) listener_(report_.events.back());
}

void MatchObserver::Refresh(const Entities::Stadium& stadium) {
    report_.difficulty = std::string(Others::Enums::ToString(stadium.Difficulty()));
    Fill(report_.home, *stadium.HomeTeam(), stadium.TheReferee());
    Fill(report_.away, *stadium.AwayTeam(), stadium.TheReferee());
    // The away share is worked out first, from the away steps and then the home steps, and home
    // takes the remainder. Rounding each side on its own could miss 100; this way an away share of
    // 43 always leaves 57.
    report_.away.possession =
        MatchTexts::AwayPossessionPercent(report_.away.possessionSteps, report_.home.possessionSteps);
    report_.home.possession = 100 - report_.away.possession;
    // True from the moment play is no longer in normal time, so it also holds while extra time is
    // being played and during a shoot-out.
    report_.afterExtraTime = stadium.TimeInPlay() != TimeInPlay::normalTime;
    const Entities::ShootOutTally& shootOut = stadium.ShootOut();
    report_.penalties = shootOut.Started();
    report_.homePenalties = shootOut.Scored(Others::Enums::Side::home);
    report_.awayPenalties = shootOut.Scored(Others::Enums::Side::away);
    report_.over = stadium.IsOver();
    // The winner, the way it was decided and the note are filled in only once the match is over;
    // until then they keep the empty strings of a fresh report.
    if (report_.over) {
        const Others::Enums::Side winner = stadium.Winner();
        report_.winner = winner == Others::Enums::Side::none ? "" : std::string(Others::Enums::ToString(winner));
        // Penalties are asked about first, because a match in its shoot-out counts as after extra
        // time too and would otherwise be reported as decided there.
        report_.decidedIn = report_.penalties ? "penalties" : report_.afterExtraTime ? "extra time" : "normal time";
        report_.result = MatchTexts::ResultNote(stadium);
    }
}

// Meant to run once after a frame: nothing here remembers which frame was told last, so a second
// call before the next frame would tell the same events again.
void MatchObserver::Observe() {
    const Entities::Stadium* stadium = Entities::Stadium::Instance();
    // Both teams must exist before going on, since Refresh dereferences them. Forgetting the
    // stadium here makes the next match count as new even if its stadium happens to get the same
    // address, while the report is left alone for late readers.
    if (!stadium || stadium->GetNode().IsDestroyed() || !stadium->HomeTeam() || !stadium->AwayTeam()) {
        stadium_ = nullptr;
        return;
    }
    // A match is recognised by its stadium's address. Report, events and shoot-out counters are
    // cleared together, as goals and kicks are counted on from what came before.
    if (stadium != stadium_) {
        // A new match.
        stadium_ = stadium;
        report_ = MatchReport{};
        homePenalties_ = 0;
        awayPenalties_ = 0;
    }
    seen_ = true;
    Refresh(*stadium);

    // The events of the frame just run.
    const std::uint64_t frame = stadium->GetScene().GetTime().frameCount - 1;
    for (const Entities::MatchEvent& e : stadium->EventsOf(frame)) Tell(*stadium, e);
}

// The tests form one chain, so an event gives one ticker entry or none. Kinds without a branch,
// such as restarts other than free kicks and penalties, pass through silently.
void MatchObserver::Tell(const Entities::Stadium& stadium, const Entities::MatchEvent& e) {
    namespace Event = Entities::Event;
    // Starts an entry with the stadium's clock and period as they stand now and the score from the
    // refreshed report. Branches whose event carries its own time overwrite the minute and second
    // afterwards.
    const auto periodEvent = [&](TickerEvent::Kind kind) {
        TickerEvent event;
        event.kind = kind;
        event.minute = stadium.Minutes();
        event.second = stadium.Seconds();
        event.period = PeriodName(stadium);
        event.homeGoals = report_.home.goals;
        event.awayGoals = report_.away.goals;
        return event;
    };
    if (const auto* goal = e.As<Event::Goal>()) {
        TickerEvent event;
        event.kind = TickerEvent::Kind::goal;
        event.minute = e.minute;
        event.second = e.second;
        event.period = PeriodName(stadium);
        event.homeScored = goal->scoringTeam == stadium.HomeTeam();
        if (goal->scorer) event.scorer = goal->scorer->_name + " " + goal->scorer->surname;
        event.ownGoal = goal->ownGoal;
        // The score is counted on from the last goal in the ticker, not read from the report,
        // whose totals already cover the whole frame. After an entry of 1-0, an away goal gives
        // 1-1; with no earlier goal the count starts from 0-0.
        const TickerEvent* last = nullptr;
        for (const TickerEvent& earlier : report_.events) {
            if (earlier.kind == TickerEvent::Kind::goal) last = &earlier;
        }
        event.homeGoals = (last ? last->homeGoals : 0) + (event.homeScored ? 1 : 0);
        event.awayGoals = (last ? last->awayGoals : 0) + (event.homeScored ? 0 : 1);
        Emit(event);
    } else if (e.As<Event::PeriodStart>()) {
        Emit(periodEvent(TickerEvent::Kind::kickOff));
    } else if (e.As<Event::PeriodEnd>()) {
        // Only the end of the second half of normal time settles this. It depends on the stadium
        // still naming that half when the event is observed; the ends of other periods leave the
        // value as it was.
        if (stadium.TimeInPlay() == TimeInPlay::normalTime && stadium.MatchHalf() == MatchHalf::secondHalf) {
            report_.levelAtNinety = report_.home.goals == report_.away.goals;
        }
        Emit(periodEvent(TickerEvent::Kind::periodEnd));
    } else if (const auto* kick = e.As<Event::ShootOutKick>()) {
        TickerEvent event = periodEvent(TickerEvent::Kind::penalty);
        event.period = "penalty shoot-out";
        // For a kick this marks whose kick it was, not that it went in; the outcome tells that.
        event.homeScored = kick->team == stadium.HomeTeam();
        if (kick->taker) event.taker = kick->taker->_name + " " + kick->taker->surname;
        event.outcome = Entities::OutcomeName(kick->outcome);
        // Counted kick by kick, so an entry shows the score right after its own kick: at 3-2, a
        // home kick scored gives 4-2, and a kick not scored leaves 3-2.
        if (kick->outcome == Entities::PenaltyOutcome::scored)
            (event.homeScored ? homePenalties_ : awayPenalties_) += 1;
        event.homePenalties = homePenalties_;
        event.awayPenalties = awayPenalties_;
        Emit(event);
    } else if (const auto* foul = e.As<Event::Foul>()) {
        TickerEvent event = periodEvent(TickerEvent::Kind::foul);
        event.minute = e.minute, event.second = e.second;
        event.team = SideName(stadium, foul->offender ? foul->offender->Team() : nullptr);
        event.player = NameOf(foul->offender);
        event.victim = NameOf(foul->victim);
        // The event's own time replaces the stadium's clock, as it does for the other calls below.
        Emit(event);
    } else if (const auto* restart = e.As<Event::Restart>();
               restart && (restart->kind == Entities::RestartKind::freeKick ||
                           restart->kind == Entities::RestartKind::penaltyKick)) {
        TickerEvent event =
            periodEvent(restart->kind == Entities::RestartKind::freeKick ? TickerEvent::Kind::freeKick
                                                                         : TickerEvent::Kind::penaltyAwarded);
        event.minute = e.minute, event.second = e.second;
        event.team = SideName(stadium, restart->team);
        Emit(event);
    } else if (const auto* offside = e.As<Event::Offside>()) {
        TickerEvent event = periodEvent(TickerEvent::Kind::offside);
        event.minute = e.minute, event.second = e.second;
        event.team = SideName(stadium, offside->player ? offside->player->Team() : nullptr);
        event.player = NameOf(offside->player);
        // An advantage that was called back is not told.
        Emit(event);
    } else if (const auto* advantage = e.As<Event::Advantage>(); advantage && !advantage->calledBack) {
        TickerEvent event = periodEvent(TickerEvent::Kind::advantage);
        event.minute = e.minute, event.second = e.second;
        event.team = SideName(stadium, advantage->team);
        Emit(event);
    } else if (const auto* card = e.As<Event::Card>()) {
        TickerEvent event = periodEvent(card->red ? TickerEvent::Kind::redCard : TickerEvent::Kind::yellowCard);
        event.minute = e.minute, event.second = e.second;
        event.team = SideName(stadium, card->player ? card->player->Team() : nullptr);
        event.player = NameOf(card->player);
        Emit(event);
    } else if (const auto* off = e.As<Event::SentOff>()) {
        TickerEvent event = periodEvent(TickerEvent::Kind::sentOff);
        event.minute = e.minute, event.second = e.second;
        event.team = SideName(stadium, off->player ? off->player->Team() : nullptr);
        event.player = NameOf(off->player);
        // Of the phase changes only the one to full time is told. Its result note is there because
        // Refresh, run just before, fills it in once the match is over.
        Emit(event);
    } else if (const auto* phase = e.As<Event::Phase>(); phase && phase->to == Entities::MatchPhase::fullTime) {
        TickerEvent event = periodEvent(TickerEvent::Kind::fullTime);
        event.homePenalties = report_.homePenalties;
        event.awayPenalties = report_.awayPenalties;
        event.result = report_.result;
        Emit(event);
    }
}

// The score comes from the event and only the team names from the report, so an old event still
// prints the score of its own moment. The report must belong to the same match.
std::string TickerLine(const TickerEvent& event, const MatchReport& report) {
    // Right-aligned to seven characters so that the lines match up: "7:05" gets three spaces in
    // front, "105:30" one.
    std::string clock = fmt::format("{:>7}", Clock(event.minute, event.second));
    const std::string score =
        fmt::format("{} {}-{} {}", report.home.name, event.homeGoals, event.awayGoals, report.away.name);
    switch (event.kind) {
        case TickerEvent::Kind::kickOff:
            return clock + "  Kick-off, " + event.period;
        case TickerEvent::Kind::goal: {
            // This is the side the goal counts for. With an own goal the scorer named after it
            // need not belong to that side, hence the note.
            const std::string& team = event.homeScored ? report.home.name : report.away.name;
            std::string who = event.scorer.empty() ? std::string() : ", " + event.scorer;
            if (event.ownGoal) who += " (own goal)";
            return clock + "  Goal for " + team + who + "  " + score;
        }
        case TickerEvent::Kind::periodEnd:
            return clock + "  End of the " + event.period + ": " + score;
        case TickerEvent::Kind::penalty: {
            const std::string& team = event.homeScored ? report.home.name : report.away.name;
            return fmt::format("{}  Penalty for {}, {}: {}  penalties {}-{}", clock, team, event.taker, event.outcome,
                               event.homePenalties, event.awayPenalties);
        }
        case TickerEvent::Kind::fullTime:
            return clock + "  Full time: " + score + (event.result.empty() ? "" : ", " + event.result);
        // What is left are the referee's calls, which name their side in the event's team string
        // and share the lookup below.
        default:
            break;
    }
    const std::string& team = event.team == "home" ? report.home.name : report.away.name;
    switch (event.kind) {
        case TickerEvent::Kind::foul:
            return clock + "  Foul by " + event.player + " (" + team + ") on " + event.victim;
        case TickerEvent::Kind::freeKick:
            return clock + "  Free kick to " + team;
        case TickerEvent::Kind::penaltyAwarded:
            return clock + "  Penalty to " + team;
        case TickerEvent::Kind::offside:
            return clock + "  Offside, " + event.player + " (" + team + ")";
        case TickerEvent::Kind::advantage:
            return clock + "  Advantage to " + team;
        case TickerEvent::Kind::yellowCard:
            return clock + "  Yellow card for " + event.player + " (" + team + ")";
        case TickerEvent::Kind::redCard:
            return clock + "  Red card for " + event.player + " (" + team + ")";
        case TickerEvent::Kind::sentOff:
            return clock + "  " + event.player + " (" + team + ") is sent off";
        default:
            break;
    }
    return clock;
}

std::string ReportText(const MatchReport& r) {
    std::string out = fmt::format("Final score: {} {}-{} {}{}\n", r.home.name, r.home.goals, r.away.goals, r.away.name,
                                  r.afterExtraTime ? " (after extra time)" : "");
    // The winner's count is put first whichever side won: an away win at 3-4 reads "won 4-3".
    if (r.penalties && !r.winner.empty()) {
        out += fmt::format("{} won {}-{} on penalties\n", r.winner == "home" ? r.home.name : r.away.name,
                           std::max(r.homePenalties, r.awayPenalties), std::min(r.homePenalties, r.awayPenalties));
    }
    // Both columns are as wide as the longer name, but at least 6, plus 2 for a gap: names of 11
    // and 8 characters give columns of 13.
    const int width = static_cast<int>(std::max<std::size_t>({r.home.name.size(), r.away.name.size(), 6})) + 2;
    const auto row = [&](const std::string& label, const std::string& home, const std::string& away) {
        // Each inner pair of braces takes its width from the argument after the value. The label
        // column is exactly as wide as "Yellow cards", so a longer label would push its row out of
        // line.
        out += fmt::format("  {:<12}{:>{}}{:>{}}\n", label, home, width, away, width);
    };
    row("", r.home.name, r.away.name);
    row("Goals", std::to_string(r.home.goals), std::to_string(r.away.goals));
    row("Shots", std::to_string(r.home.shots), std::to_string(r.away.shots));
    row("Corners", std::to_string(r.home.corners), std::to_string(r.away.corners));
    row("Throw-ins", std::to_string(r.home.throwIns), std::to_string(r.away.throwIns));
    row("Possession", std::to_string(r.home.possession) + "%", std::to_string(r.away.possession) + "%");
    row("Fouls", std::to_string(r.home.fouls), std::to_string(r.away.fouls));
    row("Yellow cards", std::to_string(r.home.yellowCards), std::to_string(r.away.yellowCards));
    row("Red cards", std::to_string(r.home.redCards), std::to_string(r.away.redCards));
    row("Offsides", std::to_string(r.home.offsides), std::to_string(r.away.offsides));
    return out;
}

// The keys keep the order in which they are added. The first four and the score are written for
// all kinds, and the rest only where the kind fills them.
nlohmann::ordered_json EventJson(const TickerEvent& event) {
    nlohmann::ordered_json out = {
        {"type", KindName(event.kind)}, {"minute", event.minute}, {"second", event.second}, {"period", event.period}};
    if (event.kind == TickerEvent::Kind::goal) {
        out["team"] = event.homeScored ? "home" : "away";
        out["scorer"] = event.scorer;
        out["ownGoal"] = event.ownGoal;
    }
    if (event.kind == TickerEvent::Kind::penalty) {
        out["team"] = event.homeScored ? "home" : "away";
        out["taker"] = event.taker;
        out["outcome"] = event.outcome;
        // A braced pair of numbers becomes a JSON array, home first; the library makes an object
        // only from pairs that begin with a string.
        out["penalties"] = {event.homePenalties, event.awayPenalties};
    }
    if (IsCall(event.kind)) {
        out["team"] = event.team;
        // Told apart from the shoot-out's kicks, which share the name.
        if (event.kind == TickerEvent::Kind::penaltyAwarded) out["inPlay"] = true;
        if (!event.player.empty()) out["player"] = event.player;
        if (!event.victim.empty()) out["victim"] = event.victim;
    }
    if (event.kind == TickerEvent::Kind::fullTime) {
        out["result"] = event.result;
        out["penalties"] = {event.homePenalties, event.awayPenalties};
    }
    out["score"] = {event.homeGoals, event.awayGoals};
    return out;
}

nlohmann::ordered_json ReportJson(const MatchReport& report) {
    // Made an array explicitly, so a match without events gives an empty list instead of null.
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    for (const TickerEvent& e : report.events) events.push_back(EventJson(e));
    // Without a shoot-out "penalties" is null, which keeps it apart from a shoot-out standing at
    // 0-0.
    return {{"difficulty", report.difficulty},
            {"afterExtraTime", report.afterExtraTime},
            {"levelAtNinety", report.levelAtNinety},
            {"decidedIn", report.decidedIn},
            {"winner", report.winner},
            {"penalties", report.penalties ? nlohmann::ordered_json{report.homePenalties, report.awayPenalties}
                                           : nlohmann::ordered_json()},
            {"result", report.result},
            {"home", SideJson(report.home)},
            {"away", SideJson(report.away)},
            {"events", std::move(events)}};
}

}  // namespace Touchline
