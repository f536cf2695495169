#pragma once
// The records of the league the users pick their teams from: countries, competitions, teams with
// their kits and squads, and the footballers. Plain data with the generating constructors; the
// keeper of the league (DataManager) holds them, and a team and its players are built from them.

#include <optional>
#include <string>
#include <vector>

#include "common/Enums.h"

namespace Entities {
class Player;
}

namespace Managers::League {

// Bounds of a whole-number draw: uniform in [min, max), min itself when max <= min.
struct Range {
    int min = 0;
    int max = 0;

    int Draw() const;
    bool operator==(const Range&) const = default;
};

struct Kit {
    Others::Enums::Kit kit = Others::Enums::Kit::away;
    std::string kitRoot;  // the kit's resource folder, e.g. "Kits/BlueTeam/Home"
    std::string Image;
    std::string goalKeeper;
    std::string fieldPlayer;

    bool operator==(const Kit&) const = default;
};

struct Player {
    std::string name;
    std::string surname;
    std::string jearsyname;
    int id = 0;
    int kitNumber = 0;
    Others::Enums::Boot boot = Others::Enums::Boot::red;
    Others::Enums::Hair hair = Others::Enums::Hair::none;
    Others::Enums::KitTuck kitTuck = Others::Enums::KitTuck::tucked;
    // The place he plays, or last played; none for a generated footballer, who has none of his own.
    std::optional<Others::Enums::Role> role;
    Others::Enums::Skin skin = Others::Enums::Skin::dark;
    Others::Enums::Socks socks = Others::Enums::Socks::normalSocks;
    // His line (keeper, defence, midfield, attack), known for authored and played footballers.
    std::optional<Others::Enums::Position> position;
    Others::Enums::PreferredFoot foot = Others::Enums::PreferredFoot::both;
    float acceleration = 0.0f;
    float accuracy = 0.0f;
    float energy = 0.0f;
    float power = 0.0f;
    float rating = 0.0f;
    float speed = 0.0f;
    float stamina = 0.0f;
    float tackling = 0.0f;
    Entities::Player* player = nullptr;  // non-owning; the live match player, never set by the game

    Player() = default;
    // A generated footballer: names, skills, appearance and rating drawn in that order.
    explicit Player(int id);

    // The game's copy of a league record: names, number, id, skills, energy, rating, position and
    // role, with appearance and foot left at their zero values. It is a named function rather
    // than the copy constructor so that ordinary C++ copies (in vectors, by value) stay whole.
    static Player CopyOf(const Player& plyr);
    // A live match player as a league record: the same fields as CopyOf, the role the place he
    // played and the position its line; appearance and foot left at their zero values.
    static Player Snapshot(const Entities::Player& player);

    void RandomlySelectBoot();
    void RandomlySelectHair();
    void RandomlySelectKitTuck();
    void RandomlySelectSkin();
    void RandomlySocksType();
    void RandomlySelectFoot();

    // The mean of the six skills as a percentage, in single precision, rounded half to even.
    static float Rating(float acceleration, float accuracy, float power, float speed, float stamina, float tackling);

    bool operator==(const Player&) const = default;
};

struct Team {
    std::string name;
    std::string shortName;
    std::string logo;  // emblem resource path, or empty for none
    int id = 0;
    Others::Enums::Attack attack = Others::Enums::Attack::slow;
    Others::Enums::Defence defence = Others::Enums::Defence::normal;
    Others::Enums::Formation formation = Others::Enums::Formation::FourOneTwoOneTwo;
    std::vector<Kit> kits;        // home, then away
    std::vector<Player> players;  // 0-10 start, 11-15 substitutes, then reserves

    Team() = default;
    // A generated team: name, short name, logo, tactics, formation, kits and squad, in that order.
    explicit Team(int id);

    void RandomlySelectAttack();
    void RandomlySelectDefence();
    void RandomlySelectFormation();
    void RandomlySelectKits(int id);

    bool operator==(const Team&) const = default;
};

struct Competition {
    std::string name;
    int id = 0;
    std::vector<Team> teams;

    Competition() = default;
    Competition(int id, Range teamsRange);

    bool operator==(const Competition&) const = default;
};

struct Country {
    std::string name;
    int id = 0;
    std::vector<Competition> competitions;

    Country() = default;
    Country(int id, Range competitionsRange, Range teamsRange);

    bool operator==(const Country&) const = default;
};

}  // namespace Managers::League
