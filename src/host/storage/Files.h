#pragma once
// File access for the stores of the host: bounded whole-file reads of files that may have been
// tampered with or damaged, and replacement of a file that never leaves it half written.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace host::storage {

// A file could not be written. The message names the file and the reason.
class StorageError : public std::runtime_error {
public:
    explicit StorageError(const std::string& message) : std::runtime_error(message) {}
};

// The whole content of a regular file, or nothing when it is missing, is not a regular file, cannot
// be read or holds more than `maxBytes` (nothing beyond that is read). Never creates anything.
std::optional<std::vector<std::byte>> ReadFile(const std::filesystem::path& path, std::size_t maxBytes);

// Replaces a file as one step: the bytes go to a temporary file beside the target, which is flushed
// to disk and then renamed over the target. Until Commit succeeds the target keeps its previous
// content; a writer destroyed without committing removes its temporary file.
class AtomicFile {
public:
    // Creates the temporary file; the target's directory must exist. StorageError otherwise.
    explicit AtomicFile(std::filesystem::path target);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void Write(std::span<const std::byte> bytes);
    // Flushes, closes and renames over the target. StorageError when any step fails, after which
    // the temporary file is gone and the target untouched.
    void Commit();

    const std::filesystem::path& Target() const { return target_; }
    const std::filesystem::path& TemporaryPath() const { return temporary_; }

private:
    [[noreturn]] void Fail(const std::string& what, int error);
    void Discard();

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    bool committed_ = false;
};

// AtomicFile in one call.
void WriteFileAtomically(const std::filesystem::path& target, std::span<const std::byte> bytes);

// The files whose last replacement in this process failed and has not been made good since: what
// the process was asked to keep and could not.
std::vector<std::filesystem::path> UnkeptFiles();
// A store that failed before it could replace its file (its folder could not be locked) says so.
void MarkUnkept(const std::filesystem::path& target);

// A lock on a folder of stored files (flock on the folder itself), held while a file in it is read,
// changed and written again, so that two programs changing it at once never lose a change. The
// folder is made when missing. Held again by the same process it nests. Waits for another
// process's lock up to `patience`; StorageError when it cannot be had.
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder, double patienceSeconds = 10.0);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    std::string key_;
};

// Removes the temporary files that AtomicFile left in `folder` when its process died before it
// could commit or clean up (a process that is still running keeps its own), under the folder's
// lock. The names of the files removed.
std::vector<std::filesystem::path> RemoveStaleTemporaries(const std::filesystem::path& folder);

// Told of every file replaced, once it is in place: where files are only copies of a lasting
// store (the browser's), the platform copies them there. One listener for the process; an empty
// one stops the telling.
using ReplacedListener = std::function<void(const std::filesystem::path& target)>;
void SetReplacedListener(ReplacedListener listener);

}  // namespace host::storage
