#pragma once
// The user's persisted settings, the settings of the next match, a user's choices, and two small
// records kept for the scene that the match does not read.

#include <string>

#include "common/Enums.h"

namespace Managers {

struct Settings {
    bool music = false;
    bool sound = false;
    int halfLength = 0;
    float volume = 0.0f;
    Others::Enums::Difficulty difficulty = Others::Enums::Difficulty::easy;

    // The half lengths the settings screen offers, in minutes of real time.
    static constexpr int kShortestHalf = 1;
    static constexpr int kLongestHalf = 3;
    // The volumes the settings screen offers (silence is the sound switch's).
    static constexpr float kVolumes[] = {0.4f, 0.7f, 1.0f};

    Settings() = default;
    Settings(bool music_, bool sound_, int halfLength_, Others::Enums::Difficulty difficulty_)
        : music(music_), sound(sound_), halfLength(halfLength_), difficulty(difficulty_) {}

    bool operator==(const Settings&) const = default;
};

struct MatchSettings {
    int halfLength = 0;
    Others::Enums::Difficulty difficulty = Others::Enums::Difficulty::easy;
    Others::Enums::MatchType matchType = Others::Enums::MatchType::normalTimeOnly;
    // Fouls and offside called (the user's choice, kept in the preferences store).
    bool rules = true;

    std::string ToString() const;
};

struct UserController {
    bool isControllingTeam = false;
    Others::Enums::ControllingDevice controllingDevice = Others::Enums::ControllingDevice::keyboard;
    int deviceID = 0;
    int selectedCountry = 0;
    int selectedCompetition = 0;
    int selectedTeam = 0;
    Others::Enums::Side side = Others::Enums::Side::none;
    Others::Enums::Kit selectedTeamKit = Others::Enums::Kit::away;

    std::string ToString() const;
};

struct TeamData {
    bool isUserControlled = false;
    Others::Enums::ControllingDevice controllingDevice = Others::Enums::ControllingDevice::keyboard;
    int controllingJoyStick = 0;
};

}  // namespace Managers
