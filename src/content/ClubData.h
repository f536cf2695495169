#pragma once
// The league the game ships, read from data/clubs.json (made by tools/clubs): countries,
// competitions and clubs with their squads, and the art each club is drawn with (its crest and
// the pictures and textures of its two kits), as resource rules for the catalogue.
//
// {"countries": [{"name": "..", "competitions": [{"name": "..", "clubs": [
//   {"name": "Kelwick United", "shortName": "KEW", "crest": "KELWICK|1910", "colours": ["#.."x2],
//    "attack": "fast", "defence": "deep", "formation": "FourFourTwo",
//    "kits": {"home": {"pattern": "stripes", "colours": [main, second], "shorts": .., "socks": ..},
//             "away": {..}, "keepers": [home keeper's colour, away keeper's colour]},
//    "players": [{"name": .., "surname": .., "position": "defender", "role": "rcb", "boot": "red",
//                 "hair": .., "kitTuck": .., "skin": .., "socks": .., "foot": "left",
//                 "acceleration": 0.71, "accuracy": .., "power": .., "speed": .., "stamina": ..,
//                 "tackling": ..}, ...]}]}]}]}
//
// A club's crest is "Logos/" + its name and its kits lie under "Kits/" + its name + "/Home" and
// "/Away", laid out as every kit folder is.

#include <string>
#include <vector>

#include "content/DataFile.h"
#include "game/LeagueRecords.h"
#include "host/resources/Resources.h"

namespace Content {

struct Clubs {
    std::vector<Managers::League::Country> countries;
    std::vector<host::resources::Rule> art;
};

Clubs ReadClubs(const DataValue& root);
// DataError naming the file, key path and reason when the file is missing or bad.
Clubs LoadClubs(const std::string& fileName = "clubs.json");

}  // namespace Content
