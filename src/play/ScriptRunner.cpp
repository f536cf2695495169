/*
 * Plays a parsed script into a running game. ReadScript turns a file into a Script, Check holds
 * its names against the game's input map and node tree, and BeforeFrame, called ahead of a frame,
 * moves next_ through the lines and hands those that are due to the input system, the UI or the
 * game manager. Command lines go another way: BeforeFrame stores them in commands_, and a source
 * installed in the InputController by the constructor hands them over when asked. Once over_ is
 * set, BeforeFrame keeps answering false.
 */
#include "play/ScriptRunner.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>

#include <fmt/format.h>

#include "content/GameScene.h"
#include "game/GameManager.h"
#include "host/Node.h"
#include "host/Scene.h"
#include "host/input/InputSystem.h"
#include "host/text/Printable.h"
#include "host/ui/Press.h"
#include "host/ui/Widgets.h"
#include "play/Quoted.h"
#include "presentation/InputController.h"
#include "presentation/TouchDetection.h"

namespace Touchline {
namespace {

using Kind = ScriptLine::Kind;

// Why a path names no node of the game, with what there is at the point it goes wrong.
std::string MissingControl(Content::Game& game, const std::string& path) {
    // Tries ever longer prefixes of the path until one finds nothing. For "StartMenu/Plya",
    // "StartMenu" is found and the whole path is not, so the message lists what StartMenu has. If
    // the very first part fails, node stays null and there are no children to offer.
    std::string found;
    host::Node* node = nullptr;
    for (std::size_t start = 0;;) {
        const std::size_t slash = path.find('/', start);
        // Past the last slash, `slash` is npos and substr gives the whole path, so the final round
        // tests the full name.
        const std::string prefix = path.substr(0, slash);
        host::Node* next = game.Find(prefix);
        if (!next) break;
        node = next;
        found = prefix;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    std::string reason = "no control " + Quoted(path);
    if (!node) return reason;
    std::string children;
    for (std::size_t i = 0; i < node->ChildCount() && i < 16; ++i) children += (i ? ", " : "") + node->Child(i)->Name();
    return reason + " (" + host::text::Printable(found) + " has: " + (children.empty() ? "nothing" : children) + ")";
}

// CheckLine uses this to turn away a path that leads to a node with nothing to press. Whether the
// control is on the screen is not asked here; BeforeFrame finds that out when the line comes.
bool IsControl(const host::Node& node) {
    return node.GetComponent<host::ui::Button>() || node.GetComponent<host::ui::Toggle>() ||
           node.GetComponent<TouchDetection>();
}

// The names a script may use, as the game's input map knows them.
struct KnownNames {
    // As sets, they keep a button fed by several keys or controllers once, and Unknown lists the
    // names in sorted order.
    std::set<std::string, std::less<>> buttons, axes, keys;
};

KnownNames NamesOf(const host::input::InputMap& map) {
    KnownNames names;
    for (const auto& [key, feeds] : map.keyboard.keys) {
        names.keys.insert(key);
        for (const std::string& button : feeds.buttons) names.buttons.insert(button);
        for (const host::input::AxisFeed& axis : feeds.axes) names.axes.insert(axis.axis);
    }
    // Added by hand, so that a script may name the escape key even when the map feeds nothing from
    // it.
    names.keys.insert(std::string(host::input::InputSystem::kEscapeKey));
    for (const host::input::ControllerMap& controller : map.controllers) {
        for (const auto& [control, buttons] : controller.buttons) names.buttons.insert(buttons.begin(), buttons.end());
        for (const auto& [control, axes] : controller.axes) names.axes.insert(axes.begin(), axes.end());
    }
    // The stick's axes stand apart from the key and controller feeds, so the loops above do not
    // collect them.
    names.axes.insert(map.stick.horizontal);
    names.axes.insert(map.stick.vertical);
    return names;
}

std::string Lower(std::string text) {
    // std::tolower is undefined for negative values, which a plain char can hold for bytes beyond
    // ASCII, hence the cast.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Why a name is not one of `known`, offering the one it misspells.
std::optional<std::string> Unknown(const std::string& what, const std::string& name,
                                   const std::set<std::string, std::less<>>& known) {
    if (known.count(name)) return std::nullopt;
    std::string reason = "unknown " + what + " " + Quoted(name);
    for (const std::string& k : known) {
        // Only a difference in case counts as a near miss: "space" is answered with "Space", while
        // "Spcae" gets the full list below.
        if (Lower(k) == Lower(name)) return fmt::format("{} (did you mean {}?)", reason, k);
    }
    std::string list;
    for (const std::string& k : known) list += (list.empty() ? "" : ", ") + k;
    return reason + " (" + what + "s: " + list + ")";
}

std::optional<std::string> CheckLine(const ScriptLine& line, const KnownNames& names, Content::Game& game) {
    switch (line.kind) {
        case Kind::press:
        case Kind::release:
            return Unknown("button", line.name, names.buttons);
        case Kind::axis:
            return Unknown("axis", line.name, names.axes);
        case Kind::key:
        case Kind::keyup:
            return Unknown("key", line.name, names.keys);
        case Kind::click:
        case Kind::down:
        case Kind::up:
        case Kind::cancel: {
            const host::Node* node = game.Find(line.name);
            if (!node) return MissingControl(game, line.name);
            if (!IsControl(*node)) return Quoted(line.name) + " is not a control: nothing there can be pressed";
            return std::nullopt;
        }
        // Nothing these carry is looked up in the input map or the node tree, so they pass.
        case Kind::pointer:
        case Kind::connect:
        case Kind::disconnect:
        case Kind::command:
        case Kind::setting:
        case Kind::end:
            return std::nullopt;
    }
    return std::nullopt;
}

// What of a command lasts into the next frame: what is held, not what went down.
Others::UserCommand Held(Others::UserCommand c) {
    // `c` is a copy, so the caller's command changes only if the result is assigned back, as
    // BeforeFrame does.
    c.passDown = c.shootDown = c.pause = c.start = c.screenPass = c.screenShoot = false;
    return c;
}

std::string Seconds(double time) { return fmt::format("{:8.2f}", time); }

// A setting of the match to come, over the one in force: both where the settings screen keeps it
// and in the match's own settings, which the menus have already copied from it.
void ApplySetting(const ScriptLine& line) {
    Managers::GameManager* manager = Managers::GameManager::Instance();
    // Without a game manager the setting is skipped and the script goes on.
    if (!manager) return;
    if (line.name == "halfLength") {
        const int minutes = static_cast<int>(line.value);
        manager->Settings().halfLength = minutes;
        manager->MatchSettings().halfLength = minutes;
    } else if (line.name == "difficulty") {
        const auto difficulty = static_cast<Others::Enums::Difficulty>(static_cast<int>(line.value));
        manager->Settings().difficulty = difficulty;
        manager->MatchSettings().difficulty = difficulty;
    } else if (line.name == "rules") {
        manager->MatchSettings().rules = line.value > 0.5f;
    }
}

}  // namespace

// stop_ reads script_ and not the parameter, which has been moved from; this relies on script_
// being declared before stop_. An empty script gets 0, so the first BeforeFrame already ends it.
ScriptRunner::ScriptRunner(Content::Game& game, Script script)
    : game_(game), script_(std::move(script)), stop_(script_.lines.empty() ? 0.0 : script_.lines.back().time) {
    game_.MakeCurrent();
    const bool givesCommands = std::any_of(script_.lines.begin(), script_.lines.end(),
                                           [](const ScriptLine& line) { return line.kind == Kind::command; });
    input_ = givesCommands ? Others::InputController::Instance() : nullptr;
    if (input_) {
        // The source captures `this`, so it must not outlive the runner: the destructor takes it
        // out again, and the class cannot be copied.
        input_->SetSource([this](std::uint64_t) -> std::optional<Others::InputController::UserCommands> {
            // Until the first command line has been played the source gives nothing. After that it
            // answers for both users, and one without a line so far has the default command.
            if (!commandsGiven_) return std::nullopt;
            return commands_;
        });
    }
}

ScriptRunner::~ScriptRunner() {
    // The controller may have been replaced or gone since the constructor, so input_ is used only
    // if it is still the current instance. The empty source drops the captured `this`.
    if (input_ && input_ == Others::InputController::Instance()) input_->SetSource({});
}

std::optional<std::string> ScriptRunner::Check() const {
    // Control paths are looked up in the game as it stands at this call, and nothing is pressed.
    const KnownNames names = NamesOf(game_.Scene().Input().Map());
    for (const ScriptLine& line : script_.lines) {
        if (auto refused = CheckLine(line, names, game_)) return "line " + std::to_string(line.line) + ": " + *refused;
    }
    return std::nullopt;
}

bool ScriptRunner::BeforeFrame(const Say& say) {
    if (over_) return false;
    game_.MakeCurrent();
    host::input::InputSystem& input = game_.Scene().Input();
    // Multiplying the frame count, not adding up frame lengths, keeps rounding errors from piling
    // up. If a frame were 0.02 s, a line at 0.05 would land when frame_ is 2, in the frame ending
    // at 0.06. The 1e-9 below keeps a line timed exactly at a frame's end from slipping into the
    // next.
    const double frameEnd = static_cast<double>(frame_ + 1) * Content::Game::kFrameSeconds;
    // Done before new lines are applied: last frame's downs are dropped, while a command that
    // lands in this frame keeps its own.
    for (Others::UserCommand& c : commands_) c = Held(c);
    // Each input lands on the first frame that ends at or after its time.
    for (; next_ < script_.lines.size() && script_.lines[next_].time <= frameEnd + 1e-9; ++next_) {
        const ScriptLine& line = script_.lines[next_];
        bool pressed = true;
        switch (line.kind) {
            case Kind::click:
                pressed = game_.Click(line.name);
                break;
            case Kind::down:
            case Kind::up:
            case Kind::cancel: {
                // Looked up afresh when the line comes; a node that is gone by then fails the line
                // just as a hidden one does.
                host::Node* control = game_.Find(line.name);
                pressed = control && (line.kind == Kind::down ? host::ui::PointerDown(*control)
                                      : line.kind == Kind::up ? host::ui::PointerUp(*control)
                                                              : host::ui::PointerCancel(*control));
                break;
            }
            case Kind::press:
                input.PressButton(line.name);
                break;
            case Kind::release:
                input.ReleaseButton(line.name);
                break;
            case Kind::key:
                input.PressKey(line.name);
                break;
            case Kind::keyup:
                input.ReleaseKey(line.name);
                break;
            case Kind::axis:
                input.SetAxis(line.name, line.value);
                break;
            case Kind::pointer:
                input.SetPointer(line.value > 0.5f);
                break;
            case Kind::connect:
                input.ConnectController(static_cast<int>(line.value), line.name);
                break;
            case Kind::disconnect:
                input.DisconnectController(static_cast<int>(line.value));
                break;
            case Kind::command:
                // Users are 0 and 1 here but 1 and 2 in the script's text, which is why the report
                // below adds one.
                commands_[line.value > 0.5f ? 1 : 0] = line.command;
                commandsGiven_ = true;
                break;
            case Kind::setting:
                ApplySetting(line);
                break;
            case Kind::end:
                // The line is still reported below before the function returns false, and lines
                // after it are not played.
                over_ = true;
                break;
        }
        // Comes before the test of `pressed`, so a line that fails is reported as well.
        if (say) {
            std::string what = std::string(KindName(line.kind));
            if (line.kind == Kind::connect || line.kind == Kind::disconnect) what += fmt::format(" {}", line.value);
            if (line.kind == Kind::command)
                what += fmt::format(" {} {}", line.value > 0.5f ? 2 : 1, CommandText(line.command));
            if (!line.name.empty()) what += " " + host::text::Printable(line.name);
            if (line.kind == Kind::axis || line.kind == Kind::setting) what += fmt::format(" {}", line.value);
            say(Seconds(line.time) + "  " + what);
        }
        // next_ stays on the failed line; over_ is what stops later calls from trying it again.
        if (!pressed) {
            failure_ = "line " + std::to_string(line.line) + ": could not press " + host::text::Printable(line.name) +
                       ": it is hidden, covered or not on the screen";
            over_ = true;
            return false;
        }
        if (over_) return false;
    }
    // With frames of 0.02 s and a last line at 1.0, the frame ending at 1.00 still runs and the
    // one ending at 1.02 does not. A last line at 0.99 is applied, but the frame ending at 1.00 is
    // already past it and does not run.
    if (next_ >= script_.lines.size() && frameEnd > stop_ + 1e-9) {
        over_ = true;
        return false;
    }
    ++frame_;
    return true;
}

std::optional<Script> ReadScript(const std::string& path, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot read the script " + Quoted(path);
        return std::nullopt;
    }
    std::optional<Script> script = ParseScript(file, error);
    if (!script) error = path + ": " + error;
    return script;
}

}  // namespace Touchline
