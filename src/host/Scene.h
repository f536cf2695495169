#pragma once
// The scene: the node tree, templates, the frame loop in the game's order, time and periodic
// routines, and the error report that lets the loop carry on past a failing hook.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/Log.h"
#include "host/Node.h"

namespace host {

class PhysicsWorld;
namespace input {
class InputSystem;
}
namespace render {
class SceneIndex;
}

// Frame clock. Scaled values stop when the time scale is 0.
struct Time {
    static constexpr float kFixedStep = 0.02f;

    double time = 0.0;  // scaled seconds since the scene began
    double unscaledTime = 0.0;
    float frameDuration = 0.0f;  // scaled duration of the current frame
    float unscaledFrameDuration = 0.0f;
    float timeScale = 1.0f;
    bool inPhysicsStep = false;
    std::uint64_t frameCount = 0;
    std::uint64_t physicsStepCount = 0;

    // The duration of the step being run: the fixed step inside a physics step, else the frame's.
    float DeltaTime() const { return inPhysicsStep ? kFixedStep : frameDuration; }
};

// A named builder of a node tree from authored data. Instantiating runs it again; the prototype
// is one inert copy built on first use, for readers that inspect a template without using it.
class Template {
public:
    using Builder = std::function<void(Node& root)>;
    Template(Scene& scene, std::string name, Builder builder);
    ~Template();

    const std::string& Name() const { return name_; }
    // The inert copy: never ticked, never started.
    Node& Prototype() const;

private:
    friend class Scene;
    Scene& scene_;
    std::string name_;
    Builder builder_;
    mutable Node* prototype_ = nullptr;
};

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene being run (the most recently made one that still exists).
    static Scene* Current();

    Node& Root() { return *root_; }
    Node& CreateNode(std::string name, Node* parent = nullptr);
    // Marks the node and its subtree for removal at the end of the frame.
    void Destroy(Node* node);

    // Lookups over active nodes, depth first in child order.
    Node* FindByName(std::string_view name) const;
    Node* FindWithTag(std::string_view tag) const;
    std::vector<Node*> FindAllWithTag(std::string_view tag) const;

    // Templates.
    Template& RegisterTemplate(std::string name, Template::Builder builder);
    Template* FindTemplate(std::string_view name) const;
    Node& Instantiate(const Template& tmpl, Vec3 position, Quat rotation, Node* parent = nullptr);
    // The template a prototype or an instance root came from, or null.
    const Template* SourceTemplate(const Node& node) const;

    // The frame, in the game's order: the input layer advances, fixed physics steps each followed by their contact and
    // zone events, frame ticks, due routines, late ticks, the animation update. Destroyed nodes are removed at the end.
    void RunFrame(double frameSeconds);

    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    // Scaled seconds the frames have run past the last physics step: the part of the next step
    // that has passed.
    double SinceLastStep() const { return physicsAccumulator_; }
    void SetTimeScale(float scale) { time_.timeScale = scale < 0.0f ? 0.0f : scale; }

    PhysicsWorld& Physics() { return *physics_; }
    // Advanced at the very start of every frame, before physics and every hook.
    input::InputSystem& Input() { return *input_; }
    const input::InputSystem& Input() const { return *input_; }

    // Changes whenever a node or component comes or goes or a node moves to another parent.
    std::uint64_t StructureVersion() const { return structureVersion_; }
    // The drawable parts of the scene, kept from the first call on: from then, every physics step
    // and every frame end by taking the poses that drawing interpolates between.
    render::SceneIndex& Index() const;
    // Whether anything has asked to draw the scene (its index exists), asked without making the
    // index. Work that only shows, such as posing bodies, is skipped in a scene nobody draws.
    bool IsDrawn() const { return index_ != nullptr; }
    // For tests and tools that measure what would be drawn without drawing it.
    void RequestPoses(bool requested) { posesRequested_ = requested; }
    bool WantsPoses() const { return index_ != nullptr || posesRequested_; }

    // Runs `call` and reports anything it throws with the node's name and the hook; the frame goes on.
    template <class F>
    void Guard(const Component& component, const char* hook, F&& call);
    void ReportError(const Component* component, const char* hook, std::string_view what);
    int ErrorCount() const { return errorCount_; }

    // Calls `call` on every enabled component of a node, each guarded.
    template <class F>
    void DispatchToNode(Node& node, const char* hook, F&& call);

    // Routines (see Component::StartRoutine).
    // One routine per owner and name: starting it again restarts it in place, so that starting and
    // stopping the same routine over and over allocates nothing.
    void StartRoutine(Component& owner, std::string_view name, std::function<float()> interval,
                      std::function<void()> body);
    void StopRoutine(const Component& owner, std::string_view name);
    bool IsRoutineRunning(const Component& owner, std::string_view name) const;

private:
    friend class Node;
    friend class Template;
    struct Routine {
        Component* owner;
        std::string name;
        std::function<float()> interval;
        std::function<void()> body;
        double due;
        bool stopped;
    };

    void RegisterComponent(Component& component, unsigned hooks);
    void FlushCreates();
    void StartPending();
    void RunRoutines();
    void RemoveDestroyed();
    void CollectForRemoval(Node& node);
    bool IsInert(const Node& node) const;
    Node& BuildTemplate(const Template& tmpl, Node* parent);

    std::unique_ptr<Node> root_;
    Node* inertRoot_ = nullptr;  // holds template prototypes
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<input::InputSystem> input_;
    Time time_;
    double physicsAccumulator_ = 0.0;

    std::vector<std::unique_ptr<Template>> templates_;
    std::unordered_map<const Node*, const Template*> templateOf_;

    std::vector<Component*> pendingCreate_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> startWithoutHook_;
    std::vector<Component*> physicsTickers_;
    std::vector<Component*> tickers_;
    std::vector<Component*> lateTickers_;
    std::vector<Component*> animators_;
    std::vector<std::unique_ptr<Routine>> routines_;  // stable objects: a body may start routines
    std::vector<Node*> destroyQueue_;
    std::uint64_t structureVersion_ = 0;
    mutable std::unique_ptr<render::SceneIndex> index_;
    int buildDepth_ = 0;
    int errorCount_ = 0;
    bool posesRequested_ = false;
    Scene* previousCurrent_ = nullptr;
};

template <class F>
void Scene::Guard(const Component& component, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        ReportError(&component, hook, e.what());
    } catch (...) {
        ReportError(&component, hook, "unknown error");
    }
}

template <class F>
void Scene::DispatchToNode(Node& node, const char* hook, F&& call) {
    // Index loop: a hook may add components to the node.
    for (std::size_t i = 0; i < node.components_.size(); ++i) {
        Component* c = node.components_[i].get();
        if (!c->Enabled() || !c->created_) continue;
        Guard(*c, hook, [&] { call(*c); });
    }
}

// The running scene's clock, for code that has no node at hand.
inline const Time& GameTime() { return Scene::Current()->GetTime(); }

}  // namespace host
