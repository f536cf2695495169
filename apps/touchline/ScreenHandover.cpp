// The window and the snapshot in the program that plays headless: it hands its whole command line
// to touchline-screen, the same program with the screen's libraries (SDL, OpenGL ES, OpenAL),
// which lies beside it. So that a match, a league or the settings in the terminal start without
// loading, relocating and holding those libraries, which are most of what such a run would cost.

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Commands.h"

namespace Touchline {
namespace {

constexpr const char* kScreenProgram = "touchline-screen";

// This process's own arguments, as the kernel keeps them.
std::vector<std::string> OwnArguments() {
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string all{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::vector<std::string> arguments;
    for (std::size_t at = 0; at < all.size();) {
        const std::size_t end = all.find('\0', at);
        arguments.push_back(all.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return arguments;
}

// Returns only on failure.
int HandOver(const CLI::App& command) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return Fail(command, "cannot find this program's own file: " + error.message(), kExitFailure);
    const std::filesystem::path screen = self.parent_path() / kScreenProgram;
    std::vector<std::string> arguments = OwnArguments();
    if (arguments.empty()) return Fail(command, "cannot read this program's own arguments", kExitFailure);
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(screen.c_str(), argv.data());
    return Fail(command, "cannot start " + screen.string() + ", which draws the game: " + std::strerror(errno),
                kExitFailure);
}

}  // namespace

Command AddSnapshotCommand(CLI::App& program) {
    auto* command = program.add_subcommand("snapshot", kSnapshotSummary);
    // Its options, --help among them, are read by the program that draws.
    command->set_help_flag();
    command->prefix_command();
    return {command, [command] { return HandOver(*command); }};
}

int PlayInWindow(const CLI::App& program, const WindowGameOptions&) { return HandOver(program); }

}  // namespace Touchline
