#include "host/physics/PhysicsWorld.h"

namespace host {

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float) { (void)scene_; }

}  // namespace host
