#include "host/services/Achievements.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <span>
#include <sstream>
#include <system_error>

#include "host/storage/Files.h"

namespace host::services {
namespace {

bool ValidId(const std::string& id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) { return c > ' ' && c < 127; });
}

}  // namespace

AchievementsService::AchievementsService(std::filesystem::path file) : file_(std::move(file)) {
    std::ifstream in(file_);
    std::string line;
    // One entry per line: identifier, a space, progress.
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        Entry entry;
        if (!(fields >> entry.id >> entry.progress) || !ValidId(entry.id) || !std::isfinite(entry.progress)) continue;
        const auto known =
            std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == entry.id; });
        if (known == entries_.end()) {
            entries_.push_back(entry);
        } else {
            known->progress = std::max(known->progress, entry.progress);
        }
    }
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

bool AchievementsService::Save() const {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    if (ec) return false;
    std::ostringstream out;
    for (const Entry& e : entries_) out << e.id << ' ' << e.progress << '\n';
    const std::string text = out.str();
    // Through a temporary file of this process's own: programs that play in several processes at
    // once may all report.
    try {
        storage::WriteFileAtomically(file_, std::as_bytes(std::span(text.data(), text.size())));
    } catch (const storage::StorageError&) {
        return false;
    }
    return true;
}

}  // namespace host::services
