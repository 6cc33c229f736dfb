// The world's part models: read from the content's models/ folder on first
// use and kept; a missing or refused file reported once with its path.

#include <fstream>

#include <gtest/gtest.h>

#include "platform/render/ModelLibrary.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

class ModelLibraryTest : public test::WorldTest {
protected:
    // Sets up one good file and two that fail at different steps: Mesh_bad is valid JSON that
    // Parse refuses for its parent, and Mesh_broken is cut off and is not JSON at all. The files
    // are in place before the world is pointed at the folder.
    ModelLibraryTest() {
        std::filesystem::create_directories(content_.path() / "models");
        Write("Mesh_101", R"({"name": "Mesh_101", "parts": [{"name": "body", "shape": "box"}]})");
        Write("Mesh_bad", R"({"name": "Mesh_bad", "parts": [{"name": "arm", "parent": "body", "shape": "box"}]})");
        Write("Mesh_broken", R"({"name": )");
        UseContent(content_.path());
    }
    void Write(const std::string& key, const char* text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything reads it.
        std::ofstream(content_.path() / "models" / (key + ".json")) << text;
    }
    test::TempFolder content_;
};

TEST_F(ModelLibraryTest, AModelIsReadOnceFromTheContentFolder) {
    const ModelData* model = ModelLibrary::Current().Get("Mesh_101");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->parts.size(), 1u);
    // With the file gone, the second Get can only be answered from memory, and it must give the
    // same pointer.
    std::filesystem::remove(content_.path() / "models" / "Mesh_101.json");
    EXPECT_EQ(ModelLibrary::Current().Get("Mesh_101"), model);
}

TEST_F(ModelLibraryTest, MissingAndRefusedFilesAreReportedOnceWithTheirPath) {
    // Three rounds over three bad keys would log nine warnings if failures were not remembered;
    // three are expected.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ModelLibrary::Current().Get("Mesh_404"), nullptr);
        EXPECT_EQ(ModelLibrary::Current().Get("Mesh_bad"), nullptr);
        EXPECT_EQ(ModelLibrary::Current().Get("Mesh_broken"), nullptr);
    }
    EXPECT_EQ(log_.Count(LogLevel::Warning), 3);
    EXPECT_TRUE(log_.Contains("no model \"Mesh_404\""));
    EXPECT_TRUE(log_.Contains((content_.path() / "models" / "Mesh_bad.json").string() +
                              ": parts[0] \"arm\": parent \"body\" is not an earlier part"));
    EXPECT_TRUE(log_.Contains("Mesh_broken.json is not valid JSON"));
}

TEST_F(ModelLibraryTest, AModelAddedInCodeIsServedWithoutAFile) {
    ModelData made;
    made.name = "Made";
    made.parts.resize(2);
    ModelLibrary::Current().Add("Made", made);
    ASSERT_NE(ModelLibrary::Current().Get("Made"), nullptr);
    EXPECT_EQ(ModelLibrary::Current().Get("Made")->parts.size(), 2u);
    // No file exists for this key, so a look in the folder would have left a warning.
    EXPECT_EQ(log_.Count(LogLevel::Warning), 0);
}

} // namespace
} // namespace korvath
