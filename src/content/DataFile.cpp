/*
 * Finds and reads JSON data files and gives checked access to their values. DataFile turns a name
 * into text and text into a parsed document; Root then hands out a DataValue, from which Find,
 * operator[] and At step down while extending the key path. The typed readers test a value's kind
 * and limits before returning it, and every refusal goes through Fail, which adds the file and
 * path to the DataError. The document is shared by all values taken from it.
 */
#include "content/DataFile.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "host/text/JsonNesting.h"
#include "host/text/Printable.h"

namespace Content {
namespace {

// Returning a reference lets SetDataDirectory write to the same static that DataDirectory reads.
// No lock guards it, so set it before other threads load files.
std::filesystem::path& DirectoryOverride() {
    static std::filesystem::path dir;
    return dir;
}

std::string TypeName(const nlohmann::json& j) { return j.type_name(); }

// A value as a message shows it: a number, true or a short string as written, anything larger by
// its kind.
std::string Shown(const nlohmann::json& j) {
    constexpr std::size_t kLongest = 40;
    if (j.is_structured()) return TypeName(j);
    // Bytes that are not valid UTF-8 are replaced in the dump; the library's default would throw
    // while an error message is being made.
    std::string text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
    return text;
}

}  // namespace

// The message reads like "clubs.json: countries[0].name: must be a string, found number"; with an
// empty path the middle part is left out. Only the joined message goes through Printable, while
// the three fields keep the text as given.
DataError::DataError(const std::string& file, const std::string& path, const std::string& reason)
    : std::runtime_error(host::text::Printable(file + (path.empty() ? "" : ": " + path) + ": " + reason)),
      file_(file),
      path_(path),
      reason_(reason) {}

namespace {

// Installed, the data lies in share/touchline/data beside the program's bin folder.
std::filesystem::path InstalledData() {
    // The error_code overloads report failure without throwing, and an empty path tells
    // DataDirectory to try its next choice.
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    // Two steps up from the program: "/usr/bin/game" gives "/usr/share/touchline/data". The folder
    // counts only if tuning.json is in it.
    const std::filesystem::path data = program.parent_path().parent_path() / "share" / "touchline" / "data";
    return std::filesystem::is_regular_file(data / "tuning.json", ec) ? data : std::filesystem::path();
}

}  // namespace

std::filesystem::path DataDirectory() {
    // The first match wins: the set directory, then the environment variable, then the installed
    // data, then the built-in default. An empty variable counts as unset.
    if (!DirectoryOverride().empty()) return DirectoryOverride();
    if (const char* env = std::getenv("TOUCHLINE_DATA_DIR"); env && *env) return env;
    // Searched for once per run; the two choices above are looked at on every call.
    static const std::filesystem::path installed = InstalledData();
    if (!installed.empty()) return installed;
    return TOUCHLINE_DEFAULT_DATA_DIR;
}

// An empty path removes the override and brings back the usual search.
void SetDataDirectory(std::filesystem::path directory) { DirectoryOverride() = std::move(directory); }

DataFile DataFile::Load(const std::string& name) {
    std::string display;
    const std::string text = ReadText(name, display);
    return FromText(display, text);
}

std::string DataFile::ReadText(const std::string& name, std::string& displayName) {
    std::filesystem::path path(name);
    // An absolute name is used as it is and bypasses the data directory.
    if (path.is_relative()) path = DataDirectory() / path;
    displayName = path.string();
    const std::string& display = displayName;
    std::error_code ec;
    // On Linux a directory can be opened as a stream and fails only when read, so it is caught
    // here to give a clearer reason.
    if (std::filesystem::is_directory(path, ec)) throw DataError(display, "", "is a directory, not a data file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError(display, "", "cannot be opened (missing or unreadable)");
    // Read in pieces up to the limit: the name may be a pipe or a device that never ends.
    std::string text;
    char buffer[64 * 1024];
    // The last, short read sets the fail state but still delivers bytes, which gcount() reveals. A
    // file of 70000 bytes comes as 65536 and then 4464; the next read delivers none and ends the
    // loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Tested after each piece, so the text never outgrows the limit by more than one buffer.
        // The shift by 20 turns bytes into megabytes.
        if (text.size() > kMaxFileBytes) {
            throw DataError(display, "", "is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB");
        }
    }
    // Reaching the end also sets the fail state, so only bad() tells a real read error from a
    // normal finish.
    if (in.bad()) throw DataError(display, "", "could not be read");
    return text;
}

DataFile DataFile::FromText(const std::string& displayName, const std::string& text) {
    DataFile file;
    file.name_ = std::make_shared<const std::string>(displayName);
    // Runs on the raw text before the parser, so no document nested deeper than the limit is ever
    // built, and the error can name the line.
    if (const auto line = host::text::LineNestedDeeperThan(text)) {
        throw DataError(displayName, "line " + std::to_string(*line),
                        "nests more than " + std::to_string(host::text::kMaxJsonNesting) + " levels deep");
    }
    try {
        file.json_ = std::make_shared<const nlohmann::json>(
            nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true));
    } catch (const nlohmann::json::exception& e) {
        // Syntax errors and numbers too large to hold alike. The library's text starts with its
        // own tag; keep the part that says where and why.
        std::string what = e.what();
        if (const auto pos = what.find("] "); pos != std::string::npos) what = what.substr(pos + 2);
        throw DataError(displayName, "", "is not valid JSON: " + what);
    }
    return file;
}

// The value shares ownership of the name and the document, so it stays usable after the DataFile
// is gone.
DataValue DataFile::Root() const { return DataValue(name_, json_, json_.get(), ""); }

DataValue::DataValue(std::shared_ptr<const std::string> file, std::shared_ptr<const nlohmann::json> doc,
                     const nlohmann::json* value, std::string path)
    : file_(std::move(file)), doc_(std::move(doc)), value_(value), path_(std::move(path)) {}

void DataValue::Fail(const std::string& reason) const {
    throw DataError(*file_, path_.empty() ? "(top level)" : path_, reason);
}

// An absent key gives nullopt, but asking anything other than an object throws. A key whose value
// is null counts as present.
std::optional<DataValue> DataValue::Find(std::string_view key) const {
    if (!value_->is_object()) Fail("must be an object, found " + TypeName(*value_));
    const auto it = value_->find(key);
    if (it == value_->end()) return std::nullopt;
    std::string path = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    return DataValue(file_, doc_, &*it, std::move(path));
}

// Unlike Find, answers false for a value that is not an object.
bool DataValue::Has(std::string_view key) const { return value_->is_object() && value_->contains(key); }

DataValue DataValue::operator[](std::string_view key) const {
    if (auto v = Find(key)) return *v;
    Fail("missing key \"" + std::string(key) + "\"");
}

std::size_t DataValue::Size() const {
    if (!value_->is_array()) Fail("must be an array, found " + TypeName(*value_));
    return value_->size();
}

DataValue DataValue::At(std::size_t index) const {
    // Size() throws first if this is no array, so the indexing below always has an array and a
    // valid index.
    if (index >= Size()) Fail("has no element " + std::to_string(index));
    return DataValue(file_, doc_, &(*value_)[index], path_ + "[" + std::to_string(index) + "]");
}

float DataValue::Float() const {
    // Whole numbers are accepted too: 1 reads as 1.0.
    if (!value_->is_number()) Fail("must be a number, found " + TypeName(*value_));
    const double v = value_->get<double>();
    if (!std::isfinite(v)) Fail("must be a finite number");
    return static_cast<float>(v);
}

float DataValue::FloatIn(float min, float max) const {
    const float v = Float();
    // Compared as floats, so 0.7 in a file equals a limit of 0.7f, although the two differ as
    // doubles. Both limits are allowed values.
    if (v < min || v > max) {
        std::ostringstream reason;
        reason << "must be between " << min << " and " << max << ", found " << v;
        Fail(reason.str());
    }
    return v;
}

int DataValue::Int() const {
    // Goes by how the number is written: 2 passes, 2.0 is refused.
    if (!value_->is_number_integer()) {
        Fail("must be a whole number, found " + Shown(*value_));
    }
    const auto v = value_->get<long long>();
    if (v < INT32_MIN || v > INT32_MAX) Fail("is out of range");
    return static_cast<int>(v);
}

int DataValue::IntIn(int min, int max) const {
    const int v = Int();
    if (v < min || v > max) {
        Fail("must be between " + std::to_string(min) + " and " + std::to_string(max) + ", found " + std::to_string(v));
    }
    return v;
}

bool DataValue::Bool() const {
    if (!value_->is_boolean()) Fail("must be true or false, found " + TypeName(*value_));
    return value_->get<bool>();
}

std::string DataValue::String() const {
    if (!value_->is_string()) Fail("must be a string, found " + TypeName(*value_));
    return value_->get<std::string>();
}

std::string DataValue::RelativePath() const {
    std::string text = String();
    if (text.empty()) Fail("names no file");
    const std::filesystem::path path(text);
    if (path.is_absolute()) Fail("\"" + text + "\" is an absolute path: name a file inside the data folder");
    // Compares whole path parts, so a file called "a..b" is fine, while "x/../y" is refused even
    // though it would end up inside.
    for (const auto& part : path) {
        if (part == "..") Fail("\"" + text + "\" leaves the data folder: name a file inside it");
    }
    return text;
}

std::vector<std::string> DataValue::FileList() const {
    // The count is tested before any entry is read. Order and repeats are kept as listed.
    if (Size() > kMaxListedFiles) Fail("lists more than " + std::to_string(kMaxListedFiles) + " files");
    std::vector<std::string> files;
    for (std::size_t i = 0; i < Size(); ++i) files.push_back(At(i).RelativePath());
    return files;
}

host::Vec3 DataValue::Vector() const {
    if (!value_->is_array() || value_->size() != 3) Fail("must be an array of three numbers [x, y, z]");
    return {At(0).Float(), At(1).Float(), At(2).Float()};
}

Others::Range DataValue::Range() const {
    // Together with the two lookups below this demands exactly min and max. Equal ends are allowed
    // and make a range of one value.
    OnlyKeys({"min", "max"});
    const Others::Range r{(*this)["min"].Float(), (*this)["max"].Float()};
    if (r.min > r.max) Fail("min must not exceed max");
    return r;
}

// Refuses extra keys only; a missing one shows up when it is looked up. This turns a misspelt
// optional key into an error where it would otherwise be ignored.
void DataValue::OnlyKeys(std::initializer_list<std::string_view> keys) const {
    if (!value_->is_object()) Fail("must be an object, found " + TypeName(*value_));
    for (const auto& [key, unused] : value_->items()) {
        bool known = false;
        for (std::string_view k : keys) known = known || k == key;
        if (!known) {
            std::string list;
            for (std::string_view k : keys) list += (list.empty() ? "" : ", ") + std::string(k);
            // Built just to carry the path of the unknown key, so the message points at "kits.hom"
            // and not at "kits".
            DataValue(file_, doc_, &unused, path_.empty() ? key : path_ + "." + key)
                .Fail("unknown key (expected one of: " + list + ")");
        }
    }
}

std::vector<std::string> DataValue::Keys() const {
    if (!value_->is_object()) Fail("must be an object, found " + TypeName(*value_));
    std::vector<std::string> out;
    // The library's default object is sorted by key, so the names come in that order and not as
    // the file lists them.
    for (const auto& [key, unused] : value_->items()) out.push_back(key);
    return out;
}

}  // namespace Content
