// touchline settings: the user's settings in force, and changing them.

#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Commands.h"
#include "common/Enums.h"
#include "content/GameScene.h"
#include "game/RulesChoice.h"
#include "game/SettingsFile.h"
#include "host/storage/Files.h"
#include "host/storage/PreferencesStore.h"
#include "play/Quoted.h"

namespace Touchline {
namespace {

using Managers::Settings;
namespace SettingsFile = Managers::SettingsFile;

// Both refusals in Apply that list the accepted keys print this text. Nothing ties it to Apply's
// chain of comparisons, so a key added there has to be added here by hand.
constexpr const char* kKeys = "music, sound, volume, difficulty, halfLength, rules";
constexpr const char* kSwitchValues = "on, off";

const char* Switch(bool on) { return on ? "on" : "off"; }

// The settings file's values and, kept beside it in the preferences store, the rules switch.
struct Choices {
    Settings settings;
    // Set overwrites this with the stored switch before it applies any assignment, so the initial
    // value never reaches the preferences store.
    bool rules = true;
};

// Opens a store just for this read. Set doesn't use it: it needs one store for both reading and
// saving, opened while the folder's lock is held.
bool StoredRules() {
    const host::storage::PreferencesStore store(Content::kPreferencesFile);
    return Managers::RulesChoice::RulesOn(store);
}

// Show and Set share this listing, so the confirmation after a change reads like the plain
// `settings` output.
void Print(const Settings& s, bool rules) {
    std::cout << "  music       " << Switch(s.music) << "\n"
              << "  sound       " << Switch(s.sound) << "\n"
              << "  volume      " << s.volume << "\n"
              << "  difficulty  " << Others::Enums::ToString(s.difficulty) << "\n"
              << "  halfLength  " << s.halfLength << " (minutes of real time per half)\n"
              << "  rules       " << Switch(rules) << " (fouls and offside)\n";
}

// A stored value that had to be replaced by its default, said on stderr.
void Warn(const CLI::App& command, const std::vector<std::string>& corrections) {
    for (const std::string& line : corrections) {
        std::cerr << "touchline " << command.get_name() << ": " << SettingsFile::kPath.string() << ": " << line << "\n";
    }
}

// Reads without taking the lock and returns 0 even when it has to fall back to the defaults, since
// a missing file is a normal state and not a failure.
int Show(const CLI::App& command) {
    std::vector<std::string> corrections;
    const std::optional<Settings> stored = SettingsFile::Read(SettingsFile::kPath, &corrections);
    Warn(command, corrections);
    if (stored) {
        std::cout << "Settings in force (from " << SettingsFile::kPath.string() << "):\n";
    } else {
        std::cout << "Settings in force (defaults: " << SettingsFile::kPath.string() << " is missing or unreadable):\n";
    }
    Print(stored.value_or(SettingsFile::Defaults()), StoredRules());
    return 0;
}

// Applies one "key=value"; the reason it is refused otherwise.
std::optional<std::string> Apply(const std::string& assignment, Choices& choices) {
    Settings& settings = choices.settings;
    // The first '=' splits the text, so "volume=0=5" has the value "0=5", which the number check
    // then refuses. "volume=" gives an empty value and is refused the same way.
    const auto equals = assignment.find('=');
    if (equals == std::string::npos) {
        return Quoted(assignment) + " is not key=value; accepted keys: " + kKeys;
    }
    const std::string key = assignment.substr(0, equals);
    const std::string value = assignment.substr(equals + 1);
    if (key == "rules") {
        // The match is exact, so "On" or "yes" is refused. As in each branch, the return comes
        // before the assignment, which leaves `choices` untouched on a refusal.
        if (value != "on" && value != "off") return key + ": " + Quoted(value) + " is not one of: " + kSwitchValues;
        choices.rules = value == "on";
    } else if (key == "music" || key == "sound") {
        if (value != "on" && value != "off") return key + ": " + Quoted(value) + " is not one of: " + kSwitchValues;
        (key == "music" ? settings.music : settings.sound) = value == "on";
    } else if (key == "volume") {
        std::size_t used = 0;
        float volume = -1.0f;
        try {
            // stof throws when the text holds no number or one too large for a float. It also
            // stops quietly at trailing text: for "0.5x" it returns 0.5 with `used` at 3 while the
            // size is 4, which is why the two are compared below. The range is tested as a negated
            // acceptance so that "nan", which stof parses, is refused as well.
            volume = std::stof(value, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // Silence is sound=off; a volume of 0 would be a switched-on sound that makes none.
        if (used == 0 || used != value.size() || !(volume > 0.0f && volume <= 1.0f)) {
            return "volume: " + Quoted(value) + " is not a number above 0 up to 1";
        }
        settings.volume = volume;
    } else if (key == "difficulty") {
        const auto difficulty = Others::Enums::TryParse<Others::Enums::Difficulty>(value);
        if (!difficulty) {
            return "difficulty: " + Quoted(value) +
                   " is not one of: " + Others::Enums::MemberList<Others::Enums::Difficulty>();
        }
        settings.difficulty = *difficulty;
    } else if (key == "halfLength") {
        if (value != "1" && value != "2" && value != "3")
            return "halfLength: " + Quoted(value) + " is not one of: 1, 2, 3";
        // The check above lets through just the one-character strings "1", "2" and "3", so
        // value[0] exists and '2' - '0' gives 2.
        settings.halfLength = value[0] - '0';
    } else {
        return "unknown setting " + Quoted(key) + "; accepted keys: " + kKeys;
    }
    return std::nullopt;
}

// Works in two passes over the same strings: the first only looks for refusals and ends in a usage
// error, the second applies the assignments to the stored values. A storage error in the second
// pass ends in the failure code instead.
int Set(const CLI::App& command, const std::vector<std::string>& assignments) {
    // Every assignment is checked before anything is read or written.
    std::map<std::string, int> seen;
    for (const std::string& assignment : assignments) {
        // Without an '=' find returns npos and substr takes the whole text as the key; Apply then
        // refuses it.
        const std::string key = assignment.substr(0, assignment.find('='));
        // Counted before Apply runs, so "volume=0.2 volume=0.3" stops at the second one instead of
        // letting the last win.
        if (++seen[key] == 2) return Fail(command, Quoted(key) + " is given twice", kExitUsage);
        // A throwaway target. Apply judges the text alone and not the values already held, so
        // passing here means passing again on the real settings.
        Choices scratch{SettingsFile::Defaults(), true};
        if (auto refused = Apply(assignment, scratch)) return Fail(command, *refused, kExitUsage);
    }
    // Read, changed and written under the folder's lock: another `settings set` or a game saving
    // at the same time waits, so that neither change is lost.
    Choices choices;
    Settings& settings = choices.settings;
    try {
        // Declared first in the block and therefore released last, after the store is saved and
        // destroyed.
        const host::storage::FolderLock lock(SettingsFile::kDirectory);
        host::storage::RemoveStaleTemporaries(SettingsFile::kDirectory);
        std::vector<std::string> corrections;
        // If nothing can be read, the changes go on top of the defaults, and the write below saves
        // a full set of settings and not just the keys given.
        settings = SettingsFile::Read(SettingsFile::kPath, &corrections).value_or(SettingsFile::Defaults());
        Warn(command, corrections);
        host::storage::PreferencesStore store(Content::kPreferencesFile);
        // Read even when no "rules" assignment was given, because the listing at the end prints
        // it.
        choices.rules = Managers::RulesChoice::RulesOn(store);
        for (const std::string& assignment : assignments) (void)Apply(assignment, choices);
        SettingsFile::Write(settings);
        // The preferences store is saved only if the switch was named on the command line; the
        // settings file is rewritten in either case.
        if (seen.count("rules")) {
            Managers::RulesChoice::SetRulesOn(store, choices.rules);
            store.Save();
        }
    } catch (const host::storage::StorageError& e) {
        return Fail(command, e.what(), kExitFailure);
    }
    std::cout << "Saved to " << SettingsFile::kPath.string() << ":\n";
    Print(settings, choices.rules);
    return 0;
}

}  // namespace

Command AddSettingsCommand(CLI::App& program) {
    auto* command =
        program.add_subcommand("settings", "Show the user's settings in force (the settings file, else the defaults).");
    // Zero or one subcommand: a bare `settings` is valid and shows, `settings set` changes.
    command->require_subcommand(0, 1);
    auto* set = command->add_subcommand(
        "set", "Change settings and save them to Saves/settings.binary, e.g. `set music=on difficulty=hard`.");
    // CLI11 keeps a reference to this vector and fills it while parsing, after this function has
    // returned. The shared pointer captured by the returned closure keeps it alive until then.
    auto assignments = std::make_shared<std::vector<std::string>>();
    set->add_option("assignments", *assignments,
                    "key=value pairs: music=on|off, sound=on|off, volume=(0,1], difficulty=easy|normal|hard, "
                    "halfLength=1|2|3, rules=on|off")
        ->required();
    // Set is given the subcommand and Show the parent, so the warnings they print name "set" or
    // "settings" accordingly.
    return {command, [command, set, assignments] { return set->parsed() ? Set(*set, *assignments) : Show(*command); }};
}

}  // namespace Touchline
