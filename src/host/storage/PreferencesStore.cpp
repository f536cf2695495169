#include "host/storage/PreferencesStore.h"

#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "host/storage/Files.h"

namespace host::storage {

// The file is a JSON object of whole numbers, e.g. {"Goal": 7, "Win": 2}: readable by a person
// and safe to parse when damaged. Entries that are not 32-bit integers are dropped on reading.

PreferencesStore::PreferencesStore(std::filesystem::path file) : file_(std::move(file)) { Reload(); }

int PreferencesStore::GetInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void PreferencesStore::SetInt(std::string_view key, int value) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    changes_[std::string(key)] = value;
}

bool PreferencesStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferencesStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    changes_[std::string(key)] = std::nullopt;
}

void PreferencesStore::DeleteAll() {
    values_.clear();
    changes_.clear();
    cleared_ = true;
}

void PreferencesStore::Save() {
    const std::filesystem::path directory = file_.has_parent_path() ? file_.parent_path() : ".";
    std::optional<FolderLock> lock;
    try {
        lock.emplace(directory);
    } catch (const StorageError&) {
        MarkUnkept(file_);
        throw;
    }
    std::string problem;
    auto merged = ReadFileKeys(problem);
    if (cleared_) merged.clear();
    for (const auto& [key, value] : changes_) {
        if (value)
            merged[key] = *value;
        else
            merged.erase(key);
    }
    std::string text;
    try {
        text = nlohmann::json(merged).dump(2) + "\n";
    } catch (const nlohmann::json::exception&) {
        throw StorageError("cannot write " + file_.string() + ": a key is not valid UTF-8 text");
    }
    std::error_code ec;
    if (!problem.empty() && std::filesystem::is_regular_file(file_, ec)) {
        // What could not be read is kept for a person to look at, not overwritten.
        std::filesystem::path kept = file_;
        kept += ".damaged";
        std::filesystem::rename(file_, kept, ec);
    }
    const auto* data = reinterpret_cast<const std::byte*>(text.data());
    WriteFileAtomically(file_, std::span<const std::byte>(data, text.size()));
    values_ = std::move(merged);
    changes_.clear();
    cleared_ = false;
}

std::map<std::string, int, std::less<>> PreferencesStore::Parse(std::string_view text, std::string& problem) {
    std::map<std::string, int, std::less<>> values;
    problem.clear();
    const auto json = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) {
        problem = json.is_discarded() ? "is not valid JSON" : "is not a JSON object of whole numbers";
        return values;
    }
    for (const auto& [key, value] : json.items()) {
        if (value.is_number_unsigned()) {
            const auto number = value.get<std::uint64_t>();
            if (number <= static_cast<std::uint64_t>(INT32_MAX)) values.emplace(key, static_cast<int>(number));
        } else if (value.is_number_integer()) {
            const auto number = value.get<std::int64_t>();
            if (number >= INT32_MIN && number <= INT32_MAX) values.emplace(key, static_cast<int>(number));
        }
    }
    return values;
}

std::map<std::string, int, std::less<>> PreferencesStore::ReadFileKeys(std::string& problem) const {
    problem.clear();
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file_, ec))) return {};
    if (!std::filesystem::is_regular_file(file_, ec)) {
        problem = "is not a regular file";
        return {};
    }
    const auto bytes = ReadFile(file_, kMaxFileBytes);
    if (!bytes) {
        problem = "cannot be read or is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
        return {};
    }
    return Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), problem);
}

void PreferencesStore::Reload() {
    values_ = ReadFileKeys(problem_);
    changes_.clear();
    cleared_ = false;
}

}  // namespace host::storage
