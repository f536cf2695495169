/*
 * Turns the measurements of many played matches into rows, each with a value, its spread and a
 * note of the football figure to hold it against. The PlayStats constructor does the computing:
 * one pass over the matches fills lists of per-match values and running totals, and the rows are
 * then built from these in a fixed order. Looking up a row, printing the table and producing the
 * JSON all read those finished rows, so the outputs share the same numbers. The football notes are
 * only text for the reader; no code here compares a value with them.
 */
#include "SimulateStats.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace Touchline {

namespace {

// Values one a match.
struct Spread {
    // Every value is kept, because the deviation needs the mean first and then a second pass.
    std::vector<double> values;

    void Add(double value) { values.push_back(value); }
    double Mean() const {
        double sum = 0.0;
        for (double v : values) sum += v;
        return values.empty() ? 0.0 : sum / static_cast<double>(values.size());
    }
    // The sample deviation, dividing by n - 1, so a single value has none and gives 0. For 40 and
    // 60 it is the root of (100 + 100) / 1, about 14.14, where Stat in the simulate command gives
    // 10.
    double Deviation() const {
        if (values.size() < 2) return 0.0;
        const double mean = Mean();
        double sum = 0.0;
        for (double v : values) sum += (v - mean) * (v - mean);
        return std::sqrt(sum / static_cast<double>(values.size() - 1));
    }
    double Min() const { return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end()); }
    double Max() const { return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end()); }
    // The limits are rounded to two decimals before {:g} drops trailing zeros, so 40 prints as
    // "40" and 2.3333 as "2.33".
    std::string Text() const { return fmt::format("sd {:.2f}, {:g} to {:g}", Deviation(), Round(Min()), Round(Max())); }
    nlohmann::ordered_json Json() const {
        return {{"mean", Mean()}, {"deviation", Deviation()}, {"min", Min()}, {"max", Max()}};
    }
    static double Round(double v) { return std::round(v * 100.0) / 100.0; }
};

// The value at `fraction` of the sorted values (nearest rank).
double Quantile(std::vector<int> sorted, double fraction) {
    // The parameter arrives in any order, despite its name; sorting works on the copy and leaves
    // the caller's list alone.
    if (sorted.empty()) return 0.0;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank picks a value that really occurs and doesn't interpolate. For 5 values and 0.5
    // the rank is ceil(2.5) = 3, the middle one at index 2; for 4 values and 0.25 it is rank 1,
    // the smallest.
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    // The clamp keeps the rank between 1 and the size, so a fraction of 0 gives the smallest value
    // instead of an index below zero.
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

double Percent(double part, double whole) { return whole > 0.0 ? 100.0 * part / whole : 0.0; }

// The share `part` of `whole` with its standard error, in percent.
std::string ShareSpread(double part, double whole) {
    if (whole <= 0.0) return "none to count";
    const double p = part / whole;
    // The standard error of a proportion, the root of p(1 - p) / n. For 20 of 100 that is the root
    // of 0.0016, or 0.04, printed as "±4.0 (of 100)".
    return fmt::format("±{:.1f} (of {:g})", 100.0 * std::sqrt(p * (1.0 - p) / whole), whole);
}

}  // namespace

// Each pointer must be valid, as it is dereferenced without a test. An empty list is allowed: the
// helpers guard their divisions, and the rows come out with zeros.
PlayStats::PlayStats(const std::vector<const PlayedMatch*>& matches) : matches_(static_cast<int>(matches.size())) {
    Spread goals, ownGoals, shots, corners, homeCorners, awayCorners, throwIns, homeThrowIns, awayThrowIns, goalKicks,
        homePossession, outerThird, outerHalf, possessionSeconds;
    std::vector<int> touches;
    // The totals are doubles although most of them count things, so that the ratios below aren't
    // cut off by integer division.
    double allGoals = 0, allOwnGoals = 0, allShots = 0, fiveOrMore = 0;
    double playFrames = 0, outerThirdFrames = 0, outerHalfFrames = 0;
    double kickOffs = 0, kickerNext = 0, otherNext = 0;
    double decided = 0, higherWon = 0, decidedApart = 0, higherWonApart = 0;
    double left = 0, right = 0, twoGoalSides = 0, twoByOne = 0, spells = 0, spellSeconds = 0;
    for (const PlayedMatch* m : matches) {
        const MatchStats& s = m->stats;
        const MatchReport& r = m->report;
        // Many figures are recorded twice: in a Spread, where each match weighs the same, and in a
        // running total, where a match weighs as much as it contributes.
        const double g = s.home.goals + s.away.goals;
        goals.Add(g);
        allGoals += g;
        if (g >= 5) ++fiveOrMore;
        const double own = s.home.ownGoalsFor + s.away.ownGoalsFor;
        ownGoals.Add(own);
        allOwnGoals += own;
        shots.Add(s.home.shots + s.away.shots);
        allShots += s.home.shots + s.away.shots;
        corners.Add(s.home.corners + s.away.corners);
        homeCorners.Add(s.home.corners);
        awayCorners.Add(s.away.corners);
        throwIns.Add(s.home.throwIns + s.away.throwIns);
        homeThrowIns.Add(s.home.throwIns);
        awayThrowIns.Add(s.away.throwIns);
        goalKicks.Add(s.home.goalKicks + s.away.goalKicks);
        homePossession.Add(r.home.possession);
        // The possessions of all matches go into one list, so the median is taken over possessions
        // and not over matches.
        touches.insert(touches.end(), s.possessionTouches.begin(), s.possessionTouches.end());
        spells += static_cast<double>(s.possessionTouches.size());
        spellSeconds += s.possessionSeconds;
        playFrames += s.playFrames;
        outerThirdFrames += s.outerThirdFrames;
        outerHalfFrames += s.outerHalfFrames;
        outerThird.Add(Percent(s.outerThirdFrames, s.playFrames));
        outerHalf.Add(Percent(s.outerHalfFrames, s.playFrames));
        kickOffs += s.kickOffsAfterConceding;
        kickerNext += s.kickerScoredNext;
        otherNext += s.otherScoredNext;
        left += s.leftSideGoals;
        right += s.rightSideGoals;
        for (const SideStats* side : {&s.home, &s.away}) {
            // Exactly two goals; a side with three is not part of this comparison.
            if (side->goals == 2) ++twoGoalSides;
            twoByOne += side->twoGoalsOnePlayer;
        }
        // A match decided in normal time, between sides of different ratings.
        if (!r.levelAtNinety && r.over && s.home.rating != s.away.rating) {
            const bool homeHigher = s.home.rating > s.away.rating;
            // True if the higher-rated side won: with home at 70 and away at 75, homeHigher is
            // false, and a winner of "away" makes the left side false too, so they agree. This
            // reads any winner other than "home" as the away side, which relies on level matches
            // having been left out above.
            const bool won = (r.winner == "home") == homeHigher;
            ++decided;
            if (won) ++higherWon;
            // A subset of the decided matches, with a gap of exactly 5 included.
            if (std::abs(s.home.rating - s.away.rating) >= 5.0) {
                ++decidedApart;
                if (won) ++higherWonApart;
            }
        }
    }
    // Rows are appended in the order of the calls below, and that is the order in which both
    // outputs show them.
    const auto add = [this](Row row) { rows_.push_back(std::move(row)); };
    const auto spreadRow = [&](const char* key, const char* label, const Spread& spread, const char* football) {
        add({key, label, spread.Mean(), "", spread.Text(), spread.Json(), football});
    };
    // The part and the whole go into the details as well, so that the shares of several runs can
    // be added up correctly.
    const auto shareRow = [&](const char* key, const char* label, double part, double whole, const char* football) {
        add({key,
             label,
             Percent(part, whole),
             "%",
             ShareSpread(part, whole),
             {{"part", part}, {"whole", whole}},
             football});
    };
    spreadRow("goals", "Goals a match", goals, "2 to 4");
    shareRow("fiveOrMoreGoals", "Matches with 5 goals or more", fiveOrMore, matches_, "");
    shareRow("ownGoalShare", "Own goals, share of goals", allOwnGoals, allGoals, "3-4 % (at most 6)");
    spreadRow("shots", "Shots a match", shots, "~25");
    // With no goals there is nothing to divide by, and the value is 0; the spread text still shows
    // the shots.
    add({"shotsPerGoal",
         "Shots per goal",
         allGoals > 0 ? allShots / allGoals : 0.0,
         "",
         fmt::format("{:g} shots, {:g} goals", allShots, allGoals),
         {{"shots", allShots}, {"goals", allGoals}},
         "~9 (at least 6)"});
    spreadRow("corners", "Corners a match", corners, "~10 (at least 3 at 1-minute halves)");
    spreadRow("throwIns", "Throw-ins a match", throwIns, "~42 (at least 10 at 1-minute halves)");
    spreadRow("goalKicks", "Goal kicks a match", goalKicks, "~16");
    // Each Quantile call sorts its own copy of the list, so the calls don't depend on one another.
    add({"touchesPerPossession",
         "Touches a possession (median)",
         Quantile(touches, 0.5),
         "",
         fmt::format("quartiles {:g} and {:g}, {:g} spells", Quantile(touches, 0.25), Quantile(touches, 0.75), spells),
         {{"median", Quantile(touches, 0.5)},
          {"lowerQuartile", Quantile(touches, 0.25)},
          {"upperQuartile", Quantile(touches, 0.75)},
          {"spells", spells}},
         "4-6 (at least 4)"});
    add({"secondsPerPossession",
         "Seconds a possession (mean)",
         spells > 0 ? spellSeconds / spells : 0.0,
         "",
         fmt::format("{:g} spells", spells),
         {{"spells", spells}},
         ""});
    // The value pools the frames of all matches, while the spread is taken over per-match shares,
    // so "value" and "mean" in the JSON can differ. With 60 of 100 frames in one match and 10 of
    // 50 in another, the value is 46.7 and the mean 40.
    add({"outerThirds", "Ball in the outer thirds of the width", Percent(outerThirdFrames, playFrames), "%",
         outerThird.Text(), outerThird.Json(), "at least 35 %"});
    add({"outerHalf", "Ball in the outer half of the width", Percent(outerHalfFrames, playFrames), "%",
         outerHalf.Text(), outerHalf.Json(), "about half"});
    shareRow("kickerScoresNext", "After conceding, the kicking-off side scores within 10 min", kickerNext, kickOffs,
             "");
    shareRow("otherScoresNext", "After conceding, the other side scores within 10 min", otherNext, kickOffs, "");
    // Both shares above have the same whole, so their ratio is simply that of the counts: 6
    // against 4 gives 1.5.
    add({"kickOffAdvantage",
         "Kick-off after conceding: ratio of those two",
         otherNext > 0 ? kickerNext / otherNext : 0.0,
         "",
         fmt::format("{:g} against {:g}", kickerNext, otherNext),
         {{"kicker", kickerNext}, {"other", otherNext}},
         "1 (at most 1.5)"});
    shareRow("higherRatedWins", "Higher-rated side wins a decided match", higherWon, decided, "clearly more than 50 %");
    shareRow("fivePointsHigherWins", "Side rated 5 or more higher wins a decided match", higherWonApart, decidedApart,
             "at least 60 %");
    spreadRow("homePossession", "Home possession", homePossession, "49-51 %");
    // spreadRow leaves the unit empty, so it is set on the row just added; this line has to stay
    // directly after that call.
    rows_.back().unit = "%";
    // The difference relative to home, in percent: 20 at home and 18 away give 100 * (0.9 - 1) =
    // -10.
    add({"awayThrowInsAgainstHome",
         "Away throw-ins against home",
         homeThrowIns.Mean() > 0 ? 100.0 * (awayThrowIns.Mean() / homeThrowIns.Mean() - 1.0) : 0.0,
         "%",
         fmt::format("home {:.2f}, away {:.2f} a match", homeThrowIns.Mean(), awayThrowIns.Mean()),
         {{"home", homeThrowIns.Mean()}, {"away", awayThrowIns.Mean()}},
         "within ±10 %"});
    add({"awayCornersAgainstHome",
         "Away corners against home",
         homeCorners.Mean() > 0 ? 100.0 * (awayCorners.Mean() / homeCorners.Mean() - 1.0) : 0.0,
         "%",
         fmt::format("home {:.2f}, away {:.2f} a match", homeCorners.Mean(), awayCorners.Mean()),
         {{"home", homeCorners.Mean()}, {"away", awayCorners.Mean()}},
         "level"});
    // Equal numbers give 1. A 0 can mean no goals on the left or none on the right; the spread
    // text tells which.
    add({"leftAgainstRight",
         "Goals by left-side players against right-side",
         right > 0 ? left / right : 0.0,
         "",
         fmt::format("{:g} against {:g}", left, right),
         {{"left", left}, {"right", right}},
         "1"});
    shareRow("twoGoalsOnePlayer", "Two-goal sides whose two goals one player scored", twoByOne, twoGoalSides, "");
}

// A linear search by key that returns null for an unknown one. The pointer leads into this
// object's own rows and is valid only as long as they are.
const PlayStats::Row* PlayStats::Find(const std::string& key) const {
    for (const Row& row : rows_) {
        if (row.key == key) return &row;
    }
    return nullptr;
}

std::string PlayStats::Table() const {
    std::string out = fmt::format("\nThe play of {} match{}:\n", matches_, matches_ == 1 ? "" : "es");
    out += fmt::format("  {:<60}{:>9}  {:<34}{}\n", "", "value", "spread", "football");
    for (const Row& row : rows_) {
        // Eight characters of value and one of unit fill the nine-wide "value" column of the
        // heading; a change to one width needs the same change in the other.
        out +=
            fmt::format("  {:<60}{:>8.2f}{:1}  {:<34}{}\n", row.label, row.value, row.unit, row.spread, row.football);
    }
    return out;
}

nlohmann::ordered_json PlayStats::Json() const {
    // Made an object explicitly, so that without any rows it would print {} and not null.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const Row& row : rows_) {
        nlohmann::ordered_json entry = {{"value", row.value}};
        // The details are laid beside "value" on the same level, so a detail of that name would
        // overwrite it; none of the rows built above has one.
        for (const auto& [key, value] : row.detail.items()) entry[key] = value;
        out[row.key] = std::move(entry);
    }
    return out;
}

}  // namespace Touchline
