#pragma once
// Options several subcommands share.

#include <cstdint>
#include <string>

#include <CLI/CLI.hpp>

#include "play/MatchDriver.h"

namespace Touchline {

// A whole number from 0 to 2^64 - 1, written in decimal digits. The parser alone would wrap a
// negative or too large number into the unsigned range.
const CLI::Validator& WholeNumber();

// "1280x720": a width and a height, each from 16 to 8192.
bool ParseSize(const std::string& text, int& width, int& height);

// A finite number from `lowest` to `highest`.
CLI::Validator NumberFromTo(double lowest, double highest);

// --seed N: the seed of the game's random source.
CLI::Option* AddSeedOption(CLI::App& command, std::uint64_t& seed);

// --difficulty D, one of easy, normal, hard; empty when not given.
CLI::Option* AddDifficultyOption(CLI::App& command, std::string& difficulty, const std::string& help);

// --speed X: seconds of game time per second of real time, a finite number from 0.01 to 10000.
CLI::Option* AddSpeedOption(CLI::App& command, double& speed);

// --home, --away, --difficulty and --seed.
void AddMatchOptions(CLI::App& command, MatchOptions& options);

}  // namespace Touchline
