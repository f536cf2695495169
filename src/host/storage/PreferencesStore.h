#pragma once
// The preferences store: integers by key, kept in one file. Changes stay in memory until Save,
// which takes the folder's lock, reads the file again, applies this store's changes to what it
// holds (so that another program's changes to other keys stay) and replaces it atomically. A
// missing file reads as an empty store; so does a damaged one, which Problem() then describes and
// the next Save keeps beside the new file as "<file>.damaged".

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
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
    void Save();
    // Replaces the keys in memory with the file's.
    void Reload();

    const std::filesystem::path& File() const { return file_; }
    const std::map<std::string, int, std::less<>>& Values() const { return values_; }
    // Why the file, when it was last read, could not be (empty for a good or a missing file).
    const std::string& Problem() const { return problem_; }

    // The keys of a file's bytes, and why they are damaged (empty when they are not). Entries
    // that are not 32-bit integers are dropped.
    static std::map<std::string, int, std::less<>> Parse(std::string_view text, std::string& problem);

    // The largest file read; anything bigger is treated as damaged.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;

private:
    // The file's keys and why it is damaged.
    std::map<std::string, int, std::less<>> ReadFileKeys(std::string& problem) const;

    std::filesystem::path file_;
    std::map<std::string, int, std::less<>> values_;
    std::string problem_;
    // What changed since the file was read: a value, or none for a deleted key; and whether
    // every key went.
    std::map<std::string, std::optional<int>, std::less<>> changes_;
    bool cleared_ = false;
};

}  // namespace host::storage
