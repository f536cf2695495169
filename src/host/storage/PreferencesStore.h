#pragma once
// The preferences store: integers by key, kept in one file. Changes stay in memory until Save,
// which replaces the file atomically. A missing or damaged file reads as an empty store.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace host::storage {

class PreferencesStore {
public:
    // Loads `file` (relative paths are relative to the working directory).
    explicit PreferencesStore(std::filesystem::path file);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every key to the file, creating its directory when needed. StorageError when the
    // file cannot be written; the previous file is then left as it was.
    void Save() const;
    // Replaces the keys in memory with the file's.
    void Reload();

    const std::filesystem::path& File() const { return file_; }
    const std::map<std::string, int, std::less<>>& Values() const { return values_; }

    // The largest file read; anything bigger is treated as damaged.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;

private:
    std::filesystem::path file_;
    std::map<std::string, int, std::less<>> values_;
};

}  // namespace host::storage
