#pragma once
// ModelPose: where every part of a part model is at one moment of one clip:
// the joints from the clip's keys down the parent chain, and each part's unit
// primitive placed in model space. One pose object is reused for every model
// of a frame, so posing allocates nothing once its buffers have grown.

#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace korvath {

class ModelData;

class ModelPose {
public:
    // Poses `model` `time` seconds into clip `clip` (an index of model.clips;
    // out of range: the rest pose). A looping clip wraps its time by its
    // length; one that does not loop holds its last key.
    void Evaluate(const ModelData& model, int clip, float time);
    // By clip name; a name the model lacks gives the rest pose.
    void Evaluate(const ModelData& model, std::string_view clip, float time);

    // a * b for affine matrices (bottom rows 0 0 0 1), written out: it runs
    // for every part of every unit each frame, and glm's general product
    // costs several times more where the compiler leaves it out of line.
    static glm::mat4 Compose(const glm::mat4& a, const glm::mat4& b) {
        glm::mat4 r(0.0f);
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 3; ++row)
                r[c][row] = a[0][row] * b[c][0] + a[1][row] * b[c][1] + a[2][row] * b[c][2] + (c == 3 ? a[3][row] : 0.0f);
        r[3][3] = 1;
        return r;
    }

    // Joint space to model space, one per part.
    const std::vector<glm::mat4>& joints() const { return joints_; }
    // Unit primitive to model space, one per part.
    const std::vector<glm::mat4>& parts() const { return parts_; }

private:
    std::vector<glm::mat4> joints_;
    std::vector<glm::mat4> parts_;
    std::vector<glm::vec3> moved_;    // per part: position offset from the clip
    std::vector<glm::vec3> turned_;   // per part: Euler degrees from the clip
};

} // namespace korvath
