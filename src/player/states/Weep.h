/*
 * State whose only step of its own is on entry, halting the player.
 */
#pragma once

#include "player/states/PlayerState.h"

namespace States::Player {

class Weep : public PlayerState<Weep> {
public:
    static constexpr std::string_view kTypeName = "States.Player.Weep";

    void Enter() override;
};

}  // namespace States::Player
