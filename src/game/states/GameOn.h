#pragma once

#include "game/states/MenuState.h"

namespace host {
class Node;
}

namespace States::GameManager {

// A match: the stadium template's instance exists exactly while this state is current.
class GameOn : public MenuState<GameOn> {
public:
    static constexpr std::string_view kTypeName = "States.GameManager.GameOn";

    void Enter() override;
    void Exit() override;

    host::Node* stadium = nullptr;  // the instantiated match
};

}  // namespace States::GameManager
