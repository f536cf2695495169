/*
 * Supplies the web address check, the date and the lookup of a scene's services, falling back to a
 * per-thread set when no scene is current.
 */
#include "host/services/Platform.h"

#include "host/Scene.h"

#include <ctime>

#include <fmt/format.h>

namespace host::services {

bool UrlOpener::IsWebAddress(const std::string& url) {
    const bool scheme = url.starts_with("https://") || url.starts_with("http://");
    const bool printable = url.find_first_of(" \t\r\n\"'\\") == std::string::npos;
    return scheme && printable && url.size() > 8;
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsWebAddress(url)) return false;
    opened_.push_back(url);
    Launch(url);
    return true;
}

int DateSource::Today() const {
    if (fixed_) return *fixed_;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 124, 2, 5 gives 20240305.
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

std::string DateSource::TodayText() const { return fmt::format("{:08d}", Today()); }

AchievementsService& Services::Achievements() {
    if (!achievements) achievements = std::make_unique<AchievementsService>(kAchievementsFile);
    return *achievements;
}

Services Services::ForNewScene() {
    Services copy;
    // app is left out on purpose of this list: a quit or reload asked of the old scene must not
    // reach the new one.
    copy.achievements = achievements;
    copy.urls = urls;
    copy.date = date;
    copy.canQuit = canQuit;
    return copy;
}

Services& Services::Current() {
    if (Scene* scene = Scene::Current()) return scene->Services();
    thread_local Services outside;
    return outside;
}

}  // namespace host::services
