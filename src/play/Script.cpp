/*
 * Turns the text of a script into timed input lines, and user commands into hex digits and back.
 * ParseScript pulls lines through NextLine, splits each into words, finds the second word in
 * kCommands and then checks the arguments by kind. The first bad line ends the parse with a
 * message that carries its number, so a caller gets a whole script or none. The same table gives
 * KindName its words, which lets a recorder write lines that this parser reads.
 */
#include "play/Script.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "host/text/Printable.h"
#include "play/Quoted.h"

namespace Touchline {
namespace {

using Kind = ScriptLine::Kind;

struct Command {
    const char* name;
    Kind kind;
    const char* arguments;  // for messages
    int count;              // arguments taken
};

// One row ties a kind to its word, its argument count and the text of its error. ParseScript and
// KindName both search here, and a kind without a row would be written as an empty word.
constexpr Command kCommands[] = {
    {"click", Kind::click, "a control path", 1},
    {"down", Kind::down, "a control path", 1},
    {"up", Kind::up, "a control path", 1},
    {"cancel", Kind::cancel, "a control path", 1},
    {"press", Kind::press, "a button name", 1},
    {"release", Kind::release, "a button name", 1},
    {"key", Kind::key, "a key name", 1},
    {"keyup", Kind::keyup, "a key name", 1},
    {"axis", Kind::axis, "an axis name and a value", 2},
    {"pointer", Kind::pointer, "down or up", 1},
    {"connect", Kind::connect, "a controller slot and name", 2},
    {"disconnect", Kind::disconnect, "a controller slot", 1},
    {"command", Kind::command, "a user (1 or 2) and a command of twenty hex digits", 2},
    {"setting", Kind::setting, "halfLength 1-3, difficulty easy|normal|hard or rules on|off", 2},
    {"end", Kind::end, "nothing", 0},
};

// The highest controller slot a script may plug into.
constexpr int kLastSlot = 7;

// The longest run a script may ask for: a day.
constexpr double kMaxTime = 24.0 * 3600.0;

// A decimal number as std::from_chars reads one, through strtod (some standard libraries, the
// browser build's among them, have no from_chars for floating point): no spaces, no leading plus
// and no hexadecimal, which strtod would take and from_chars refuses.
std::optional<double> Number(const std::string& text) {
    if (text.empty() || text.front() == '+' || text.find_first_not_of("0123456789.eE+-") != std::string::npos) {
        return std::nullopt;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The end pointer must reach the last character, so "1.2.3", where strtod stops after "1.2",
    // is refused. The finite test catches a number too large for a double, such as "1e999".
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Reads the next line into `text`, without its newline. False at the end of the input; a line
// longer than kMaxScriptLine is cut there and `tooLong` set, and the rest of it is not kept.
bool NextLine(std::istream& in, std::string& text, bool& tooLong, std::size_t& total) {
    text.clear();
    tooLong = false;
    std::streambuf* buffer = in.rdbuf();
    if (!buffer) return false;
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // Reading the buffer directly bypasses the stream's own state, so the end is marked by
            // hand. A last line with no newline still counts as a line; the call after it returns
            // false.
            in.setstate(std::ios::eofbit);
            return !text.empty() || tooLong;
        }
        ++total;
        if (c == '\n') return true;
        if (text.size() < kMaxScriptLine) {
            text += static_cast<char>(c);
        } else {
            tooLong = true;
            // Returns with the rest of the line still unread, so a caller must stop here: another
            // call would take the remainder for a new line.
            return true;
        }
    }
}

std::string Commands() {
    std::string out;
    for (const Command& c : kCommands) out += (out.empty() ? "" : ", ") + std::string(c.name);
    return out;
}

}  // namespace

// High digit first, lower case, two digits a byte: 0x4f becomes "4f". ParseCommand reads exactly
// this form.
std::string CommandText(const Others::UserCommand& command) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : command.Encode()) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

// Upper case digits are refused, and the length is checked first, so the indexing below stays
// inside the text. For "4f" the digits are 4 and 15, giving 4 * 16 + 15 = 79. Decode has the last
// word on whether the bytes make a command.
std::optional<Others::UserCommand> ParseCommand(const std::string& text) {
    if (text.size() != 2 * Others::UserCommand::kSize) return std::nullopt;
    Others::UserCommand::Bytes bytes{};
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int high = digit(text[2 * i]);
        const int low = digit(text[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return Others::UserCommand::Decode(bytes);
}

const char* KindName(Kind kind) {
    for (const Command& c : kCommands) {
        if (c.kind == kind) return c.name;
    }
    return "";
}

std::optional<Script> ParseScript(std::istream& in, std::string& error) {
    Script script;
    std::string text;
    double last = 0.0;
    std::size_t total = 0;
    bool tooLong = false;
    // Blank and comment lines advance the number too, so that an error names the line as an editor
    // shows it.
    for (int number = 1; NextLine(in, text, tooLong, total); ++number) {
        const auto fail = [&](const std::string& reason) {
            error = "line " + std::to_string(number) + ": " + reason;
            return std::nullopt;
        };
        if (tooLong) {
            return fail("the line \"" + host::text::Printable(text.substr(0, kEchoedPrefix)) + "...\" is longer than " +
                        std::to_string(kMaxScriptLine) + " characters");
        }
        if (total > kMaxScriptBytes)
            return fail("the script is longer than " + std::to_string(kMaxScriptBytes >> 20) + " MB");
        // A hash cuts the line wherever it stands, even inside a word, so no argument can contain
        // one.
        if (const auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
        std::istringstream words(text);
        std::vector<std::string> tokens;
        for (std::string word; words >> word;) tokens.push_back(word);
        if (tokens.empty()) continue;

        const auto time = Number(tokens[0]);
        if (!time) return fail(Quoted(tokens[0]) + " is not a time in seconds");
        if (*time < 0.0 || *time > kMaxTime)
            return fail("the time must be from 0 to " + std::to_string(static_cast<int>(kMaxTime)) + " seconds");
        // Equal times pass, so several inputs may share one moment, in the order written.
        if (*time < last) return fail("the time goes back (the line before is at " + std::to_string(last) + " s)");
        if (tokens.size() < 2) return fail("a time needs an input after it (one of: " + Commands() + ")");
        const Command* command = nullptr;
        for (const Command& c : kCommands) {
            if (tokens[1] == c.name) command = &c;
        }
        if (!command) return fail("unknown input " + Quoted(tokens[1]) + " (one of: " + Commands() + ")");
        // The time and the word are not arguments: "1.5 axis x 0.5" has four tokens, and 4 - 2
        // matches the 2 of axis.
        if (static_cast<int>(tokens.size()) - 2 != command->count) {
            return fail(std::string(command->name) + " takes " + command->arguments);
        }

        ScriptLine line;
        line.line = number;
        line.time = *time;
        line.kind = command->kind;
        // The first argument is the name by default; the connect, disconnect and command branches
        // below replace or clear it.
        if (command->count >= 1) line.name = tokens[2];
        if (line.kind == Kind::axis) {
            const auto value = Number(tokens[3]);
            if (!value || *value < -1.0 || *value > 1.0)
                return fail("an axis value is a number from -1 to 1, not " + Quoted(tokens[3]));
            line.value = static_cast<float>(*value);
        }
        if (line.kind == Kind::connect || line.kind == Kind::disconnect) {
            const auto slot = Number(tokens[2]);
            // The range is tested before the cast, since converting a double that does not fit an
            // int is undefined. "3.0" passes as slot 3, "3.5" does not.
            if (!slot || *slot < 0 || *slot > kLastSlot || *slot != static_cast<int>(*slot)) {
                return fail("a controller slot is a whole number from 0 to " + std::to_string(kLastSlot) + ", not " +
                            Quoted(tokens[2]));
            }
            line.value = static_cast<float>(*slot);
            // A lone "_" stands for no name, and underscores stand for spaces, because words are
            // split at spaces. ReplayRecorder::Continue writes names the same way.
            line.name = line.kind == Kind::connect && tokens[3] != "_" ? tokens[3] : std::string();
            std::replace(line.name.begin(), line.name.end(), '_', ' ');
        }
        if (line.kind == Kind::command) {
            if (tokens[2] != "1" && tokens[2] != "2")
                return fail("a command's user is 1 or 2, not " + Quoted(tokens[2]));
            const auto command = ParseCommand(tokens[3]);
            if (!command) return fail(Quoted(tokens[3]) + " is not a command (twenty hex digits)");
            // Users are 1 and 2 in the text but 0 and 1 in the value; the recorder adds the one
            // back when it writes the line.
            line.value = tokens[2] == "1" ? 0.0f : 1.0f;
            line.command = *command;
            line.name.clear();
        }
        if (line.kind == Kind::setting) {
            const std::string& v = tokens[3];
            // Stays empty unless both the name and its value are known, so one test below refuses
            // either mistake.
            std::optional<float> value;
            if (line.name == "halfLength" && (v == "1" || v == "2" || v == "3")) value = static_cast<float>(v[0] - '0');
            if (line.name == "difficulty") {
                if (v == "easy") value = 0.0f;
                if (v == "normal") value = 1.0f;
                if (v == "hard") value = 2.0f;
            }
            if (line.name == "rules" && (v == "on" || v == "off")) value = v == "on" ? 1.0f : 0.0f;
            if (!value) {
                return fail("a setting is halfLength 1-3, difficulty easy|normal|hard or rules on|off, not " +
                            Quoted(line.name) + " " + Quoted(v));
            }
            line.value = *value;
        }
        if (line.kind == Kind::pointer) {
            if (line.name != "down" && line.name != "up")
                return fail("pointer takes down or up, not " + Quoted(line.name));
            line.value = line.name == "down" ? 1.0f : 0.0f;
        }
        last = *time;
        // Tested before the push, so a script of exactly kMaxScriptLines inputs is accepted; blank
        // and comment lines do not count.
        if (script.lines.size() == kMaxScriptLines)
            return fail("the script has more than " + std::to_string(kMaxScriptLines) + " lines of input");
        script.lines.push_back(std::move(line));
    }
    // A stream without a buffer is bad from the start and yields no lines; without this test it
    // would pass for an empty script, which is valid.
    if (in.bad()) {
        error = "the script cannot be read";
        return std::nullopt;
    }
    return script;
}

}  // namespace Touchline
