/*
 * Checks the storage functions that keep files whole: reads with a size limit, replacement through
 * a temporary file, a lock on a folder and the removal of leftover temporaries. AtomicFile writes
 * beside its target and changes it only at Commit; WriteFileAtomically gives the same result in
 * one call. Each test works in its own temporary directory, and many list it at the end to show
 * that nothing extra remains. The listener for replaced files outlives a single call, so the test
 * that sets it must also remove it.
 */
#include "host/storage/Files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TestFiles.h"

namespace {

using host::storage::AtomicFile;
using host::storage::ReadFile;
using host::storage::StorageError;
using host::storage::WriteFileAtomically;
using TestSupport::ListTree;
using TestSupport::ReadText;
using TestSupport::TempDirectory;
using TestSupport::WriteText;

// Copies the characters without a terminator; an empty string gives an empty vector.
std::vector<std::byte> AsBytes(const std::string& text) {
    const auto* data = reinterpret_cast<const std::byte*>(text.data());
    return {data, data + text.size()};
}

// The limit is inclusive: ten bytes pass a limit of 10 and fail one of 9. An empty file gives an
// empty vector, which callers must tell apart from the nullopt of a missing, oversized or
// non-regular file.
TEST(StorageReadFile, ReadsRegularFilesWithinTheLimitOnly) {
    TempDirectory dir;
    WriteText(dir / "ten", "0123456789");
    WriteText(dir / "empty", "");
    std::filesystem::create_directory(dir / "folder");

    EXPECT_EQ(ReadFile(dir / "ten", 10), AsBytes("0123456789"));
    EXPECT_EQ(ReadFile(dir / "ten", 9), std::nullopt) << "one byte over the limit";
    EXPECT_EQ(ReadFile(dir / "empty", 10), std::vector<std::byte>{});
    EXPECT_EQ(ReadFile(dir / "missing", 10), std::nullopt);
    EXPECT_EQ(ReadFile(dir / "folder", 10), std::nullopt);
    EXPECT_EQ(ListTree(dir.Path()), (std::vector<std::string>{"empty", "folder", "ten"})) << "reading creates nothing";
}

TEST(StorageReadFile, AHugeFileIsRefusedWithoutBeingRead) {
    TempDirectory dir;
    WriteText(dir / "huge", "");
    // The braces make the shift happen in a wide type; 8 << 30 is 8 GiB and would overflow an int.
    // The limit below is 1 MiB, so the size has to be looked at before any content is loaded.
    std::filesystem::resize_file(dir / "huge", std::uintmax_t{8} << 30);  // sparse: takes no disk
    EXPECT_EQ(ReadFile(dir / "huge", 1 << 20), std::nullopt);
}

TEST(StorageAtomicFile, CreatesAndReplacesLeavingNoTemporaryFile) {
    TempDirectory dir;
    WriteFileAtomically(dir / "file", AsBytes("first"));
    EXPECT_EQ(ReadText(dir / "file"), "first");
    WriteFileAtomically(dir / "file", AsBytes("second, longer"));
    // Shorter than what it replaces, so a write over the old content without truncation would
    // leave a tail behind.
    WriteFileAtomically(dir / "file", AsBytes("3"));
    EXPECT_EQ(ReadText(dir / "file"), "3");
    EXPECT_EQ(ListTree(dir.Path()), std::vector<std::string>{"file"});
}

TEST(StorageAtomicFile, AnInterruptedWriteLeavesThePreviousFileIntact) {
    TempDirectory dir;
    WriteText(dir / "file", "previous");
    {
        // The scope ends without Commit, so the destructor has to delete the temporary file.
        AtomicFile writer(dir / "file");
        writer.Write(AsBytes("half of the new cont"));
        // Mid-write the target still holds the old content; the new one is beside it.
        EXPECT_EQ(ReadText(dir / "file"), "previous");
        // The same directory means the same file system, which a rename needs in order to replace
        // the target in one step.
        EXPECT_EQ(writer.TemporaryPath().parent_path(), dir.Path());
        EXPECT_TRUE(std::filesystem::exists(writer.TemporaryPath()));
        // Abandoned here, as by an error thrown before Commit.
    }
    EXPECT_EQ(ReadText(dir / "file"), "previous");
    EXPECT_EQ(ListTree(dir.Path()), std::vector<std::string>{"file"});
}

TEST(StorageAtomicFile, AFailedReplaceThrowsAndLeavesTargetAndDirectoryClean) {
    TempDirectory dir;
    // A directory with content cannot be replaced by a file.
    std::filesystem::create_directories(dir / "target" / "inside");
    // The failure comes only at the replacement, after the data has been written, so the listing
    // below proves that the temporary file is removed on this path too.
    EXPECT_THROW(WriteFileAtomically(dir / "target", AsBytes("data")), StorageError);
    EXPECT_EQ(ListTree(dir.Path()), (std::vector<std::string>{"target", "target/inside"}));

    try {
        WriteFileAtomically(dir / "missing" / "file", AsBytes("data"));
        ADD_FAILURE() << "wrote into a directory that does not exist";
    } catch (const StorageError& e) {
        EXPECT_NE(std::string(e.what()).find("missing/file"), std::string::npos) << e.what();
    }
}

// Both writers are open on one target at once. With a shared temporary file the second would
// overwrite the first's data; with separate ones each commit is whole and the later one wins.
TEST(StorageAtomicFile, ConcurrentWritersInOneDirectoryDoNotShareTemporaryFiles) {
    TempDirectory dir;
    AtomicFile a(dir / "file");
    AtomicFile b(dir / "file");
    EXPECT_NE(a.TemporaryPath(), b.TemporaryPath());
    a.Write(AsBytes("a"));
    b.Write(AsBytes("b"));
    a.Commit();
    b.Commit();
    EXPECT_EQ(ReadText(dir / "file"), "b");
    EXPECT_EQ(ListTree(dir.Path()), std::vector<std::string>{"file"});
}

TEST(StorageAtomicFile, TheListenerHearsOfEachFileOnceItIsInPlaceAndOnlyThen) {
    TempDirectory dir;
    std::vector<std::string> heard;
    // The listener holds a reference to the local list, so it must be removed before the test
    // ends, or a later write elsewhere would call it with a dangling reference.
    host::storage::SetReplacedListener([&](const std::filesystem::path& target) {
        // In place already: a copy made now copies the new content.
        heard.push_back(target.filename().string() + "=" + ReadText(target));
    });
    WriteFileAtomically(dir / "a", AsBytes("one"));
    WriteFileAtomically(dir / "a", AsBytes("two"));
    {
        AtomicFile abandoned(dir / "b");
        abandoned.Write(AsBytes("never"));
    }
    EXPECT_THROW(WriteFileAtomically(dir / "missing" / "c", AsBytes("x")), StorageError);
    host::storage::SetReplacedListener({});
    WriteFileAtomically(dir / "a", AsBytes("three"));
    EXPECT_EQ(heard, (std::vector<std::string>{"a=one", "a=two"}))
        << "nothing abandoned or failed, nothing once stopped";
}

}  // namespace

namespace {

TEST(FolderLock, NestsInOneProcessAndKeepsAnotherOut) {
    TestSupport::TempDirectory dir;
    const auto folder = dir / "Saves";
    // Stays held across the fork to the end of the test; the inner locks nest in it, and the child
    // must be refused because of it.
    const host::storage::FolderLock outer(folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << "the folder is made";
    { const host::storage::FolderLock inner(folder, 0.0); }             // the same process: at once
    { const host::storage::FolderLock same(dir / "Saves" / "", 0.0); }  // however the folder is written
    { const host::storage::FolderLock same(dir / "Saves" / "." / "", 0.0); }
    // The child starts with a copy of the parent's memory, including any note there that the lock
    // is held. It must be refused all the same, so nesting cannot rest on such a note alone.
    const pid_t child = ::fork();
    if (child == 0) {
        int status = 0;
        try {
            const host::storage::FolderLock other(folder, 0.2);
        } catch (const host::storage::StorageError&) {
            status = 3;  // refused, as it must be while the parent holds it
        }
        ::_exit(status);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_TRUE(TestSupport::ListTree(folder).empty()) << "no lock file is left in the folder";
}

TEST(StaleTemporaries, OnlyThoseOfEndedProcessesGo) {
    TestSupport::TempDirectory dir;
    // The shell prints its own process id and has ended by the time Run returns, which gives an id
    // that was real but is no longer running.
    const std::string gone = TestSupport::Run({"sh", "-c", "echo $$"}, dir.Path()).out;
    const std::string dead = gone.substr(0, gone.find('\n'));
    const std::string alive = std::to_string(::getpid());
    const std::vector<std::string> stale = {"settings.binary." + dead + ".0.tmp", "a.json." + dead + ".12.tmp"};
    // Each name misses one condition: a process still running, no id or counter, an id without a
    // counter, an id that is not a number, ".tmp" not at the end, and an ordinary file. Only
    // name.id.counter.tmp with an ended process may go.
    const std::vector<std::string> kept = {
        "a.json." + alive + ".1.tmp", "a.tmp", "a." + dead + ".tmp", "a.x.1.tmp", "a.json.tmp.1", "settings.binary"};
    for (const auto& name : stale) TestSupport::WriteText(dir / name, "x");
    for (const auto& name : kept) TestSupport::WriteText(dir / name, "x");
    std::filesystem::create_directory(dir / ("folder." + dead + ".1.tmp"));
    const auto removed = host::storage::RemoveStaleTemporaries(dir.Path());
    EXPECT_EQ(removed.size(), stale.size());
    for (const auto& name : stale) EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
    EXPECT_TRUE(std::filesystem::is_directory(dir / ("folder." + dead + ".1.tmp"))) << "only files go";
}

}  // namespace
