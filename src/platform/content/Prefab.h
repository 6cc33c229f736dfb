#pragma once
// Prefab: a checked object template read from JSON: a tree of objects, each
// with name, tag, layer, active flag, transform, components with their fields
// and children; refs to objects of the same tree by path, to other prefabs by
// key. A template that names an unknown component or field, or gives a value
// of the wrong type, is refused whole with one error naming file and object.
//
//   { "name": "Squad_101", "layer": 8,
//     "transform": { "position": [0, 0, 0], "rotation": [0, 90, 0] },
//     "components": [ { "type": "GroupUnit", "leader": "Unit_0" } ],
//     "children": [ { "name": "Unit_0", "prefab": "Unit_101" } ] }

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

namespace korvath {

class ComponentType;
class GameObject;
class PrefabLibrary;
class Transform;

class Prefab {
public:
    struct ComponentNode {
        const ComponentType* type = nullptr;
        bool enabled = true;
        nlohmann::json fields;  // checked against the type's fields
    };
    struct Node {
        std::string name;
        std::string tag = "Untagged";
        int layer = 0;
        bool active = true;
        nlohmann::json transform = nlohmann::json::object();
        std::string prefab;  // this node is an instance of another prefab
        std::vector<ComponentNode> components;
        std::vector<Node> children;
    };

    // Why a template was refused: where it came from, the line of the text
    // when a syntax error names one (else 0), and the cause. The logged error
    // is "source: cause", or the cause alone when there is no source.
    struct Fault {
        std::string source;
        int line = 0;
        std::string cause;
    };

    // Checks and keeps a template; null (one error logged, naming `source`, and
    // `fault` filled when given) when it is refused. `library`, when given, is
    // asked whether the prefab keys it names exist.
    static std::unique_ptr<Prefab> Parse(const nlohmann::json& json, std::string source,
                                         const PrefabLibrary* library = nullptr, Fault* fault = nullptr);
    // Reads and parses a file; null (one error logged, `fault` filled) when it cannot be read or is refused.
    static std::unique_ptr<Prefab> LoadFile(const std::string& path, const PrefabLibrary* library = nullptr,
                                            Fault* fault = nullptr);

    const Node& root() const { return root_; }
    const std::string& source() const { return source_; }

private:
    Node root_;
    std::string source_;
};

// Builds the template's tree in the current world; Awake and OnEnable run once
// the whole tree exists with its fields set.
GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject& Instantiate(const Prefab& prefab, glm::vec3 position, glm::quat rotation, Transform* parent = nullptr);

} // namespace korvath
