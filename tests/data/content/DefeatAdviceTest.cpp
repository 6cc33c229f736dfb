// The defeat advice of the content package: what a sound file gives, every
// fault a designer can make with its place, and the package check naming the
// file and line.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/content/ContentValidator.h"
#include "data/content/DefeatAdvice.h"
#include "platform/content/Catalog.h"
#include "platform/log/LogCapture.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using test::WriteFile;

// Takes the advice texts through three levels: Parse on a bare string, Load on a package folder,
// and the validator on a package with a catalog. Parse returns texts and faults side by side, Load
// turns faults into log lines and an empty list, and the validator adds the file and line. At each
// level the tests compare whole lists or counts, so an extra fault fails them as well.
TEST(DefeatAdviceTest, ASoundFileGivesItsTextsInOrder) {
    const DefeatAdvice::Parsed parsed = DefeatAdvice::Parse(R"({"proposal": ["Use shields.", "Cast early."]})");
    EXPECT_THAT(parsed.faults, ::testing::IsEmpty());
    EXPECT_EQ(parsed.proposal, (std::vector<std::string>{"Use shields.", "Cast early."}));
}

TEST(DefeatAdviceTest, EveryFaultIsNamedWithItsPlaceAndTheFileGivesNoAdvice) {
    struct Case {
        const char* text;
        std::vector<std::string> faults;  // "place|line|cause"
    };
    // Only the syntax fault carries a line; the others have 0 and are located by their place.
    // Places count every entry of the array, even a faulty one: in ["b", 7, "a", "a"] the 7 is
    // entry 1, and entry 3 repeats entry 2.
    const std::vector<Case> cases{
        {"{\n  \"proposal\": [\"a\",\n  ]\n}", {"|3|not valid JSON"}},
        {R"(["a", "b"])", {"|0|expected an object with \"proposal\""}},
        {R"({"proposal": ["a"], "advice": ["a"]})", {"advice|0|unknown member"}},
        {R"({"advice": ["a"]})", {"advice|0|unknown member", "proposal|0|expected an array of advice texts"}},
        {R"({"proposal": "a"})", {"proposal|0|expected an array of advice texts"}},
        {R"({"proposal": []})", {"proposal|0|no advice: the defeat panel needs at least one text"}},
        {R"({"proposal": ["a", ""]})", {"proposal[1]|0|expected a non-empty text"}},
        {R"({"proposal": ["b", 7, "a", "a"]})",
         {"proposal[1]|0|expected a non-empty text", "proposal[3]|0|repeats proposal[2]"}},
    };
    for (const Case& c : cases) {
        const DefeatAdvice::Parsed parsed = DefeatAdvice::Parse(c.text);
        std::vector<std::string> faults;
        for (const DefeatAdvice::Fault& f : parsed.faults)
            faults.push_back(f.place + "|" + std::to_string(f.line) + "|" + f.cause);
        EXPECT_EQ(faults, c.faults) << c.text;
        // One fault discards the whole list, including its sound texts.
        EXPECT_THAT(parsed.proposal, ::testing::IsEmpty()) << c.text;
    }
}

TEST(DefeatAdviceTest, AMissingOrFaultyFileLoadsNoAdviceWithAWarningNamingTheFile) {
    test::TempFolder dir;
    // Has to exist before the first Load to catch its warning.
    LogCapture log;
    EXPECT_THAT(DefeatAdvice::Load(dir.path()), ::testing::IsEmpty());
    WriteFile(dir.path() / "config/defeat_advice.json", R"({"proposal": ["a", "a"]})");
    EXPECT_THAT(DefeatAdvice::Load(dir.path()), ::testing::IsEmpty());
    // Fatal on purpose, since the next checks index both lines.
    ASSERT_EQ(log.lines().size(), 2u);
    const std::string file = (dir.path() / "config/defeat_advice.json").string();
    EXPECT_EQ(log.lines()[0].text, file + ": missing; the defeat panel shows no advice");
    EXPECT_EQ(log.lines()[1].text, file + ": proposal[1]: repeats proposal[0]");
    EXPECT_THAT(DefeatAdvice::Load(""), ::testing::IsEmpty());  // no package, nothing to say
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(DefeatAdviceTest, ThePackageCheckNamesTheFileAndLineOfAFault) {
    test::TempFolder dir;
    const fs::path p = dir.path();
    // Gives the package a config folder without advice; packages holding only prefabs and maps
    // pass without this fault.
    WriteFile(p / "config/other.json", "{}");
    ASSERT_TRUE(Catalog::Build(p).Save(p / "catalog.json"));
    std::vector<std::string> faults;
    for (const ContentFault& f : ContentValidator(p).Run()) faults.push_back(f.ToText());
    EXPECT_THAT(faults, ::testing::ElementsAre("config/defeat_advice.json: missing; the defeat panel needs its advice texts"));

    WriteFile(p / "config/defeat_advice.json", "{\n  \"proposal\": [\n    \"a\",\n    \"\"\n  ]\n}\n");
    // Saved again after the new file, or an outdated catalog could add faults to the exact list
    // below.
    ASSERT_TRUE(Catalog::Build(p).Save(p / "catalog.json"));
    faults.clear();
    for (const ContentFault& f : ContentValidator(p).Run()) faults.push_back(f.ToText());
    EXPECT_THAT(faults, ::testing::ElementsAre("config/defeat_advice.json:4: proposal[1]: expected a non-empty text"));
}

} // namespace
} // namespace korvath
