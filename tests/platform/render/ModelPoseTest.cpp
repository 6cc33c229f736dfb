// Posing part models: clip time wrapping and holding, linear keys, position
// and rotation tracks, rotations carried down parent chains, the rest pose for
// a clip the model lacks.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/render/ModelData.h"
#include "platform/render/ModelPose.h"

namespace korvath {
namespace {

// A body with an arm (its joint at the shoulder, its capsule hanging below
// it) and a hand at the arm's end.
const char* const kModel = R"({"name": "Poser", "parts": [
    {"name": "body", "shape": "box", "pivot": [0, 1, 0], "size": [0.5, 0.6, 0.3]},
    {"name": "arm", "parent": "body", "shape": "capsule", "pivot": [0.3, 0.5, 0], "offset": [0, -0.25, 0],
     "size": [0.1, 0.5, 0.1]},
    {"name": "hand", "parent": "arm", "shape": "sphere", "pivot": [0, -0.5, 0], "size": [0.1, 0.1, 0.1]}],
  "clips": [
    {"name": "swing", "length": 1, "loop": true, "tracks": [
        {"part": "arm", "property": "rotation", "keys": [[0, 0, 0, 0], [0.5, 90, 0, 0], [1, 0, 0, 0]]}]},
    {"name": "fall", "length": 1, "loop": false, "tracks": [
        {"part": "body", "property": "position", "keys": [[0, 0, 0, 0], [1, 0, -1, 0]]}]},
    {"name": "turn", "length": 1, "tracks": [
        {"part": "body", "property": "rotation", "keys": [[0, 0, 90, 0], [1, 0, 90, 0]]}]}]})";

class ModelPoseTest : public ::testing::Test {
protected:
    ModelPoseTest() {
        std::string error;
        auto parsed = ModelData::Parse(nlohmann::json::parse(kModel), error);
        EXPECT_TRUE(parsed) << error;
        model_ = std::move(*parsed);
    }
    glm::vec3 Joint(const char* part) const { return glm::vec3(pose_.joints()[size_t(model_.FindPart(part))][3]); }

    ModelData model_;
    ModelPose pose_;
};

void ExpectNear(glm::vec3 got, glm::vec3 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

TEST_F(ModelPoseTest, ClipTimeWrapsForALoopHoldsForAOneShotAndKeysAreLinear) {
    // A positive turn about x swings the arm backwards: at 90 degrees the hand is level with the shoulder, behind it.
    const glm::vec3 shoulder(0.3f, 1.5f, 0);
    struct Case {
        const char* clip;
        float time;
        glm::vec3 hand;
        glm::vec3 body;
    };
    const Case cases[] = {
        {"swing", 0.0f, shoulder + glm::vec3(0, -0.5f, 0), {0, 1, 0}},
        {"swing", 0.5f, shoulder + glm::vec3(0, 0, -0.5f), {0, 1, 0}},
        {"swing", 1.5f, shoulder + glm::vec3(0, 0, -0.5f), {0, 1, 0}},    // wraps by the length
        {"swing", -0.5f, shoulder + glm::vec3(0, 0, -0.5f), {0, 1, 0}},
        {"swing", 0.25f, shoulder + glm::vec3(0, -0.3535534f, -0.3535534f), {0, 1, 0}},  // 45 degrees
        {"fall", 0.5f, shoulder + glm::vec3(0, -1.0f, 0), {0, 0.5f, 0}},
        {"fall", 7.0f, shoulder + glm::vec3(0, -1.5f, 0), {0, 0, 0}},    // holds the last key
    };
    for (const Case& c : cases) {
        pose_.Evaluate(model_, c.clip, c.time);
        const std::string what = std::string(c.clip) + " at " + std::to_string(c.time);
        ExpectNear(Joint("hand"), c.hand, what + ": hand");
        ExpectNear(Joint("body"), c.body, what + ": body");
    }
}

TEST_F(ModelPoseTest, ARotatedJointCarriesItsChildrenAndPartsSitAtTheirOffsets) {
    pose_.Evaluate(model_, "turn", 0.5f);
    // Turned a quarter about y, the shoulder's +x lands on -z.
    ExpectNear(Joint("arm"), {0, 1.5f, -0.3f}, "shoulder");
    ExpectNear(Joint("hand"), {0, 1.0f, -0.3f}, "hand");
    // The arm's capsule hangs a quarter metre below its joint and is half its height tall (two units unscaled).
    const glm::mat4& arm = pose_.parts()[size_t(model_.FindPart("arm"))];
    ExpectNear(glm::vec3(arm[3]), {0, 1.25f, -0.3f}, "capsule centre");
    EXPECT_NEAR(glm::length(glm::vec3(arm[1])), 0.25f, 1e-5f);
}

TEST_F(ModelPoseTest, AClipTheModelLacksShowsTheRestPose) {
    pose_.Evaluate(model_, -1, 0);
    const std::vector<glm::mat4> rest = pose_.parts();
    ExpectNear(Joint("hand"), {0.3f, 1.0f, 0}, "hand at rest");
    for (const char* clip : {"attack", ""}) {
        pose_.Evaluate(model_, clip, 0.5f);
        ASSERT_EQ(pose_.parts().size(), rest.size());
        for (size_t i = 0; i < rest.size(); ++i) EXPECT_EQ(pose_.parts()[i], rest[i]) << clip << " part " << i;
    }
}

TEST(ModelPoseComposeTest, MatchesTheGeneralProductForAffineMatrices) {
    glm::mat4 a(1), b(1);
    a[0] = {0.8f, 0.6f, 0, 0};
    a[1] = {-0.6f, 0.8f, 0, 0};
    a[2] = {0, 0, 2, 0};
    a[3] = {1, 2, 3, 1};
    b[0] = {1, 0, 0, 0};
    b[1] = {0, 0, -1.5f, 0};
    b[2] = {0, 1, 0, 0};
    b[3] = {-4, 0.5f, 7, 1};
    const glm::mat4 want = a * b, got = ModelPose::Compose(a, b);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(got[c][r], want[c][r], 1e-5f) << c << "," << r;
}

} // namespace
} // namespace korvath
