// Our settings file against .NET's own BinaryFormatter (run under mono), both ways.

#include <gtest/gtest.h>

#include "game/DataManager.h"
#include "game/SettingsFile.h"
#include "host/storage/Nrbf.h"
#include "support/Interop.h"

namespace {

using Managers::Settings;
using Others::Enums::Difficulty;
using TestSupport::ReadBytes;
using TestSupport::WorkingDirectory;
namespace SettingsFile = Managers::SettingsFile;
namespace nrbf = host::storage::nrbf;

struct Case {
    bool music;
    bool sound;
    int halfLength;
    const char* volume;  // as text, so that both sides parse the same decimal
    Difficulty difficulty;
};

// Includes half lengths 45 and -2 and a volume of 0, which the reader corrects but the encoder
// must carry unchanged. 0.3 and 0.123456789 have no exact float form, so both sides must also
// round alike.
const Case kCases[] = {
    {true, true, 1, "0", Difficulty::normal},
    {false, true, 3, "0.5", Difficulty::hard},
    {true, false, 1, "0.3", Difficulty::easy},
    {false, false, 45, "1", Difficulty::hard},
    {true, true, -2, "0.123456789", Difficulty::normal},
};

// Sets the fields directly and without range checks, so the result is what the file holds, not
// what a reader would return for it.
Settings ToSettings(const Case& c) {
    Settings s;
    s.music = c.music;
    s.sound = c.sound;
    s.halfLength = c.halfLength;
    s.volume = std::stof(c.volume);
    s.difficulty = c.difficulty;
    return s;
}

// The spelling .NET uses for booleans, needed both for the arguments passed to the helper program
// and for matching what it prints.
std::string DotNetBool(bool b) { return b ? "True" : "False"; }

class SettingsInterop : public TestSupport::DotNetTest {
protected:
    // The file name is relative to the scratch folder. A failed ASSERT leaves only this function,
    // so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
    void WriteWithDotNet(const Case& c, const std::string& file) {
        const auto result =
            DotNet({"write-settings", file, DotNetBool(c.music), DotNetBool(c.sound), std::to_string(c.halfLength),
                    c.volume, std::string(Others::Enums::ToString(c.difficulty))});
        ASSERT_EQ(result.exitCode, 0) << result.err;
    }
};

// A half length the settings screen cannot choose, or a volume of 0 (silence is the sound
// switch's), is read as the default, and said so.
TEST_F(SettingsInterop, OurReaderReturnsWhatDotNetWrote) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string("volume ") + c.volume);
        ASSERT_NO_FATAL_FAILURE(WriteWithDotNet(c, "settings.binary"));
        // Starts from the stored values and then replaces those the reader should correct. The
        // case with 45 and volume "1" expects the default half length, the stored volume and one
        // correction.
        Settings expected = ToSettings(c);
        const bool halfChoosable = c.halfLength >= 1 && c.halfLength <= 3;
        const bool volumeChoosable = expected.volume > 0.0f;
        if (!halfChoosable) expected.halfLength = SettingsFile::Defaults().halfLength;
        if (!volumeChoosable) expected.volume = SettingsFile::Defaults().volume;
        // A new list per case, so that the count below belongs to a single read.
        std::vector<std::string> corrections;
        EXPECT_EQ(SettingsFile::Read(scratch / "settings.binary", &corrections), expected);
        EXPECT_EQ(corrections.size(), (halfChoosable ? 0u : 1u) + (volumeChoosable ? 0u : 1u));
    }
}

TEST_F(SettingsInterop, DotNetReadsWhatOurWriterWrote) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string("volume ") + c.volume);
        // Write has to store 45 and -2 as given, since the printed text is searched for
        // c.halfLength further down; falling back to defaults is left to reading.
        SettingsFile::Write(ToSettings(c), scratch / "ours.binary");
        const auto ours = DotNet({"read-settings", "ours.binary"});
        ASSERT_EQ(ours.exitCode, 0) << ours.err;
        // What .NET prints for the record it wrote itself is the reference.
        ASSERT_NO_FATAL_FAILURE(WriteWithDotNet(c, "dotnet.binary"));
        const auto own = DotNet({"read-settings", "dotnet.binary"});
        ASSERT_EQ(own.exitCode, 0) << own.err;
        // This comparison is what covers the volume: its printed form is up to .NET, so the
        // searches below leave it out.
        EXPECT_EQ(ours.out, own.out);
        // Two outputs could agree and both be wrong, so the values are also looked for directly.
        // The second case must contain "music=False sound=True halfLength=3".
        EXPECT_NE(ours.out.find("music=" + DotNetBool(c.music) + " sound=" + DotNetBool(c.sound) +
                                " halfLength=" + std::to_string(c.halfLength)),
                  std::string::npos)
            << ours.out;
        EXPECT_NE(ours.out.find(" difficulty=" + std::string(Others::Enums::ToString(c.difficulty))),
                  std::string::npos);
    }
}

// Stricter than reading each other's files: record order, object numbering and the library name
// must agree as well as the values.
TEST_F(SettingsInterop, OurFileIsByteForByteWhatDotNetWrites) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string("volume ") + c.volume);
        ASSERT_NO_FATAL_FAILURE(WriteWithDotNet(c, "dotnet.binary"));
        EXPECT_EQ(SettingsFile::Encode(ToSettings(c)), ReadBytes(scratch / "dotnet.binary"));
    }
}

TEST_F(SettingsInterop, ADotNetObjectOfAnotherClassGivesTheDefaults) {
    const auto result = DotNet({"write-other", "other.binary"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Shows that the stream itself can be decoded, so the defaults below come from the wrong class
    // and not from damage.
    EXPECT_NO_THROW(nrbf::Decode(ReadBytes(scratch / "other.binary"))) << "a well-formed stream";

    // DataManager takes no path and looks in Saves under the working directory, so the file is
    // moved there before the test enters the scratch folder.
    std::filesystem::create_directory(scratch / "Saves");
    std::filesystem::rename(scratch / "other.binary", scratch / "Saves" / "settings.binary");
    const WorkingDirectory inside(scratch.Path());
    const Settings read = Managers::DataManager().GetGameSettings();
    EXPECT_EQ(read, SettingsFile::Defaults());
}

// A graph with shared and cyclic references, a boxed value, a string referred to twice and every
// primitive type, as .NET writes it.
TEST_F(SettingsInterop, TheCodecReadsDotNetGraphsWithReferencesAndEveryPrimitive) {
    const auto written = DotNet({"write-roster", "roster.binary"});
    ASSERT_EQ(written.exitCode, 0) << written.err;
    const nrbf::Graph g = nrbf::Decode(ReadBytes(scratch / "roster.binary"));

    const nrbf::ClassObject& root = g.Root();
    EXPECT_EQ(root.name, "Managers.Roster");
    EXPECT_EQ(root.library, SettingsFile::kLibraryName);
    // Decoded strings are UTF-8, where the accented letter takes the two bytes C3 A9. The alias
    // must yield the same text even though the stream refers back to the first string.
    EXPECT_EQ(*root.Get<std::string>("title"), "Caf\xC3\xA9 league");
    EXPECT_EQ(*root.Get<std::string>("alias"), "Caf\xC3\xA9 league");
    EXPECT_EQ(*root.Get<double>("ratio"), 0.1);
    EXPECT_EQ(*root.Get<std::int64_t>("big"), -5000000000LL);
    // A Char holds the character's code, so the same accented letter is the single number E9 here.
    EXPECT_EQ(root.Get<nrbf::Char>("letter")->code, 0xE9u);
    // The boxed integer is read like an ordinary int32 member, with no object to resolve in
    // between.
    EXPECT_EQ(*root.Get<std::int32_t>("boxed"), 42);
    // The values from here to u64 are chosen so that a wrong width or sign shows: 200 read as a
    // signed byte would be -56, and 60000 does not fit a signed 16-bit integer.
    EXPECT_EQ(*root.Get<std::uint8_t>("b"), 200);
    EXPECT_EQ(*root.Get<std::int8_t>("sb"), -100);
    EXPECT_EQ(*root.Get<std::int16_t>("s16"), -30000);
    EXPECT_EQ(*root.Get<std::uint16_t>("u16"), 60000);
    EXPECT_EQ(*root.Get<std::uint32_t>("u32"), 4000000000u);
    EXPECT_EQ(*root.Get<std::uint64_t>("u64"), 18000000000000000000ULL);
    EXPECT_EQ(root.Get<nrbf::Decimal>("dec")->text, "12.5");
    // A tick is 100 nanoseconds, so 900000000 ticks are 90 seconds.
    EXPECT_EQ(root.Get<nrbf::TimeSpan>("span")->ticks, 900000000);
    // The raw value keeps the kind in its top two bits and the ticks in the other 62. Bit 62 alone
    // marks the time as UTC, so comparing raw checks both parts.
    EXPECT_EQ(root.Get<nrbf::DateTime>("when")->raw, (1ULL << 62) | 638515008000000000ULL);

    // An enumeration value arrives as an object of its own, marked as a value type, with its
    // number in the member value__. Resolve can return null, hence the assertion before it is
    // used.
    const nrbf::ClassObject* level = g.Resolve(*root.Find("level"));
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->valueType);
    EXPECT_EQ(*level->Get<std::int32_t>("value__"), 1);

    // Equal references mean that one object is shared; two copies with equal contents would have
    // different indices.
    EXPECT_EQ(std::get<nrbf::ObjectRef>(*root.Find("first")), std::get<nrbf::ObjectRef>(*root.Find("again")));
    const nrbf::ClassObject* first = g.Resolve(*root.Find("first"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(*first->Get<bool>("music"), true);
    EXPECT_EQ(*first->Get<float>("volume"), 0.75f);
    EXPECT_EQ(*g.Resolve(*first->Find("difficulty"))->Get<std::int32_t>("value__"), 2);
    const nrbf::ClassObject* second = g.Resolve(*root.Find("second"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(*second->Get<std::int32_t>("halfLength"), 7);

    const nrbf::ClassObject* next = g.Resolve(*root.Find("next"));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(*next->Get<std::string>("title"), "inner");
    // The inner object points back to the root by index, which lets the graph hold a cycle without
    // objects containing each other.
    EXPECT_EQ(std::get<nrbf::ObjectRef>(*next->Find("next")).index, g.root) << "the cycle closes";
    // A null reference is still a member that Find returns; it holds Null instead of an ObjectRef.
    EXPECT_TRUE(std::holds_alternative<nrbf::Null>(*next->Find("again")));
}

TEST_F(SettingsInterop, DotNetReadsOurEncodingOfItsGraph) {
    ASSERT_EQ(DotNet({"write-roster", "roster.binary"}).exitCode, 0);
    const auto original = DotNet({"read-roster", "roster.binary"});
    ASSERT_EQ(original.exitCode, 0) << original.err;

    // Sends the .NET graph through our decoder and encoder. The check is on what .NET prints for
    // both files rather than on their bytes, so it asks for the same content, not the same layout.
    const std::vector<std::byte> ours = nrbf::Encode(nrbf::Decode(ReadBytes(scratch / "roster.binary")));
    TestSupport::WriteBytes(scratch / "ours.binary", ours);
    const auto reread = DotNet({"read-roster", "ours.binary"});
    ASSERT_EQ(reread.exitCode, 0) << reread.err;
    EXPECT_EQ(reread.out, original.out);
}

}  // namespace
