#pragma once
// The way from the game's menus to a room: a platform with a relay to talk to (the window started
// with --server, the page the relay served) makes one, publishes it in the menu game's scene and
// updates it once a turn of its loop; the online screens host, join or watch through it and show
// what it says. Once the room's match has started the platform shows that match (Play()->Match()).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/Scene.h"
#include "net/Transport.h"
#include "play/OnlinePlay.h"

namespace Touchline {

// The room code a person types: capital letters, at most six; "Backspace" takes the last one off.
// Any other key, and a seventh letter, change nothing. Lower case letters are taken as capitals.
std::string TypedCode(std::string code, std::string_view key);

class OnlineLobby {
public:
    // A connection to the relay, opened anew for each room.
    using Connect = std::function<std::unique_ptr<Net::Transport>()>;
    // The settings and team and kit choices a new room is hosted with, read when it is hosted;
    // none: EntryOf the game's stored settings.
    using HostEntry = std::function<OnlinePlay::Entry()>;

    // `site`: the address a phone opens to play this relay's rooms ("http://HOST:PORT/"), empty
    // where it is not known.
    OnlineLobby(Connect connect, HostEntry hostEntry, std::string site);
    ~OnlineLobby();

    static OnlineLobby* Instance() { return host::Scene::CurrentSingle<OnlineLobby>(); }
    void Publish(host::Scene& scene);

    // A new room with a code the relay draws.
    void Host();
    // The room `code` names (six letters), as its other player or a watcher; false, and nothing
    // is done, if it is not a room's code.
    bool Join(const std::string& code, bool watch);
    // Leaves the room, if any; the lobby is idle again.
    void Leave();
    // Any entry of its own (the window's --room, the page's ?online=).
    void Start(const OnlinePlay::Entry& entry);
    // Handed to each room's play (OnlinePlay::OnMatchMade): where a platform says what its
    // screen is to the match's game.
    void OnMatchMade(std::function<void(Content::Game&)> made) { made_ = std::move(made); }

    void Update(double now);

    // The room's play, or null when idle.
    OnlinePlay* Play() { return play_ ? &*play_ : nullptr; }
    const OnlinePlay* Play() const { return play_ ? &*play_ : nullptr; }
    // The room's code once the relay has said it, else empty.
    std::string RoomCode() const;
    // Where a phone plays this room, empty where the site is not known or the room not yet said.
    std::string PhoneAddress() const;
    const std::string& Site() const { return site_; }
    // What the screen says about the room: connecting, waiting for the other player, a failure.
    std::string Status() const;

    // A room hosted with these settings and the league's first two teams in their home and away
    // kits (the person's own choice of team and kit is made in the room).
    static OnlinePlay::Entry EntryOf(int halfLength, Others::Enums::Difficulty difficulty, std::uint64_t seed);

    // A room hosted or joined with the game's stored settings (half length, difficulty, fouls and
    // offside called or not), `seed`, and each side's team and kit as the team and kit screens
    // left them (a side no user has: as EntryOf).
    static OnlinePlay::Entry StoredEntry(std::uint64_t seed);

    // The relay's address as a phone opens it: "ws://h:p" -> "http://h:p/".
    static std::string SiteOf(const std::string& server);

private:
    OnlinePlay::Entry NewEntry() const;

    Connect connect_;
    HostEntry hostEntry_;
    std::string site_;
    host::Scene* scene_ = nullptr;
    std::unique_ptr<Net::Transport> transport_;
    std::optional<OnlinePlay> play_;
    std::function<void(Content::Game&)> made_;
    double now_ = 0.0;
};

}  // namespace Touchline
