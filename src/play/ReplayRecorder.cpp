#include "play/ReplayRecorder.h"

#include <ctime>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "content/GameScene.h"
#include "play/Script.h"

namespace Touchline {
namespace {

// Halfway into the frame: `play` applies a line on the first frame that ends at or after its time.
double TimeOf(std::uint64_t frame) { return (static_cast<double>(frame) + 0.5) * Content::Game::kFrameSeconds; }

// What of a command lasts into the next frame: what is held, not what went down.
Others::UserCommand Held(Others::UserCommand c) {
    c.passDown = c.shootDown = c.pause = c.start = c.screenPass = c.screenShoot = false;
    return c;
}

}  // namespace

void ReplayRecorder::Note(const std::string& kind, const std::string& name, float value, std::uint64_t frame) {
    std::string line = fmt::format("{:.4f} {}", TimeOf(frame), kind);
    if (!name.empty()) line += " " + name;
    if (kind == "axis") line += fmt::format(" {}", value);
    lines_.push_back(std::move(line));
}

void ReplayRecorder::Commands(const std::array<Others::UserCommand, 2>& commands, std::uint64_t frame) {
    for (std::size_t user = 0; user < commands.size(); ++user) {
        if (commands[user] != Held(last_[user])) {
            lines_.push_back(fmt::format("{:.4f} command {} {}", TimeOf(frame), user + 1, CommandText(commands[user])));
        }
        last_[user] = commands[user];
    }
}

std::string ReplayRecorder::Text(std::uint64_t framesRun) const {
    std::string out;
    for (const std::string& line : lines_) out += line + "\n";
    out += fmt::format("{:.4f} end\n", TimeOf(framesRun));
    return out;
}

std::string ReplayRecorder::Save(std::uint64_t framesRun) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories("Saves/replays", ec);
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    const std::string path = fmt::format("Saves/replays/match-{}.txt", stamp);
    std::ofstream out(path + ".writing");
    out << "# A match played in the window. Play it again with:\n"
        << "#   touchline play --seed " << seed_ << " --script " << path << "\n"
        << "# or in the window with:\n"
        << "#   touchline --replay " << path << " --seed " << seed_ << "\n"
        << Text(framesRun);
    out.close();
    if (!out) return {};
    fs::rename(path + ".writing", path, ec);
    return ec ? std::string() : path;
}

}  // namespace Touchline
