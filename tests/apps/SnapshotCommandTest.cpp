// touchline snapshot, run as a user would run it: a frame of the seeded match or of a scripted game
// drawn offscreen into a PNG file, the same bytes for the same arguments, and clear refusals that
// leave nothing behind.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "apps/TouchlineProgram.h"

namespace {

using TestSupport::ListTree;
using TestSupport::ProcessResult;

class SnapshotCommand : public TestSupport::TouchlineProgram {
protected:
    std::string Bytes(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Width and height from a PNG's header chunk, or 0 x 0 when it is no PNG.
    std::pair<int, int> PngSize(const std::string& name) const {
        const std::string png = Bytes(name);
        if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || png.compare(12, 4, "IHDR") != 0)
            return {0, 0};
        const auto number = [&png](std::size_t at) {
            return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
                   (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
        };
        return {number(16), number(20)};
    }
};

TEST_F(SnapshotCommand, TheSameArgumentsDrawTheSameImageAtTheSizeAskedFor) {
    for (const char* name : {"a.png", "b.png"}) {
        const ProcessResult r =
            Touchline({"snapshot", "--seed", "5", "--at", "12.5", "--size", "320x180", "--out", name});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_TRUE(r.err.empty()) << r.err;
    }
    EXPECT_EQ(PngSize("a.png"), std::make_pair(320, 180));
    EXPECT_EQ(Bytes("a.png"), Bytes("b.png"));
    // Another moment of the same match is another picture.
    ASSERT_EQ(Touchline({"snapshot", "--seed", "5", "--at", "20", "--size", "320x180", "--out", "c.png"}).exitCode, 0);
    EXPECT_NE(Bytes("a.png"), Bytes("c.png"));
    // Nothing is left but the pictures and what the game saves.
    for (const std::string& entry : ListTree(dir.Path())) {
        EXPECT_TRUE(entry.ends_with(".png") || entry.rfind("Saves", 0) == 0) << entry;
    }
}

TEST_F(SnapshotCommand, AScriptedGameIsDrawnAtTheMomentItReaches) {
    TestSupport::WriteText(dir / "menus.txt", "5.5 click StartMenu/Play\n8 end\n");
    const ProcessResult r =
        Touchline({"snapshot", "--script", "menus.txt", "--at", "6", "--size", "256x144", "--out", "sides.png"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(PngSize("sides.png"), std::make_pair(256, 144));
    ASSERT_EQ(Touchline({"snapshot", "--script", "menus.txt", "--at", "5", "--size", "256x144", "--out", "menu.png"})
                  .exitCode,
              0);
    EXPECT_NE(Bytes("sides.png"), Bytes("menu.png")) << "the side screen is not the main menu";

    const ProcessResult late = Touchline({"snapshot", "--script", "menus.txt", "--at", "9", "--out", "late.png"});
    EXPECT_EQ(late.exitCode, 1);
    EXPECT_NE(late.err.find("past the end of the script"), std::string::npos) << late.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "late.png"));
}

TEST_F(SnapshotCommand, BadArgumentsAreRefusedAndNothingIsWritten) {
    std::filesystem::create_directory(dir / "folder");
    struct Case {
        std::vector<std::string> arguments;
        const char* reason;
    };
    // Each case has a single thing wrong, and its reason is the text that must appear in the one
    // line on stderr.
    const Case cases[] = {
        {{"--at", "1", "--out", "x.png", "--size", "12x12"}, "--size"},
        {{"--at", "1", "--out", "x.png", "--size", "1280"}, "--size"},
        {{"--at", "1", "--out", "x.png", "--size", "640x-480"}, "--size"},
        {{"--at", "1", "--out", "x.png", "--size", "9000x100"}, "--size"},
        {{"--at", "nan", "--out", "x.png"}, "--at"},
        {{"--at", "-1", "--out", "x.png"}, "--at"},
        {{"--at", "1", "--out", "missing/x.png"}, "there is no folder missing"},
        {{"--at", "1", "--out", "folder"}, "is a folder"},
        {{"--at", "1"}, "--out"},
        {{"--out", "x.png"}, "--at"},
        {{"--at", "1", "--out", "x.png", "--script", "none.txt"}, "none.txt"},
        {{"--at", "1", "--out", "x.png", "--script", "x.txt", "--home", "0/0/1"}, "excludes"},
    };
    // Written before the loop so that the last case is refused for combining --script with --home
    // and not for a script that is absent.
    TestSupport::WriteText(dir / "x.txt", "6 end\n");
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.begin(), "snapshot");
        ExpectRefused(arguments, c.reason);
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "x.png"));
    EXPECT_TRUE(std::filesystem::is_empty(dir / "folder"));
}

TEST_F(SnapshotCommand, AMomentPastTheEndOfTheMatchFailsAndWritesNothing) {
    const ProcessResult r =
        Touchline({"snapshot", "--seed", "2", "--at", "100000", "--size", "64x64", "--out", "end.png"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("past the end of the match"), std::string::npos) << r.err;
    for (const std::string& entry : ListTree(dir.Path())) EXPECT_EQ(entry.rfind("Saves", 0), 0u) << entry;
}

}  // namespace

namespace {

// The first shot of the match, seen from close by: the whole game runs to the moment, the ball's
// view is drawn, and (in the sanitized build, with leak checking on) nothing of it leaks.
TEST_F(SnapshotCommand, TheFirstShotIsDrawnFromCloseBy) {
    const ProcessResult r =
        Touchline({"snapshot", "--moment", "shot", "--close", "--at", "0", "--size", "320x180", "--out", "shot.png"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    EXPECT_EQ(PngSize("shot.png"), (std::pair<int, int>{320, 180}));
    EXPECT_EQ(ListTree(dir.Path()), (std::vector<std::string>{"shot.png"}));
}

}  // namespace
