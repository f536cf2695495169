/*
 * Checks a store of named integers that lives in a JSON file, with a fresh temporary directory for
 * each scenario. Values change in memory, Save writes them out, and a second store built on the
 * same path reads them back, so the comparisons show what reached the disk. Exact directory
 * listings show that neither reading nor a failed save leaves extra files behind.
 */
#include "host/storage/PreferencesStore.h"

#include <gtest/gtest.h>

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
    // Nothing here creates the Saves folder, so Save must do it for the reload below to find the
    // file.
    PreferencesStore store(dir / "Saves" / "preferences.json");
    EXPECT_EQ(store.GetInt("Goal"), 0) << "absent keys read as 0";
    EXPECT_EQ(store.GetInt("Goal", 5), 5);
    store.SetInt("Goal", 7);
    store.SetInt("DateInt2", 20240517);
    store.SetInt("Win", -3);
    store.SetInt("Win", 2147483647);
    // A quote and a newline must be escaped in JSON, so this key only survives if writing and
    // reading agree on the escapes.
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
    // Reload drops both unsaved changes, the 2 and the deletion, and returns to the saved 1.
    store.Reload();
    EXPECT_EQ(store.GetInt("Goal"), 1);
    store.DeleteAll();
    store.Save();
    EXPECT_TRUE(PreferencesStore(dir / "prefs.json").Values().empty());
}

TEST(PreferencesStore, MissingOrDamagedFilesReadAsEmptyAndCreateNothing) {
    // Some entries fail to parse and others are valid JSON without an object at the top. The
    // 100000 open brackets would exhaust the stack of a parser that recurses once per level.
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
        EXPECT_EQ(ListTree(dir.Path()), std::vector<std::string>{"prefs.json"});
    }
    TempDirectory dir;
    EXPECT_TRUE(PreferencesStore(dir / "Saves" / "prefs.json").Values().empty());
    std::filesystem::create_directory(dir / "folder.json");
    EXPECT_TRUE(PreferencesStore(dir / "folder.json").Values().empty());
    EXPECT_EQ(ListTree(dir.Path()), std::vector<std::string>{"folder.json"});
}

TEST(PreferencesStore, EntriesThatAreNotThirtyTwoBitIntegersAreDropped) {
    TempDirectory dir;
    WriteText(dir / "prefs.json",
              R"({"Goal": 3, "Big": 2147483648, "Small": -2147483649, "Huge": 18446744073709551615,
                  "Half": 1.5, "Text": "7", "Flag": true, "Null": null, "Min": -2147483648})");
    const PreferencesStore store(dir / "prefs.json");
    // 2147483648 and -2147483649 lie one step outside the int range and are dropped rather than
    // clamped, while -2147483648 is the lowest int and stays.
    EXPECT_EQ(store.Values(), (std::map<std::string, int, std::less<>>{{"Goal", 3}, {"Min", -2147483648}}));
}

TEST(PreferencesStore, AFailedSaveThrowsAndKeepsThePreviousFile) {
    TempDirectory dir;
    PreferencesStore store(dir / "prefs.json");
    store.SetInt("Goal", 1);
    store.Save();

    std::filesystem::create_directories(dir / "blocked" / "inside");
    PreferencesStore blocked(dir / "blocked");
    blocked.SetInt("Goal", 2);
    // A directory with content occupies the target path, so no file can take its place.
    EXPECT_THROW(blocked.Save(), StorageError);
    EXPECT_EQ(blocked.GetInt("Goal"), 2) << "the values in memory stay";

    // The byte FF never occurs in valid UTF-8, so this key cannot be written as JSON text.
    store.SetInt("bad \xFF key", 2);
    EXPECT_THROW(store.Save(), StorageError);
    EXPECT_EQ(PreferencesStore(dir / "prefs.json").GetInt("Goal"), 1);
    EXPECT_EQ(ListTree(dir.Path()), (std::vector<std::string>{"blocked", "blocked/inside", "prefs.json"}));
}

}  // namespace
