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

// How the match was decided, as the full-time screen and the match report put it: "" in normal
// time, "after extra time", or "<winner> won 4-3 on penalties".
std::string ResultNote(const Entities::Stadium& stadium);

}  // namespace States::Stadium
