/*
 * Keeps integer settings in an in-memory map and converts that map to and from JSON text. Lookups
 * and edits touch only the map; Reload, which the constructor also runs, fills it from disk, and
 * Save writes it out whole. Edits made since the last Save are therefore lost when Reload runs.
 */
#include "host/storage/PreferencesStore.h"

#include <cstdint>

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
}

bool PreferencesStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferencesStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void PreferencesStore::DeleteAll() { values_.clear(); }

void PreferencesStore::Save() const {
    std::string text;
    try {
        // The text is built in full before the disk is touched, so a key that fails to serialise
        // leaves directory and file alone. An empty map gives "{}".
        text = nlohmann::json(values_).dump(2) + "\n";
    } catch (const nlohmann::json::exception&) {
        throw StorageError("cannot write " + file_.string() + ": a key is not valid UTF-8 text");
    }
    if (const auto directory = file_.parent_path(); !directory.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(directory, ec);
        if (ec) throw StorageError("cannot create " + directory.string() + ": " + ec.message());
    }
    const auto* data = reinterpret_cast<const std::byte*>(text.data());
    WriteFileAtomically(file_, std::span<const std::byte>(data, text.size()));
}

void PreferencesStore::Reload() {
    // Clearing first means that each early return below leaves an empty store, not the old keys.
    values_.clear();
    const auto bytes = ReadFile(file_, kMaxFileBytes);
    if (!bytes) return;
    const auto* begin = reinterpret_cast<const char*>(bytes->data());
    // With exceptions off, a syntax error yields a discarded value, which is not an object and so
    // ends at the next check.
    const auto json = nlohmann::json::parse(begin, begin + bytes->size(), nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) return;
    for (const auto& [key, value] : json.items()) {
        // Unsigned has to be tested first, because is_number_integer is also true for unsigned
        // values. Read as int64, 18446744073709551615 would become -1 and pass the range check;
        // here it exceeds 2147483647 and is dropped.
        if (value.is_number_unsigned()) {
            const auto number = value.get<std::uint64_t>();
            if (number <= static_cast<std::uint64_t>(INT32_MAX)) values_.emplace(key, static_cast<int>(number));
        } else if (value.is_number_integer()) {
            const auto number = value.get<std::int64_t>();
            if (number >= INT32_MIN && number <= INT32_MAX) values_.emplace(key, static_cast<int>(number));
        }
    }
}

}  // namespace host::storage
