/*
 * Reads whole files under a size limit and replaces files by way of a temporary one. In AtomicFile
 * an open fd_ means that writing is still possible, and a non-empty temporary_ that there is a
 * file to remove. System errors in Write and Commit go through Fail, which cleans up before it
 * throws. After a successful rename, Commit calls the listener that the whole process shares.
 */
#include "host/storage/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace host::storage {
namespace {

std::string Describe(int error) { return std::strerror(error); }

// Distinct temporary names within one process; the process id keeps processes apart.
std::atomic<unsigned> temporaryCounter{0};

}  // namespace

std::optional<std::vector<std::byte>> ReadFile(const std::filesystem::path& path, std::size_t maxBytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;

    // Read in chunks rather than trusting the size reported before opening: the file may change.
    constexpr std::size_t kChunk = 64 * 1024;
    std::vector<std::byte> bytes;
    for (;;) {
        const std::size_t have = bytes.size();
        // One byte past the limit tells an over-long file from one exactly at it.
        const std::size_t room = maxBytes - have;
        // With a limit of 100 the first read asks for 101 bytes, and getting all of them proves
        // the file too long. The subtraction above cannot wrap, because a longer buffer has
        // already returned.
        const std::size_t want = room >= kChunk ? kChunk : room + 1;
        bytes.resize(have + want);
        in.read(reinterpret_cast<char*>(bytes.data() + have), static_cast<std::streamsize>(want));
        bytes.resize(have + static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > maxBytes) return std::nullopt;
        // A short last read sets the end and the failure flag together, so the end has to be
        // tested first.
        if (in.eof()) break;
        if (!in) return std::nullopt;
    }
    if (in.bad()) return std::nullopt;
    return bytes;
}

AtomicFile::AtomicFile(std::filesystem::path target) : target_(std::move(target)) {
    const std::string base = target_.filename().string();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const unsigned n = temporaryCounter.fetch_add(1);
        temporary_ = target_;
        temporary_.replace_filename(base + "." + std::to_string(::getpid()) + "." + std::to_string(n) + ".tmp");
        // O_EXCL makes the call fail on an existing name instead of reusing that file; only this
        // failure is worth another number.
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd_ >= 0) return;
        if (errno != EEXIST) break;
    }
    // Saved at once, since later calls may change errno.
    const int error = errno;
    temporary_.clear();
    throw StorageError("cannot write " + target_.string() + ": " + Describe(error));
}

AtomicFile::~AtomicFile() {
    if (!committed_) Discard();
}

// Resets both fields, so the destructor can call it again after Fail without closing or unlinking
// twice.
void AtomicFile::Discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

void AtomicFile::Fail(const std::string& what, int error) {
    Discard();
    throw StorageError("cannot " + what + " " + target_.string() + ": " + Describe(error));
}

void AtomicFile::Write(std::span<const std::byte> bytes) {
    if (fd_ < 0) throw StorageError("cannot write " + target_.string() + ": the file is already closed");
    const std::byte* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // The call may take fewer bytes than offered: if 6 of 10 are written, the next round
        // offers the remaining 4.
        const ssize_t n = ::write(fd_, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("write", errno);
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
}

namespace {

ReplacedListener& Listener() {
    static ReplacedListener listener;
    return listener;
}

}  // namespace

void SetReplacedListener(ReplacedListener listener) { Listener() = std::move(listener); }

void AtomicFile::Commit() {
    if (fd_ < 0) throw StorageError("cannot write " + target_.string() + ": the file is already closed");
    // The content must reach the disk before the rename, or a crash could leave the target's name
    // on incomplete data.
    if (::fsync(fd_) != 0) Fail("flush", errno);
    const int fd = fd_;
    // Cleared before the close, so that Discard does not close the same descriptor again if the
    // close reports an error.
    fd_ = -1;
    if (::close(fd) != 0) Fail("close", errno);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) Fail("replace", errno);
    temporary_.clear();
    committed_ = true;

    // Make the rename itself durable; the new content is in place either way.
    std::filesystem::path directory = target_.parent_path();
    if (directory.empty()) directory = ".";
    const int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    if (const ReplacedListener& listener = Listener()) listener(target_);
}

void WriteFileAtomically(const std::filesystem::path& target, std::span<const std::byte> bytes) {
    AtomicFile file(target);
    file.Write(bytes);
    file.Commit();
}

}  // namespace host::storage
