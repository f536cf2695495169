// The data files as outside input: their size and nesting bounded before they are parsed, the
// files they name kept inside the data folder, and their messages short and printable.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "content/DataFile.h"
#include "support/TestFiles.h"

namespace {

using Content::DataError;
using Content::DataFile;

// Turns the outcome of a read into text that can be compared: the message of a DataError, or
// "(accepted)" when nothing is thrown. An exception of another type passes through and fails the
// test that called it.
std::string Refusal(const std::function<void()>& read) {
    try {
        read();
    } catch (const DataError& e) {
        return e.what();
    }
    return "(accepted)";
}

TEST(DataSafety, NamedFilesStayInsideTheDataFolder) {
    struct Case {
        const char* name;
        const char* reason;  // empty: accepted
    };
    const Case cases[] = {
        {"menus.json", ""},
        {"ui/menus.json", ""},
        {"./menus.json", ""},
        {"..menus.json", ""},
        {"", "names no file"},
        {"/etc/passwd", "absolute path"},
        {"../tuning.json", "leaves the data folder"},
        {"ui/../../secret", "leaves the data folder"},
        {"ui/..", "leaves the data folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Parsing happens outside Refusal, so the text itself must be accepted whatever name it
        // holds; the name is judged when RelativePath is asked for.
        const DataFile file = DataFile::FromText("index.json", "{\"files\": [\"" + std::string(c.name) + "\"]}");
        std::string path;
        const std::string why = Refusal([&] { path = file.Root()["files"].At(0).RelativePath(); });
        // An accepted name comes back exactly as written, so "./menus.json" keeps its "./".
        // "..menus.json" passes because the two dots only begin a file name and are not a folder
        // step.
        if (*c.reason == '\0') {
            EXPECT_EQ(why, "(accepted)");
            EXPECT_EQ(path, c.name);
        } else {
            EXPECT_NE(why.find(c.reason), std::string::npos) << why;
            EXPECT_NE(why.find("index.json: files[0]"), std::string::npos) << why;
        }
    }
}

TEST(DataSafety, AnIndexListsABoundedNumberOfFiles) {
    const auto index = [](int count) {
        std::string list;
        for (int i = 0; i < count; ++i) list += std::string(i ? ", " : "") + "\"menus.json\"";
        return DataFile::FromText("index.json", "{\"files\": [" + list + "]}");
    };
    EXPECT_EQ(index(64).Root()["files"].FileList().size(), 64u);
    // The list of 65 still parses here; the refusal comes from FileList. Together with the 64
    // above, this pins the limit on both sides.
    const DataFile tooMany = index(65);
    EXPECT_EQ(Refusal([&] { (void)tooMany.Root()["files"].FileList(); }),
              "index.json: files: lists more than 64 files");
}

TEST(DataSafety, DeepNestingAndHugeFilesAreRefusedBeforeTheyAreParsed) {
    // The line break after the first brace puts the brackets on the second line, which is the line
    // the message must name.
    const std::string deep = "{\n\"a\": " + std::string(5000, '[') + std::string(5000, ']') + "}";
    const std::string why = Refusal([&] { (void)DataFile::FromText("deep.json", deep); });
    EXPECT_EQ(why, "deep.json: line 2: nests more than 128 levels deep");
    // 128 arrays with no object around them sit exactly on the limit and are accepted.
    EXPECT_EQ(Refusal([] { (void)DataFile::FromText("ok.json", std::string(128, '[') + std::string(128, ']')); }),
              "(accepted)");

    TestSupport::TempDirectory dir;
    {
        std::ofstream big(dir / "big.json");
        big << "[";
    }
    // The block above closes the stream first, so its one byte is on disk before the file is
    // stretched to a byte over the limit. What it holds is no valid JSON, so a complaint about
    // size shows that the size is checked before the parse.
    std::filesystem::resize_file(dir / "big.json", DataFile::kMaxFileBytes + 1);
    EXPECT_NE(Refusal([&] { (void)DataFile::Load((dir / "big.json").string()); }).find("is larger than 8 MB"),
              std::string::npos);
}

TEST(DataSafety, MessagesShowValuesShortAndPrintable) {
    struct Case {
        const char* name;
        std::string text;
        const char* shown;
    };
    const Case cases[] = {
        {"an array where a whole number goes", "{\"n\": [[[1]]]}", "must be a whole number, found array"},
        {"a long string", "{\"n\": \"" + std::string(5000, 'x') + "\"}",
         "found \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx..."},
        {"a number", "{\"n\": 1.5}", "found 1.5"},
        {"a control character", "{\"n\": \"\\u001b[31m\"}", "found \"\\u001b[31m\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The escape in the control character case becomes a real escape byte once parsed; the
        // message has to turn it back into visible text.
        const DataFile file = DataFile::FromText("f.json", c.text);
        const std::string why = Refusal([&] { (void)file.Root()["n"].Int(); });
        EXPECT_NE(why.find(c.shown), std::string::npos) << why;
        // The bound is on the whole message, so the value of 5000 characters must be cut and not
        // merely quoted.
        EXPECT_LT(why.size(), 200u);
    }
    // The doubled backslash leaves the escape for the JSON parser, so the key holds a real zero
    // byte between a and b. A message handled as a plain C string would end there.
    const DataFile nul = DataFile::FromText("f.json", "{\"a\\u0000b\": 1}");
    const std::string why = Refusal([&] { nul.Root().OnlyKeys({"n"}); });
    EXPECT_EQ(why, "f.json: a\\0b: unknown key (expected one of: n)") << "the key does not cut the line short";
}

}  // namespace
