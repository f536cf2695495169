// touchline simulate: many computer-against-computer matches, each a game of its own on one of the
// job threads (a game is a world of its own: see host/Scene.h), each from its own seed, and the
// aggregate of their reports, the same whatever the number of jobs.

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include <fmt/format.h>

#include "Commands.h"
#include "Options.h"
#include "SimulateStats.h"
#include "content/DataFile.h"
#include "game/DataManager.h"
#include "play/MatchDriver.h"
#include "play/MatchStats.h"
#include "statemachine/Errors.h"

namespace Touchline {
namespace {

// The command line fills these fields, except `clubs`, which RunSimulate fills from the loaded
// data. Afterwards the job threads share the struct read-only.
struct SimulateOptions {
    int matches = 0;
    // Zero means not given, which the option's range of 1 to 1024 can't produce; RunSimulate
    // replaces it with the number of cores.
    int jobs = 0;
    std::uint64_t seed = 1;
    std::string difficulty;
    // Zero likewise means not given, and PlayOne passes it on as it stands.
    int halfLength = 0;
    std::string home;
    std::string away;
    bool json = false;
    bool stats = false;
    // Every club of the league as "country/competition/club", for matches whose clubs are drawn.
    std::vector<std::string> clubs;
};

// What one match sends back: its report as JSON, or why it failed.
struct Outcome {
    // Set before anything can throw, so a failed match can still be named by its seed.
    std::uint64_t seed = 0;
    // While this is false, only `seed` and `error` mean anything; the readers below check it
    // before they touch the other fields.
    bool ok = false;
    std::string error;
    nlohmann::json report;
    PlayedMatch played;
};

// A 64-bit mix of the seed (splitmix64's finaliser), so that neighbouring seeds draw unrelated clubs.
std::uint64_t Mix(std::uint64_t x) {
    // The additions and multiplications are meant to wrap modulo 2^64, which is well defined for
    // unsigned integers. The result depends on x alone, so a seed draws the same clubs in each run
    // over the same data.
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// The clubs of a match: those named, else two different clubs of the league drawn from the seed,
// so that a run over many seeds meets clubs of every strength, each as often at home as away.
void ChooseClubs(const SimulateOptions& simulate, MatchOptions& match) {
    match.home = simulate.home;
    match.away = simulate.away;
    // Naming one club is enough to switch the draw off; the other name then stays empty. The size
    // test also keeps `count - 1` below from being zero, which would make the modulo invalid.
    if (!match.home.empty() || !match.away.empty() || simulate.clubs.size() < 2) return;
    const std::uint64_t count = simulate.clubs.size();
    const std::uint64_t draw = Mix(match.seed);
    const std::uint64_t home = draw % count;
    // The offset from the home club runs from 1 to count - 1, so the two clubs can't be the same.
    // With 20 clubs and a draw of 47: home is 47 % 20 = 7, the offset is 1 + (47 / 20) % 19 = 3,
    // and away is club 10.
    const std::uint64_t away = (home + 1 + (draw / count) % (count - 1)) % count;
    match.home = simulate.clubs[home];
    match.away = simulate.clubs[away];
}

// Plays one match; its report as JSON, or why it failed.
Outcome PlayOne(std::uint64_t seed, const SimulateOptions& simulate) {
    // Runs on a job thread, where an exception leaving the thread's function would end the whole
    // program. Standard exceptions are therefore caught here and become the outcome's error text,
    // and the other matches go on.
    Outcome outcome;
    outcome.seed = seed;
    try {
        MatchOptions options;
        options.seed = seed;
        options.difficulty = simulate.difficulty;
        options.halfLength = simulate.halfLength;
        ChooseClubs(simulate, options);
        MatchDriver driver(options);
        // A refusal to set up the teams is thrown so that it takes the same way out as any other
        // failure of the match.
        if (const auto reason = driver.ChooseTeams()) throw std::runtime_error(*reason);
        MatchStatsCollector stats;
        // The collector gathers its figures through this callback while Play is running, so it has
        // to be created before the call and its result taken only after it.
        outcome.played.report = driver.Play({}, [&stats](Content::Game&) { stats.Observe(); });
        outcome.played.stats = stats.Result();
        // Writing the report as text and parsing it back gives the plain nlohmann::json that
        // Outcome holds, with the values a reader of the printed report would get.
        outcome.report = nlohmann::json::parse(ReportJson(outcome.played.report).dump());
        // Set last, so that an exception in any step above leaves it false.
        outcome.ok = true;
    } catch (const std::exception& e) {
        outcome.error = e.what();
    }
    return outcome;
}

// Draws a progress bar on standard output, but only if that is a terminal; redirected text or JSON
// contains none of it. It does no locking of its own: PlayAll calls Update before the threads
// start and afterwards only with the mutex held.
class Progress {
public:
    explicit Progress(int total) : total_(total), shown_(::isatty(STDOUT_FILENO) == 1) {}
    void Update(int done) const {
        if (!shown_) return;
        constexpr int kWidth = 30;
        // Integer division rounds down, so the bar is full only when all matches are done: 7 of 20
        // gives 210 / 20 = 10 filled cells and 20 dots.
        const int filled = total_ > 0 ? done * kWidth / total_ : kWidth;
        // The carriage return without a newline makes each update overwrite the previous one, and
        // the flush is needed because no line end follows.
        std::cout << "\r  [" << std::string(filled, '#') << std::string(kWidth - filled, '.') << "] " << done << "/"
                  << total_ << " matches" << std::flush;
    }
    void Clear() const {
        // Returns to the start of the line and erases it to the end, so the report begins on an
        // empty line.
        if (shown_) std::cout << "\r\x1b[K" << std::flush;
    }

private:
    int total_;
    bool shown_;
};

// Each job a thread, taking the next seed until none is left; every match a game of its own.
std::vector<Outcome> PlayAll(const SimulateOptions& options) {
    // One slot for each seed, all created up front. Slot i belongs to seed + i, so the results
    // come out in seed order whichever thread finishes first, and the vector is not resized while
    // the threads run.
    std::vector<Outcome> outcomes(static_cast<std::size_t>(options.matches));
    std::atomic<std::size_t> next{0};
    std::mutex guard;
    int done = 0;
    const Progress progress(options.matches);
    progress.Update(0);
    const auto work = [&] {
        // The atomic post-increment hands each index to exactly one thread. A thread stops at the
        // first index past the end, so `next` finishes above the number of matches.
        for (std::size_t index = next++; index < outcomes.size(); index = next++) {
            // The match is played before the lock is taken. Only storing the outcome and drawing
            // the progress are serialised; moving this line below the lock would make the matches
            // run one after another.
            Outcome outcome = PlayOne(options.seed + index, options);
            const std::lock_guard lock(guard);
            outcomes[index] = std::move(outcome);
            progress.Update(++done);
        }
    };
    // No more threads than matches: 64 jobs for 10 matches start 10 threads. The printed heading
    // still shows options.jobs.
    const int jobs = std::min(options.jobs, options.matches);
    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(jobs));
    for (int i = 0; i < jobs; ++i) threads.emplace_back(work);
    // The threads work on this function's local variables by reference, so all of them must have
    // ended before it returns.
    for (std::thread& t : threads) t.join();
    progress.Clear();
    return outcomes;
}

// Running totals of one figure over the matches, without keeping the single values. All results
// are 0 while nothing has been added.
struct Stat {
    double sum = 0.0;
    double sumSquares = 0.0;
    double min = 0.0;
    double max = 0.0;
    int count = 0;

    void Add(double value) {
        // The first value replaces the initial 0, which would otherwise remain as the minimum of
        // positive values.
        min = count == 0 ? value : std::min(min, value);
        max = count == 0 ? value : std::max(max, value);
        sum += value;
        sumSquares += value * value;
        ++count;
    }
    double Mean() const { return count ? sum / count : 0.0; }
    // The deviation over all values, dividing by the count. For 40 and 60 the mean is 50 and the
    // mean square 2600, so it is the root of 2600 - 2500, which is 10. Rounding can push that
    // difference slightly below zero for nearly equal values; the max keeps the root from becoming
    // NaN.
    double Deviation() const {
        if (count < 2) return 0.0;
        const double mean = Mean();
        return std::sqrt(std::max(0.0, sumSquares / count - mean * mean));
    }
};

struct Aggregate {
    // Counts the matches that were played to a result; together with the size of `failed` it makes
    // up the number asked for.
    int matches = 0;
    // Taken from the first successful report, and empty if there was none.
    std::string difficulty;
    Stat goals, homeGoals, awayGoals, shots, homeShots, awayShots, corners, homeCorners, awayCorners, throwIns,
        homeThrowIns, awayThrowIns, setPieces, homePossession;
    // The referee's calls.
    Stat fouls, homeFouls, awayFouls, yellowCards, homeYellowCards, awayYellowCards, redCards, homeRedCards,
        awayRedCards, offsides, homeOffsides, awayOffsides, freeKicks, homeFreeKicks, awayFreeKicks, penalties,
        homePenaltiesAwarded, awayPenaltiesAwarded;
    int withPenalty = 0;  // matches with a penalty in play
    int homeWins = 0, draws = 0, awayWins = 0;
    // How the matches were decided; level at 90 minutes; both sides shot.
    int inNormalTime = 0, inExtraTime = 0, onPenalties = 0, levelAtNinety = 0, bothShot = 0;
    // Points into the vector passed to Combine, which must stay alive and unchanged for as long as
    // the aggregate is used.
    std::vector<const Outcome*> failed;
};

// Goes through the outcomes in seed order and not in order of completion. Floating-point sums
// depend on the order of addition, so this is part of what keeps the aggregate the same for any
// number of jobs.
Aggregate Combine(const std::vector<Outcome>& outcomes) {
    Aggregate a;
    for (const Outcome& outcome : outcomes) {
        if (!outcome.ok) {
            a.failed.push_back(&outcome);
            continue;
        }
        const nlohmann::json& r = outcome.report;
        const nlohmann::json& home = r["home"];
        const nlohmann::json& away = r["away"];
        // Adds one match to three figures at once: goals of 2 and 1 add 3 to the total, 2 to home
        // and 1 to away. The key must be present for both sides, because operator[] on a const
        // json doesn't create a missing one.
        const auto both = [&](Stat& total, Stat& h, Stat& w, const char* key) {
            const double hv = home[key].get<double>();
            const double av = away[key].get<double>();
            total.Add(hv + av);
            h.Add(hv);
            w.Add(av);
        };
        ++a.matches;
        if (a.difficulty.empty()) a.difficulty = r["difficulty"].get<std::string>();
        both(a.goals, a.homeGoals, a.awayGoals, "goals");
        both(a.shots, a.homeShots, a.awayShots, "shots");
        both(a.corners, a.homeCorners, a.awayCorners, "corners");
        both(a.throwIns, a.homeThrowIns, a.awayThrowIns, "throwIns");
        // Corners and throw-ins only; free kicks and penalties have figures of their own and are
        // not part of this sum.
        a.setPieces.Add(home["corners"].get<double>() + away["corners"].get<double>() + home["throwIns"].get<double>() +
                        away["throwIns"].get<double>());
        a.homePossession.Add(home["possession"].get<double>());
        both(a.fouls, a.homeFouls, a.awayFouls, "fouls");
        both(a.yellowCards, a.homeYellowCards, a.awayYellowCards, "yellowCards");
        both(a.redCards, a.homeRedCards, a.awayRedCards, "redCards");
        both(a.offsides, a.homeOffsides, a.awayOffsides, "offsides");
        both(a.freeKicks, a.homeFreeKicks, a.awayFreeKicks, "freeKicks");
        both(a.penalties, a.homePenaltiesAwarded, a.awayPenaltiesAwarded, "penalties");
        // Counts matches and not penalties, so a match with three of them adds 1 here and 3 to the
        // penalties figure.
        if (home["penalties"].get<int>() + away["penalties"].get<int>() > 0) ++a.withPenalty;
        // A report without a "winner" entry falls back to the empty string and counts as a draw.
        const std::string winner = r.value("winner", "");
        (winner == "home" ? a.homeWins : winner == "away" ? a.awayWins : a.draws) += 1;
        const std::string decided = r.value("decidedIn", "");
        // The three tests stand alone: a report that has none of these texts adds to no counter,
        // so the printed shares need not reach 100%.
        if (decided == "normal time") ++a.inNormalTime;
        if (decided == "extra time") ++a.inExtraTime;
        if (decided == "penalties") ++a.onPenalties;
        if (r.value("levelAtNinety", false)) ++a.levelAtNinety;
        if (home["shots"].get<int>() > 0 && away["shots"].get<int>() > 0) ++a.bothShot;
    }
    return a;
}

// The 100.0 comes first so that the division is done in floating point: 1 of 3 gives 33.3 and not
// 0. An empty whole gives 0.
double Share(int part, int whole) { return whole ? 100.0 * part / whole : 0.0; }

void PrintText(const Aggregate& a, const SimulateOptions& options) {
    // The last seed is first + matches - 1, so 10 matches from seed 5 read "5 to 14". RunSimulate
    // has already refused a range that would wrap.
    std::cout << fmt::format("{} match{}, seeds {} to {}, difficulty {}, {} job{}\n", options.matches,
                             options.matches == 1 ? "" : "es", options.seed,
                             options.seed + static_cast<std::uint64_t>(options.matches) - 1,
                             a.difficulty.empty() ? "-" : a.difficulty, options.jobs, options.jobs == 1 ? "" : "s");
    if (!a.failed.empty()) std::cout << fmt::format("{} of them failed:\n", a.failed.size());
    for (const Outcome* f : a.failed) std::cout << fmt::format("  seed {}: {}\n", f->seed, f->error);
    // With no match played, the heading and the failures are all there is to show; the tables
    // below would hold nothing but zeros.
    if (a.matches == 0) return;
    std::cout << fmt::format("\nMeans per match over {} played:\n", a.matches);
    std::cout << fmt::format("  {:<12}{:>8}{:>8}{:>8}\n", "", "total", "home", "away");
    const auto row = [](const char* label, const Stat& t, const Stat& h, const Stat& w) {
        std::cout << fmt::format("  {:<12}{:>8.2f}{:>8.2f}{:>8.2f}\n", label, t.Mean(), h.Mean(), w.Mean());
    };
    row("Goals", a.goals, a.homeGoals, a.awayGoals);
    row("Shots", a.shots, a.homeShots, a.awayShots);
    row("Corners", a.corners, a.homeCorners, a.awayCorners);
    row("Throw-ins", a.throwIns, a.homeThrowIns, a.awayThrowIns);
    std::cout << fmt::format("  {:<12}{:>8.2f}  (corners and throw-ins)\n", "Set pieces", a.setPieces.Mean());
    row("Fouls", a.fouls, a.homeFouls, a.awayFouls);
    row("Yellow cards", a.yellowCards, a.homeYellowCards, a.awayYellowCards);
    row("Red cards", a.redCards, a.homeRedCards, a.awayRedCards);
    row("Offsides", a.offsides, a.homeOffsides, a.awayOffsides);
    row("Free kicks", a.freeKicks, a.homeFreeKicks, a.awayFreeKicks);
    row("Penalties", a.penalties, a.homePenaltiesAwarded, a.awayPenaltiesAwarded);
    std::cout << fmt::format("  A penalty in play in {} match{} ({:.0f}%)\n", a.withPenalty,
                             a.withPenalty == 1 ? "" : "es", Share(a.withPenalty, a.matches));
    std::cout << fmt::format("\nPossession of the home side: mean {:.1f}%, deviation {:.1f}, from {:.0f}% to {:.0f}%\n",
                             a.homePossession.Mean(), a.homePossession.Deviation(), a.homePossession.min,
                             a.homePossession.max);
    std::cout << fmt::format("Results: home wins {} ({:.0f}%), draws {} ({:.0f}%), away wins {} ({:.0f}%)\n",
                             a.homeWins, Share(a.homeWins, a.matches), a.draws, Share(a.draws, a.matches), a.awayWins,
                             Share(a.awayWins, a.matches));
    std::cout << fmt::format(
        "Decided: in normal time {} ({:.0f}%), in extra time {} ({:.0f}%), on penalties {} ({:.0f}%)\n", a.inNormalTime,
        Share(a.inNormalTime, a.matches), a.inExtraTime, Share(a.inExtraTime, a.matches), a.onPenalties,
        Share(a.onPenalties, a.matches));
    std::cout << fmt::format("Level at 90 minutes: {} ({:.0f}%); both sides shot: {} ({:.0f}%)\n", a.levelAtNinety,
                             Share(a.levelAtNinety, a.matches), a.bothShot, Share(a.bothShot, a.matches));
}

nlohmann::ordered_json StatJson(const Stat& total, const Stat& home, const Stat& away) {
    return {{"mean", total.Mean()}, {"home", home.Mean()}, {"away", away.Mean()}};
}

// The pointers refer to the outcomes' own data, so the vector has to outlive the result. Failed
// matches are left out because their `played` may be empty or half filled.
std::vector<const PlayedMatch*> Played(const std::vector<Outcome>& outcomes) {
    std::vector<const PlayedMatch*> played;
    for (const Outcome& outcome : outcomes) {
        if (outcome.ok) played.push_back(&outcome.played);
    }
    return played;
}

void PrintJson(const Aggregate& a, const SimulateOptions& options, const std::vector<Outcome>& outcomes) {
    // Created as an array explicitly so that a run without failures prints [] and not null.
    nlohmann::ordered_json failed = nlohmann::ordered_json::array();
    for (const Outcome* f : a.failed) failed.push_back({{"seed", f->seed}, {"error", f->error}});
    // nlohmann::json turns a braced list into an object only if each element is a pair starting
    // with a string. The two numbers after "seeds" therefore become an array, while the lists of
    // key and value become objects. The ordered type prints the keys in the order written here.
    const nlohmann::ordered_json out = {
        {"matches", options.matches},
        {"played", a.matches},
        {"seeds", {options.seed, options.seed + static_cast<std::uint64_t>(options.matches) - 1}},
        {"difficulty", a.difficulty},
        {"goals", StatJson(a.goals, a.homeGoals, a.awayGoals)},
        {"shots", StatJson(a.shots, a.homeShots, a.awayShots)},
        {"corners", StatJson(a.corners, a.homeCorners, a.awayCorners)},
        {"throwIns", StatJson(a.throwIns, a.homeThrowIns, a.awayThrowIns)},
        {"setPieces", a.setPieces.Mean()},
        {"fouls", StatJson(a.fouls, a.homeFouls, a.awayFouls)},
        {"yellowCards", StatJson(a.yellowCards, a.homeYellowCards, a.awayYellowCards)},
        {"redCards", StatJson(a.redCards, a.homeRedCards, a.awayRedCards)},
        {"offsides", StatJson(a.offsides, a.homeOffsides, a.awayOffsides)},
        {"freeKicks", StatJson(a.freeKicks, a.homeFreeKicks, a.awayFreeKicks)},
        {"penaltiesInPlay", StatJson(a.penalties, a.homePenaltiesAwarded, a.awayPenaltiesAwarded)},
        {"matchesWithPenalty", a.withPenalty},
        {"homePossession",
         {{"mean", a.homePossession.Mean()},
          {"deviation", a.homePossession.Deviation()},
          {"min", a.homePossession.min},
          {"max", a.homePossession.max}}},
        {"results", {{"homeWins", a.homeWins}, {"draws", a.draws}, {"awayWins", a.awayWins}}},
        {"decided", {{"normalTime", a.inNormalTime}, {"extraTime", a.inExtraTime}, {"penalties", a.onPenalties}}},
        {"levelAtNinety", a.levelAtNinety},
        {"bothShot", a.bothShot},
        {"failed", std::move(failed)},
    };
    nlohmann::ordered_json document = out;
    // Added after the fixed keys, so asking for the statistics changes nothing else in the
    // document.
    if (options.stats) document["stats"] = PlayStats(Played(outcomes)).Json();
    std::cout << document.dump(2) << "\n";
}

// Takes the options by value because it completes them, with the number of jobs and the list of
// clubs, before the threads see them. Bad input ends in the usage code; unreadable data ends in
// the failure code.
int RunSimulate(const CLI::App& command, SimulateOptions options) {
    // hardware_concurrency may return 0 when the number is unknown, hence the minimum of 1.
    if (options.jobs <= 0) options.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // Unsigned addition wraps, so a range that runs too far ends below its start: from the largest
    // seed, 2 matches would end at 0 and are refused, while 1 match ends at the seed itself and is
    // accepted.
    if (options.seed + static_cast<std::uint64_t>(options.matches) - 1 < options.seed) {
        return Fail(command, "--seed and --matches run past the largest seed", kExitUsage);
    }
    try {
        // The data files are checked once here, so that a bad one is one message, not one per match.
        Content::Game check(options.seed);
        // The lookups below take no game as an argument, so this one has to be made current before
        // them.
        check.MakeCurrent();
        std::string reason;
        for (const std::string* name : {&options.home, &options.away}) {
            // An empty name means the option wasn't given and is not looked up.
            if (!name->empty() && !FindTeam(*name, reason)) return Fail(command, reason, kExitUsage);
        }
        const auto& league = Checked(Managers::DataManager::Instance()).Countries();
        for (std::size_t c = 0; c < league.size(); ++c) {
            for (std::size_t k = 0; k < league[c].competitions.size(); ++k) {
                for (std::size_t t = 0; t < league[c].competitions[k].teams.size(); ++t) {
                    // A club is named by its zero-based positions, for example "0/1/4". The order
                    // of the data decides which club a draw hits, so reordering the data changes
                    // the matches behind a seed.
                    options.clubs.push_back(fmt::format("{}/{}/{}", c, k, t));
                }
            }
        }
    } catch (const Content::DataError& e) {
        return Fail(command, e.what(), kExitFailure);
    }
    // The game used for checking ended with the block above, so it no longer exists when the
    // matches start.
    std::vector<Outcome> outcomes;
    try {
        outcomes = PlayAll(options);
    } catch (const std::runtime_error& e) {
        return Fail(command, e.what(), kExitFailure);
    }
    const Aggregate aggregate = Combine(outcomes);
    // In JSON mode the statistics go inside the one document; in text mode their table follows the
    // aggregate.
    if (options.json) {
        PrintJson(aggregate, options, outcomes);
    } else {
        PrintText(aggregate, options);
        if (options.stats) std::cout << PlayStats(Played(outcomes)).Table();
    }
    // One failed match is enough for the failure code, even though the figures of the others have
    // been printed.
    return aggregate.failed.empty() ? 0 : kExitFailure;
}

}  // namespace

Command AddSimulateCommand(CLI::App& program) {
    auto* command = program.add_subcommand(
        "simulate", "Play many computer-against-computer matches in parallel, one seed each, and sum them up.");
    // CLI11 stores references to these fields and writes to them during parsing, after this
    // function has returned; the closure's copy of the pointer keeps them alive.
    auto options = std::make_shared<SimulateOptions>();
    // The lower limit of 1 matters further down: the last seed is computed as first + matches - 1.
    command->add_option("--matches", options->matches, "How many matches (seeds S, S+1, ...)")
        ->required()
        ->check(CLI::Range(1, 1000000));
    command->add_option("--jobs", options->jobs, "Matches played at once (default: the number of cores)")
        ->check(CLI::Range(1, 1024));
    command->add_option("--seed", options->seed, "Seed of the first match")
        ->check(WholeNumber())
        ->capture_default_str();
    AddDifficultyOption(
        *command, options->difficulty,
        "easy, normal or hard, chosen on the settings screen in every match; default: the settings in force");
    command
        ->add_option("--half-length", options->halfLength,
                     "Minutes of a half, 1 to 3, chosen on the settings screen; default: the settings in force")
        ->check(CLI::Range(1, 3));
    command->add_option("--home", options->home,
                        "The home club (a name or country/competition/club); with neither club named, each "
                        "match draws its two clubs from its seed");
    command->add_option("--away", options->away, "The away club, as --home");
    command->add_flag("--stats", options->stats,
                      "Also measure the play: restarts, own goals, touches a possession, width, kick-offs, strength");
    command->add_flag("--json", options->json, "Print the aggregate as one JSON document");
    // RunSimulate receives a copy, so what it fills in doesn't change the parsed options.
    return {command, [command, options] { return RunSimulate(*command, *options); }};
}

}  // namespace Touchline
