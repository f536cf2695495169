/*
 * Checks how the game's settings survive the trip to disk and back. Most cases go through a
 * DataManager in a fresh working directory: the test saves settings, or plants raw bytes at
 * SettingsFile::kPath, then reads them back. Two kinds of bad input are kept apart. A stream that
 * cannot be taken as a Settings record gives the complete set of defaults, while a well-formed
 * record with a number out of range loses just that number. The damaged-copy test calls Decode
 * directly and leaves the disk out of it.
 */
#include "game/SettingsFile.h"

#include <gtest/gtest.h>

#include <limits>
#include "game/DataManager.h"

#include "host/Log.h"
#include "host/Random.h"
#include "host/storage/Files.h"
#include "host/storage/Nrbf.h"
#include "support/TestFiles.h"

namespace {

using Managers::Settings;
using Others::Enums::Difficulty;
using TestSupport::ListTree;
using TestSupport::TempDirectory;
using TestSupport::WorkingDirectory;
namespace SettingsFile = Managers::SettingsFile;
namespace nrbf = host::storage::nrbf;

// The expected values are written out here rather than taken from SettingsFile::Defaults(), so a
// change to the defaults shows up as a failure.
void ExpectDefaults(const Settings& s) {
    EXPECT_TRUE(s.music);
    EXPECT_TRUE(s.sound);
    EXPECT_EQ(s.halfLength, 1);
    EXPECT_EQ(s.volume, 1.0f) << "sound switched on is heard";
    EXPECT_EQ(s.difficulty, Difficulty::normal);
}

// Differs from the defaults in everything but sound, so a read that fell back to the defaults
// cannot pass for a read of the stored file.
Settings Custom() {
    Settings s(false, true, 3, Difficulty::hard);
    s.volume = 0.35f;
    return s;
}

// Each test runs in an empty working directory, where the game keeps its Saves folder.
class SettingsStore : public ::testing::Test {
protected:
    // Tests plant one file after another and read them with the same manager, so they rely on
    // GetGameSettings looking at the disk again on each call.
    Settings Read() { return manager.GetGameSettings(); }
    void Plant(const std::vector<std::byte>& bytes) {
        // Does nothing when the folder is already there, which lets a loop call Plant repeatedly.
        std::filesystem::create_directory("Saves");
        TestSupport::WriteBytes(SettingsFile::kPath, bytes);
    }

    // Declaration order matters: inside needs the path of an existing dir, and because members are
    // destroyed in reverse, it ends before dir does.
    TempDirectory dir;
    WorkingDirectory inside{dir.Path()};
    Managers::DataManager manager;
};

TEST_F(SettingsStore, WithoutAFileTheDefaultsAreInForceAndNothingIsCreated) {
    ExpectDefaults(Read());
    EXPECT_TRUE(ListTree(dir.Path()).empty());
}

TEST_F(SettingsStore, SavingCreatesTheFolderThenReplacesTheFile) {
    manager.SaveGameSettings(Custom());
    // Comparing the whole tree also shows that the save leaves no helper file beside the real one.
    EXPECT_EQ(ListTree(dir.Path()), (std::vector<std::string>{"Saves", "Saves/settings.binary"}));
    EXPECT_EQ(Read(), Custom());

    // The second save meets an existing file, so this covers replacement where the first covered
    // creation.
    Settings changed = Custom();
    changed.music = true;
    changed.difficulty = Difficulty::easy;
    manager.SaveGameSettings(changed);
    EXPECT_EQ(Read(), changed);
    EXPECT_EQ(ListTree(dir.Path()), (std::vector<std::string>{"Saves", "Saves/settings.binary"}));
}

TEST_F(SettingsStore, AStoredHalfLengthIsReadAsStored) {
    // These are the lengths accepted on reading. 1 is also the default, so it is 2 and 3 that tell
    // a stored value from a fallback.
    for (const int minutes : {1, 2, 3}) {
        Settings stored = Custom();
        stored.halfLength = minutes;
        manager.SaveGameSettings(stored);
        EXPECT_EQ(Read().halfLength, minutes);
    }
}

// A value the settings screen could not have chosen is checked as a typed one is: it falls back to
// its default, the rest of the file stands, and the game's log says so.
TEST_F(SettingsStore, AStoredValueOutOfItsRangeFallsBackToItsDefaultAndIsReported) {
    // NaN compares false with every number, so a check that only rejects values below or above a
    // limit would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each row gives the stored pair, the pair expected back and the number of log lines, one per
    // corrected value. For example, volume -0.5 with half length 3 reads as 1.0 and 3 with one
    // line, while NaN with -7 reads as 1.0 and 1 with two.
    const struct {
        const char* name;
        float volume;
        int halfLength;
        float readVolume;
        int readHalfLength;
        std::size_t lines;
    } cases[] = {
        {"in range", 0.75f, 2, 0.75f, 2, 0},
        {"both ends of the volume", 1.0f, 1, 1.0f, 1, 0},
        {"a volume above 1", 2.0f, 3, 1.0f, 3, 1},
        {"a negative volume", -0.5f, 3, 1.0f, 3, 1},
        {"a volume of 0, as the game stored before it had a volume control", 0.0f, 2, 1.0f, 2, 1},
        {"a volume that is no number", nan, 3, 1.0f, 3, 1},
        {"an endless volume", inf, 3, 1.0f, 3, 1},
        {"a half length of 0", 0.5f, 0, 0.5f, 1, 1},
        {"a half length of 45", 0.5f, 45, 0.5f, 1, 1},
        {"both wrong", nan, -7, 1.0f, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Settings stored = Custom();
        stored.volume = c.volume;
        stored.halfLength = c.halfLength;
        // Encode stores the numbers unchecked, which is what lets a bad value reach the file; the
        // range check happens on reading.
        Plant(SettingsFile::Encode(stored));
        // Created anew for each case and only after planting, so the lines counted below come from
        // this one read.
        host::LogCapture log;
        const Settings read = Read();
        EXPECT_EQ(read.volume, c.readVolume);
        EXPECT_EQ(read.halfLength, c.readHalfLength);
        EXPECT_EQ(read.difficulty, Difficulty::hard) << "the other values stand";
        EXPECT_FALSE(read.music);
        ASSERT_EQ(log.Lines().size(), c.lines);
        for (const std::string& line : log.Lines()) {
            // Searching backwards from position 0 can only match at the very start, so this is a
            // test for the prefix.
            EXPECT_EQ(line.rfind("Saves/settings.binary: the stored ", 0), 0u) << line;
            EXPECT_NE(line.find("the default"), std::string::npos) << line;
        }
    }
}

TEST_F(SettingsStore, AFailedSaveThrowsAndLeavesWhatWasThere) {
    manager.SaveGameSettings(Custom());
    // The file has to go first, because a folder cannot be created under a name that a file holds.
    std::filesystem::remove(SettingsFile::kPath);
    // The inner folder keeps the obstacle from being empty, so it cannot be removed or replaced as
    // an empty folder could.
    std::filesystem::create_directories("Saves/settings.binary/inside");
    EXPECT_THROW(manager.SaveGameSettings(Settings(true, true, 1, Difficulty::easy)), host::storage::StorageError);
    EXPECT_EQ(ListTree(dir.Path()),
              (std::vector<std::string>{"Saves", "Saves/settings.binary", "Saves/settings.binary/inside"}));

    std::filesystem::remove_all("Saves");
    // Now the obstacle is one level up: with a plain file called Saves, the folder itself cannot
    // be created.
    TestSupport::WriteText("Saves", "a file where the folder should be");
    EXPECT_THROW(manager.SaveGameSettings(Custom()), host::storage::StorageError);
    EXPECT_EQ(TestSupport::ReadText("Saves"), "a file where the folder should be");
}

TEST_F(SettingsStore, TruncationAtEveryByteGivesTheDefaults) {
    const std::vector<std::byte> whole = SettingsFile::Encode(Custom());
    // Runs over every proper prefix, from the empty file to one byte short of the whole. A cut
    // inside the last value must not yield a partly filled record.
    for (std::size_t n = 0; n < whole.size(); ++n) {
        SCOPED_TRACE("first " + std::to_string(n) + " bytes");
        Plant({whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n)});
        ExpectDefaults(Read());
    }
    // Without this control the loop would also pass for a reader that always answered with the
    // defaults.
    Plant(whole);
    EXPECT_EQ(Read(), Custom()) << "the untruncated file reads";
    EXPECT_EQ(ListTree(dir.Path()), (std::vector<std::string>{"Saves", "Saves/settings.binary"}));
}

TEST_F(SettingsStore, RandomBytesGiveTheDefaults) {
    // The fixed seed repeats the same samples on each run, so a sample number in a failure message
    // is enough to reproduce it.
    host::Random random(99);
    for (int i = 0; i < 2000; ++i) {
        std::vector<std::byte> bytes(static_cast<std::size_t>(random.Range(0, 400)));
        for (auto& b : bytes) b = static_cast<std::byte>(random.Range(0, 256));
        // Half of them start like a real stream, so that the reader gets past the header.
        if (i % 2 == 0 && bytes.size() > 17) {
            // Samples of 17 bytes or fewer stay fully random, because the copy needs room for the
            // 17 header bytes and should leave something after them.
            const std::vector<std::byte> real = SettingsFile::Encode(Custom());
            std::copy(real.begin(), real.begin() + 17, bytes.begin());
        }
        Plant(bytes);
        const Settings read = Read();
        SCOPED_TRACE("sample " + std::to_string(i));
        ExpectDefaults(read);
    }
}

TEST_F(SettingsStore, DamagedCopiesOfARealFileNeverCrashAndReadAsSomethingValid) {
    const std::vector<std::byte> whole = SettingsFile::Encode(Custom());
    int defaults = 0;
    for (std::size_t at = 0; at < whole.size(); ++at) {
        // Covers zero, one, the largest byte without the top bit, the top bit alone and all bits
        // set, which upset lengths, counts, type codes and signs in different ways.
        for (const std::uint8_t replacement : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
            std::vector<std::byte> bytes = whole;
            bytes[at] = static_cast<std::byte>(replacement);
            const std::optional<Settings> read = SettingsFile::Decode(bytes);
            if (!read) {
                ++defaults;
                continue;
            }
            // A changed byte may still give a readable record, for instance when it falls within
            // the volume. The difficulty must then still be one that has a name.
            EXPECT_FALSE(Others::Enums::ToString(read->difficulty).empty()) << "byte " << at;
        }
    }
    // Guards against a Decode that accepts anything, in which case the loop would prove little.
    EXPECT_GT(defaults, 0);
}

// Streams that are well formed but hold no Settings record as the file stores it.
std::vector<std::byte> SettingsLike(const std::function<void(nrbf::Graph&)>& change) {
    // Editing the decoded graph and encoding it again keeps the stream itself consistent, so only
    // the edit can cause a refusal. Sound off and hard difficulty differ from the defaults, so a
    // reader that overlooked the edit would be noticed.
    nrbf::Graph g = nrbf::Decode(SettingsFile::Encode(Settings(true, false, 1, Difficulty::hard)));
    change(g);
    return nrbf::Encode(g);
}

TEST_F(SettingsStore, StreamsOfOtherShapesGiveTheDefaults) {
    using nrbf::Graph;
    // Members are addressed by stored position: 0 is music, 3 volume and 4 difficulty. Difficulty
    // is a reference to a separate object, objects[1], whose first member holds the number. Types
    // must match exactly: 0.5 as a double is refused although it would fit a float.
    const std::vector<std::pair<const char*, std::vector<std::byte>>> cases = {
        {"another class", SettingsLike([](Graph& g) { g.objects[g.root].name = "Managers.MatchSettings"; })},
        {"a member missing", SettingsLike([](Graph& g) { g.objects[g.root].members.pop_back(); })},
        {"volume as a double", SettingsLike([](Graph& g) { g.objects[g.root].members[3].value = 0.5; })},
        {"music as an integer", SettingsLike([](Graph& g) { g.objects[g.root].members[0].value = std::int32_t{1}; })},
        {"difficulty beyond its members",
         SettingsLike([](Graph& g) { g.objects[1].members[0].value = std::int32_t{7}; })},
        {"difficulty of another enumeration", SettingsLike([](Graph& g) { g.objects[1].name = "Others.Enums+Side"; })},
        {"difficulty as a plain integer",
         SettingsLike([](Graph& g) { g.objects[g.root].members[4].value = std::int32_t{2}; })},
        {"difficulty null", SettingsLike([](Graph& g) { g.objects[g.root].members[4].value = nrbf::Null{}; })},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        Plant(bytes);
        ExpectDefaults(Read());
    }
}

TEST_F(SettingsStore, AbsurdLengthsGiveTheDefaults) {
    std::vector<std::byte> whole = SettingsFile::Encode(Custom());
    // Offsets in the file: 22 the library name's length, 92 the class name's length, 110 the
    // member count (see the format: header 17 bytes, library record, class record).
    ASSERT_EQ(static_cast<int>(whole[22]), 64);
    // The length byte at 92 and the 17 bytes of name after it put the member count at 92 + 1 + 17
    // = 110. If the layout ever shifts, these assertions stop the test before the patches hit
    // other bytes and give the defaults for the wrong reason.
    ASSERT_EQ(static_cast<int>(whole[92]), 17);
    ASSERT_EQ(static_cast<int>(whole[110]), 5);
    const auto patched = [&](std::size_t at, std::vector<std::uint8_t> bytes) {
        std::vector<std::byte> out = whole;
        // Overwrites in place without inserting, so the size stays the same and a five-byte length
        // also covers the first four bytes of the name. The patch must fit within the file.
        for (std::size_t i = 0; i < bytes.size(); ++i) out[at + i] = static_cast<std::byte>(bytes[i]);
        return out;
    };
    // Name lengths hold seven bits per byte, lowest first, with the top bit meaning that another
    // byte follows: four 0xFF give 28 one bits and 0x07 adds three more, making 2^31 - 1. The
    // member count is a plain little-endian 32-bit integer, so 00 00 00 80 is -2^31.
    const std::vector<std::pair<const char*, std::vector<std::byte>>> cases = {
        {"library name of 2^31 - 1 bytes", patched(22, {0xFF, 0xFF, 0xFF, 0xFF, 0x07})},
        {"class name of 2^28 bytes", patched(92, {0x80, 0x80, 0x80, 0x80, 0x01})},
        {"member count of 2^31 - 1", patched(110, {0xFF, 0xFF, 0xFF, 0x7F})},
        {"negative member count", patched(110, {0x00, 0x00, 0x00, 0x80})},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        Plant(bytes);
        ExpectDefaults(Read());
    }
}

TEST_F(SettingsStore, AnEmptyFileAFolderOrAHugeFileInItsPlaceGiveTheDefaults) {
    Plant({});
    ExpectDefaults(Read());

    std::filesystem::remove(SettingsFile::kPath);
    std::filesystem::create_directories("Saves/settings.binary");
    ExpectDefaults(Read());
    EXPECT_EQ(ListTree(dir.Path()), (std::vector<std::string>{"Saves", "Saves/settings.binary"}));

    // Removes the folder this time, which works because it is empty.
    std::filesystem::remove(SettingsFile::kPath);
    TestSupport::WriteBytes(SettingsFile::kPath, SettingsFile::Encode(Custom()));
    // Grows the file to 4 GiB, one byte more than a 32-bit size can express. The shift is done in
    // uintmax_t because it would overflow an int. The valid record is still at the front, so the
    // excess size alone must lead to the defaults.
    std::filesystem::resize_file(SettingsFile::kPath, std::uintmax_t{4} << 30);  // a real file, padded
    ExpectDefaults(Read());
}

}  // namespace
