#pragma once
// ComponentType: what the engine knows of a component class: its name in
// templates, how to make one, and its configurable fields. Classes register
// with KORVATH_REGISTER_COMPONENT in their .cpp so templates can name them.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/FieldCodec.h"

namespace korvath {

class Collider;
class Component;

class ComponentType {
public:
    template <class T> static const ComponentType& Of();
    // Registered types only.
    static const ComponentType* Find(std::string_view name);
    static std::vector<const ComponentType*> All();

    const std::string& name() const { return name_; }
    bool registered() const { return registered_; }
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const FieldInfo* FindField(std::string_view field) const;
    // The hooks the class overrides: the frame loop calls only those, and physics hands the
    // per-step Stay only to classes with OnTriggerStay.
    enum Hook : unsigned { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kTriggerStay = 8 };
    unsigned hooks() const { return hooks_; }
    bool handlesTriggerStay() const { return hooks_ & kTriggerStay; }

    // Null for classes that cannot be made without arguments.
    std::unique_ptr<Component> Create() const;
    // The component's address as its own class, for the field functions.
    void* OwnerOf(Component& c) const { return ownerOf_(&c); }
    const void* OwnerOf(const Component& c) const { return ownerOf_(const_cast<Component*>(&c)); }

    template <class T> static bool Register(std::string name);

private:

    using Factory = std::unique_ptr<Component> (*)();
    using OwnerCast = void* (*)(Component*);
    static ComponentType& Resolve(std::type_index id, std::string fallbackName, Factory factory, OwnerCast cast);
    static bool Publish(ComponentType& type, std::string name, std::vector<FieldInfo> fields);

    std::string name_;
    bool registered_ = false;
    Factory factory_ = nullptr;
    OwnerCast ownerOf_ = nullptr;
    std::vector<FieldInfo> fields_;
    unsigned hooks_ = kFixedUpdate | kUpdate | kLateUpdate | kTriggerStay;
};

template <class Signature> using ComponentMember = Signature Component::*;

// Whether T's `hook` is still Component's own member. One out of reach or overloaded counts as overridden.
#define KORVATH_OVERRIDES(T, hook, Signature)                                                   \
    [] {                                                                                        \
        if constexpr (requires { &T::hook; })                                                   \
            return !std::is_same_v<decltype(&T::hook), ::korvath::ComponentMember<Signature>>; \
        else                                                                                    \
            return true;                                                                        \
    }()

template <class T>
const ComponentType& ComponentType::Of() {
    static ComponentType& type = []() -> ComponentType& {
        ComponentType& t = Resolve(
            typeid(T), typeid(T).name(),
            []() -> std::unique_ptr<Component> {
                if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) return std::make_unique<T>();
                else return nullptr;
            },
            [](Component* c) -> void* { return static_cast<T*>(c); });
        t.hooks_ = (KORVATH_OVERRIDES(T, FixedUpdate, void()) ? kFixedUpdate : 0u) |
                   (KORVATH_OVERRIDES(T, Update, void()) ? kUpdate : 0u) |
                   (KORVATH_OVERRIDES(T, LateUpdate, void()) ? kLateUpdate : 0u) |
                   (KORVATH_OVERRIDES(T, OnTriggerStay, void(Collider&)) ? kTriggerStay : 0u);
#undef KORVATH_OVERRIDES
        return t;
    }();
    return type;
}

template <class T>
bool ComponentType::Register(std::string name) {
    std::vector<FieldInfo> fields;
    if constexpr (DescribesFields<T>) {
        Fields<T> f(fields);
        T::Describe(f);
    }
    return Publish(const_cast<ComponentType&>(Of<T>()), std::move(name), std::move(fields));
}

} // namespace korvath

// In the component's .cpp: makes the class known to templates under its own name.
#define KORVATH_REGISTER_COMPONENT(T) \
    [[maybe_unused]] static const bool korvathRegistered_##T = ::korvath::ComponentType::Register<T>(#T)
