/*
 * Adds shared options to a subcommand and checks their text before the parser converts it. The
 * validators answer with an empty string to accept and with a reason to refuse, which the parser
 * then reports. The Add functions bind each option to a variable of the caller, which must
 * therefore outlive the parse.
 */
#include "Options.h"

#include "play/Quoted.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>
#include <string_view>

namespace Touchline {

const CLI::Validator& WholeNumber() {
    // Static because a reference to it is returned; it is built once, on first use.
    static const CLI::Validator validator(
        [](std::string& text) {
            constexpr std::string_view kMax = "18446744073709551615";
            const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
            // Leading zeros do not count towards the length, but the last digit is kept so that
            // "0" and "000" remain numbers.
            std::string_view significant = text;
            while (significant.size() > 1 && significant.front() == '0') significant.remove_prefix(1);
            // Compared as text to avoid any overflow. Fewer digits than the maximum always fit,
            // and with equally many the alphabetical order is the numeric one:
            // 18446744073709551616 is refused for its last digit.
            const bool fits =
                significant.size() < kMax.size() || (significant.size() == kMax.size() && significant <= kMax);
            return digits && fits ? std::string()
                                  : "must be a whole number from 0 to " + std::string(kMax) + ", not " + Quoted(text);
        },
        "");
    return validator;
}

CLI::Option* AddSeedOption(CLI::App& command, std::uint64_t& seed) {
    return command.add_option("--seed", seed, "Seed of the game's random source")
        ->check(WholeNumber())
        ->capture_default_str();
}

CLI::Option* AddDifficultyOption(CLI::App& command, std::string& difficulty, const std::string& help) {
    return command.add_option("--difficulty", difficulty, help)->check(CLI::IsMember({"easy", "normal", "hard"}));
}

// Splits at the first x. On a false result the width may already have been written, so the caller
// must not use either value.
bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    const auto number = [](std::string_view part, int& value) {
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The number has to use up its whole part: "1280x720x2" fails because "720x2" stops at the
        // second x.
        return error == std::errc() && end == part.data() + part.size() && value >= 16 && value <= 8192;
    };
    return number(std::string_view(text).substr(0, x), width) && number(std::string_view(text).substr(x + 1), height);
}

// The bounds are captured by value because the validator outlives this call.
CLI::Validator NumberFromTo(double lowest, double highest) {
    // Checked here rather than by a range alone: "nan" compares false with both of its ends.
    return CLI::Validator(
        [lowest, highest](std::string& text) {
            std::size_t used = 0;
            double value = 0.0;
            try {
                value = std::stod(text, &used);
            } catch (const std::exception&) {
                // Text that is no number, or one too large for a double such as "1e999", makes
                // stod throw; a used length of 0 marks it as refused. Trailing text, as in "1.5x",
                // is caught by comparing that length with the text's.
                used = 0;
            }
            const bool ok =
                used != 0 && used == text.size() && std::isfinite(value) && value >= lowest && value <= highest;
            return ok ? std::string()
                      : fmt::format("must be a number from {} to {}, not {}", lowest, highest, Quoted(text));
        },
        "");
}

CLI::Option* AddSpeedOption(CLI::App& command, double& speed) {
    return command.add_option("--speed", speed, "Seconds of game time per second of real time (default 1)")
        ->check(NumberFromTo(0.01, 10000.0));
}

void AddMatchOptions(CLI::App& command, MatchOptions& options) {
    command.add_option("--home", options.home,
                       "The home team: its name, or country/competition/team indices (e.g. 0/0/3)");
    command.add_option("--away", options.away, "The away team, the same way");
    AddDifficultyOption(command, options.difficulty,
                        "easy, normal or hard, chosen on the settings screen (which saves it, as the game does); "
                        "default: the settings in force");
    AddSeedOption(command, options.seed);
}

}  // namespace Touchline
