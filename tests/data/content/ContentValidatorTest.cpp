// The package check: catalog against files, templates against their schema.

#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/content/ContentValidator.h"
#include "platform/content/Catalog.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::vector<std::string> Faults(const fs::path& dir) {
    std::vector<std::string> out;
    for (auto& f : ContentValidator(dir).Run()) out.push_back(f.ToText());
    return out;
}

TEST(ContentValidatorTest, ASoundPackagePassesAndEveryFaultIsNamedWithItsFile) {
    test::TempFolder dir;
    const fs::path p = dir.path();
    WriteFile(p / "prefabs/Good.json", R"({"name":"Good"})");
    WriteFile(p / "prefabs/Syntax.json", "{\n  \"name\": \"Syntax\",\n  oops\n}");
    WriteFile(p / "maps/Map_x.json", R"({"name":"Map_x","children":[{"name":"Ground","colour":"green"}]})");
    EXPECT_THAT(Faults(p), ElementsAre("catalog.json: missing; run `korvath-sim content catalog` after changing the package"));

    ASSERT_TRUE(Catalog::Build(p).Save(p / "catalog.json"));
    auto faults = Faults(p);
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0], "maps/Map_x.json: Map_x/Ground: unknown member \"colour\"");
    EXPECT_THAT(faults[1], ::testing::StartsWith("prefabs/Syntax.json:3: not valid JSON"));

    WriteFile(p / "prefabs/Syntax.json", R"({"name":"Syntax"})");
    WriteFile(p / "maps/Map_x.json", R"({"name":"Map_x"})");
    EXPECT_THAT(Faults(p), ElementsAre("maps/Map_x.json: its catalog entry is out of date; run `korvath-sim content "
                                       "catalog` after changing the package",
                                       "prefabs/Syntax.json: its catalog entry is out of date; run `korvath-sim "
                                       "content catalog` after changing the package"));
    ASSERT_TRUE(Catalog::Build(p).Save(p / "catalog.json"));
    EXPECT_TRUE(Faults(p).empty());
}

} // namespace
} // namespace korvath
