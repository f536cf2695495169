/*
 * Turns a slot index into a role and a set of nodes. Kick-off and corner nodes are found by child
 * index but the open-play node by the kick-off child's name, so both the order and the names of
 * the children matter.
 */
#include "team/Formation.h"

#include <algorithm>
#include <cctype>

#include "host/Node.h"
#include "statemachine/Errors.h"

namespace Entities {
namespace {

// The lambda takes unsigned char because tolower is undefined for negative char values.
std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

Others::Enums::Role Formation::SlotRole(int i) const {
    // Templates are checked when they are loaded, so every kick-off child names a role.
    return Others::Enums::Parse<Others::Enums::Role>(Lowered(Checked(kickOffRoot).Child(i)->Name()));
}

Positions Formation::SlotPositions(int i) const {
    host::Node* kickOff = Checked(kickOffRoot).Child(i);
    const std::string& name = kickOff->Name();
    host::Node* inGame = nullptr;
    // Roots are searched in this order and the first match wins; unset roots are skipped, and
    // inGame stays null if none has the name.
    for (host::Node* root : {inGameRoot, defendersRootRegionsRoot, midfieldersRootRegionsRoot, attackersRoot}) {
        if (root && (inGame = root->FindChild(name))) break;
    }
    Positions positions;
    positions.Init(Checked(cornerKickRoot->FindChild("Attacking")).Child(i),
                   Checked(cornerKickRoot->FindChild("Defending")).Child(i), inGame, kickOff);
    return positions;
}

}  // namespace Entities
