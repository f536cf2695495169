#pragma once
// The user's settings file, Saves/settings.binary: one Managers.Settings object in the .NET binary
// object format, so that the file stays what the .NET serialiser reads and writes.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/Settings.h"

namespace Managers::SettingsFile {

inline const std::filesystem::path kDirectory = "Saves";
inline const std::filesystem::path kPath = "Saves/settings.binary";

// The library our records are written as coming from. A .NET program reads them when its assembly
// has this identity; on reading, only the class names are checked.
inline constexpr std::string_view kLibraryName = "Touchline, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kClassName = "Managers.Settings";
inline constexpr std::string_view kDifficultyClassName = "Others.Enums+Difficulty";

// A settings file is a few hundred bytes; a larger one is not ours and is not read.
inline constexpr std::size_t kMaxFileBytes = 64 * 1024;

// Music on, sound on, half length 1, volume 0, difficulty normal.
Settings Defaults();

std::vector<std::byte> Encode(const Settings& settings);
// The settings the bytes hold, or nothing when they are not a Managers.Settings object (any other
// class, a damaged or truncated stream, a member missing or of another type, a difficulty that
// names no member). A value the settings screen could not have chosen (a volume that is no number
// from 0 to 1, a half length other than 1, 2 or 3) is replaced by its default, and `corrections`,
// when given, gets one line saying so for each.
std::optional<Settings> Decode(std::span<const std::byte> bytes, std::vector<std::string>* corrections = nullptr);

// The settings in the file, or nothing when it is missing or unreadable. Creates nothing.
std::optional<Settings> Read(const std::filesystem::path& path = kPath,
                             std::vector<std::string>* corrections = nullptr);
// Creates the file's directory when needed and replaces the file atomically. StorageError on
// failure, the previous file then being left as it was.
void Write(const Settings& settings, const std::filesystem::path& path = kPath);

}  // namespace Managers::SettingsFile
