#pragma once

#include <optional>

#include "match/ShootOutTally.h"
#include "match/states/StadiumState.h"

namespace States::Stadium {

// A level score after extra time: kicks from the penalty spot of one goal, the sides taking turns,
// until the tally is decided; then the full-time screen. Each kick is set up (the ball on the
// spot, the kicker behind it, the other side's keeper on his line), taken, followed until it is
// in, saved or missed, and shown for a moment. Play stays stopped throughout (status ended), so
// the goal and out-of-play zones leave the kicks to this state.
class PenaltyShootOut : public StadiumState<PenaltyShootOut> {
public:
    static constexpr std::string_view kTypeName = "States.Stadium.PenaltyShootOut";

    enum class Phase { lineUp, waitForKick, ballInPlay, result };

    void Execute() override;
    void Enter() override;
    void Exit() override;

    Phase phase = Phase::lineUp;
    float waitTime = 0.0f;
    float sinceKick = 0.0f;  // since the kick was struck
    Entities::Player* kicker = nullptr;
    Entities::Player* keeper = nullptr;

private:
    void SetUpKick();
    // What became of the kick so far; nothing while the ball is still on its way.
    std::optional<Entities::PenaltyOutcome> Judge() const;
};

// The taker of a side's kick once it has taken `kicksTaken`: its eleven from the last listed (the
// forwards) to the first (the keeper), and round again.
Entities::Player& PenaltyTaker(const Entities::Team& team, int kicksTaken);

}  // namespace States::Stadium
