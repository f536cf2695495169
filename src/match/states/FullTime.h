#pragma once

#include <string>

#include "match/states/StadiumState.h"

namespace States::Stadium {

// The match is over: the full-time screen shows the result and the statistics until the user
// goes back to the main menu; the winners celebrate and the losers weep.
class FullTime : public StadiumState<FullTime> {
public:
    static constexpr std::string_view kTypeName = "States.Stadium.FullTime";

    void Enter() override;
    void Exit() override;
};

}  // namespace States::Stadium
