/*
 * Keeps the process-wide table of component types. Resolve creates or finds the entry for a C++
 * type, and Publish then gives it a template name and fields. Find and All see published types
 * only, while unpublished ones can still be created through their own ComponentType.
 */
#include "platform/core/ComponentType.h"

#include <map>
#include <mutex>

#include "platform/core/Component.h"
#include "platform/log/Log.h"

namespace korvath {

namespace {
// Process-wide and read-only once the program runs: types register from static
// initialisers, and worlds on several threads only read. The lock covers
// types first seen at run time (unregistered ones made by AddComponent).
struct Registry {
    std::mutex mutex;
    // Owns every type, registered or not; byName only points into it. Entries are never removed,
    // so references handed out stay valid.
    std::map<std::type_index, std::unique_ptr<ComponentType>> byType;
    std::map<std::string, ComponentType*, std::less<>> byName;
};
Registry& TheRegistry() {
    // Built on first use, so static initialisers in any source file can register whatever their
    // order.
    static Registry r;
    return r;
}
} // namespace

ComponentType& ComponentType::Resolve(std::type_index id, std::string fallbackName, Factory factory, OwnerCast cast) {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto& slot = r.byType[id];
    // The first call for a type decides its name, factory and cast; later calls get the same entry
    // and their arguments are ignored.
    if (!slot) {
        slot = std::make_unique<ComponentType>();
        slot->name_ = std::move(fallbackName);
        slot->factory_ = factory;
        slot->ownerOf_ = cast;
    }
    return *slot;
}

bool ComponentType::Publish(ComponentType& type, std::string name, std::vector<FieldInfo> fields) {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto [it, inserted] = r.byName.emplace(name, &type);
    // Publishing the same type again under its name passes and replaces its fields. A different
    // type under a taken name is refused and left unchanged.
    if (!inserted && it->second != &type) {
        Log::Error("Component name \"", name, "\" is registered twice");
        return false;
    }
    type.name_ = std::move(name);
    type.fields_ = std::move(fields);
    type.registered_ = true;
    return true;
}

const ComponentType* ComponentType::Find(std::string_view name) {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentType::All() {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    std::vector<const ComponentType*> out;
    for (auto& [name, type] : r.byName) out.push_back(type);
    return out;
}

std::unique_ptr<Component> ComponentType::Create() const { return factory_(); }

const FieldInfo* ComponentType::FindField(std::string_view field) const {
    // The pointer returned leads into fields_, so publishing the type again invalidates it.
    for (auto& f : fields_)
        if (f.name == field) return &f;
    return nullptr;
}

} // namespace korvath
