// Failures of the program's commands, reported as one line each.

#include <iostream>
#include <string>

#include "Commands.h"

namespace Touchline {
namespace {

// The longest reason a refusal prints: the parser's own messages may quote a whole argument.
constexpr std::size_t kLongestReason = 400;

std::string OneLine(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    for (std::size_t pos; (pos = text.find('\n')) != std::string::npos;) text.replace(pos, 1, "; ");
    if (text.size() > kLongestReason)
        text = text.substr(0, kLongestReason) + "... (" + std::to_string(text.size()) + " characters)";
    return text;
}

std::string CommandPath(const CLI::App& command) {
    std::string path = command.get_name();
    for (const CLI::App* parent = command.get_parent(); parent; parent = parent->get_parent()) {
        path = parent->get_name() + " " + path;
    }
    return path;
}

}  // namespace

int Fail(const CLI::App& command, const std::string& reason, int exitCode) {
    std::cerr << CommandPath(command) << ": " << OneLine(reason) << "\n";
    return exitCode;
}

}  // namespace Touchline
