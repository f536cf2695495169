#pragma once

namespace host {
class Node;
}

namespace Entities {

// A player's formation nodes: where he stands when his team attacks a corner, at kick-off, in
// open play and when his team defends a corner. References, so a node that moves carries the
// position with it.
struct Positions {
    host::Node* attackCornerKick = nullptr;
    host::Node* kickOff = nullptr;
    host::Node* inGame = nullptr;
    host::Node* defendCornerKick = nullptr;

    void Init(host::Node* attackCornerKick_, host::Node* defendCornerKick_, host::Node* inGame_, host::Node* kickOff_) {
        attackCornerKick = attackCornerKick_;
        defendCornerKick = defendCornerKick_;
        inGame = inGame_;
        kickOff = kickOff_;
    }
};

}  // namespace Entities
