#pragma once
// The physics world of a scene. The scene calls Step once per fixed step, after every component's
// PhysicsTick; Step moves the bodies and then delivers the contact and zone events of that step
// to the components of the nodes concerned (through Scene::DispatchToNode).

namespace host {

class Scene;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene& scene) : scene_(scene) {}
    ~PhysicsWorld();

    void Step(float dt);

private:
    Scene& scene_;
};

}  // namespace host
