/*
 * Reads whole files up to a size limit, replaces files through a temporary and a rename, and locks
 * folders against other processes. WriteFileAtomically shows the order AtomicFile needs:
 * construct, Write, Commit; if Commit is not reached, the destructor removes the temporary. Failed
 * steps and finished commits update a mutex-guarded set of unkept targets, which UnkeptFiles
 * copies out. FolderLock counts nested holders of one descriptor per folder, and
 * RemoveStaleTemporaries takes it while deleting temporaries whose process has ended.
 */
#include "host/storage/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace host::storage {
namespace {

std::string Describe(int error) { return std::strerror(error); }

// Distinct temporary names within one process; the process id keeps processes apart.
std::atomic<unsigned> temporaryCounter{0};

// The targets whose last replacement failed.
std::mutex unkeptGuard;
// Paths are compared as spelled, so "a/b" and "./a/b" are separate entries; a failure is cleared
// only by a commit under the same spelling.
std::set<std::filesystem::path>& Unkept() {
    static std::set<std::filesystem::path> unkept;
    return unkept;
}
void NoteKept(const std::filesystem::path& target, bool kept) {
    const std::lock_guard lock(unkeptGuard);
    if (kept)
        Unkept().erase(target);
    else
        Unkept().insert(target);
}

}  // namespace

// For callers that fail before an AtomicFile exists to note it, for instance when the folder's
// lock cannot be had.
void MarkUnkept(const std::filesystem::path& target) { NoteKept(target, false); }

std::vector<std::filesystem::path> UnkeptFiles() {
    const std::lock_guard lock(unkeptGuard);
    return {Unkept().begin(), Unkept().end()};
}

// An empty file gives an empty vector; a missing, irregular, unreadable or over-long one gives
// nothing.
std::optional<std::vector<std::byte>> ReadFile(const std::filesystem::path& path, std::size_t maxBytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;

    // Read in chunks rather than trusting the size reported before opening: the file may change.
    constexpr std::size_t kChunk = 64 * 1024;
    std::vector<std::byte> bytes;
    for (;;) {
        // A longer result has already returned, so have is at most maxBytes and the subtraction
        // below cannot wrap. With maxBytes 10 the first read asks for 11 bytes: getting 10 hits
        // the end and is accepted, getting 11 is refused.
        const std::size_t have = bytes.size();
        // One byte past the limit tells an over-long file from one exactly at it.
        const std::size_t room = maxBytes - have;
        const std::size_t want = room >= kChunk ? kChunk : room + 1;
        bytes.resize(have + want);
        in.read(reinterpret_cast<char*>(bytes.data() + have), static_cast<std::streamsize>(want));
        bytes.resize(have + static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > maxBytes) return std::nullopt;
        // A short last read sets both the end and the fail flags, so the end must be tested before
        // the stream's state.
        if (in.eof()) break;
        if (!in) return std::nullopt;
    }
    if (in.bad()) return std::nullopt;
    return bytes;
}

// The temporary sits beside its target because a rename cannot cross file systems. For "list.txt"
// it is named like "list.txt.4242.7.tmp", the form TemporaryOwner takes apart.
AtomicFile::AtomicFile(std::filesystem::path target) : target_(std::move(target)) {
    const std::string base = target_.filename().string();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const unsigned n = temporaryCounter.fetch_add(1);
        temporary_ = target_;
        temporary_.replace_filename(base + "." + std::to_string(::getpid()) + "." + std::to_string(n) + ".tmp");
        // O_EXCL refuses a name that already exists, so another writer's temporary is not opened;
        // the loop then moves on to the next counter.
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd_ >= 0) return;
        if (errno != EEXIST) break;
    }
    const int error = errno;
    temporary_.clear();
    NoteKept(target_, false);
    throw StorageError("cannot write " + target_.string() + ": " + Describe(error));
}

AtomicFile::~AtomicFile() {
    if (!committed_) Discard();
}

// May run twice, from Fail and again from the destructor; resetting both members makes the second
// run do nothing.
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

// Does not return. The error comes in as a value because the close and unlink in Discard may
// overwrite errno.
void AtomicFile::Fail(const std::string& what, int error) {
    Discard();
    NoteKept(target_, false);
    throw StorageError("cannot " + what + " " + target_.string() + ": " + Describe(error));
}

void AtomicFile::Write(std::span<const std::byte> bytes) {
    if (fd_ < 0) throw StorageError("cannot write " + target_.string() + ": the file is already closed");
    const std::byte* data = bytes.data();
    std::size_t left = bytes.size();
    // write may take fewer bytes than asked: if 4 of 10 go out, the next round sends the remaining
    // 6.
    while (left > 0) {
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

// Commit reads the listener without a lock, so set it before other threads start writing.
void SetReplacedListener(ReplacedListener listener) { Listener() = std::move(listener); }

void AtomicFile::Commit() {
    if (fd_ < 0) throw StorageError("cannot write " + target_.string() + ": the file is already closed");
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete content.
    if (::fsync(fd_) != 0) Fail("flush", errno);
    const int fd = fd_;
    // Forgotten before closing, so that a failure here does not make Discard close the same number
    // again, which another thread may have been given by then.
    fd_ = -1;
    if (::close(fd) != 0) Fail("close", errno);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) Fail("replace", errno);
    temporary_.clear();
    committed_ = true;
    NoteKept(target_, true);

    // Make the rename itself durable; the new content is in place either way.
    std::filesystem::path directory = target_.parent_path();
    if (directory.empty()) directory = ".";
    const int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    // Called last, on the committing thread, when the new content is already in place and the
    // outcome noted.
    if (const ReplacedListener& listener = Listener()) listener(target_);
}

void WriteFileAtomically(const std::filesystem::path& target, std::span<const std::byte> bytes) {
    // If either step throws before the rename succeeds, the old target stays as it was.
    AtomicFile file(target);
    file.Write(bytes);
    file.Commit();
}

namespace {

struct HeldLock {
    int fd = -1;
    int depth = 0;
    pid_t owner = 0;  // a child made by fork shares the record, not the lock
};
std::mutex lockGuard;
std::map<std::string, HeldLock>& HeldLocks() {
    static std::map<std::string, HeldLock> held;
    return held;
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder, double patienceSeconds) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The lock is on the folder itself: no file of its own is left in it.
    const std::filesystem::path& file = folder;
    std::filesystem::path normal = std::filesystem::absolute(file, ec).lexically_normal();
    if (normal.filename().empty()) normal = normal.parent_path();  // "Saves/" is "Saves"
    key_ = normal.string();
    // Held through the wait below as well, so other threads do not see a half-filled record.
    const std::lock_guard guard(lockGuard);
    HeldLock& held = HeldLocks()[key_];
    // A second descriptor's flock would conflict with the first even within one process, so nested
    // locks only raise the count. Any thread of the process gets in this way: the lock separates
    // processes, not threads.
    if (held.depth > 0 && held.owner == ::getpid()) {
        ++held.depth;
        return;
    }
    // Also drops a record inherited through fork, so that the child competes for the lock with a
    // descriptor of its own.
    held = HeldLock{};
    const int fd = ::open(file.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        HeldLocks().erase(key_);
        throw StorageError("cannot lock " + folder.string() + ": " + Describe(error));
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(patienceSeconds);
    // flock has no timeout, so it is polled without blocking. The first try comes before the
    // deadline is looked at, so a patience of 0 still takes a free lock.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) {
            const int error = errno;
            ::close(fd);
            HeldLocks().erase(key_);
            throw StorageError("cannot lock " + folder.string() + ": " +
                               (error == EWOULDBLOCK ? std::string("another program holds it") : Describe(error)));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    held.fd = fd;
    held.depth = 1;
    held.owner = ::getpid();
}

FolderLock::~FolderLock() {
    const std::lock_guard guard(lockGuard);
    const auto it = HeldLocks().find(key_);
    // A count going from 2 to 1 stops here; from 1 to 0 goes on to release the folder.
    if (it == HeldLocks().end() || --it->second.depth > 0) return;
    ::flock(it->second.fd, LOCK_UN);
    ::close(it->second.fd);
    HeldLocks().erase(it);
}

namespace {

// The process id in an AtomicFile temporary name (`name.PID.N.tmp`), or 0.
long TemporaryOwner(const std::string& name) {
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".tmp") != 0) return 0;
    const std::string stem = name.substr(0, name.size() - 4);
    const auto counterDot = stem.rfind('.');
    if (counterDot == std::string::npos || counterDot == 0) return 0;
    // Searching from the right leaves dots in the file's own name alone: "list.txt.4242.7" gives
    // 4242. The test above for position 0 keeps counterDot - 1 from wrapping.
    const auto pidDot = stem.rfind('.', counterDot - 1);
    if (pidDot == std::string::npos) return 0;
    const std::string pid = stem.substr(pidDot + 1, counterDot - pidDot - 1);
    const std::string counter = stem.substr(counterDot + 1);
    const auto digits = [](const std::string& t) {
        // Nine digits fit a 32-bit long, so the stol below cannot go out of range.
        return !t.empty() && t.size() <= 9 && t.find_first_not_of("0123456789") == std::string::npos;
    };
    if (!digits(pid) || !digits(counter)) return 0;
    return std::stol(pid);
}

bool Running(long pid) {
#ifdef __EMSCRIPTEN__
    // The page is the only program: a file left behind is from an earlier visit.
    (void)pid;
    return false;
#else
    // Signal 0 delivers nothing and just tests for the process. Errors other than ESRCH, such as
    // EPERM for another user's process, count as running, so the file is kept.
    return pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
#endif
}

}  // namespace

std::vector<std::filesystem::path> RemoveStaleTemporaries(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> removed;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return removed;
    try {
        const FolderLock lock(folder, 1.0);
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            const long owner = TemporaryOwner(entry.path().filename().string());
            // A name not of the temporary form has owner 0 and is left alone.
            if (owner <= 0 || Running(owner) || !entry.is_regular_file(ec)) continue;
            if (std::filesystem::remove(entry.path(), ec)) removed.push_back(entry.path());
        }
    } catch (const StorageError&) {
        // Another program holds the folder; it cleans up after itself, or the next start does.
    }
    return removed;
}

}  // namespace host::storage
