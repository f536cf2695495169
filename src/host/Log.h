#pragma once
// The diagnostic log and the error report of the frame loop. Both go to stderr unless a test
// captures them.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class Log {
public:
    using Sink = std::function<void(std::string_view line)>;

    // A line of the game's diagnostic log.
    static void Write(std::string_view line);
    // An error raised by a hook, reported by the frame loop, which then carries on.
    static void Error(std::string_view line);

    // Replace where lines go; an empty sink restores stderr. Returns the previous sink.
    static Sink SetSink(Sink sink);
    static Sink SetErrorSink(Sink sink);
};

// Captures the log and the error report while in scope (for tests and for programs that want to
// print them their own way).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    const std::vector<std::string>& Errors() const { return errors_; }

private:
    std::vector<std::string> lines_;
    std::vector<std::string> errors_;
    Log::Sink previous_;
    Log::Sink previousError_;
};

}  // namespace host
