#pragma once
// The platform services the game asks for besides storage: achievements, opening a web page,
// quitting, reloading the game scene, and today's date. Each scene has its set (host/Scene.h);
// they are replaceable for tests.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/services/Achievements.h"

namespace host::services {

// Opens web pages. The headless opener only records what it was asked; no opener runs a shell or
// a program with the address.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Only http and https addresses are opened; false for anything else.
    bool Open(const std::string& url);
    const std::vector<std::string>& Opened() const { return opened_; }

    static bool IsWebAddress(const std::string& url);
    // Whether a page asked for really opens (a browser is there to open it); the headless opener's
    // do not.
    virtual bool Launches() const { return false; }

protected:
    virtual void Launch(const std::string& url) { (void)url; }

private:
    std::vector<std::string> opened_;
};

// Requests the program carries out between frames.
class AppRequests {
public:
    void RequestQuit() { quit_ = true; }
    bool QuitRequested() const { return quit_; }
    void RequestReload(std::string sceneName) { reload_ = std::move(sceneName); }
    // The scene asked for since the last call, once.
    std::optional<std::string> TakeReload() { return std::exchange(reload_, std::nullopt); }
    bool ReloadRequested() const { return reload_.has_value(); }

private:
    bool quit_ = false;
    std::optional<std::string> reload_;
};

// The local date as the integer yyyyMMdd: from the local clock, or fixed.
class DateSource {
public:
    int Today() const;
    // "yyyyMMdd".
    std::string TodayText() const;
    void Fix(int yyyymmdd) { fixed_ = yyyymmdd; }
    void Unfix() { fixed_.reset(); }

private:
    std::optional<int> fixed_;
};

struct Services {
    static constexpr const char* kAchievementsFile = "Saves/achievements.txt";

    std::shared_ptr<AchievementsService> achievements;
    std::shared_ptr<UrlOpener> urls = std::make_shared<UrlOpener>();
    AppRequests app;
    DateSource date;
    // Whether the game can end itself (a browser's page cannot close its tab).
    bool canQuit = true;

    AchievementsService& Achievements();  // opened on first use at kAchievementsFile
    // A new scene's: these services and date, with requests of its own.
    Services ForNewScene();
    // The current scene's services; where no scene is, its thread's own.
    static Services& Current();
};

}  // namespace host::services
