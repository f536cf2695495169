#pragma once
// Which kits two teams wear when nobody has chosen: the home side its home kit, the away side its
// away kit unless that is too like the home side's, when it changes to the other one. Two kits are
// told apart by the colour a shirt shows from the stands (its main colour, or the mix of its
// stripes or hoops): they must differ both in lightness and in colour.

#include <optional>
#include <string>

#include "common/Settings.h"
#include "game/LeagueRecords.h"
#include "host/resources/Resources.h"

namespace Managers {

// The colour of a kit seen from afar, from its field players' shirt texture; none when the kit
// has no such texture.
std::optional<host::resources::Colour> KitAppearance(const std::string& kitRoot);
// The same from a shirt's pattern ("solid", "stripes", "hoops") and its two colours.
host::resources::Colour KitAppearance(const std::string& pattern, host::resources::Colour main,
                                      host::resources::Colour second);

// Lightness from 0 (black) to 1 (white), as the eye weighs the three primaries.
float Lightness(host::resources::Colour colour);
// Whether two kits would be taken for each other.
bool KitsClash(host::resources::Colour a, host::resources::Colour b);

// The away side's choice between its away kit and its other (home) kit against the home side's
// kit, by their looks: the away kit unless it clashes and the other is told apart better.
Others::Enums::Kit AwayKitAgainst(host::resources::Colour homeKit, host::resources::Colour awayKit,
                                  host::resources::Colour otherKit);
// The kit the away side wears against the home side's kit `homeKitRoot`.
Others::Enums::Kit AwayKitAgainst(const League::Team& away, const std::string& homeKitRoot);
// Gives the users on the two sides their default kits (a user on no side is left as he is).
void ChooseDefaultKits(UserController& one, UserController& two, const League::Team* oneTeam,
                       const League::Team* twoTeam);

}  // namespace Managers
