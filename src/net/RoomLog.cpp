/*
 * Saves a finished room's stream to disk and turns such a stream back into a match that can be
 * stepped through by frame. A log is a short fixed header followed by the stream's bytes
 * unchanged, so reading checks and skips the header, then parses the rest as it would a stream
 * straight from memory. Writing reports failure by throwing, while reading returns false and fills
 * in an error text.
 */
#include "net/RoomLog.h"

#include <ctime>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace Net {

namespace {
constexpr char kMagic[] = "TLROOM1\n";
// Leaves out the string's terminating zero, which is not written to the file.
constexpr std::size_t kMagicBytes = 8;
}  // namespace

std::filesystem::path WriteRoomLog(const std::filesystem::path& folder, const FinishedRoom& room) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw std::runtime_error("cannot make " + folder.string() + ": " + error.message());
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string stem = ToString(room.code) + "-" + stamp;
    std::filesystem::path path = folder / (stem + ".tlroom");
    // Two logs with the same code and second would share a name, so the later one gets "-2", then
    // "-3", and so on.
    for (int n = 2; std::filesystem::exists(path); ++n) path = folder / (stem + "-" + std::to_string(n) + ".tlroom");

    // Written whole under another name first, so that a reader never sees half a file.
    const std::filesystem::path writing = path.string() + ".writing";
    {
        std::ofstream out(writing, std::ios::binary | std::ios::trunc);
        out.write(kMagic, kMagicBytes);
        out.write(reinterpret_cast<const char*>(room.stream.data()), static_cast<std::streamsize>(room.stream.size()));
        // A stream's failure state sticks, so this one test also catches a failed open or write
        // above. The block then closes the file before it is renamed.
        if (!out.flush()) throw std::runtime_error("cannot write " + writing.string());
    }
    std::filesystem::rename(writing, path, error);
    if (error) throw std::runtime_error("cannot write " + path.string() + ": " + error.message());
    return path;
}

bool ParseMatchLog(std::span<const std::byte> stream, MatchLog& log, std::string& error) {
    std::vector<RelayMessage> messages;
    if (!ReadStream(stream, messages, error)) return false;
    if (messages.empty() || !std::holds_alternative<Start>(messages.front())) {
        error = "it does not begin with the match's start";
        return false;
    }
    // Until here a failure leaves the caller's log as it was; a failure further down leaves it
    // partly filled.
    log = MatchLog{};
    log.start = std::get<Start>(messages.front());
    for (std::size_t i = 1; i < messages.size(); ++i) {
        const RelayMessage& message = messages[i];
        if (const auto* command = std::get_if<RelayedCommand>(&message)) {
            auto& commands = log.commands[Index(command->side)];
            if (command->frame < commands.size()) {
                error = "a second command for frame " + std::to_string(command->frame);
                return false;
            }
            // A side's commands are indexed by frame, so skipped frames are filled with default
            // commands: with 3 held and one arriving for frame 5, entries 3 and 4 are defaults and
            // the new one lands at 5. Frames must therefore rise within each side.
            commands.resize(command->frame);
            commands.push_back(command->command);
        } else if (const auto* digest = std::get_if<RelayedDigest>(&message)) {
            log.digests.push_back(*digest);
        } else if (const auto* notice = std::get_if<Notice>(&message)) {
            // Each entry holds the frame of a change of control and whether the computer has the
            // side from then on.
            if (notice->kind == NoticeKind::Computer)
                log.control[Index(notice->side)].emplace_back(notice->frame, true);
            if (notice->kind == NoticeKind::Back) log.control[Index(notice->side)].emplace_back(notice->frame, false);
            if (notice->kind == NoticeKind::Over || notice->kind == NoticeKind::Disagreed ||
                notice->kind == NoticeKind::Abandoned)
                log.outcome = *notice;
        } else {
            error = "a message that is not part of a match after its start";
            return false;
        }
    }
    return true;
}

bool ReadRoomLog(const std::filesystem::path& path, MatchLog& log, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path.string();
        return false;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < kMagicBytes || bytes.compare(0, kMagicBytes, kMagic) != 0) {
        error = path.string() + " is not a room's log";
        return false;
    }
    // The span only views the string's memory, so the string must outlive the parse.
    const std::span<const std::byte> stream(reinterpret_cast<const std::byte*>(bytes.data()) + kMagicBytes,
                                            bytes.size() - kMagicBytes);
    if (!ParseMatchLog(stream, log, error)) {
        error = path.string() + ": " + error;
        return false;
    }
    return true;
}

}  // namespace Net
