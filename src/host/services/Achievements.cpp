#include "host/services/Achievements.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <span>
#include <sstream>
#include <string_view>
#include <system_error>

#include "host/services/Platform.h"
#include "host/storage/Files.h"

namespace host::services {
namespace {

// The file separates an identifier from its progress by a space and entries by line ends, so
// neither may occur inside one. Bytes outside ASCII fail too: as negative values where char is
// signed, as 128 and up where it is not.
bool ValidId(const std::string& id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) { return c > ' ' && c < 127; });
}

}  // namespace

namespace {

// A plausible day, yyyyMMdd.
bool ValidDay(long long day) { return day >= 10000101 && day <= 99991231; }

// Two records of one achievement as one: the highest progress, and the earlier of two known days
// it was won.
void Combine(AchievementsService::Entry& into, const AchievementsService::Entry& other) {
    into.progress = std::max(into.progress, other.progress);
    if (other.won != 0 && (into.won == 0 || other.won < into.won)) into.won = other.won;
}

// The entries of a file's text: one a line, identifier, a space, progress, and for a won
// achievement a space and the day it was won (files written before days were kept have none: the
// achievement is won on a day not known). Unreadable lines are skipped, and an identifier listed
// twice keeps its highest progress.
void Merge(std::string_view text, std::vector<AchievementsService::Entry>& entries) {
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        AchievementsService::Entry entry;
        if (!(fields >> entry.id >> entry.progress) || !ValidId(entry.id) || !std::isfinite(entry.progress)) continue;
        long long day = 0;
        if (entry.progress >= 100.0 && fields >> day && ValidDay(day)) entry.won = static_cast<int>(day);
        const auto known =
            std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.id == entry.id; });
        if (known != entries.end()) {
            Combine(*known, entry);
        } else if (entries.size() < AchievementsService::kMaxEntries) {
            entries.push_back(entry);
        }
    }
}

void MergeFile(const std::filesystem::path& file, std::vector<AchievementsService::Entry>& entries) {
    const auto bytes = storage::ReadFile(file, AchievementsService::kMaxFileBytes);
    if (bytes) Merge(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), entries);
}

}  // namespace

AchievementsService::AchievementsService(std::filesystem::path file) : file_(std::move(file)) {
    MergeFile(file_, entries_);
}

std::vector<AchievementsService::Entry> AchievementsService::Parse(std::string_view text) {
    std::vector<Entry> entries;
    Merge(text, entries);
    return entries;
}

void AchievementsService::ReportProgress(const std::string& id, double progress, const std::function<void(bool)>& done,
                                         int today) {
    bool stored = false;
    if (ValidId(id) && std::isfinite(progress)) {
        auto known = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
        const bool wasWon = known != entries_.end() && known->progress >= 100.0;
        if (known == entries_.end()) {
            entries_.push_back({id, progress});
            known = std::prev(entries_.end());
        } else {
            known->progress = std::max(known->progress, progress);
        }
        // Only the report that wins it dates it: one that finds it won keeps what is known.
        if (!wasWon && known->progress >= 100.0) known->won = today != 0 ? today : DateSource().Today();
        stored = Save();
    }
    if (done) done(stored);
}

std::vector<std::string> AchievementsService::Unlocked() const {
    std::vector<std::string> ids;
    for (const Entry& e : entries_) {
        if (e.progress >= 100.0) ids.push_back(e.id);
    }
    return ids;
}

const AchievementsService::Entry* AchievementsService::Find(const std::string& id) const {
    const auto known = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
    return known == entries_.end() ? nullptr : &*known;
}

bool AchievementsService::IsUnlocked(const std::string& id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.id == id && e.progress >= 100.0; });
}

bool AchievementsService::Save() {
    // Under the folder's lock, with what other programs reported since the file was read.
    try {
        const storage::FolderLock lock(file_.has_parent_path() ? file_.parent_path() : ".");
        std::vector<Entry> merged;
        MergeFile(file_, merged);
        for (const Entry& e : entries_) {
            const auto known = std::find_if(merged.begin(), merged.end(), [&](const Entry& m) { return m.id == e.id; });
            if (known != merged.end())
                Combine(*known, e);
            else
                merged.push_back(e);
        }
        entries_ = std::move(merged);
        std::ostringstream out;
        for (const Entry& e : entries_) {
            out << e.id << ' ' << e.progress;
            if (e.won != 0) out << ' ' << e.won;
            out << '\n';
        }
        const std::string text = out.str();
        storage::WriteFileAtomically(file_, std::as_bytes(std::span(text.data(), text.size())));
    } catch (const storage::StorageError&) {
        storage::MarkUnkept(file_);
        return false;
    }
    return true;
}

}  // namespace host::services
