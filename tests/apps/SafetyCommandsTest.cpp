// The program given damaged data, hostile scripts, awkward places to write and stored files
// changed by two programs at once, as a person who edits the data folder, sends a replay or
// plays twice would. Each fault ends in one line that names the file, the place and the reason,
// with exit status 1 (2 for a bad argument), and nothing kept is lost.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "apps/TouchlineProgram.h"

namespace {

namespace fs = std::filesystem;
using TestSupport::LineCount;
using TestSupport::ListTree;
using TestSupport::ProcessResult;
using TestSupport::ReadText;
using TestSupport::WriteText;

// The menus to the start prompt and its tap: the game counts the day, and so saves.
constexpr const char* kToTheMatch =
    "5.5 click StartMenu/Play\n6 click SelectSidesMenu/PlayerOneHome\n6.5 click SelectSidesMenu/Next\n"
    "7 click SelectTeamsMenu/Next\n7.5 click SelectKitsMenu/Next\n8 click MatchKickOffInfo/Start\n"
    "10 down LoadMatch/KickBallButton\n10.1 up LoadMatch/KickBallButton\n11 end\n";

// Each test gets a scratch folder, dir, from the base fixture. The helpers put a script or a copy
// of the data there, run the program, and the test then reads its exit status, its error text and
// what is left in the folder.
class SafetyCommands : public TestSupport::TouchlineProgram {
protected:
    // Writes to one fixed name, so a second call replaces the first script. A test can run several
    // scripts in turn, but two that must exist together need different names.
    std::string Script(const std::string& text) const {
        WriteText(dir / "script.txt", text);
        return (dir / "script.txt").string();
    }
    // A copy of the game's data folder to damage.
    fs::path CopyData() const {
        // The copy has to start from nothing: fs::copy without an overwrite option throws when a
        // file is already there. That is why the loops over cases remove the folder before they
        // call this.
        const fs::path copy = dir / "data";
        fs::copy(TOUCHLINE_DEFAULT_DATA_DIR, copy, fs::copy_options::recursive);
        return copy;
    }
    // A shell line run in the scratch folder, with the program's path as $T.
    ProcessResult Shell(const std::string& line) const {
        // The result is that of the whole bash line, so the exit status is the last command's
        // unless the line uses exec.
        return TestSupport::Run({"bash", "-c", "T=" + std::string(TOUCHLINE_BINARY) + "; " + line}, dir.Path());
    }
    // Valid JSON at any depth, so only the depth can be refused: Nested(2) is [[1]].
    static std::string Nested(std::size_t depth) { return std::string(depth, '[') + "1" + std::string(depth, ']'); }
};

// Each case changes one spot in a fresh copy of the data and expects the program to stop before
// play, with status 1 and a single line holding each of the listed parts.
TEST_F(SafetyCommands, DamagedDataIsRefusedInOneLineWithTheFileAndTheReason) {
    struct Case {
        const char* name;
        const char* file;  // in the data folder
        // Takes the file's whole text and returns the damaged text.
        std::function<std::string(std::string)> damage;
        std::vector<std::string> told;  // parts of the one line
    };
    const auto replace = [](std::string from, std::string to) {
        // Captures by copy, since the returned lambda outlives the two parameters.
        return [from, to](std::string text) {
            const auto at = text.find(from);
            // If the data file is reworded and the text to damage is gone, the test fails here
            // instead of running on undamaged data.
            EXPECT_NE(at, std::string::npos) << from;
            return text.replace(at, from.size(), to);
        };
    };
    // About 200 KB of brackets, against a limit of 128 levels.
    const std::string deep = Nested(100000);
    const Case cases[] = {
        {"a number nested a hundred thousand deep",
         "tuning.json",
         replace("\"matchParameters\": {", "\"matchParameters\": {\"deep\": " + deep + ","),
         {"tuning.json", "nests more than 128 levels deep"}},
        {"a formation outside the data folder",
         "formations/index.json",
         replace("FourFourTwo.json", "../../etc/passwd"),
         {"formations/index.json", "leaves the data folder"}},
        {"an interface file at an absolute path",
         "ui/index.json",
         replace("menus.json", "/etc/passwd"),
         {"ui/index.json", "absolute path"}},
        {"no layer named Default",
         "layers.json",
         replace("\"Default\": 0, ", ""),
         {"layers.json", "the scene needs a layer named \"Default\""}},
        {"a key with a NUL in it",
         "layers.json",
         replace("\"layers\"", "\"lay\\u0000ers\": 1, \"layers\""),
         {"layers.json", "lay\\0ers", "unknown key"}},
        {"a player model outside the data folder",
         "player.json",
         replace("models/player.glb", "../../x.glb"),
         {"player.json", "model", "leaves the data folder"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir / "data");
        const fs::path data = CopyData();
        WriteText(data / c.file, c.damage(ReadText(data / c.file)));
        // The script ends after half a second, so a program that wrongly accepted the data would
        // soon finish with another status rather than play on.
        const ProcessResult r = Touchline({"--data", data.string(), "play", "--script", Script("0.5 end\n")});
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_EQ(LineCount(r.err), 1) << r.err.substr(0, 400);
        // Keeps the message from quoting the damaged text at length, as the deeply nested number
        // would make it.
        EXPECT_LT(r.err.size(), 600u) << r.err.substr(0, 400);
        for (const std::string& part : c.told) EXPECT_NE(r.err.find(part), std::string::npos) << r.err;
        // A raw NUL would cut the line short for anything that reads it as a C string.
        EXPECT_EQ(r.err.find('\0'), std::string::npos);
    }
}

// The three files are small or moderate as text but would grow huge, or recurse too deep, when
// built. Each must meet its own limit, so the other limits have to be out of its way.
TEST_F(SafetyCommands, InterfaceFilesCannotMakeEndlessNodesOrTexts) {
    const auto panel = [](const std::string& nodes) { return "{\"nodes\": [" + nodes + "]}"; };
    // A node, `count` copies of it, each with the next level as its children.
    std::function<std::string(int, int)> repeated = [&](int level, int count) -> std::string {
        std::string node = "{\"name\": \"N{i}\", \"repeat\": {\"count\": " + std::to_string(count) + "}";
        // Refers to itself by name, which is why it is a std::function and not a plain auto
        // lambda. With level 2 and count 1000 it makes three nested repeats, a billion nodes, from
        // a text nested well under 128 levels.
        if (level > 0) node += ", \"children\": [" + repeated(level - 1, count) + "]";
        return node + "}";
    };
    // Each level's var twice the one before: 2^40 characters at the bottom.
    std::string doubling = "{\"name\": \"Leaf\", \"text\": \"{v40}\"}";
    // Wraps from the inside out, so v1 ends up outermost and each var is defined outside the one
    // that uses it. With v0 of 2 characters, v1 has 4, v11 has 4096 and v12, with 8192, is the
    // first over the limit. A level adds an object and an array, so forty add 80 and stay below
    // the nesting limit.
    for (int level = 40; level >= 1; --level) {
        doubling = "{\"name\": \"L\", \"vars\": {\"v" + std::to_string(level) + "\": \"{v" + std::to_string(level - 1) +
                   "}{v" + std::to_string(level - 1) + "}\"}, \"children\": [" + doubling + "]}";
    }
    doubling = "{\"name\": \"Top\", \"vars\": {\"v0\": \"ab\"}, \"children\": [" + doubling + "]}";
    std::string deep = "{\"name\": \"Leaf\"}";
    // Each turn adds an object and an array around the last, so the JSON itself is nested about
    // twenty thousand deep.
    for (int level = 0; level < 10000; ++level) deep = "{\"name\": \"N\", \"children\": [" + deep + "]}";
    struct Case {
        const char* name;
        std::string file;
        const char* reason;
    };
    const Case cases[] = {
        {"children nested ten thousand deep", panel(deep), "nests more than 128 levels deep"},
        {"a thousand copies of a thousand of a thousand", panel(repeated(2, 1000)), "makes more than 20000 nodes"},
        {"vars doubling over forty levels", panel(doubling), "longer than 4096 characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir / "data");
        const fs::path data = CopyData();
        WriteText(data / "ui" / "overlay.json", c.file);
        const ProcessResult r = Touchline({"--data", data.string(), "play", "--script", Script("0.5 end\n")});
        EXPECT_EQ(r.exitCode, 1) << r.err.substr(0, 400);
        EXPECT_EQ(LineCount(r.err), 1) << r.err.substr(0, 400);
        EXPECT_NE(r.err.find("overlay.json"), std::string::npos) << r.err.substr(0, 400);
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err.substr(0, 400);
    }
}

TEST_F(SafetyCommands, AScriptsControlCharactersNeverReachTheTerminal) {
    const ProcessResult pressed = Touchline({"play", "--script", Script("1 click \x1b[31mStart\x07Menu\n")});
    EXPECT_EQ(pressed.exitCode, 2);
    EXPECT_EQ(pressed.err.find('\x1b'), std::string::npos) << "no escape reaches the terminal";
    EXPECT_EQ(pressed.err.find('\x07'), std::string::npos);
    // The characters are shown in a readable form instead of dropped: escape as \e, bell as \x07,
    // so the reader can still find the place in the script.
    EXPECT_NE(pressed.err.find("\\e[31mStart\\x07Menu"), std::string::npos) << pressed.err;

    // One line of 5000 characters: refused at its length, showing how it starts.
    const ProcessResult longLine = Touchline({"play", "--script", Script("1 press " + std::string(5000, 'x') + "\n")});
    EXPECT_EQ(longLine.exitCode, 2);
    EXPECT_NE(longLine.err.find("line 1: the line \"1 press xxx"), std::string::npos) << longLine.err;
    EXPECT_NE(longLine.err.find("longer than 4096 characters"), std::string::npos) << longLine.err;
}

TEST_F(SafetyCommands, AScriptWithoutEndIsReadNoFurtherThanItsLimit) {
    // A pipe that never ends: comment lines, then valid lines; neither runs the program out of
    // memory or time.
    const ProcessResult comments = Shell("yes '# a comment that goes on and on' | $T play --script /dev/stdin");
    // The status is the program's, not that of yes, because a pipeline reports its last command. A
    // comment line here is 32 bytes, so 64 MB is about two million of them: comments must not
    // count towards the million lines, or that reason would come first.
    EXPECT_EQ(comments.exitCode, 2) << comments.err;
    EXPECT_NE(comments.err.find("longer than 64 MB"), std::string::npos) << comments.err;
    const ProcessResult lines = Shell("yes '1 key Space' | $T play --script /dev/stdin");
    // At 12 bytes a line, a million lines is 12 MB, so the line limit is met long before the size
    // limit.
    EXPECT_EQ(lines.exitCode, 2) << lines.err;
    EXPECT_NE(lines.err.find("more than 1000000 lines"), std::string::npos) << lines.err;
}

TEST_F(SafetyCommands, ASnapshotReplacesOnlyARegularFile) {
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    // The link's target does not exist, so a write that followed the link would create
    // elsewhere.png, which is checked below.
    fs::create_symlink(dir / "elsewhere.png", dir / "link.png");
    fs::create_directory(dir / "folder.png");
    struct Case {
        const char* out;
        const char* reason;
    };
    const Case cases[] = {{"/dev/full", "is a device"},
                          {"pipe", "is a pipe"},
                          {"link.png", "is a symbolic link"},
                          {"folder.png", "is a folder"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        ExpectRefused({"snapshot", "--at", "0", "--size", "64x36", "--out", c.out}, c.reason);
    }
    // Refusing is not enough: renaming a finished picture over the name would replace the pipe or
    // the link itself, so each is checked to be what it was.
    EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
    EXPECT_TRUE(fs::is_symlink(dir / "link.png"));
    EXPECT_FALSE(fs::exists(dir / "elsewhere.png"));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST_F(SafetyCommands, ASnapshotThatCannotBeWrittenWholeFailsAndLeavesNothing) {
    // A disk that fills after 8 KB: the program is told at its write and says so.
    const ProcessResult r = Shell("ulimit -f 16; trap '' XFSZ; exec $T snapshot --at 0 --size 640x360 --out shot.png");
    // Ignoring XFSZ carries over the exec, so passing the size limit makes the write fail with an
    // error instead of killing the program by signal. The exec also makes this status the
    // program's own.
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(LineCount(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("cannot write shot.png"), std::string::npos) << r.err;
    EXPECT_TRUE(ListTree(dir.Path()).empty()) << "no picture and no temporary file";
}

TEST_F(SafetyCommands, ADamagedFontIsToldAndItsTextsTakeAnotherFont) {
    const fs::path data = CopyData();
    std::ifstream roboto("/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Bold.ttf", std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(roboto), std::istreambuf_iterator<char>()};
    // Stops the test when the system font is not installed or could not be read.
    ASSERT_GT(bytes.size(), 1000u);
    bytes.resize(600);  // its table directory, and none of its tables
    fs::create_directories(data / "fonts");
    WriteText(data / "fonts" / "cut.ttf", bytes);
    std::string screen = ReadText(data / "screen.json");
    const std::string bold = "/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Bold.ttf";
    // The relative path is looked up in the data folder, where the cut font was just written.
    screen.replace(screen.find(bold), bold.size(), "fonts/cut.ttf");
    WriteText(data / "screen.json", screen);
    const ProcessResult r =
        Touchline({"--data", data.string(), "snapshot", "--at", "0", "--size", "64x36", "--out", "shot.png"});
    // A damaged font costs only a warning: the picture is still made and the status stays 0.
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(LineCount(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("fonts.bold"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("cut.ttf"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("use the regular font instead"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::is_regular_file(dir / "shot.png"));

    // A font outside both the data folder and the system's font folders is not opened at all.
    WriteText(data / "screen.json",
              ReadText(data / "screen.json")
                  .replace(ReadText(data / "screen.json").find("fonts/cut.ttf"), 13, "/etc/passwd"));
    const ProcessResult outside =
        Touchline({"--data", data.string(), "snapshot", "--at", "0", "--size", "64x36", "--out", "shot.png"});
    // A font in a forbidden place is an error, unlike a damaged one, and no other font stands in
    // for it.
    EXPECT_EQ(outside.exitCode, 1) << outside.err;
    EXPECT_NE(outside.err.find("neither in the data folder nor in a system font folder"), std::string::npos)
        << outside.err;
}

TEST_F(SafetyCommands, TwoSettingsChangesAtOnceAreBothKept) {
    // The clash depends on timing, so one round could pass by luck.
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        // Both programs start with no settings file, so neither change can be left over from the
        // round before.
        fs::remove_all(dir / "Saves");
        const ProcessResult both =
            Shell("$T settings set music=off >/dev/null & $T settings set difficulty=hard >/dev/null & wait");
        // A bare wait returns 0 whatever the background programs returned, so it is the settings
        // read back below that show both changes were kept.
        ASSERT_EQ(both.exitCode, 0) << both.err;
        const std::string shown = Touchline({"settings"}).out;
        EXPECT_NE(shown.find("music       off"), std::string::npos) << shown;
        EXPECT_NE(shown.find("difficulty  hard"), std::string::npos) << shown;
    }
    EXPECT_EQ(ListTree(dir.Path()), (std::vector<std::string>{"Saves", "Saves/settings.binary"}))
        << "the lock leaves no file of its own";
}

TEST_F(SafetyCommands, TheNextStartRemovesWhatAKilledSaveLeftBehind) {
    // The id of a process that has ended, and this one's, which is running.
    const std::string gone = TestSupport::Run({"sh", "-c", "echo $$"}, dir.Path()).out;
    const std::string dead = gone.substr(0, gone.find('\n'));
    const std::string alive = std::to_string(::getpid());
    fs::create_directories(dir / "Saves");
    // The names carry the id of the process that wrote them before the number and .tmp. The last
    // entry is spelled as a std::string so that the list has one element type.
    for (const std::string& name : {"settings.binary." + dead + ".0.tmp", "preferences.json." + dead + ".3.tmp",
                                    "preferences.json." + alive + ".1.tmp", std::string("notes.txt")}) {
        WriteText(dir / "Saves" / name, "half written");
    }
    const ProcessResult r = Touchline({"play", "--script", Script("0.5 end\n")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Only the two files of the ended process go. The one whose process still runs may be a save
    // in progress, and notes.txt is not a temporary file at all.
    EXPECT_EQ(ListTree(dir / "Saves"), (std::vector<std::string>{"notes.txt", "preferences.json." + alive + ".1.tmp"}));
}

TEST_F(SafetyCommands, ADamagedPreferencesFileIsToldOnceAndKeptAside) {
    fs::create_directories(dir / "Saves");
    // JSON cut off in the middle, as a half-finished write would leave it.
    WriteText(dir / "Saves" / "preferences.json", "{\"Goal\": 7, \"Win\": ");
    // Plays as far as the game's own save, so that a new preferences file is written where the
    // damaged one stood.
    const ProcessResult r = Touchline({"play", "--script", Script(kToTheMatch)});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(LineCount(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("Saves/preferences.json: is not valid JSON"), std::string::npos) << r.err;
    // The damaged text is kept byte for byte, so its owner can still recover values from it.
    EXPECT_EQ(ReadText(dir / "Saves" / "preferences.json.damaged"), "{\"Goal\": 7, \"Win\": ");
    EXPECT_NE(ReadText(dir / "Saves" / "preferences.json").find("\"Day\": 1"), std::string::npos);
    // The second start reads the new, valid file and so has nothing to tell.
    const ProcessResult again = Touchline({"play", "--script", Script("0.5 end\n")});
    EXPECT_TRUE(again.err.empty()) << again.err;
}

TEST_F(SafetyCommands, PlayFailsWhenWhatTheGameSavedCouldNotBeKept) {
    fs::create_directories(dir / "Saves" / "preferences.json");  // a folder where the file goes
    const ProcessResult r = Touchline({"play", "--script", Script(kToTheMatch)});
    // The play itself runs to its end; the status is 1 because its save was lost.
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("could not keep what the game saved: Saves/preferences.json"), std::string::npos) << r.err;
}

}  // namespace
