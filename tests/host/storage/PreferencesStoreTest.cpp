/*
 * Checks a store of whole numbers under string keys against real files in temporary directories. A
 * store reads its file when constructed, keeps changes in memory and writes them only on Save, so
 * most tests change one store, save it, and open a second on the same path to see what reached the
 * disk. Unreadable content counts as an empty store, while a write that cannot be done throws
 * StorageError. Save also merges with what other stores wrote and keeps a damaged file under
 * another name, so it reads the path before replacing it.
 */
#include "host/storage/PreferencesStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "host/storage/Files.h"
#include "support/TestFiles.h"

namespace {

using host::storage::PreferencesStore;
using host::storage::StorageError;
using TestSupport::ListTree;
using TestSupport::TempDirectory;
using TestSupport::WriteText;

TEST(PreferencesStore, KeysSurviveSaveAndReload) {
    TempDirectory dir;
    // The Saves folder does not exist yet, so Save has to create it along with the file.
    PreferencesStore store(dir / "Saves" / "preferences.json");
    EXPECT_EQ(store.GetInt("Goal"), 0) << "absent keys read as 0";
    EXPECT_EQ(store.GetInt("Goal", 5), 5);
    store.SetInt("Goal", 7);
    store.SetInt("DateInt2", 20240517);
    store.SetInt("Win", -3);
    // The second value replaces -3. It is the largest 32-bit integer, which a detour through float
    // would round to 2147483648.
    store.SetInt("Win", 2147483647);
    // The quote and the line break must be escaped in the JSON text and restored on reading, or
    // the key would not be found again.
    store.SetInt("odd \"key\"\n", 1);
    store.Save();

    const PreferencesStore reloaded(dir / "Saves" / "preferences.json");
    EXPECT_EQ(reloaded.Values(), store.Values());
    EXPECT_EQ(reloaded.GetInt("Win"), 2147483647);
    EXPECT_TRUE(reloaded.HasKey("odd \"key\"\n"));
    EXPECT_FALSE(reloaded.HasKey("Day"));
}

TEST(PreferencesStore, ChangesStayInMemoryUntilSaved) {
    TempDirectory dir;
    PreferencesStore store(dir / "prefs.json");
    store.SetInt("Goal", 1);
    store.Save();
    store.SetInt("Goal", 2);
    store.DeleteKey("Goal");
    EXPECT_FALSE(store.HasKey("Goal"));
    // Reload drops both unsaved steps, the value 2 and the deletion, and returns to the saved 1.
    store.Reload();
    EXPECT_EQ(store.GetInt("Goal"), 1);
    store.DeleteAll();
    store.Save();
    EXPECT_TRUE(PreferencesStore(dir / "prefs.json").Values().empty());
}

TEST(PreferencesStore, MissingOrDamagedFilesReadAsEmptyAndCreateNothing) {
    // The last entry opens 100000 arrays; a parser that recurses once per level could exhaust the
    // stack on it, so the depth must be limited before or during parsing.
    const std::vector<std::pair<const char*, std::string>> damaged = {
        {"empty", ""},
        {"not JSON", "\x01\x02garbage{{{"},
        {"truncated", "{\"Goal\": 3, \"Win\""},
        {"an array", "[1, 2, 3]"},
        {"a number", "42"},
        {"deep nesting", std::string(100000, '[')},
    };
    for (const auto& [name, text] : damaged) {
        SCOPED_TRACE(name);
        TempDirectory dir;
        WriteText(dir / "prefs.json", text);
        EXPECT_TRUE(PreferencesStore(dir / "prefs.json").Values().empty());
        // Reading leaves the damaged file where it is; setting it aside is left to a later Save.
        EXPECT_EQ(ListTree(dir.Path()), std::vector<std::string>{"prefs.json"});
    }
    TempDirectory dir;
    EXPECT_TRUE(PreferencesStore(dir / "Saves" / "prefs.json").Values().empty());
    // A folder at the store's path also reads as empty instead of throwing.
    std::filesystem::create_directory(dir / "folder.json");
    EXPECT_TRUE(PreferencesStore(dir / "folder.json").Values().empty());
    EXPECT_EQ(ListTree(dir.Path()), std::vector<std::string>{"folder.json"});
}

TEST(PreferencesStore, EntriesThatAreNotThirtyTwoBitIntegersAreDropped) {
    TempDirectory dir;
    // Big and Small each lie one step outside the 32-bit range, and Min is its lowest value, so it
    // stays. Huge is 2^64 - 1, which would turn into -1 if it were narrowed without a range check.
    // Half, Text, Flag and Null are dropped rather than converted, and one bad entry does not cost
    // the others.
    WriteText(dir / "prefs.json",
              R"({"Goal": 3, "Big": 2147483648, "Small": -2147483649, "Huge": 18446744073709551615,
                  "Half": 1.5, "Text": "7", "Flag": true, "Null": null, "Min": -2147483648})");
    const PreferencesStore store(dir / "prefs.json");
    EXPECT_EQ(store.Values(), (std::map<std::string, int, std::less<>>{{"Goal", 3}, {"Min", -2147483648}}));
}

TEST(PreferencesStore, AFailedSaveThrowsAndKeepsThePreviousFile) {
    TempDirectory dir;
    PreferencesStore store(dir / "prefs.json");
    store.SetInt("Goal", 1);
    store.Save();

    // A folder that is not empty stands where the second store wants its file, so the write cannot
    // succeed.
    std::filesystem::create_directories(dir / "blocked" / "inside");
    PreferencesStore blocked(dir / "blocked");
    blocked.SetInt("Goal", 2);
    EXPECT_THROW(blocked.Save(), StorageError);
    EXPECT_EQ(blocked.GetInt("Goal"), 2) << "the values in memory stay";

    // The byte FF never occurs in UTF-8, so this key cannot be written as JSON. The failure has to
    // come before the old file is touched: Goal is still 1 on disk afterwards.
    store.SetInt("bad \xFF key", 2);
    EXPECT_THROW(store.Save(), StorageError);
    EXPECT_EQ(PreferencesStore(dir / "prefs.json").GetInt("Goal"), 1);
    // The exact listing also proves that neither failed save leaves a temporary file behind.
    EXPECT_EQ(ListTree(dir.Path()), (std::vector<std::string>{"blocked", "blocked/inside", "prefs.json"}));
}

}  // namespace

namespace {

TEST(PreferencesStore, TwoStoresOfOneFileKeepEachOthersChanges) {
    // Two programs with the same file: each saves what it changed, not what it read.
    TempDirectory dir;
    const auto file = dir / "Saves" / "preferences.json";
    {
        PreferencesStore first(file);
        first.SetInt("Old", 1);
        first.SetInt("Gone", 9);
        first.Save();
    }
    // Both stores read Old 1 and Gone 9 before either saves, so each is out of date once the other
    // has written.
    PreferencesStore a(file);
    PreferencesStore b(file);
    a.SetInt("Goal", 3);
    b.SetInt("Win", 2);
    b.DeleteKey("Gone");
    a.Save();
    // The file now holds Goal 3, Gone 9 and Old 1. This save applies Win 2 and the removal of Gone
    // to that content; writing out b's own values instead would lose Goal.
    b.Save();
    const PreferencesStore read(file);
    EXPECT_EQ(read.Values(), (std::map<std::string, int, std::less<>>{{"Goal", 3}, {"Old", 1}, {"Win", 2}}));
    EXPECT_EQ(b.Values(), read.Values()) << "a save leaves the store holding what the file holds";
    b.DeleteAll();
    b.Save();
    EXPECT_TRUE(PreferencesStore(file).Values().empty());
}

TEST(PreferencesStore, ADamagedFileIsDescribedThenKeptAsideByTheNextSave) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // The first and third texts fail to parse, an empty text being no JSON value. The other two
    // parse, but their root is an array or a string, so they get a different message.
    const Case cases[] = {{"{\"Goal\": 7,", "is not valid JSON"},
                          {"[1, 2]", "not a JSON object"},
                          {"", "is not valid JSON"},
                          {"\"Goal\"", "not a JSON object"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TempDirectory dir;
        WriteText(dir / "prefs.json", c.text);
        PreferencesStore store(dir / "prefs.json");
        EXPECT_NE(store.Problem().find(c.problem), std::string::npos) << store.Problem();
        EXPECT_TRUE(store.Values().empty());
        store.SetInt("Goal", 1);
        store.Save();
        // The damaged text is kept unchanged beside the new file, with .damaged added to the full
        // name.
        EXPECT_EQ(TestSupport::ReadText(dir / "prefs.json.damaged"), c.text);
        const PreferencesStore again(dir / "prefs.json");
        EXPECT_TRUE(again.Problem().empty()) << again.Problem();
        EXPECT_EQ(again.GetInt("Goal"), 1);
    }
    TempDirectory dir;
    const PreferencesStore missing(dir / "none.json");
    EXPECT_TRUE(missing.Problem().empty()) << "a missing file is no damage";
}

TEST(PreferencesStore, AFailedSaveIsRememberedUntilASaveSucceeds) {
    TempDirectory dir;
    std::filesystem::create_directories(dir / "prefs.json" / "inside");
    PreferencesStore store(dir / "prefs.json");
    store.SetInt("Goal", 1);
    EXPECT_THROW(store.Save(), StorageError);
    // The list is asked of the library, not of a store. It is searched for this one path, so
    // entries left by other stores would not disturb the test.
    const auto unkept = host::storage::UnkeptFiles();
    EXPECT_NE(std::find(unkept.begin(), unkept.end(), dir / "prefs.json"), unkept.end());
    std::filesystem::remove_all(dir / "prefs.json");
    // With the folder gone, the same store can save the value it still holds, and that success
    // takes the path off the list.
    store.Save();
    const auto after = host::storage::UnkeptFiles();
    EXPECT_EQ(std::find(after.begin(), after.end(), dir / "prefs.json"), after.end());
}

}  // namespace
