/*
 * Hands a line to the calling thread's sink if one is set and to stderr otherwise. A capture swaps
 * in sinks of its own and puts the previous ones back when it ends, so nested captures must end
 * innermost first.
 */
#include "host/Log.h"

#include <cstdio>
#include <utility>

namespace host {
namespace {

// Each thread's own: a capture sees what its thread wrote.
Log::Sink& LineSink() {
    thread_local Log::Sink sink;
    return sink;
}
Log::Sink& ErrorSink() {
    thread_local Log::Sink sink;
    return sink;
}
void ToStderr(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

}  // namespace

void Log::Write(std::string_view line) {
    if (LineSink())
        LineSink()(line);
    else
        ToStderr(line);
}
void Log::Error(std::string_view line) {
    if (ErrorSink())
        ErrorSink()(line);
    else
        ToStderr(line);
}
Log::Sink Log::SetSink(Sink sink) { return std::exchange(LineSink(), std::move(sink)); }
Log::Sink Log::SetErrorSink(Sink sink) { return std::exchange(ErrorSink(), std::move(sink)); }

// The sinks hold `this` and sit in this thread's slots, so the capture must end on the thread that
// made it.
LogCapture::LogCapture()
    : previous_(Log::SetSink([this](std::string_view l) { lines_.emplace_back(l); })),
      previousError_(Log::SetErrorSink([this](std::string_view l) { errors_.emplace_back(l); })) {}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous_));
    Log::SetErrorSink(std::move(previousError_));
}

}  // namespace host
