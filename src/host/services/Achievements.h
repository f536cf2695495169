#pragma once
// A local achievements service: remembers the identifiers reported to it, with their progress and
// the day each was won, in one file, and lists them. The file is rewritten whole through a temporary file and a rename,
// so that a crash leaves either the old list or the new one.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace host::services {

class AchievementsService {
public:
    struct Entry {
        std::string id;
        double progress = 0.0;  // percent; 100 or more is unlocked
        int won = 0;            // the day it was unlocked, yyyyMMdd; 0 when not, or not known
    };

    // The largest file read, and the most identifiers kept: far beyond what a game reports.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;
    static constexpr std::size_t kMaxEntries = 1024;

    // Reads the file if it exists; a missing file is an empty list, and unreadable lines are skipped.
    explicit AchievementsService(std::filesystem::path file);
    // The entries a file's text holds, as the constructor reads them.
    static std::vector<Entry> Parse(std::string_view text);

    // Records progress (the highest reported so far is kept) and saves. `done` receives whether the
    // report was stored. An identifier must be non-empty and printable without spaces. The report
    // that unlocks an achievement stores `today` (yyyyMMdd; 0 takes the local clock's) as the day
    // it was won.
    void ReportProgress(const std::string& id, double progress, const std::function<void(bool)>& done = {},
                        int today = 0);
    // In the order first reported.
    const std::vector<Entry>& Entries() const { return entries_; }
    // The entry of an identifier; null when it was never reported.
    const Entry* Find(const std::string& id) const;
    std::vector<std::string> Unlocked() const;
    bool IsUnlocked(const std::string& id) const;

    // Asks for the service's list to be shown; headless, the request is counted.
    void ShowList() { ++showListRequests_; }
    int ShowListRequests() const { return showListRequests_; }

    const std::filesystem::path& File() const { return file_; }

private:
    // Under the folder's lock, merged with what the file holds now.
    bool Save();

    std::filesystem::path file_;
    std::vector<Entry> entries_;
    int showListRequests_ = 0;
};

}  // namespace host::services
