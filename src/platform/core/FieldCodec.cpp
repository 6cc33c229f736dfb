/*
 * Turns rotation fields into three Euler angles in JSON and back; Read tests nothing itself, so
 * the array must have passed Check first.
 */
#include "platform/core/FieldCodec.h"

#include "platform/core/Transform.h"

namespace korvath {

void FieldCodec<glm::quat>::Read(glm::quat& v, const nlohmann::json& j, const FieldContext&) {
    v = QuatFromEuler({j[0].get<float>(), j[1].get<float>(), j[2].get<float>()});
}

nlohmann::json FieldCodec<glm::quat>::Write(const glm::quat& v, const FieldContext&) {
    glm::vec3 e = EulerFromQuat(v);
    return nlohmann::json::array({e.x, e.y, e.z});
}

} // namespace korvath
