#include "play/ReplayRecorder.h"

#include <algorithm>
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

// A setting line's name and value, its value as the script writes it.
std::string SettingLine(const std::string& name, int value) {
    if (name == "difficulty") return name + (value == 0 ? " easy" : value == 1 ? " normal" : " hard");
    if (name == "rules") return name + (value != 0 ? " on" : " off");
    return fmt::format("{} {}", name, value);
}

}  // namespace

void ReplayRecorder::Settings(const Managers::MatchSettings& settings, std::uint64_t frame) {
    // Applied before the next frame, so that nothing of this one is played differently.
    const double at = TimeOf(frame + 1);
    lines_.push_back(fmt::format("{:.4f} setting {}", at, SettingLine("halfLength", settings.halfLength)));
    lines_.push_back(
        fmt::format("{:.4f} setting {}", at, SettingLine("difficulty", static_cast<int>(settings.difficulty))));
    lines_.push_back(fmt::format("{:.4f} setting {}", at, SettingLine("rules", settings.rules ? 1 : 0)));
}

void ReplayRecorder::Note(const std::string& kind, const std::string& name, float value, std::uint64_t frame) {
    std::string line = fmt::format("{:.4f} {}", TimeOf(frame), kind);
    if (!name.empty()) line += " " + name;
    if (kind == "axis") line += fmt::format(" {}", value);
    lines_.push_back(std::move(line));
}

void ReplayRecorder::Continue(const Script& played, std::uint64_t frame,
                              const std::array<Others::UserCommand, 2>& commands) {
    using Kind = ScriptLine::Kind;
    // The frame a line lands on is the first that ends at or after its time.
    const double before = static_cast<double>(frame) * Content::Game::kFrameSeconds;
    std::vector<std::string> lines;
    for (const ScriptLine& l : played.lines) {
        if (l.kind == Kind::end || l.time >= before) continue;
        // The time as it was written (the shortest form that reads back the same).
        std::string line = fmt::format("{} {}", l.time, KindName(l.kind));
        switch (l.kind) {
            case Kind::axis:
                line += fmt::format(" {} {}", l.name, l.value);
                break;
            case Kind::pointer:
                line += l.value != 0.0f ? " down" : " up";
                break;
            case Kind::connect: {
                std::string name = l.name.empty() ? std::string("_") : l.name;
                std::replace(name.begin(), name.end(), ' ', '_');
                line += fmt::format(" {} {}", static_cast<int>(l.value), name);
                break;
            }
            case Kind::disconnect:
                line += fmt::format(" {}", static_cast<int>(l.value));
                break;
            case Kind::command:
                line += fmt::format(" {} {}", static_cast<int>(l.value) + 1, CommandText(l.command));
                break;
            case Kind::setting:
                line += " " + SettingLine(l.name, static_cast<int>(l.value));
                break;
            default:
                line += " " + l.name;
                break;
        }
        lines.push_back(std::move(line));
    }
    lines.insert(lines.end(), lines_.begin(), lines_.end());
    lines_ = std::move(lines);
    last_ = commands;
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
