// Reading part models: shapes, sizes and colours as the renderer needs them,
// and refusals that name the part, clip or track at fault.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/render/ModelData.h"

namespace korvath {
namespace {

using nlohmann::json;

// Each case gives Parse a model with one fault. The message must place it by list index and quoted
// name, and for tracks and keys by their index too, so that an author can find it in a long file.
TEST(ModelDataTest, RefusalsNameThePartClipOrTrackAtFault) {
    // The error is only a piece of the expected message, so wording after it may change without
    // breaking the test.
    struct Case {
        const char* model;
        const char* error;
    };
    // Requiring parents to come first rules out cycles and lets one forward pass build each joint
    // on its parent's. A length of 0 is refused because a looping clip wraps its time by the
    // length. Key times may not go backwards: 0.2 after 0.5 is an error, not something to sort.
    const Case cases[] = {
        {R"({"name": "m"})", "\"parts\" must be a non-empty list"},
        {R"({"parts": [{"name": "body", "shape": "cone"}]})", "parts[0] \"body\": \"shape\" must be"},
        {R"({"parts": [{"name": "body", "shape": "box"}, {"name": "armR", "parent": "bodyy", "shape": "box"}]})",
         "parts[1] \"armR\": parent \"bodyy\" is not an earlier part"},
        // Parents come first: a parent listed after its child is refused the same way.
        {R"({"parts": [{"name": "armR", "parent": "body", "shape": "box"}, {"name": "body", "shape": "box"}]})",
         "parts[0] \"armR\": parent \"body\" is not an earlier part"},
        {R"({"parts": [{"name": "body", "shape": "box"}, {"name": "body", "shape": "box"}]})",
         "parts[1] \"body\": the name is used twice"},
        {R"({"parts": [{"name": "body", "shape": "box", "size": [1, 2]}]})", "parts[0] \"body\": \"size\" must be three"},
        {R"({"parts": [{"name": "body", "shape": "box", "color": "tertiary"}]})", "parts[0] \"body\": \"color\" must be"},
        {R"({"parts": [{"name": "body", "shape": "box"}], "clips": [{"name": "run", "length": 0}]})",
         "clips[0] \"run\": \"length\" must be a positive"},
        {R"({"parts": [{"name": "body", "shape": "box"}], "clips": [{"name": "run", "length": 1,
             "tracks": [{"part": "leg", "property": "rotation", "keys": [[0, 0, 0, 0]]}]}]})",
         "clips[0] \"run\": track 0: part \"leg\" is not a part of the model"},
        {R"({"parts": [{"name": "body", "shape": "box"}], "clips": [{"name": "run", "length": 1,
             "tracks": [{"part": "body", "property": "scale", "keys": [[0, 0, 0, 0]]}]}]})",
         "clips[0] \"run\": track 0: \"property\" must be"},
        {R"({"parts": [{"name": "body", "shape": "box"}], "clips": [{"name": "run", "length": 1,
             "tracks": [{"part": "body", "property": "position", "keys": [[0.5, 0, 0, 0], [0.2, 1, 0, 0]]}]}]})",
         "clips[0] \"run\": track 0: key 1 at 0.2 comes before"},
        {R"({"parts": [{"name": "body", "shape": "box"}], "clips": [{"name": "run", "length": 1,
             "tracks": [{"part": "body", "property": "position", "keys": [[0, 1, 2]]}]}]})",
         "clips[0] \"run\": track 0: key 0 must be [time, x, y, z]"},
        {R"({"parts": [{"name": "body", "shape": "box"}], "clips": [{"name": "idle", "length": 1},
             {"name": "idle", "length": 2}]})",
         "clips[1] \"idle\": the name is used twice"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Every model here is well-formed JSON, as json::parse would otherwise throw before Parse
        // could refuse it.
        EXPECT_FALSE(ModelData::Parse(json::parse(c.model), error)) << c.model;
        // An empty message fails here too, since no expected piece is empty.
        EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error << "\nwanted: " << c.error;
    }
}

// The two points tested against the cull sphere at the end come from the model's numbers. The
// body's top is pivot 0.9 plus offset 0.25 plus half of its height 0.6, which is 1.45. The hand is
// the shoulder at 0.9 + 0.25 less the arm's length 0.5, which is 0.65.
TEST(ModelDataTest, PartsKeepTheirShapeSizeColourAndHierarchy) {
    std::string error;
    // A chain of three: the sword hangs from the arm and the arm from the body. The body's empty
    // parent marks it as a root, and the sword leaves out pivot and offset, which must be
    // accepted.
    auto model = ModelData::Parse(json::parse(R"({"name": "Mesh_101", "parts": [
        {"name": "body", "parent": "", "shape": "box", "pivot": [0, 0.9, 0], "offset": [0, 0.25, 0],
         "size": [0.5, 0.6, 0.3], "color": "primary"},
        {"name": "armR", "parent": "body", "shape": "capsule", "pivot": [0.3, 0.25, 0], "offset": [0, -0.25, 0],
         "size": [0.14, 0.5, 0.14], "color": [0.9, 0.75, 0.6, 1]},
        {"name": "sword", "parent": "armR", "shape": "box", "size": [0.05, 0.05, 0.8], "color": "secondary"}],
      "clips": [{"name": "attack", "length": 1.0, "loop": false}]})"),
                                  error);
    // A fatal check, because the model is dereferenced from here on.
    ASSERT_TRUE(model) << error;
    EXPECT_EQ(model->name, "Mesh_101");
    ASSERT_EQ(model->parts.size(), 3u);
    const ModelData::Part& body = model->parts[0];
    const ModelData::Part& arm = model->parts[1];
    // Parent names have become indices into parts, with -1 for a root. The index is always lower
    // than the part's own, as later parents are refused.
    EXPECT_EQ(body.parent, -1);
    EXPECT_EQ(arm.parent, 0);
    EXPECT_EQ(model->parts[2].parent, 1);
    // A colour given by name is kept as a source, while a list of four numbers becomes Fixed with
    // its values in color.
    EXPECT_EQ(body.colorSource, ModelData::ColorSource::Primary);
    EXPECT_EQ(arm.colorSource, ModelData::ColorSource::Fixed);
    EXPECT_EQ(model->parts[2].colorSource, ModelData::ColorSource::Secondary);
    EXPECT_FLOAT_EQ(arm.color.g, 0.75f);

    // A box is scaled by its size; a capsule's two-unit height is halved so size.y is the full height.
    EXPECT_FLOAT_EQ(body.shapeMatrix[1][1], 0.6f);
    // glm indexes by column, then row, so [0][0] and [1][1] are the x and y scale and [3] is the
    // translation. The arm's -0.25 is half its height of 0.5, which puts the capsule's top end at
    // the joint.
    EXPECT_FLOAT_EQ(arm.shapeMatrix[0][0], 0.14f);
    EXPECT_FLOAT_EQ(arm.shapeMatrix[1][1], 0.25f);
    EXPECT_FLOAT_EQ(arm.shapeMatrix[3][1], -0.25f);

    // The model text has no shadow setting, so the flag is worked out by the parser. The body is
    // at least 0.3 thick and casts one; the sword, 0.05 across on two axes, does not.
    EXPECT_TRUE(body.castsShadow);
    EXPECT_FALSE(model->parts[2].castsShadow) << "a blade is too thin to cast a shadow worth drawing";

    EXPECT_EQ(model->FindClip("attack"), 0);
    // An unknown clip gives -1, the index for which ModelPose shows the rest pose.
    EXPECT_EQ(model->FindClip("run"), -1);
    EXPECT_FALSE(model->clips[0].loop);
    // The cull sphere holds the body's top and the arm's hand.
    for (glm::vec3 p : {glm::vec3(0, 1.45f, 0), glm::vec3(0.3f, 0.65f, 0)})
        EXPECT_LE(glm::length(p - model->boundsCenter), model->boundsRadius);
}

TEST(ModelDataTest, MeshNamesOfPrimitivesAreKnownAndModelKeysAreNot) {
    EXPECT_EQ(PrimitiveByName("Box"), Primitive::Box);
    EXPECT_EQ(PrimitiveByName("Plane"), Primitive::Plane);
    EXPECT_EQ(PrimitiveByName("Capsule"), Primitive::Capsule);
    // The lookup is case-sensitive: "box" is how model files spell a shape, not the name of a
    // mesh. An unknown name gives an empty result, so a caller can go on to treat it as a model
    // key.
    EXPECT_EQ(PrimitiveByName("box"), std::nullopt);
    EXPECT_EQ(PrimitiveByName("Mesh_101"), std::nullopt);
}

} // namespace
} // namespace korvath
