#pragma once
// What a solid contact reports to the components on each of the two nodes.

#include <string>

#include "host/Math.h"

namespace host {

class Collider;
class Node;

struct Contact {
    Collider* collider = nullptr;  // the other body's collider
    Node* node = nullptr;          // the node of that collider
    Vec3 point;
    Vec3 normal;            // from the other body towards this one
    Vec3 relativeVelocity;  // this body's velocity minus the other's

    const std::string& Tag() const;
};

}  // namespace host
