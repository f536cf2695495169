#pragma once
// The component on the root of a formation template: which kind it lays out and the nodes that
// hold the eleven slots' kick-off, corner and open-play places. Slot i is the team's player i.

#include <string>

#include "common/Enums.h"
#include "host/Component.h"
#include "team/Positions.h"

namespace Entities {

class Formation : public host::Component {
public:
    Others::Enums::Formation name = Others::Enums::Formation::FourFourTwo;
    std::string alternateName;    // shown in the team-management panel, e.g. "4-4-2"
    std::string formationSprite;  // picture path of the formation diagram
    host::Node* kickOffRoot = nullptr;
    host::Node* cornerKickRoot = nullptr;  // children "Attacking" and "Defending", one child per slot each
    host::Node* inGameRoot = nullptr;      // open-play nodes that belong to no line
    host::Node* defendersRootRegionsRoot = nullptr;
    host::Node* midfieldersRootRegionsRoot = nullptr;
    host::Node* attackersRoot = nullptr;

    // The role named by kick-off child i, its name lowered.
    Others::Enums::Role SlotRole(int i) const;
    // The nodes of slot i.
    Positions SlotPositions(int i) const;
};

}  // namespace Entities
