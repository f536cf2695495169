#pragma once
// Scripts of timed inputs that drive the whole game (`touchline play`, snapshots, replays), one
// input a line:
//
//   # a comment; blank lines are skipped
//   <seconds> click <control path>     press and release a control, e.g. StartMenu/Play
//   <seconds> down <control path>      the pointer goes down on a control (touch buttons pulse on
//   <seconds> up <control path>        the next frame) and comes up again
//   <seconds> cancel <control path>    the pointer that went down on it comes up elsewhere
//   <seconds> press <button>           a virtual button of the input layer is held, e.g. Pass/Press
//   <seconds> release <button>
//   <seconds> key <key>                a keyboard key is held, e.g. Space, LeftArrow
//   <seconds> keyup <key>
//   <seconds> axis <axis> <value>      a virtual axis, -1 to 1, e.g. axis Horizontal 1
//   <seconds> pointer down|up          the pointer anywhere on the screen (a tap)
//   <seconds> connect <slot> <name>    a game controller plugged in (its name's spaces written
//   <seconds> disconnect <slot>        as _, a name of its own as _ alone), and pulled out
//   <seconds> command <user> <hex>     user 1's or 2's command (common/UserCommand.h) in its
//                                      twenty hex digits: from the first such line on, the
//                                      script gives both users' commands and the devices none;
//                                      a command holds until the user's next line, but what went
//                                      down went down in its own frame only
//   <seconds> setting <name> <value>   the match's half length (1 to 3 minutes), difficulty
//                                      (easy, normal, hard) or rules (on, off), over those in
//                                      force: a replay plays with the settings it was played with
//   <seconds> end                      stop here (else the run stops at the last line's time)
//
// Times are seconds since the game started, in order.

#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "common/UserCommand.h"

namespace Touchline {

struct ScriptLine {
    enum class Kind {
        click,
        down,
        up,
        cancel,
        press,
        release,
        key,
        keyup,
        axis,
        pointer,
        connect,
        disconnect,
        command,
        setting,
        end
    };
    int line = 0;
    double time = 0.0;
    Kind kind = Kind::end;
    std::string name;  // the control path, button, key, axis or controller name
    // axis value; pointer: 1 down, 0 up; a controller's slot; a command's user (0, 1); a setting's
    // value (minutes; the difficulty's number; rules 1 on, 0 off)
    float value = 0.0f;
    Others::UserCommand command;
};

// The text form of a command line's command, and back (nothing for a bad one).
std::string CommandText(const Others::UserCommand& command);
std::optional<Others::UserCommand> ParseCommand(const std::string& text);

struct Script {
    std::vector<ScriptLine> lines;
};

// The longest script read, and its longest line: a script or a replay someone sent may be a pipe
// that never ends.
inline constexpr std::size_t kMaxScriptBytes = 64u << 20;
inline constexpr std::size_t kMaxScriptLine = 4096;
// A line an input: far more than a match's worth of a person's presses.
inline constexpr std::size_t kMaxScriptLines = 1000000;

// The script, or the first bad line's number and why (in `error`, as "line 3: ..."). Reads no
// more than kMaxScriptBytes, no line beyond kMaxScriptLine and no more than kMaxScriptLines inputs.
std::optional<Script> ParseScript(std::istream& in, std::string& error);

const char* KindName(ScriptLine::Kind kind);

}  // namespace Touchline
