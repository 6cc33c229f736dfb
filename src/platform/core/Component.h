#pragma once
// Component: a piece of behaviour or data attached to a GameObject, with the
// lifecycle hooks the frame loop calls. Behaviour adds the enabled switch.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace korvath {

class GameObject;
class Transform;
class Collider;
class ComponentType;

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    // The name of the object this component sits on.
    const std::string& name() const;
    const ComponentType& type() const { return *type_; }

    // Lifecycle, in the order the frame loop calls them (see World).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationPause(bool) {}

    // Enabled (always true for plain components) and on an active object.
    bool isActiveAndEnabled() const { return enabledState_; }

    // Lookups on this component's object; see GameObject.
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Timed routines run until they finish, are stopped, or the object is
    // deactivated or destroyed (disabling the component does not stop them).
    // Starting one on an inactive object logs an error and returns an empty handle.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

protected:
    bool enabledSelf_ = true;

private:
    friend class GameObject;
    friend class Behaviour;
    friend class World;
    friend void Destroy(Component&, float);

    GameObject* gameObject_ = nullptr;
    const ComponentType* type_ = nullptr;
    uint32_t sequence_ = 0;         // creation order within the object
    bool awoken_ = false;
    bool started_ = false;
    bool enabledState_ = false;      // OnEnable called and OnDisable not since
    bool destroyQueued_ = false;
    bool destroyed_ = false;
    std::vector<std::shared_ptr<detail::RoutineRecord>> routines_;
};

class Behaviour : public Component {
public:
    bool enabled() const { return enabledSelf_; }
    // Runs OnEnable or OnDisable at once when the object is active.
    void SetEnabled(bool value);
};

} // namespace korvath

#include "platform/core/GameObject.h"

namespace korvath {

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

} // namespace korvath
