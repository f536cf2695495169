/*
 * Turns a user's stored indices into league entries one level at a time: a team is looked up in
 * its competition, a competition in its country, and a country in the data manager. A null at one
 * level is passed down as null, so callers need to test only the last result they use.
 */
#include "game/states/MenuState.h"

#include <cctype>

namespace States::GameManager {

namespace {

template <class T>
const T* At(const std::vector<T>& list, int index) {
    // The sign is tested before the cast, which would turn -1 into a huge unsigned value. The
    // result points into the vector and lasts only as long as its element.
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? &list[index] : nullptr;
}

}  // namespace

const Managers::DataManager::Country* SelectedCountry(const Managers::UserController& user) {
    const Managers::DataManager* data = Managers::DataManager::Instance();
    return data ? At(data->Countries(), user.selectedCountry) : nullptr;
}

const Managers::DataManager::Competition* SelectedCompetition(const Managers::UserController& user) {
    const auto* country = SelectedCountry(user);
    return country ? At(country->competitions, user.selectedCompetition) : nullptr;
}

const Managers::DataManager::Team* SelectedTeam(const Managers::UserController& user) {
    const auto* competition = SelectedCompetition(user);
    return competition ? At(competition->teams, user.selectedTeam) : nullptr;
}

std::string Capitalised(std::string_view text) {
    std::string out(text);
    if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

}  // namespace States::GameManager
