#pragma once
// The choices of the next match as the menus make them: the user's settings (the settings screen),
// each user's side, league team and kit (the side, team and kit screens), and the next match's
// settings. The game manager keeps them and its operations of the same names come here.

#include <string>

#include "common/Enums.h"
#include "common/Settings.h"

namespace host {
class Node;
}

namespace Managers {

class MatchChoices {
public:
    // Side selection; `player` is 1 or 2, anything else only refreshes the marks.
    void PlayerSelectAwaySide(int player);
    void PlayerSelectHomeSide(int player);
    void PlayerSelectNoSide(int player);
    // The side marks of user one's row or user two's; the user's own side decides, not `side`.
    void UpdateSelectSidesUI(const UserController& user, Others::Enums::Side side);

    // League browsing, for the user on `side` ("home" or "away"); nobody there, nothing happens.
    void SelectCountry(const std::string& side);
    void SelectCompetition(const std::string& side);
    void SelectTeam(const std::string& side);
    void SelectKit(const std::string& side);

    // Settings screen. A half length is "1", "2" or "3" (minutes); anything else changes nothing.
    void SetGameDifficulty(const std::string& difficulty);
    void SetHalfLength(const std::string& length);
    // One of the volumes the settings screen offers, as text ("0.7"); any other is ignored.
    void SetGameVolume(const std::string& volume);
    void SetGameSound(host::Node& selectedToggle);
    void UpdateSoundSettings();

    // Match settings.
    void SetMatchDifficulty();
    void SetMatchSettingsHalfLength();
    void SelectMatchType(const std::string& value);

    Managers::Settings settings;
    Managers::MatchSettings matchSettings;
    UserController one;
    UserController two;

private:
    // The user whose side is `side` (user one first), or null.
    UserController* UserOnSide(const std::string& side);
    // Moves `user` past the team the other side has chosen.
    void SkipTheOtherSidesTeam(UserController& user);
};

}  // namespace Managers
