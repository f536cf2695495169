/*
 * Holds at most one online room at a time, as a transport and the play that runs on it. Host and
 * Join each build an entry and pass it to Start, which drops the old room before it opens the new
 * connection. Update then drives the play, and the code, address and status texts are drawn from
 * it, coming back empty while there is no room.
 */
#include "play/OnlineLobby.h"

#include <cctype>

#include "game/DataManager.h"
#include "game/GameManager.h"

namespace Touchline {

std::string TypedCode(std::string code, std::string_view key) {
    if (key == "Backspace") {
        if (!code.empty()) code.pop_back();
        return code;
    }
    // Keys with longer names are ignored here. The cast matters because isalpha and toupper are
    // undefined for negative char values.
    if (key.size() != 1 || !std::isalpha(static_cast<unsigned char>(key[0]))) return code;
    if (code.size() < Net::kRoomCodeLetters)
        code.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(key[0]))));
    return code;
}

OnlineLobby::OnlineLobby(Connect connect, HostEntry hostEntry, std::string site)
    : connect_(std::move(connect)), hostEntry_(std::move(hostEntry)), site_(std::move(site)) {}

OnlineLobby::~OnlineLobby() {
    // Takes the lobby's pointer back out of the scene, which must therefore outlive a lobby
    // published in it.
    if (scene_) scene_->ClearSingle(this);
}

void OnlineLobby::Publish(host::Scene& scene) {
    scene_ = &scene;
    scene.SetSingle<OnlineLobby>(this);
}

void OnlineLobby::Start(const OnlinePlay::Entry& entry) {
    Leave();
    transport_ = connect_();
    play_.emplace(*transport_, entry);
    play_->ReadOwnDevices(true);
    // Handed over as each room starts, so a callback set later reaches only the next room.
    if (made_) play_->OnMatchMade(made_);
}

OnlinePlay::Entry OnlineLobby::EntryOf(int halfLength, Others::Enums::Difficulty difficulty, std::uint64_t seed) {
    OnlinePlay::Entry entry;
    entry.settings = OnlineSettings(halfLength, difficulty, seed);
    const auto home = OnlineChoice({0, 0, 0}, Others::Enums::Kit::home);
    const auto away = OnlineChoice({0, 0, 1}, Others::Enums::Kit::away);
    // Both picks or neither: if the league lacks one of them, the entry keeps its default choices.
    if (home && away) entry.choices = {*home, *away};
    return entry;
}

OnlinePlay::Entry OnlineLobby::NewEntry() const { return hostEntry_ ? hostEntry_() : StoredEntry(0); }

OnlinePlay::Entry OnlineLobby::StoredEntry(std::uint64_t seed) {
    Managers::Settings settings;
    if (Managers::DataManager* data = Managers::DataManager::Instance()) settings = data->GetGameSettings();
    OnlinePlay::Entry entry = EntryOf(settings.halfLength, settings.difficulty, seed);
    if (Managers::GameManager* manager = Managers::GameManager::Instance()) {
        // Packed a second time because EntryOf leaves the referee switch at its default of on,
        // while the manager knows the user's choice.
        entry.settings = OnlineSettings(settings.halfLength, settings.difficulty, seed, manager->RulesOn());
        // The team and kit chosen on the usual screens for each side: the person's own for the
        // side the room gives him.
        for (const Managers::UserController* user : {&manager->UserControllerOne(), &manager->UserControllerTwo()}) {
            // A controller on no side leaves EntryOf's pick standing, as does a choice the league
            // does not have. If both are on one side, the second wins.
            if (user->side == Others::Enums::Side::none) continue;
            const auto choice = OnlineChoice({user->selectedCountry, user->selectedCompetition, user->selectedTeam},
                                             user->selectedTeamKit);
            if (choice) entry.choices[user->side == Others::Enums::Side::home ? 0 : 1] = *choice;
        }
    }
    return entry;
}

void OnlineLobby::Host() { Start(NewEntry()); }

bool OnlineLobby::Join(const std::string& code, bool watch) {
    OnlinePlay::Entry entry = NewEntry();
    // Checked before Start, so a mistyped code leaves the present room untouched.
    if (!Net::ParseRoomCode(code, entry.room)) return false;
    entry.wish = watch ? Net::Wish::WatchExisting : Net::Wish::JoinExisting;
    Start(entry);
    return true;
}

void OnlineLobby::Leave() {
    // The play goes first, since it was built on the transport and must not outlast it.
    play_.reset();
    transport_.reset();
}

void OnlineLobby::Update(double now) {
    // Kept for Status, which is asked for without a time of its own.
    now_ = now;
    if (play_) play_->Update(now);
}

std::string OnlineLobby::RoomCode() const {
    if (!play_ || play_->GetStage() == OnlinePlay::Stage::Joining) return "";
    const Net::RoomCode& room = play_->Session().Room();
    return Net::IsValidRoomCode(room) ? Net::ToString(room) : "";
}

std::string OnlineLobby::PhoneAddress() const {
    const std::string code = RoomCode();
    if (site_.empty() || code.empty()) return "";
    return site_ + "?online=" + code;
}

std::string OnlineLobby::Status() const { return play_ ? play_->StatusLine(now_) : ""; }

std::string OnlineLobby::SiteOf(const std::string& server) {
    std::string site = server;
    if (site.rfind("ws://", 0) == 0) site = "http://" + site.substr(5);
    if (site.rfind("wss://", 0) == 0) site = "https://" + site.substr(6);
    if (site.empty() || site.back() != '/') site += '/';
    return site;
}

}  // namespace Touchline
