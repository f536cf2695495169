/*
 * Converts the user's settings to and from an object graph of two linked records, the settings and
 * their difficulty, and moves the encoded bytes to and from disk. Reading goes from file to bytes
 * to graph to plain values and ends with no result as soon as one stage fails. Writing runs the
 * other way and reports failure by exception. A structural fault rejects the whole record, while
 * an out-of-range volume or half length costs only that value.
 */
#include "game/SettingsFile.h"

#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "host/storage/Files.h"
#include "host/storage/Nrbf.h"

namespace Managers::SettingsFile {

namespace nrbf = host::storage::nrbf;
using Others::Enums::Difficulty;

Settings Defaults() {
    Settings defaults(true, true, 1, Difficulty::normal);
    // Full volume: a volume of 0 would make the switched-on sound silent.
    defaults.volume = 1.0f;
    return defaults;
}

std::vector<std::byte> Encode(const Settings& settings) {
    nrbf::Graph graph;
    const std::string library(kLibraryName);
    // An enumeration value is a value-type object with the single member value__.
    nrbf::ClassObject difficulty{std::string(kDifficultyClassName),
                                 library,
                                 {{"value__", static_cast<std::int32_t>(settings.difficulty)}},
                                 true};
    // The root is added without members so that it comes first in the graph; they are filled in
    // below, once the second Add has returned the reference one of them holds.
    graph.root = graph.Add(nrbf::ClassObject{std::string(kClassName), library, {}, false}).index;
    const nrbf::ObjectRef difficultyRef = graph.Add(std::move(difficulty));
    graph.objects[graph.root].members = {
        {"music", settings.music},
        {"sound", settings.sound},
        {"halfLength", static_cast<std::int32_t>(settings.halfLength)},
        {"volume", settings.volume},
        {"difficulty", difficultyRef},
    };
    return nrbf::Encode(graph);
}

std::optional<Settings> Decode(std::span<const std::byte> bytes, std::vector<std::string>* corrections) {
    nrbf::Graph graph;
    // Only a FormatError becomes an empty result; another kind of exception passes through to the
    // caller.
    try {
        graph = nrbf::Decode(bytes);
    } catch (const nrbf::FormatError&) {
        return std::nullopt;
    }
    const nrbf::ClassObject& root = graph.Root();
    if (root.name != kClassName) return std::nullopt;
    const auto* music = root.Get<bool>("music");
    const auto* sound = root.Get<bool>("sound");
    const auto* halfLength = root.Get<std::int32_t>("halfLength");
    const auto* volume = root.Get<float>("volume");
    const auto* difficultyValue = root.Find("difficulty");
    if (!music || !sound || !halfLength || !volume || !difficultyValue) return std::nullopt;
    // The difficulty is stored as a reference to a second object, so it has to be resolved before
    // its number can be read.
    const nrbf::ClassObject* difficulty = graph.Resolve(*difficultyValue);
    if (!difficulty || difficulty->name != kDifficultyClassName) return std::nullopt;
    const auto* raw = difficulty->Get<std::int32_t>("value__");
    // ToString serves as the membership test: a number it has no text for rejects the record, so a
    // new difficulty needs its name there before files holding it can be read.
    if (!raw || Others::Enums::ToString(static_cast<Difficulty>(*raw)).empty()) return std::nullopt;

    // Fields as stored: a stored record is not built through the constructor.
    Settings settings;
    settings.music = *music;
    settings.sound = *sound;
    settings.halfLength = *halfLength;
    settings.volume = *volume;
    settings.difficulty = static_cast<Difficulty>(*raw);

    // Checked as a value typed on the command line is: a stored value is no more trusted.
    const Settings defaults = Defaults();
    const auto correct = [corrections](const std::string& line) {
        if (corrections) corrections->push_back(line);
    };
    // A volume of 0 is what the game stored before it had a volume control: no one chose it.
    if (!(std::isfinite(settings.volume) && settings.volume > 0.0f && settings.volume <= 1.0f)) {
        // The line quotes the old value, so it is built before the assignment. A stored 1.5
        // becomes 1.0, while 0.7 stays.
        correct(fmt::format("the stored volume {} is not a number above 0 up to 1; the default {} is used",
                            settings.volume, defaults.volume));
        settings.volume = defaults.volume;
    }
    // Both bounds are allowed: 3 stays, 4 becomes 1.
    if (settings.halfLength < Settings::kShortestHalf || settings.halfLength > Settings::kLongestHalf) {
        correct(fmt::format("the stored half length {} is not {} to {} minutes; the default {} is used",
                            settings.halfLength, Settings::kShortestHalf, Settings::kLongestHalf, defaults.halfLength));
        settings.halfLength = defaults.halfLength;
    }
    return settings;
}

std::optional<Settings> Read(const std::filesystem::path& path, std::vector<std::string>* corrections) {
    const auto bytes = host::storage::ReadFile(path, kMaxFileBytes);
    if (!bytes) return std::nullopt;
    // Corrections are added only after the record's structure has been accepted, so an empty
    // result leaves the list untouched.
    return Decode(*bytes, corrections);
}

void Write(const Settings& settings, const std::filesystem::path& path) {
    // A bare file name has an empty parent path, so the current directory stands in for it.
    const std::filesystem::path directory = path.has_parent_path() ? path.parent_path() : ".";
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec) {
        host::storage::MarkUnkept(path);
        throw host::storage::StorageError("cannot create " + directory.string() + ": " + ec.message());
    }
    // The folder's lock keeps this write apart from another program's read, change and write.
    std::optional<host::storage::FolderLock> lock;
    // The lock is declared outside the try block so that it is still held during the write below
    // and released on return.
    try {
        lock.emplace(directory);
    } catch (const host::storage::StorageError&) {
        host::storage::MarkUnkept(path);
        throw;
    }
    host::storage::WriteFileAtomically(path, Encode(settings));
}

}  // namespace Managers::SettingsFile
