#pragma once
// Reading the authored data files: JSON with comments. Every failure names the file, the place in
// it (a key path such as "formations[2].kickOff[0].position") and the reason.

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/Enums.h"
#include "common/Range.h"
#include "host/Math.h"

namespace Content {

class DataError : public std::runtime_error {
public:
    DataError(const std::string& file, const std::string& path, const std::string& reason);
    const std::string& File() const { return file_; }
    const std::string& KeyPath() const { return path_; }
    const std::string& Reason() const { return reason_; }

private:
    std::string file_;
    std::string path_;
    std::string reason_;
};

// Where the data files live: the --data option or TOUCHLINE_DATA_DIR, else where the program is
// installed (share/touchline/data beside its bin folder), else the source tree's data/.
std::filesystem::path DataDirectory();
void SetDataDirectory(std::filesystem::path directory);

class DataValue;

// A parsed data file. Keeps the document alive for the values read from it.
class DataFile {
public:
    // Reads `name` (relative to the data directory unless absolute). DataError when the file is
    // missing, unreadable or not valid JSON.
    static DataFile Load(const std::string& name);
    // The text of the file Load would read, and the name its errors give (DataError as Load's).
    static std::string ReadText(const std::string& name, std::string& displayName);
    static DataFile FromText(const std::string& displayName, const std::string& text);

    // The largest data file read; the game's own are a few kilobytes.
    static constexpr std::size_t kMaxFileBytes = 8u << 20;

    DataValue Root() const;
    const std::string& Name() const { return *name_; }

private:
    std::shared_ptr<const std::string> name_;
    std::shared_ptr<const nlohmann::json> json_;
};

// A value inside a data file, with its key path for messages.
class DataValue {
public:
    DataValue(std::shared_ptr<const std::string> file, std::shared_ptr<const nlohmann::json> doc,
              const nlohmann::json* value, std::string path);

    // A required member of an object; DataError when missing.
    DataValue operator[](std::string_view key) const;
    std::optional<DataValue> Find(std::string_view key) const;
    bool Has(std::string_view key) const;
    // Elements of an array.
    std::size_t Size() const;
    DataValue At(std::size_t index) const;
    bool IsArray() const { return value_->is_array(); }
    bool IsObject() const { return value_->is_object(); }

    float Float() const;
    float FloatIn(float min, float max) const;
    int Int() const;
    int IntIn(int min, int max) const;
    bool Bool() const;
    std::string String() const;
    // A file named relative to the data folder, which it may not leave (no absolute path, no "..").
    std::string RelativePath() const;
    // The list of files an index names (an array of at most kMaxListedFiles), as RelativePath.
    std::vector<std::string> FileList() const;
    static constexpr std::size_t kMaxListedFiles = 64;
    host::Vec3 Vector() const;    // [x, y, z]
    Others::Range Range() const;  // {"min": .., "max": ..} with min <= max
    template <class E>
    E Enum() const {
        const std::string text = String();
        if (auto value = Others::Enums::TryParse<E>(text)) return *value;
        Fail("\"" + text + "\" is not one of: " + Others::Enums::MemberList<E>());
    }
    // Refuses members other than these (catches misspelt keys).
    void OnlyKeys(std::initializer_list<std::string_view> keys) const;
    std::vector<std::string> Keys() const;

    [[noreturn]] void Fail(const std::string& reason) const;
    const std::string& Path() const { return path_; }
    const nlohmann::json& Json() const { return *value_; }

private:
    std::shared_ptr<const std::string> file_;
    std::shared_ptr<const nlohmann::json> doc_;
    const nlohmann::json* value_;
    std::string path_;
};

}  // namespace Content
