#pragma once
// What the game has chosen and configured for a match, as the match reads it at the moment of
// use: the tuning of the match AI, the AI tick interval of a difficulty, the player template, the
// settings of the next match, the two users' choices and the league team each chose. The game
// manager keeps them and is the match's setup; the match sees nothing else of the game.

#include "common/Enums.h"
#include "common/LeagueRecords.h"
#include "common/MatchParameters.h"
#include "common/Settings.h"

namespace host {
class Template;
}

namespace Managers {

class MatchSetup {
public:
    virtual ~MatchSetup() = default;

    virtual const MatchParameters& Tuning() const = 0;
    // Seconds between two periodic AI ticks at this difficulty.
    virtual float AiTickInterval(Others::Enums::Difficulty difficulty) const = 0;
    // The template a team makes its players from.
    virtual host::Template* PlayerTemplate() const = 0;
    virtual const MatchSettings& NextMatch() const = 0;
    virtual const UserController& UserOne() const = 0;
    virtual const UserController& UserTwo() const = 0;
    // The league team a user chose.
    virtual const League::Team& TeamOf(const UserController& user) const = 0;

    // The current scene's setup, or null; the game manager makes itself its scene's setup.
    static MatchSetup* Current();
};

// The setup's values, each read afresh.
namespace Configuration {

const MatchParameters& Tuning();
float AiTickInterval(Others::Enums::Difficulty difficulty);
host::Template* PlayerTemplate();

}  // namespace Configuration

}  // namespace Managers
