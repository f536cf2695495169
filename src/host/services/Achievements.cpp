#include "host/services/Achievements.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <span>
#include <sstream>
#include <string_view>
#include <system_error>

#include "host/storage/Files.h"

namespace host::services {
namespace {

bool ValidId(const std::string& id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) { return c > ' ' && c < 127; });
}

}  // namespace

namespace {

// The entries of a file's text: one a line, identifier, a space, progress; unreadable lines are
// skipped, and an identifier listed twice keeps its highest progress.
void Merge(std::string_view text, std::vector<AchievementsService::Entry>& entries) {
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        AchievementsService::Entry entry;
        if (!(fields >> entry.id >> entry.progress) || !ValidId(entry.id) || !std::isfinite(entry.progress)) continue;
        const auto known =
            std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.id == entry.id; });
        if (known != entries.end()) {
            known->progress = std::max(known->progress, entry.progress);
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

void AchievementsService::ReportProgress(const std::string& id, double progress,
                                         const std::function<void(bool)>& done) {
    bool stored = false;
    if (ValidId(id) && std::isfinite(progress)) {
        auto known = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
        if (known == entries_.end()) {
            entries_.push_back({id, progress});
        } else {
            known->progress = std::max(known->progress, progress);
        }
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
                known->progress = std::max(known->progress, e.progress);
            else
                merged.push_back(e);
        }
        entries_ = std::move(merged);
        std::ostringstream out;
        for (const Entry& e : entries_) out << e.id << ' ' << e.progress << '\n';
        const std::string text = out.str();
        storage::WriteFileAtomically(file_, std::as_bytes(std::span(text.data(), text.size())));
    } catch (const storage::StorageError&) {
        storage::MarkUnkept(file_);
        return false;
    }
    return true;
}

}  // namespace host::services
