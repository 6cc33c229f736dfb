// Objects and their lifecycle: creation, activation, destruction, cloning.
//
// Sections: creation and components; activation; lookups; lifecycle steps of
// World::State; Instantiate, Destroy and DontDestroyOnLoad.

#include "platform/core/GameObject.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

#include "platform/core/HookGuard.h"
#include "platform/core/Transform.h"
#include "platform/core/WorldState.h"
#include "platform/log/Log.h"

namespace korvath {

namespace {
// Builds game objects, switches them on and off, looks them up, copies them and takes them down,
// running component hooks at each step. New objects enter the current world's list through one
// path; when a construction scope is open they only collect there, and their hooks run together
// once the outermost scope closes. Activation and destruction walk the transform tree using flags
// kept on each object and component. Hooks may change the tree while it is being walked, so flags
// are set before a hook runs and read again after it. Destruction leaves empty slots in the list,
// which are removed in a separate step.
World::State& S() { return World::Current().state(); }
} // namespace

void LogHookFailure(const Component& c, const char* hook, const char* what) {
    if (what) Log::Error(c.type().name(), ".", hook, " on \"", c.name(), "\" failed: ", what);
    else Log::Error(c.type().name(), ".", hook, " on \"", c.name(), "\" failed");
}

// --- creation and components ---

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject::~GameObject() {
    // Components go in reverse order, the Transform last.
    while (!components_.empty()) {
        // Expire runs while the component is still whole; pop_back then frees it.
        components_.back()->Expire();
        components_.pop_back();
    }
}

GameObject& GameObject::Create(std::string name) { return S().NewObject(std::move(name), nullptr); }

GameObject& GameObject::Create(std::string name, Transform* parent) { return S().NewObject(std::move(name), parent); }

void GameObject::SetLayer(int layer) {
    // Debug builds stop here on a bad layer; with asserts off the value is clamped, so 40 becomes
    // 31 and -3 becomes 0.
    assert(layer >= 0 && layer < 32 && "layers are 0 to 31");
    layer_ = std::clamp(layer, 0, 31);
}

// Takes ownership and wires the component to this object. The first one attached gets sequence 0
// and is taken to be the Transform, so NewObject must attach that before anything else. On an
// inactive object, or one under construction, no hook runs here; AwakeAndEnable catches up later,
// guided by awoken_.
Component& GameObject::Attach(std::unique_ptr<Component> component, const ComponentType& type) {
    assert(component && "component type has no default constructor");
    Component& c = *component;
    c.gameObject_ = this;
    c.type_ = &type;
    c.sequence_ = nextComponentSequence_++;
    hooks_ |= type.hooks();
    components_.push_back(std::move(component));
    if (c.sequence_ == 0) transform_ = static_cast<Transform*>(&c);
    if (activeInHierarchy_ && !constructing_) {
        auto& s = S();
        c.awoken_ = true;
        InvokeHook(c, "Awake", &Component::Awake);
        // Awake may have deactivated the object or switched the component off, so the conditions
        // are read again before OnEnable.
        if (activeInHierarchy_ && c.enabledSelf_ && !c.destroyed_) s.Enable(c);
    }
    return c;
}

Component* GameObject::AddComponent(const ComponentType& type) {
    auto component = type.Create();
    if (!component) {
        Log::Error("AddComponent: ", type.name(), " cannot be made without arguments (on \"", name, "\")");
        return nullptr;
    }
    return &Attach(std::move(component), type);
}

// --- activation ---

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    // During construction only the flag is recorded; FinishConstruction works out the effective
    // state from it.
    if (constructing_ || dead_) return;
    Transform* parent = transform_->parent();
    bool parentActive = parent ? parent->gameObject().activeInHierarchy_ : true;
    // Under an inactive parent nothing changes yet. Activate reads activeSelf_ when the parent
    // comes on.
    if (!parentActive) return;
    if (value) S().Activate(*this);
    else S().Deactivate(*this);
}

// --- lookups ---

void GameObject::VisitObjects(const std::function<void(GameObject&)>& visit) {
    visit(*this);
    // The size is read on each pass because the visitor may add children. Parents are visited
    // before their children, an order DestroyNow relies on when it walks its list backwards.
    for (size_t i = 0; i < transform_->children_.size(); ++i) transform_->children_[i]->gameObject().VisitObjects(visit);
}

GameObject* GameObject::ParentObject() const {
    Transform* p = transform_->parent();
    return p ? &p->gameObject() : nullptr;
}

std::vector<GameObject*> GameObject::AllLiveObjects() {
    std::vector<GameObject*> out;
    // A slot is null between DestroyNow and the next CompactObjects, hence the null test in each
    // scan of this list.
    for (auto& o : S().objects)
        if (o && !o->dead_) out.push_back(o.get());
    return out;
}

// A plain name matches an active object at any depth. A slash ties the search to roots: "/a/b/c"
// loses its leading slash, then splits into root "a" and rest "b/c", while "/a" leaves the rest
// empty and yields the root itself.
GameObject* GameObject::Find(std::string_view path) {
    bool rootOnly = !path.empty() && path.front() == '/';
    if (rootOnly) path.remove_prefix(1);
    size_t slash = path.find('/');
    if (slash == std::string_view::npos && !rootOnly) {
        for (auto& o : S().objects)
            if (o && !o->dead_ && o->activeInHierarchy_ && o->name == path) return o.get();
        return nullptr;
    }
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (auto& o : S().objects) {
        if (!o || o->dead_ || o->transform_->parent() || o->name != rootName) continue;
        Transform* t = rest.empty() ? o->transform_ : o->transform_->Find(rest);
        // With several roots of the same name, one that lacks an active match does not end the
        // search; the next is tried.
        if (t && t->gameObject().activeInHierarchy_) return &t->gameObject();
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
    for (auto& o : S().objects)
        if (o && !o->dead_ && o->activeInHierarchy_ && o->tag == t) return o.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    for (auto& o : S().objects)
        if (o && !o->dead_ && o->activeInHierarchy_ && o->tag == t) out.push_back(o.get());
    return out;
}

// --- lifecycle steps ---

GameObject& World::State::NewObject(std::string name, Transform* parent) {
    // The constructor is private, so make_unique cannot reach it.
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject& o = *owned;
    o.sequence_ = nextObjectSequence++;
    o.constructing_ = construction != nullptr;
    objects.push_back(std::move(owned));
    if (construction) construction->push_back(&o);

    // activeInHierarchy_ is still false here, so Attach runs no hooks for the Transform.
    o.Attach(std::unique_ptr<Component>(new Transform), ComponentType::Of<Transform>());
    Transform& t = *o.transform_;
    if (parent) {
        o.scene_ = parent->gameObject().scene_;
        t.parent_ = parent;
        parent->children_.push_back(&t);
    } else {
        o.scene_ = &SceneForNewObjects();
        // Only parentless objects are listed in the scene's roots; a child just takes its parent's
        // scene.
        o.scene_->roots_.push_back(&t);
    }
    if (!o.constructing_) o.activeInHierarchy_ = !parent || parent->gameObject().activeInHierarchy_;
    return o;
}

void World::State::Enable(Component& c) {
    // Set before the hook, so isActiveAndEnabled() is already true inside OnEnable.
    c.enabledState_ = true;
    InvokeHook(c, "OnEnable", &Component::OnEnable);
    if (!c.started_) pendingStart.push_back(&c);
}

void World::State::Disable(Component& c) {
    // Cleared first, so a deactivation triggered from inside OnDisable does not call the hook a
    // second time.
    c.enabledState_ = false;
    InvokeHook(c, "OnDisable", &Component::OnDisable);
}

void World::State::AwakeAndEnable(GameObject& o) {
    // The Transform (always first) has no hooks.
    for (size_t i = 1; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.destroyed_) continue;
        if (!c.awoken_) {
            c.awoken_ = true;
            InvokeHook(c, "Awake", &Component::Awake);
        }
        if (o.activeInHierarchy_ && c.enabledSelf_ && !c.enabledState_ && !c.destroyed_) Enable(c);
    }
}

void World::State::Activate(GameObject& o) {
    o.activeInHierarchy_ = true;
    AwakeAndEnable(o);
    // Iterates over a copy because hooks may reparent children and alter the list.
    std::vector<Transform*> children = o.transform_->children_;
    for (Transform* child : children) {
        GameObject& g = child->gameObject();
        // Stops descending if a hook switched this object off again. A child with its own flag off
        // stays off, along with everything below it.
        if (o.activeInHierarchy_ && g.activeSelf_ && !g.activeInHierarchy_ && !g.dead_) Activate(g);
    }
}

void World::State::Deactivate(GameObject& o) {
    // Dropped before the hooks, so a component added from OnDisable is not awoken. The children's
    // activeSelf_ is left alone, which lets a later Activate restore the same pattern.
    o.activeInHierarchy_ = false;
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.enabledState_) Disable(c);
        // Also reaches disabled components, whose routines may still be running.
        StopRoutinesOf(c);
    }
    std::vector<Transform*> children = o.transform_->children_;
    for (Transform* child : children)
        if (child->gameObject().activeInHierarchy_) Deactivate(child->gameObject());
}

void World::State::FinishConstruction(std::vector<Ref<GameObject>>& built) {
    // First the whole tree becomes active, so that Awake finds its neighbours;
    // then the hooks run in creation order (parents were created before children).
    for (auto& ref : built) {
        GameObject* o = ref.get();
        if (!o) continue;
        o->constructing_ = false;
        Transform* parent = o->transform_->parent();
        // Reads the parent's result, so a parent must come earlier in the list than its children.
        o->activeInHierarchy_ = o->activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    }
    for (auto& ref : built) {
        // Fetched again, as a hook of an earlier object may have destroyed this one.
        GameObject* o = ref.get();
        if (o && !o->dead_ && o->activeInHierarchy_) AwakeAndEnable(*o);
    }
}

void World::State::DestroyNow(GameObject& root) {
    if (root.dead_) return;
    std::vector<GameObject*> tree;
    root.VisitObjects([&](GameObject& o) { tree.push_back(&o); });
    for (GameObject* o : tree) {
        o->destroyQueued_ = true;
        // OnDisable runs across the whole tree before the first OnDestroy.
        for (size_t i = 0; i < o->components_.size(); ++i)
            if (o->components_[i]->enabledState_) Disable(*o->components_[i]);
    }
    for (GameObject* o : tree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            StopRoutinesOf(c);
            // A component that never had Awake gets no OnDestroy either.
            if (c.awoken_ && !c.destroyed_) InvokeHook(c, "OnDestroy", &Component::OnDestroy);
            c.destroyed_ = true;
        }
        o->activeInHierarchy_ = false;
    }
    root.transform_->Detach();
    // Children before parents, so no object outlives its parent's memory.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* o = *it;
        o->dead_ = true;
        for (auto& c : o->components_) c->Expire();
        o->Expire();
    }
    for (auto& slot : objects)
        if (slot && slot->dead_) slot.reset();
    hasDeadEntries = true;
}

void World::State::DestroyNow(Component& c) {
    GameObject& o = c.gameObject();
    if (c.destroyed_ || o.dead_) return;
    if (c.enabledState_) Disable(c);
    StopRoutinesOf(c);
    if (c.awoken_) InvokeHook(c, "OnDestroy", &Component::OnDestroy);
    c.destroyed_ = true;
    c.Expire();
    // Frees the component; c must not be used after this.
    std::erase_if(o.components_, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    // Rebuilt from what remains, because another component may share a bit: removing one with
    // hooks 3 beside one with hooks 2 leaves 2.
    o.hooks_ = 0;
    for (auto& rest : o.components_) o.hooks_ |= rest->type().hooks();
}

void World::State::MoveToScene(GameObject& root, Scene& scene) {
    // Expects a root object, as the scene lists hold nothing else.
    if (root.scene_ == &scene) return;
    std::erase(root.scene_->roots_, root.transform_);
    scene.roots_.push_back(root.transform_);
    root.VisitObjects([&](GameObject& o) { o.scene_ = &scene; });
}

void World::State::CompactObjects() {
    if (!hasDeadEntries) return;
    std::erase_if(objects, [](const std::unique_ptr<GameObject>& p) { return !p; });
    hasDeadEntries = false;
}

ConstructionScope::ConstructionScope() {
    auto& s = S();
    // Only the outermost scope owns the list. Nested scopes do nothing, so their objects wait for
    // the outer one to close.
    if (!s.construction) {
        s.construction = &built_;
        owner_ = true;
    }
}

ConstructionScope::~ConstructionScope() {
    if (!owner_) return;
    auto& s = S();
    // Cleared before the hooks run, so objects created from Awake are built the normal way and not
    // added to the list being walked.
    s.construction = nullptr;
    s.FinishConstruction(built_);
}

// --- Instantiate, Destroy, DontDestroyOnLoad ---

namespace {

class CloneContext final : public FieldContext {
public:
    std::unordered_map<const Object*, Object*> map;
    Object* Map(const Object* original) const override {
        auto it = map.find(original);
        // Null means the original lies outside the cloned tree, or its component could not be
        // made.
        return it == map.end() ? nullptr : it->second;
    }
};

GameObject& CloneTree(const GameObject& original, Transform* parent, CloneContext& ctx,
                      std::vector<std::pair<const Component*, Component*>>& pairs) {
    GameObject& copy = S().NewObject(original.name, parent);
    copy.tag = original.tag;
    copy.SetLayer(original.layer());
    // Runs no hooks, since callers hold a ConstructionScope.
    copy.SetActive(original.activeSelf());
    ctx.map[&original] = &copy;
    const auto& comps = original.components();
    for (size_t i = 0; i < comps.size(); ++i) {
        const Component& from = *comps[i];
        // NewObject already made the copy's Transform, so index 0 maps to it instead of adding a
        // second.
        Component* to = i == 0 ? &copy.transform() : copy.AddComponent(from.type());
        if (!to) continue;
        if (auto* b = dynamic_cast<const Behaviour*>(&from)) static_cast<Behaviour*>(to)->SetEnabled(b->enabled());
        ctx.map[&from] = to;
        pairs.emplace_back(&from, to);
    }
    for (Transform* child : original.transform().children()) CloneTree(child->gameObject(), &copy.transform(), ctx, pairs);
    return copy;
}

} // namespace

GameObject& Instantiate(const GameObject& original, Transform* parent) {
    ConstructionScope scope;
    CloneContext ctx;
    std::vector<std::pair<const Component*, Component*>> pairs;
    GameObject& copy = CloneTree(original, parent, ctx, pairs);
    // Fields are copied only once the whole tree exists, so a reference to an object cloned later
    // can still be mapped.
    for (auto& [from, to] : pairs) {
        for (const FieldInfo& f : from->type().fields())
            f.copy(from->type().OwnerOf(*from), to->type().OwnerOf(*to), ctx);
        if (auto* t = dynamic_cast<Transform*>(to)) t->Changed();  // its fields were written directly
    }
    return copy;
}

GameObject& Instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation, Transform* parent) {
    // Keeps the inner Instantiate from finishing construction, so Awake already sees the given
    // position and rotation.
    ConstructionScope scope;
    GameObject& copy = Instantiate(original, parent);
    copy.transform().SetPositionAndRotation(position, rotation);
    return copy;
}

void Destroy(GameObject& object, float delay) {
    auto& s = S();
    if (object.dead_) return;
    object.destroyQueued_ = true;
    // At time 10 a delay of 2.5 falls due at 12.5; a negative delay counts as zero.
    // destroyPending() turns true at once, even with a long delay.
    s.destroyQueue.push_back({&object, nullptr, s.time + std::max(0.0f, delay)});
}

void Destroy(Component& component, float delay) {
    // Code here dereferences transform_ without a null test, so the Transform has to last as long
    // as its object.
    if (dynamic_cast<Transform*>(&component)) {
        Log::Error("Destroy: a Transform cannot be destroyed; destroy its object instead (\"", component.name(), "\")");
        return;
    }
    auto& s = S();
    component.destroyQueued_ = true;
    s.destroyQueue.push_back({nullptr, &component, s.time + std::max(0.0f, delay)});
}

void DestroyImmediate(GameObject& object) { S().DestroyNow(object); }

void DontDestroyOnLoad(GameObject& object) {
    auto& s = S();
    // Moves the topmost ancestor, so calling this on a child keeps its whole tree.
    s.MoveToScene(object.transform().root().gameObject(), *s.keepAlive);
}

} // namespace korvath
