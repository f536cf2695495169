/*
 * Applies what the users pick on the menu screens to two user records, the settings and the next
 * match's settings. Picks that arrive as text are parsed or matched first, and text that fits
 * nothing leaves the records as they were. A team is held as three indices, country, competition
 * and team, each meaningful only under the one before it. Changes to the settings reach the next
 * match's difficulty and half length only when the two copying methods are called.
 */
#include "game/MatchChoices.h"

#include <charconv>

#include <fmt/format.h>

#include "game/DataManager.h"
#include "host/Node.h"
#include "host/ui/Widgets.h"
#include "presentation/GUIManager.h"
#include "presentation/SoundManager.h"

namespace Managers {

using Others::Enums::Side;
using Others::Enums::TryParse;

// Side selection.

void MatchChoices::PlayerSelectAwaySide(int player) {
    if (player == 1 || player == 2) {
        UserController& chosen = player == 1 ? one : two;
        UserController& other = player == 1 ? two : one;
        chosen.isControllingTeam = true;
        chosen.side = Side::away;
        // Two users never end up sharing a side through this pick: if user two is away and user
        // one picks away, user two moves to home. A user on no side stays there.
        if (other.side == Side::away) other.side = Side::home;
    }
    // Both rows are redrawn because the pick may have moved the other user as well.
    UpdateSelectSidesUI(one, one.side);
    UpdateSelectSidesUI(two, two.side);
}

void MatchChoices::PlayerSelectHomeSide(int player) {
    if (player == 1 || player == 2) {
        UserController& chosen = player == 1 ? one : two;
        UserController& other = player == 1 ? two : one;
        chosen.isControllingTeam = true;
        chosen.side = Side::home;
        if (other.side == Side::home) other.side = Side::away;
    }
    UpdateSelectSidesUI(one, one.side);
    UpdateSelectSidesUI(two, two.side);
}

void MatchChoices::PlayerSelectNoSide(int player) {
    if (player == 1 || player == 2) {
        UserController& chosen = player == 1 ? one : two;
        chosen.isControllingTeam = false;
        chosen.side = Side::none;
    }
    UpdateSelectSidesUI(one, one.side);
    UpdateSelectSidesUI(two, two.side);
}

// The row is found by the record's address, so pass one of this object's own two users; a copy
// matches neither and nothing is drawn.
void MatchChoices::UpdateSelectSidesUI(const UserController& user, Side /*side*/) {
    GUIManager* gui = GUIManager::Instance();
    if (!gui) return;
    // Row points into this local, so it has to outlive the marking below.
    const SelectSidesGUI marks = gui->SelectSidesUI();
    const SelectSidesCustomToggleGroups* row = nullptr;
    if (&user == &one)
        row = &marks.playerOneToggleGroup;
    else if (&user == &two)
        row = &marks.playerTwoToggleGroup;
    if (!row) return;
    const auto mark = [](const CustomToggle& toggle, bool shown) {
        if (toggle.cherkmark) toggle.cherkmark->GetNode().SetActive(shown);
    };
    mark(row->awaySideSelectCustomToggle, user.side == Side::away);
    mark(row->homeSideSelectCustomToggle, user.side == Side::home);
    mark(row->noSideSelectCustomToggle, user.side == Side::none);
}

// League browsing.

UserController* MatchChoices::UserOnSide(const std::string& side) {
    const auto parsed = TryParse<Side>(side);
    if (!parsed) return nullptr;
    if (one.side == *parsed) return &one;
    if (two.side == *parsed) return &two;
    return nullptr;
}

namespace {

const std::vector<DataManager::Country>* TheLeague() {
    const DataManager* data = DataManager::Instance();
    return data ? &data->Countries() : nullptr;
}

// The number of entries at a level, or 0 when the user's indices lead nowhere.
std::size_t CompetitionCount(const UserController& user) {
    const auto* league = TheLeague();
    if (!league || user.selectedCountry < 0 || static_cast<std::size_t>(user.selectedCountry) >= league->size())
        return 0;
    return (*league)[user.selectedCountry].competitions.size();
}

std::size_t TeamCount(const UserController& user) {
    // The negative check comes before the cast, which would turn -1 into a huge number. An index
    // below CompetitionCount also proves that the league exists and the country index is valid, so
    // the next line can follow both without checking again.
    if (user.selectedCompetition < 0 || static_cast<std::size_t>(user.selectedCompetition) >= CompetitionCount(user))
        return 0;
    return (*TheLeague())[user.selectedCountry].competitions[user.selectedCompetition].teams.size();
}

// Steps through a list and wraps round: with 3 entries, 0, 1, 2, then 0 again. An empty list or an
// index past the end also gives 0.
int Next(int index, std::size_t count) {
    return count == 0 || static_cast<std::size_t>(index + 1) >= count ? 0 : index + 1;
}

bool SameTeam(const UserController& a, const UserController& b) {
    return a.selectedCountry == b.selectedCountry && a.selectedCompetition == b.selectedCompetition &&
           a.selectedTeam == b.selectedTeam;
}

}  // namespace

void MatchChoices::SkipTheOtherSidesTeam(UserController& user) {
    // A team never plays itself: the team the other side has is passed over (a competition of one
    // team has nothing else to give).
    const UserController& other = &user == &one ? two : one;
    // One step is enough, as only one team can be taken. If the other side has team 2 of 4 and
    // this user moves from 1 to 2, he lands on 3. Country and competition must already be set,
    // since TeamCount reads them.
    if (other.side != Side::none && SameTeam(user, other)) user.selectedTeam = Next(user.selectedTeam, TeamCount(user));
}

void MatchChoices::SelectCountry(const std::string& side) {
    UserController* user = UserOnSide(side);
    const auto* league = TheLeague();
    if (!user || !league) return;
    user->selectedCountry = Next(user->selectedCountry, league->size());
    // The old indices belonged to the previous country and might lead nowhere in this one, so both
    // restart before the clash with the other side is checked.
    user->selectedCompetition = 0;
    user->selectedTeam = 0;
    SkipTheOtherSidesTeam(*user);
}

void MatchChoices::SelectCompetition(const std::string& side) {
    UserController* user = UserOnSide(side);
    if (!user) return;
    // The count comes from the country already chosen; if that leads nowhere it is 0 and the index
    // returns to 0.
    user->selectedCompetition = Next(user->selectedCompetition, CompetitionCount(*user));
    user->selectedTeam = 0;
    SkipTheOtherSidesTeam(*user);
}

void MatchChoices::SelectTeam(const std::string& side) {
    UserController* user = UserOnSide(side);
    if (!user) return;
    user->selectedTeam = Next(user->selectedTeam, TeamCount(*user));
    SkipTheOtherSidesTeam(*user);
}

void MatchChoices::SelectKit(const std::string& side) {
    UserController* user = UserOnSide(side);
    if (!user) return;
    user->selectedTeamKit =
        user->selectedTeamKit == Others::Enums::Kit::home ? Others::Enums::Kit::away : Others::Enums::Kit::home;
}

// Settings.

void MatchChoices::SetGameDifficulty(const std::string& difficulty) {
    if (const auto parsed = TryParse<Others::Enums::Difficulty>(difficulty)) settings.difficulty = *parsed;
}

void MatchChoices::SetHalfLength(const std::string& length) {
    int minutes = 0;
    const auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), minutes);
    // The whole text must be a number: "2x" stops before its end, and empty text is an error. Both
    // leave the old length in place.
    if (error != std::errc() || end != length.data() + length.size()) return;
    if (minutes < Managers::Settings::kShortestHalf || minutes > Managers::Settings::kLongestHalf) return;
    settings.halfLength = minutes;
}

void MatchChoices::SetGameVolume(const std::string& text) {
    for (const float volume : Managers::Settings::kVolumes) {
        // Each offered volume is written out as text and compared, so the spelling must match
        // exactly: "0.7" is found, "0.70" is not.
        if (fmt::format("{}", volume) != text) continue;
        settings.volume = volume;
        UpdateSoundSettings();
    }
}

void MatchChoices::SetGameSound(host::Node& selectedToggle) {
    const auto* toggle = selectedToggle.GetComponent<host::ui::Toggle>();
    if (!toggle) return;
    // The choice is stored first, so it is kept even when there is no sound manager to apply it
    // to.
    settings.sound = toggle->IsOn();
    UpdateSoundSettings();
}

void MatchChoices::UpdateSoundSettings() {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    // The manager is given the new values before it is told to refresh.
    sound->Init(settings.sound, settings.volume);
    sound->RefreshSoundManager();
}

// Copies the value as it is now; a later change on the settings screen needs another call to reach
// the match.
void MatchChoices::SetMatchDifficulty() { matchSettings.difficulty = settings.difficulty; }

void MatchChoices::SetMatchSettingsHalfLength() { matchSettings.halfLength = settings.halfLength; }

void MatchChoices::SelectMatchType(const std::string& value) {
    if (const auto parsed = TryParse<Others::Enums::MatchType>(value)) matchSettings.matchType = *parsed;
}

}  // namespace Managers
