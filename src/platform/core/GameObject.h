#pragma once
// GameObject: a named scene object with a tag, a layer, an active flag, a
// Transform and an ordered list of components. The world owns it; hold it
// beyond one call through Ref<GameObject>.

#include <cassert>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace korvath {

class Component;
class ComponentType;
class Scene;
class Transform;

class GameObject : public Object {
public:
    // A new active object at the origin, in the scene being built or else the active scene.
    static GameObject& Create(std::string name = "GameObject");
    static GameObject& Create(std::string name, Transform* parent);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";

    int layer() const { return layer_; }
    void SetLayer(int layer);
    bool CompareTag(std::string_view t) const { return tag == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs Awake/OnEnable or OnDisable down the hierarchy at once; deactivating
    // stops the routines of every object that leaves the active hierarchy.
    void SetActive(bool value);

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }
    // True once Destroy was called on it (it still exists until the end of the frame).
    bool destroyPending() const { return destroyQueued_; }

    // Components in the order they were added; the Transform is the first.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The ComponentType::Hook bits some component of the object overrides.
    unsigned hooks() const { return hooks_; }

    template <class T> T& AddComponent();
    // Null (with an error logged) when the type cannot be made without arguments.
    Component* AddComponent(const ComponentType& type);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // This object first, then its children depth-first; inactive objects only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its parents.
    template <class T> T* GetComponentInParent() const;

    // Active objects only, in creation order; "a/b" finds b under a root named a.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    // Enabled components on active objects, in creation order.
    template <class T> static T* FindObjectOfType();
    template <class T> static std::vector<T*> FindObjectsOfType();

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend class Behaviour;
    friend void Destroy(GameObject&, float);

    explicit GameObject(std::string name);
    Component& Attach(std::unique_ptr<Component> component, const ComponentType& type);
    void VisitObjects(const std::function<void(GameObject&)>& visit);
    GameObject* ParentObject() const;
    static std::vector<GameObject*> AllLiveObjects();

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    uint64_t sequence_ = 0;          // creation order within the world
    uint32_t nextComponentSequence_ = 0;
    unsigned hooks_ = 0;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyQueued_ = false;
    bool constructing_ = false;      // part of a tree being built: no hooks yet
    bool dead_ = false;              // destroyed, waiting for removal from the world's list
};

// Builds a copy of a live object tree; refs inside the tree point into the copy.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation,
                        Transform* parent = nullptr);

// Takes effect at the end of the frame, or after `delay` seconds of game time.
void Destroy(GameObject& object, float delay = 0);
void Destroy(Component& component, float delay = 0);
// At once: for tools and teardown, never from a hook of the object itself.
void DestroyImmediate(GameObject& object);
// Keeps the object's whole tree alive across single scene loads.
void DontDestroyOnLoad(GameObject& object);

} // namespace korvath

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"

namespace korvath {

template <class T> T& GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    return static_cast<T&>(Attach(std::make_unique<T>(), ComponentType::Of<T>()));
}

template <class T> T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    const_cast<GameObject*>(this)->VisitObjects([&](GameObject& o) {
        if (!found && (includeInactive || o.activeInHierarchy())) found = o.GetComponent<T>();
    });
    return found;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    const_cast<GameObject*>(this)->VisitObjects([&](GameObject& o) {
        if (includeInactive || o.activeInHierarchy())
            for (T* t : o.GetComponents<T>()) out.push_back(t);
    });
    return out;
}

template <class T> T* GameObject::FindObjectOfType() {
    for (GameObject* o : AllLiveObjects())
        if (o->activeInHierarchy())
            for (T* t : o->GetComponents<T>())
                if (t->isActiveAndEnabled()) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::FindObjectsOfType() {
    std::vector<T*> out;
    for (GameObject* o : AllLiveObjects())
        if (o->activeInHierarchy())
            for (T* t : o->GetComponents<T>())
                if (t->isActiveAndEnabled()) out.push_back(t);
    return out;
}

} // namespace korvath

namespace korvath {

template <class T> T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->ParentObject())
        if (T* found = o->GetComponent<T>()) return found;
    return nullptr;
}

template <class T>
void FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Object, T>>>::Read(Ref<T>& v, const nlohmann::json& j,
                                                                              const FieldContext& c) {
    v = nullptr;
    if (!j.is_string()) return;
    GameObject* object = c.Resolve(j.get<std::string>());
    if (!object) return;
    if constexpr (std::is_same_v<T, GameObject>) v = object;
    else v = object->GetComponent<T>();
}

template <class T>
nlohmann::json FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Object, T>>>::Write(const Ref<T>& v,
                                                                                          const FieldContext& c) {
    T* target = v.get();
    if (!target) return nullptr;
    const GameObject* object;
    if constexpr (std::is_same_v<T, GameObject>) object = target;
    else object = &target->gameObject();
    std::string path = c.PathOf(object);
    if (path.empty()) return nullptr;
    return path;
}

} // namespace korvath

#include "platform/core/Transform.h"
#include "platform/core/Scene.h"
