/*
 * Owns a tree of nodes and drives the components on it through creation, start, ticks and removal.
 * A new component waits in pendingCreate_ until FlushCreates files it into a list for each hook it
 * asked for; StartPending marks it started, and RunFrame calls the hooks of started components in
 * a fixed order. Destroy just marks nodes, and RemoveDestroyed takes them out of the lists and the
 * tree after the frame's last hook. Hooks called here run inside Guard, so one that throws is
 * reported and the frame goes on.
 */
#include "host/Scene.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "host/input/InputSystem.h"
#include "host/physics/PhysicsWorld.h"
#include "host/render/SceneIndex.h"

namespace host {
namespace {

Scene*& CurrentScene() {
    static Scene* current = nullptr;
    return current;
}

// Due times are compared with a little slack so that an interval that is a whole number of frames
// is not pushed to the next frame by rounding.
constexpr double kDueSlack = 1e-7;

}  // namespace

Template::Template(Scene& scene, std::string name, Builder builder)
    : scene_(scene), name_(std::move(name)), builder_(std::move(builder)) {}

Template::~Template() = default;

Node& Template::Prototype() const {
    if (!prototype_) prototype_ = &scene_.BuildTemplate(*this, scene_.inertRoot_);
    return *prototype_;
}

Scene::Scene()
    : root_(std::make_unique<Node>(*this, "Root")),
      physics_(std::make_unique<PhysicsWorld>(*this)),
      input_(std::make_unique<input::InputSystem>()),
      previousCurrent_(CurrentScene()) {
    CurrentScene() = this;
    inertRoot_ = &CreateNode("[templates]", root_.get());
    inertRoot_->SetActive(false);
    // CreateNode copies this flag from parent to child as the child is made, so it has to be set
    // before a prototype is built here.
    inertRoot_->inert_ = true;
}

Scene::~Scene() {
    index_.reset();
    // Nodes go first: their components may still talk to the physics world while they are torn down.
    pendingCreate_.clear();
    // These lists hold raw pointers to components that the nodes own, so they are emptied before
    // root_ goes.
    pendingStart_.clear();
    physicsTickers_.clear();
    tickers_.clear();
    lateTickers_.clear();
    animators_.clear();
    routines_.clear();
    root_.reset();
    physics_.reset();
    if (CurrentScene() == this) CurrentScene() = previousCurrent_;
}

Scene* Scene::Current() { return CurrentScene(); }

// A null parent means the root. The child takes its inert and active state from the parent at this
// moment; the parent owns it, and the returned reference stays valid as children_ grows.
Node& Scene::CreateNode(std::string name, Node* parent) {
    if (!parent) parent = root_.get();
    auto node = std::make_unique<Node>(*this, std::move(name));
    Node& ref = *node;
    ref.parent_ = parent;
    ref.inert_ = parent->inert_;
    ref.activeInHierarchy_ = parent->activeInHierarchy_;
    ref.worldDirty_ = true;
    parent->children_.push_back(std::move(node));
    ++structureVersion_;
    return ref;
}

render::SceneIndex& Scene::Index() const {
    if (!index_) index_ = std::make_unique<render::SceneIndex>(*this);
    return *index_;
}

// Marks the whole subtree at once, so lookups skip it from here on, and queues just its top for
// RemoveDestroyed. Ignoring a node already marked keeps it from being queued twice.
void Scene::Destroy(Node* node) {
    if (!node || node->destroyed_ || node == root_.get()) return;
    struct Mark {
        static void Run(Node& n) {
            n.destroyed_ = true;
            for (auto& c : n.children_) Run(*c);
        }
    };
    Mark::Run(*node);
    destroyQueue_.push_back(node);
}

namespace {

// A child is tested before its own descendants, and those before its next sibling. An inactive or
// destroyed child hides everything below it, which also keeps prototypes out of the results, since
// inertRoot_ is inactive.
template <class Pred>
Node* FindFirst(Node& node, const Pred& pred) {
    for (auto i = std::size_t{0}; i < node.ChildCount(); ++i) {
        Node* child = node.Child(i);
        if (!child->ActiveSelf() || child->IsDestroyed()) continue;
        if (pred(*child)) return child;
        if (Node* found = FindFirst(*child, pred)) return found;
    }
    return nullptr;
}

template <class Pred>
void FindEvery(Node& node, const Pred& pred, std::vector<Node*>& out) {
    for (auto i = std::size_t{0}; i < node.ChildCount(); ++i) {
        Node* child = node.Child(i);
        if (!child->ActiveSelf() || child->IsDestroyed()) continue;
        if (pred(*child)) out.push_back(child);
        FindEvery(*child, pred, out);
    }
}

}  // namespace

Node* Scene::FindByName(std::string_view name) const {
    return FindFirst(*root_, [name](const Node& n) { return n.Name() == name; });
}

Node* Scene::FindWithTag(std::string_view tag) const {
    return FindFirst(*root_, [tag](const Node& n) { return n.Tag() == tag; });
}

std::vector<Node*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<Node*> out;
    FindEvery(
        *root_, [tag](const Node& n) { return n.Tag() == tag; }, out);
    return out;
}

Template& Scene::RegisterTemplate(std::string name, Template::Builder builder) {
    templates_.push_back(std::make_unique<Template>(*this, std::move(name), std::move(builder)));
    return *templates_.back();
}

Template* Scene::FindTemplate(std::string_view name) const {
    for (const auto& t : templates_) {
        if (t->Name() == name) return t.get();
    }
    return nullptr;
}

// While buildDepth_ is above 0, RegisterComponent leaves components pending, so OnCreate does not
// run on a half-built tree. The depth must come down on a throw too, or later components would
// stay pending.
Node& Scene::BuildTemplate(const Template& tmpl, Node* parent) {
    ++buildDepth_;
    Node& root = CreateNode(tmpl.Name(), parent);
    templateOf_[&root] = &tmpl;
    try {
        tmpl.builder_(root);
    } catch (...) {
        --buildDepth_;
        throw;
    }
    --buildDepth_;
    return root;
}

Node& Scene::Instantiate(const Template& tmpl, Vec3 position, Quat rotation, Node* parent) {
    // Holds the depth over the placing as well, so OnCreate sees the final position. An
    // Instantiate called from inside a builder ends at a depth above 0 and leaves its components
    // to the outermost call.
    ++buildDepth_;
    Node* root = nullptr;
    try {
        root = &BuildTemplate(tmpl, parent);
        root->SetPositionAndRotation(position, rotation);
    } catch (...) {
        --buildDepth_;
        throw;
    }
    --buildDepth_;
    if (buildDepth_ == 0) FlushCreates();
    return *root;
}

const Template* Scene::SourceTemplate(const Node& node) const {
    const auto it = templateOf_.find(&node);
    return it == templateOf_.end() ? nullptr : it->second;
}

void Scene::RegisterComponent(Component& component, unsigned hooks) {
    if (component.node_->inert_) return;
    component.hooks_ = hooks;
    pendingCreate_.push_back(&component);
    if (buildDepth_ == 0) FlushCreates();
}

void Scene::FlushCreates() {
    // Index loop: OnCreate may make further components.
    for (std::size_t i = 0; i < pendingCreate_.size(); ++i) {
        Component* c = pendingCreate_[i];
        if (c->created_) continue;
        // Set before the hook runs: if OnCreate adds a component, RegisterComponent enters this
        // function again from the first entry, and the flag keeps handled entries from being
        // created twice.
        c->created_ = true;
        if (c->hooks_ & kHookPhysicsTick) physicsTickers_.push_back(c);
        if (c->hooks_ & kHookTick) tickers_.push_back(c);
        if (c->hooks_ & kHookLateTick) lateTickers_.push_back(c);
        if (c->hooks_ & kHookAnimation) animators_.push_back(c);
        if (c->hooks_ & kHookStart)
            pendingStart_.push_back(c);
        else
            startWithoutHook_.push_back(c);
        Guard(*c, "OnCreate", [c] { c->OnCreate(); });
    }
    pendingCreate_.clear();
}

void Scene::StartPending() {
    // Components without a start hook of their own start at the first frame after their creation,
    // whatever their state: there is nothing to wait for.
    for (Component* c : startWithoutHook_) c->started_ = true;
    startWithoutHook_.clear();
    if (pendingStart_.empty()) return;
    // Index loop with compaction in place: OnStart may create components (appended here).
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c->started_ || c->node_->destroyed_) continue;
        // A component that cannot start yet is kept for a later call. kept never passes i, so
        // unread entries are not overwritten: with A inactive, B ready and C inactive, B starts
        // and the list ends as A, C.
        if (!c->IsActiveAndEnabled()) {
            pendingStart_[kept++] = c;
            continue;
        }
        c->started_ = true;
        Guard(*c, "OnStart", [c] { c->OnStart(); });
    }
    pendingStart_.resize(kept);
}

void Scene::RunFrame(double frameSeconds) {
    // Written as a negation so that NaN, which fails the comparison, becomes 0 as negative values
    // do.
    if (!(frameSeconds >= 0.0)) frameSeconds = 0.0;
    CurrentScene() = this;
    time_.unscaledFrameDuration = static_cast<float>(frameSeconds);
    time_.frameDuration = static_cast<float>(frameSeconds * time_.timeScale);
    time_.unscaledTime += frameSeconds;
    time_.time += frameSeconds * time_.timeScale;
    input_->BeginFrame(time_.unscaledTime);

    StartPending();

    physicsAccumulator_ += frameSeconds * time_.timeScale;
    // A frame may run no step, one or several, and the rest carries over: at time scale 1, 0.05 s
    // runs two steps of 0.02 and leaves 0.01. The slack can leave the remainder a hair below zero.
    while (physicsAccumulator_ + kDueSlack >= Time::kFixedStep) {
        physicsAccumulator_ -= Time::kFixedStep;
        time_.inPhysicsStep = true;
        for (std::size_t i = 0; i < physicsTickers_.size(); ++i) {
            Component* c = physicsTickers_[i];
            if (c && c->started_ && c->IsActiveAndEnabled()) Guard(*c, "PhysicsTick", [c] { c->PhysicsTick(); });
        }
        physics_->Step(Time::kFixedStep);
        time_.inPhysicsStep = false;
        ++time_.physicsStepCount;
        if (index_) index_->CaptureStep();
    }

    // Called again for components created or made active during the physics steps; without it they
    // would miss this frame's Tick.
    StartPending();
    // By index, since a tick may add components. One added now is reached by this loop but not yet
    // started, so its first Tick comes next frame.
    for (std::size_t i = 0; i < tickers_.size(); ++i) {
        Component* c = tickers_[i];
        if (c && c->started_ && c->IsActiveAndEnabled()) Guard(*c, "Tick", [c] { c->Tick(); });
    }
    RunRoutines();
    for (std::size_t i = 0; i < lateTickers_.size(); ++i) {
        Component* c = lateTickers_[i];
        if (c && c->started_ && c->IsActiveAndEnabled()) Guard(*c, "LateTick", [c] { c->LateTick(); });
    }
    const float dt = time_.frameDuration;
    for (std::size_t i = 0; i < animators_.size(); ++i) {
        Component* c = animators_[i];
        if (c && c->started_ && c->IsActiveAndEnabled())
            Guard(*c, "AnimationUpdate", [c, dt] { c->AnimationUpdate(dt); });
    }
    // Comes before CaptureFrame, so that the index does not take poses from nodes about to go.
    RemoveDestroyed();
    if (index_) index_->CaptureFrame();
    ++time_.frameCount;
}

void Scene::StartRoutine(Component& owner, std::string_view name, std::function<float()> interval,
                         std::function<void()> body) {
    const double due = time_.time + static_cast<double>(interval());
    for (auto& r : routines_) {
        if (r->owner == &owner && r->name == name) {
            r->interval = std::move(interval);
            r->body = std::move(body);
            r->due = due;
            r->stopped = false;
            return;
        }
    }
    routines_.push_back(std::make_unique<Routine>(
        Routine{&owner, std::string(name), std::move(interval), std::move(body), due, false}));
}

void Scene::StopRoutine(const Component& owner, std::string_view name) {
    for (auto& r : routines_) {
        if (r->owner == &owner && r->name == name) r->stopped = true;
    }
}

bool Scene::IsRoutineRunning(const Component& owner, std::string_view name) const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [&](const auto& r) { return r->owner == &owner && r->name == name && !r->stopped; });
}

void Scene::RunRoutines() {
    // Index loop over stable objects: a routine may start or stop routines. Stopped routines stay
    // for a restart; they go with their owner.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        Routine* r = routines_[i].get();
        if (r->stopped) continue;
        const Node& node = r->owner->GetNode();
        // Looks at the node, not at whether the component is enabled. A routine that falls due
        // while its node is inactive runs once when the node is active again.
        if (node.destroyed_ || !node.activeInHierarchy_) continue;
        if (time_.time + kDueSlack < r->due) continue;
        Guard(*r->owner, r->name.c_str(), [r] { r->body(); });
        if (r->stopped) continue;
        float interval = 0.0f;
        Guard(*r->owner, r->name.c_str(), [r, &interval] { interval = r->interval(); });
        // Adding to the old due time keeps the beat: with an interval of 0.1, due at 1.0 and run
        // at 1.03, the next is 1.1. Run at 1.25 instead, 1.1 has passed and the check below gives
        // 1.35.
        r->due += interval;
        // At most one run per frame: a routine that fell behind waits a whole interval from now.
        if (r->due <= time_.time) r->due = time_.time + interval;
    }
}

void Scene::CollectForRemoval(Node& node) {
    for (auto& c : node.components_) {
        Component* comp = c.get();
        if (comp->created_) Guard(*comp, "OnDestroy", [comp] { comp->OnDestroy(); });
    }
    for (auto& child : node.children_) CollectForRemoval(*child);
}

void Scene::RemoveDestroyed() {
    if (destroyQueue_.empty()) return;
    // Only the tops of destroyed subtrees: the rest go with them.
    std::vector<Node*> tops;
    for (Node* n : destroyQueue_) {
        // If a child and then its parent were destroyed, both are queued; the child's parent is
        // marked, so the child is left out here.
        if (!n->parent_ || !n->parent_->destroyed_) tops.push_back(n);
    }
    // Cleared before the OnDestroy calls, so that nodes they destroy stay queued for the next
    // frame.
    destroyQueue_.clear();
    for (Node* n : tops) CollectForRemoval(*n);

    // The tests below read the component's node, so they have to run before the nodes are freed.
    const auto dying = [](const Component* c) { return c->node_->destroyed_; };
    std::erase_if(physicsTickers_, dying);
    std::erase_if(tickers_, dying);
    std::erase_if(lateTickers_, dying);
    std::erase_if(animators_, dying);
    std::erase_if(pendingStart_, dying);
    std::erase_if(startWithoutHook_, dying);
    std::erase_if(pendingCreate_, dying);
    std::erase_if(routines_, [](const auto& r) { return r->owner->node_->destroyed_; });
    std::erase_if(templateOf_, [](const auto& entry) { return entry.first->destroyed_; });

    for (Node* n : tops) {
        auto& siblings = n->parent_->children_;
        std::erase_if(siblings, [n](const auto& child) { return child.get() == n; });
    }
    ++structureVersion_;
}

void Scene::ReportError(const Component* component, const char* hook, std::string_view what) {
    ++errorCount_;
    std::string line = "error in ";
    line += hook;
    if (component) {
        line += " of '";
        line += component->NodeName();
        line += "'";
    }
    line += ": ";
    line += what;
    Log::Error(line);
}

}  // namespace host
