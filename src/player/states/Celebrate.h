/*
 * Declares a state that does its work on entry and overrides no tick method.
 */
#pragma once

#include "player/states/PlayerState.h"

namespace States::Player {

class Celebrate : public PlayerState<Celebrate> {
public:
    static constexpr std::string_view kTypeName = "States.Player.Celebrate";

    void Enter() override;
};

}  // namespace States::Player
