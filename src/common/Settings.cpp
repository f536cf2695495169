/*
 * Formats a match's settings and a user's choices as labelled lines of text, with enumerations
 * shown by their member names.
 */
#include "common/Settings.h"

namespace Managers {

std::string MatchSettings::ToString() const {
    return "Match Difficulty: " + std::string(Others::Enums::ToString(difficulty)) +
           "\nHalf Length: " + std::to_string(halfLength) +
           "\nMatch Match Type: " + std::string(Others::Enums::ToString(matchType));
}

// Starts with a line break, unlike the match settings' text, so it can directly follow other text.
std::string UserController::ToString() const {
    return "\nIs Controlling Team : " + std::string(isControllingTeam ? "True" : "False") +
           "\nSide : " + std::string(Others::Enums::ToString(side)) +
           "\nControlling Device :" + std::string(Others::Enums::ToString(controllingDevice)) +
           "\nControlling Device ID : " + std::to_string(deviceID);
}

}  // namespace Managers
