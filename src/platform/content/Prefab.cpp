// Prefab templates: checking on load, building on instantiate.

#include "platform/content/Prefab.h"

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <sstream>

#include "platform/content/PrefabLibrary.h"
#include "platform/content/PrefabRef.h"
#include "platform/core/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/WorldState.h"
#include "platform/log/Log.h"

namespace korvath {

namespace {

// The object's path in the template and the reason it was turned down. Parse joins the two as
// "where: what".
struct Refusal {
    std::string where;
    std::string what;
};

// Answers "is there an object at this path?" over a parsed tree.
class TreeContext final : public FieldContext {
public:
    // Keeps a reference to the tree, so the root must outlive it and be fully read before it is
    // asked.
    TreeContext(const Prefab::Node& root, const PrefabLibrary* library) : root_(root), library_(library) {}
    // Walks down by child name, one path part per turn, and the first child with that name wins.
    // For "Body/Arm" the first turn takes "Body" and leaves "Arm"; the second finds no slash,
    // takes "Arm" and leaves an empty path, which ends the loop. An empty path therefore means the
    // root, as "." does. Objects inside a nested prefab instance are not found, since an instance
    // node has no children here.
    bool HasPath(std::string_view path) const override {
        if (path == ".") return true;
        const Prefab::Node* node = &root_;
        while (!path.empty()) {
            size_t slash = path.find('/');
            std::string_view part = path.substr(0, slash);
            const Prefab::Node* next = nullptr;
            for (auto& c : node->children)
                if (c.name == part) { next = &c; break; }
            if (!next) return false;
            node = next;
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        }
        return true;
    }
    // Without a library no key can be looked up, so each one passes here and a wrong one shows up
    // only when it is used.
    bool HasPrefab(std::string_view key) const override { return !library_ || library_->Contains(key); }

private:
    const Prefab::Node& root_;
    const PrefabLibrary* library_;
};

// Returns the first problem found, or an empty string when every value fits. `values` must be a
// JSON object, because it.key() throws on other kinds; ReadNode and ReadComponent make sure of
// that.
std::string CheckFields(const std::vector<FieldInfo>& fields, const nlohmann::json& values, const FieldContext& ctx,
                        std::initializer_list<std::string_view> reserved) {
    for (auto it = values.begin(); it != values.end(); ++it) {
        bool isReserved = false;
        for (auto r : reserved) isReserved |= it.key() == r;
        if (isReserved) continue;
        const FieldInfo* field = nullptr;
        for (auto& f : fields)
            if (f.name == it.key()) field = &f;
        if (!field) return "unknown field \"" + it.key() + "\"";
        std::string why = field->check(it.value(), ctx);
        if (!why.empty()) return "field \"" + it.key() + "\": " + why;
    }
    return "";
}

// Turns JSON into nodes in two passes: ReadNode checks the structure and fills the tree, then
// CheckNode checks field values, which may name objects anywhere in it. The first refusal ends
// both.
class Parser {
public:
    explicit Parser(const PrefabLibrary* library) : library_(library) {}
    std::optional<Refusal> refusal;

    void ReadNode(const nlohmann::json& j, Prefab::Node& node, const std::string& parentPath) {
        if (refusal) return;
        std::string here = parentPath;
        if (!j.is_object()) return Refuse(here, "an object must be a JSON object");
        // The name is fetched ahead of the loop so that a refusal can name the object whatever
        // order its members come in.
        if (auto n = j.find("name"); n != j.end() && n->is_string()) node.name = n->get<std::string>();
        std::string shown = node.name.empty() ? std::string("(unnamed)") : node.name;
        // Paths grow from the root, as in "Squad_101/Unit_0".
        here = parentPath.empty() ? shown : parentPath + "/" + shown;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            const auto& v = it.value();
            if (key == "name") {
                if (!v.is_string() || v.get<std::string>().empty()) return Refuse(here, "\"name\" must be a non-empty string");
            } else if (key == "tag") {
                if (!v.is_string()) return Refuse(here, "\"tag\" must be a string");
                node.tag = v.get<std::string>();
            } else if (key == "layer") {
                // The type test must come first, since get throws on a value that is not a number.
                // 8.0 is refused too, because the JSON library holds it as a floating-point
                // number.
                if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 31)
                    return Refuse(here, "\"layer\" must be a whole number from 0 to 31");
                node.layer = v.get<int>();
            } else if (key == "active") {
                if (!v.is_boolean()) return Refuse(here, "\"active\" must be true or false");
                node.active = v.get<bool>();
            } else if (key == "transform") {
                if (!v.is_object()) return Refuse(here, "\"transform\" must be an object");
                // Stored as it is; its members are checked in CheckNode.
                node.transform = v;
            } else if (key == "prefab") {
                if (!v.is_string() || v.get<std::string>().empty()) return Refuse(here, "\"prefab\" must be a prefab key");
                node.prefab = v.get<std::string>();
                // Only the key is looked up. The other template is not read here, so templates
                // that name each other do not send the parser round in circles.
                if (library_ && !library_->Contains(node.prefab))
                    return Refuse(here, "unknown prefab \"" + node.prefab + "\"");
            } else if (key == "components") {
                if (!v.is_array()) return Refuse(here, "\"components\" must be an array");
                for (auto& c : v) {
                    ReadComponent(c, node, here);
                    if (refusal) return;
                }
            } else if (key == "children") {
                if (!v.is_array()) return Refuse(here, "\"children\" must be an array");
                for (auto& c : v) {
                    node.children.emplace_back();
                    // The reference to the new child stays valid during the call, because the
                    // recursion adds only to that child's own list.
                    ReadNode(c, node.children.back(), here);
                    if (refusal) return;
                }
            } else {
                // Refusing unknown members keeps a misspelt one from being silently ignored.
                return Refuse(here, "unknown member \"" + key + "\"");
            }
        }
        // These rules depend on several members together, so they wait until all are read. An
        // instance may leave out its name and then keeps the one of the inner template's root.
        if (node.name.empty() && node.prefab.empty()) return Refuse(here, "an object needs a \"name\"");
        if (!node.prefab.empty() && (!node.components.empty() || !node.children.empty()))
            return Refuse(here, "a prefab instance takes no components or children of its own");
    }

    void ReadComponent(const nlohmann::json& j, Prefab::Node& node, const std::string& here) {
        if (!j.is_object()) return Refuse(here, "a component must be a JSON object");
        auto type = j.find("type");
        if (type == j.end() || !type->is_string()) return Refuse(here, "a component needs a \"type\"");
        const ComponentType* t = ComponentType::Find(type->get<std::string>());
        if (!t) return Refuse(here, "unknown component \"" + type->get<std::string>() + "\"");
        if (t == &ComponentType::Of<Transform>()) return Refuse(here, "the transform is given by \"transform\"");
        // Asked at load so that such a component refuses the template now, not when it is
        // instantiated.
        if (!t->Create()) return Refuse(here, "component \"" + t->name() + "\" cannot be made from a template");
        Prefab::ComponentNode c;
        c.type = t;
        if (auto e = j.find("enabled"); e != j.end()) {
            if (!e->is_boolean()) return Refuse(here, "component " + t->name() + ": \"enabled\" must be true or false");
            c.enabled = e->get<bool>();
        }
        // Once "type" and "enabled" are removed, only real fields are left; otherwise CheckFields
        // would refuse both as unknown.
        c.fields = j;
        c.fields.erase("type");
        c.fields.erase("enabled");
        node.components.push_back(std::move(c));
    }

    // Second pass, once every path of the tree is known.
    void CheckNode(const Prefab::Node& node, const TreeContext& ctx, const std::string& parentPath) {
        // The loop over children below does not test for a refusal; this line ends the remaining
        // calls.
        if (refusal) return;
        std::string here = parentPath.empty() ? node.name : parentPath + "/" + node.name;
        std::string why = CheckFields(ComponentType::Of<Transform>().fields(), node.transform, ctx, {});
        if (!why.empty()) return Refuse(here, "transform: " + why);
        for (auto& c : node.components) {
            why = CheckFields(c.type->fields(), c.fields, ctx, {});
            if (!why.empty()) return Refuse(here, "component " + c.type->name() + ": " + why);
        }
        for (auto& child : node.children) CheckNode(child, ctx, here);
    }

private:
    void Refuse(const std::string& where, std::string what) {
        // Keeps the first refusal, so later ones cannot hide the cause. The path is empty when the
        // top-level JSON value is not an object.
        if (!refusal) refusal = Refusal{where.empty() ? "(root)" : where, std::move(what)};
    }
    const PrefabLibrary* library_;
};

// Resolves paths relative to the root of one instantiated template.
class InstanceContext final : public FieldContext {
public:
    // The counterpart of TreeContext for live objects. `root` is the root of the innermost
    // template being built, so a nested prefab's paths start at its own root, not at the outer
    // one.
    explicit InstanceContext(GameObject& root) : root_(root) {}
    GameObject* Resolve(std::string_view path) const override {
        if (path == ".") return &root_;
        Transform* t = root_.transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }

private:
    GameObject& root_;
};

// A component whose fields are still to be read. Both pointers are borrowed: `fields` points into
// the Prefab, which must stay alive until BuildInstance has read them.
struct PendingFields {
    Component* component;
    const nlohmann::json* fields;
};

// Prefabs being built, innermost last: a prefab that contains itself stops there.
thread_local std::vector<const Prefab*> building;

// Writes only the members the template gives; others keep their value. A nested instance that
// gives just a position keeps the rotation of its inner template.
void ApplyTransform(GameObject& o, const nlohmann::json& fields, const FieldContext& ctx) {
    const ComponentType& t = ComponentType::Of<Transform>();
    for (auto it = fields.begin(); it != fields.end(); ++it)
        if (const FieldInfo* f = t.FindField(it.key())) f->read(t.OwnerOf(o.transform()), it.value(), ctx);
    o.transform().Changed();  // the fields were written directly
}

// Declared ahead because BuildNode and BuildInstance call each other.
GameObject* BuildNode(const Prefab::Node& node, Transform* parent, std::vector<PendingFields>& pending);

// Creates the whole tree first and reads component fields afterwards, because a field may refer to
// an object that comes later in the tree. Returns null when the prefab is already being built or
// its root could not be made.
GameObject* BuildInstance(const Prefab& prefab, Transform* parent) {
    for (const Prefab* p : building)
        if (p == &prefab) {
            // If A holds B and B holds A, `building` is A, B when the inner A is reached. That
            // copy returns null and B is finished without it.
            Log::Error(prefab.source(), ": the prefab contains itself; the inner copy is left out");
            return nullptr;
        }
    building.push_back(&prefab);
    // Each instance has its own list, so a nested prefab's fields are read against its own root
    // before the outer prefab's are.
    std::vector<PendingFields> pending;
    GameObject* root = BuildNode(prefab.root(), parent, pending);
    if (root) {
        InstanceContext ctx(*root);
        for (auto& p : pending) {
            const ComponentType& type = p.component->type();
            void* owner = type.OwnerOf(*p.component);
            for (auto it = p.fields->begin(); it != p.fields->end(); ++it)
                if (const FieldInfo* f = type.FindField(it.key())) f->read(owner, it.value(), ctx);
        }
    }
    // Runs for a null root as well; an entry left behind would make the next build of this prefab
    // look like a loop.
    building.pop_back();
    return root;
}

GameObject* BuildNode(const Prefab::Node& node, Transform* parent, std::vector<PendingFields>& pending) {
    FieldContext plain;
    if (!node.prefab.empty()) {
        const Prefab* inner = PrefabLibrary::Current().Get(node.prefab);
        // Get has reported the cause; the caller goes on without this object.
        if (!inner) return nullptr;
        GameObject* o = BuildInstance(*inner, parent);
        if (!o) return nullptr;
        if (!node.name.empty()) o->name = node.name;
        // Only switches off. An active node leaves an inner template that is inactive as it is.
        if (!node.active) o->SetActive(false);
        ApplyTransform(*o, node.transform, plain);
        return o;
    }
    GameObject& o = GameObject::Create(node.name, parent);
    o.tag = node.tag;
    o.SetLayer(node.layer);
    o.SetActive(node.active);
    ApplyTransform(o, node.transform, plain);
    for (auto& c : node.components) {
        Component* component = o.AddComponent(*c.type);
        if (!component) continue;
        // Only a Behaviour has an enabled state; for other components the flag has no effect.
        if (auto* b = dynamic_cast<Behaviour*>(component)) b->SetEnabled(c.enabled);
        pending.push_back({component, &c.fields});
    }
    // The result is ignored on purpose: a child that cannot be made is left out and its siblings
    // are still built.
    for (auto& child : node.children) BuildNode(child, &o.transform(), pending);
    return &o;
}

// Logs before moving the fault out, as the move empties it. The returned nullptr converts to the
// callers' unique_ptr.
std::nullptr_t Refuse(Prefab::Fault fault, Prefab::Fault* out) {
    Log::Error(fault.source, ": ", fault.cause);
    if (out) *out = std::move(fault);
    return nullptr;
}

} // namespace

std::unique_ptr<Prefab> Prefab::Parse(const nlohmann::json& json, std::string source, const PrefabLibrary* library,
                                      Fault* fault) {
    auto prefab = std::unique_ptr<Prefab>(new Prefab);
    prefab->source_ = std::move(source);
    Parser parser(library);
    parser.ReadNode(json, prefab->root_, "");
    // Field checks need a complete tree, so they are skipped after a structural refusal.
    if (!parser.refusal) {
        TreeContext ctx(prefab->root_, library);
        parser.CheckNode(prefab->root_, ctx, "");
    }
    if (parser.refusal)
        return Refuse({prefab->source_, 0, parser.refusal->where + ": " + parser.refusal->what}, fault);
    return prefab;
}

std::unique_ptr<Prefab> Prefab::LoadFile(const std::string& path, const PrefabLibrary* library, Fault* fault) {
    // Binary mode keeps the bytes as they are in the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) return Refuse({path, 0, "cannot be read"}, fault);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The line the parser names: one more than the line breaks it has read.
        const size_t read = std::min<size_t>(e.byte, text.size());
        // `read` is capped because the parser may count the end of input as a byte past the text.
        // With e.byte 5 in "{", a line break and "  oops", one break is counted and the line is 2.
        const int line = 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(read), '\n'));
        return Refuse({path, line, std::string("not valid JSON: ") + e.what()}, fault);
    }
    return Parse(json, path, library, fault);
}

GameObject& Instantiate(const Prefab& prefab, Transform* parent) {
    ConstructionScope scope;
    GameObject* root = BuildInstance(prefab, parent);
    // BuildInstance refuses only a prefab that is being built already, which a top-level call never is.
    return *root;
}

GameObject& Instantiate(const Prefab& prefab, glm::vec3 position, glm::quat rotation, Transform* parent) {
    // This scope is still open when the inner call's scope ends, so the root is moved within it.
    // The given place replaces the template's own position and rotation.
    ConstructionScope scope;
    GameObject& o = Instantiate(prefab, parent);
    o.transform().SetPositionAndRotation(position, rotation);
    return o;
}

} // namespace korvath
