#pragma once
// What the stadium's states share: their owner, the teams and the ball.

#include <string>

#include "common/Enums.h"
#include "host/Node.h"
#include "host/Scene.h"
#include "match/Ball.h"
#include "match/Stadium.h"
#include "statemachine/State.h"
#include "team/Team.h"

namespace States::Stadium {

template <class Derived>
class StadiumState : public StateOf<Entities::Stadium, Derived> {
protected:
    using MatchStatus = Others::Enums::MatchStatus;

    Entities::Stadium& Owner() const { return *this->owner(); }
    Entities::Team& Home() const { return Checked(Owner().HomeTeam()); }
    Entities::Team& Away() const { return Checked(Owner().AwayTeam()); }
};

}  // namespace States::Stadium
