#pragma once
// ModelData: one unit or prop model made of parts (boxes, spheres, capsules,
// cylinders) in a joint hierarchy, with the keyframed clips that move its
// joints, as read from a content/models file.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

namespace korvath {

// The unit shapes the renderer has meshes for; a part model's parts use the first four.
enum class Primitive : int { Box = 0, Sphere, Capsule, Cylinder, Plane, Disc, Count };

// The primitive named "Box", "Plane", ... as a MeshRenderer's mesh; none for a model key.
std::optional<Primitive> PrimitiveByName(std::string_view name);
// Radius of the sphere around the unit primitive, centred on its origin.
float PrimitiveBoundsRadius(Primitive primitive);

class ModelData {
public:
    enum class ColorSource { Fixed, Primary, Secondary };

    struct Part {
        std::string name;
        int parent = -1;                 // index of an earlier part; -1: the model's root
        Primitive shape = Primitive::Box;
        glm::vec3 pivot{0};              // joint position in the parent's joint space
        glm::quat rest{1, 0, 0, 0};      // joint rotation at rest
        glm::mat4 shapeMatrix{1};        // unit primitive to joint space (offset and size)
        float radius = 0;                // of the sphere around the shape, in joint space
        bool castsShadow = true;         // false for thin or small parts: hands, blades, plumes
        ColorSource colorSource = ColorSource::Fixed;
        glm::vec4 color{1, 1, 1, 1};
    };

    enum class Property { Rotation, Position };
    struct Track {
        int part = 0;
        Property property = Property::Rotation;
        std::vector<glm::vec4> keys;     // time, then x, y, z (Euler degrees or metres)
    };

    struct Clip {
        std::string name;
        float length = 1;
        bool loop = true;
        std::vector<Track> tracks;
    };

    std::string name;
    std::vector<Part> parts;
    std::vector<Clip> clips;
    // A sphere around the rest pose, in model space, widened for limbs that swing.
    glm::vec3 boundsCenter{0};
    float boundsRadius = 0;

    // Nullopt with `error` naming the part, clip or track at fault.
    static std::optional<ModelData> Parse(const nlohmann::json& json, std::string& error);

    // -1 when the model has no such clip or part.
    int FindClip(std::string_view clip) const;
    int FindPart(std::string_view part) const;
};

} // namespace korvath
