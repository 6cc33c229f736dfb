// Prefab templates: checking, instantiating, nesting, refusing bad data.

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/content/Prefab.h"
#include "platform/content/PrefabLibrary.h"
#include "platform/content/PrefabRef.h"
#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

namespace korvath {

// A component with one field of each kind a template can set here: integer, float, text, object
// reference and prefab reference. Awake copies hits, which lets the tests tell whether fields were
// filled before it ran.
class PrefabProbe : public Behaviour {
public:
    int hits = 0;
    float speed = 1;
    std::string title;
    Ref<GameObject> partner;
    PrefabRef spawn;
    // Stays -1 if Awake never runs, which 0 couldn't show because hits starts at 0. It is left out
    // of Describe, so no template can set it.
    int awakeHits = -1;  // what Awake saw
    void Awake() override { awakeHits = hits; }
    // Ties each JSON field name to its member. A name that isn't listed here is refused, as "hitz"
    // is in the cases below.
    static void Describe(auto& f) {
        f("hits", &PrefabProbe::hits);
        f("speed", &PrefabProbe::speed);
        f("title", &PrefabProbe::title);
        f("partner", &PrefabProbe::partner);
        f("spawn", &PrefabProbe::spawn);
    }
};
// Makes the type known under the name that templates give as "type"; without it they would be
// refused for an unknown component.
KORVATH_REGISTER_COMPONENT(PrefabProbe);

namespace {

class PrefabTest : public test::WorldTest {
protected:
    // The WorldTest base is constructed before this member, so its set-up comes before the call to
    // Current().
    PrefabLibrary& library = PrefabLibrary::Current();
    PrefabTest() { library.AddFolder(std::filesystem::path(KORVATH_TEST_DATA) / "prefabs"); }
};

TEST_F(PrefabTest, InstantiateBuildsTheTreeWithFieldsBeforeAwake) {
    const Prefab* soldier = library.Get("Test_Soldier");
    ASSERT_NE(soldier, nullptr);
    GameObject& o = Instantiate(*soldier, glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0));
    auto* probe = o.GetComponent<PrefabProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(o.tag, "Ally");
    EXPECT_EQ(o.layer(), 8);
    EXPECT_EQ(probe->hits, 3);
    EXPECT_EQ(probe->awakeHits, 3) << "fields are set before Awake";
    EXPECT_EQ(probe->title, "soldier");
    ASSERT_TRUE(probe->partner);
    EXPECT_EQ(probe->partner->name, "Weapon");
    // The path in the template has to lead to this instance's own child, so the addresses are
    // compared and not just the names.
    EXPECT_EQ(&probe->partner->transform(), o.transform().Find("Model/Weapon"));
    // The root stands at x = 5 and the weapon is 1 higher, so this world position also shows that
    // the parent's place is applied.
    EXPECT_EQ(probe->partner->transform().position(), glm::vec3(5, 1, 0));
    ASSERT_NE(probe->spawn.Get(), nullptr);
    // A prefab reference gives a template, not an object, so it is instantiated here. 30 differs
    // from the default speed of 1 and must come from the file.
    EXPECT_EQ(Instantiate(*probe->spawn.Get()).GetComponent<PrefabProbe>()->speed, 30.0f);
}

TEST_F(PrefabTest, NestedPrefabInstancesTakeTheirNodeNamePlaceAndActiveFlag) {
    const Prefab* squad = library.Get("Test_Squad");
    ASSERT_NE(squad, nullptr);
    GameObject& o = Instantiate(*squad);
    ASSERT_EQ(o.transform().childCount(), 2);
    GameObject& front = o.transform().GetChild(0)->gameObject();
    GameObject& back = o.transform().GetChild(1)->gameObject();
    EXPECT_EQ(front.name, "Front");
    EXPECT_EQ(front.transform().localPosition(), glm::vec3(0, 0, 2));
    EXPECT_FALSE(back.activeSelf());
    // Its fields may be filled, but Awake hasn't run, so the starting value is still there.
    EXPECT_EQ(back.GetComponent<PrefabProbe>()->awakeHits, -1) << "an inactive instance does not wake";
    auto* lead = o.GetComponent<PrefabProbe>();
    EXPECT_FALSE(lead->enabled());
    EXPECT_EQ(lead->partner.get(), &front);
    // The path is followed from the root of the nested prefab and not from the squad that contains
    // it.
    EXPECT_EQ(front.GetComponent<PrefabProbe>()->partner->name, "Weapon") << "inner refs resolve inside the inner prefab";
}

// One refused template. The what text labels failures and also becomes the test's name, so it has
// to stay unique among the cases.
struct BadCase {
    const char* what;
    const char* json;
    const char* message;  // part of the one error logged
};

// Adds the case parameter to PrefabTest, whose library is needed to look up prefab keys.
class PrefabRefusalTest : public PrefabTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(PrefabRefusalTest, IsReportedOnceWithFileAndObjectPath) {
    const BadCase& c = GetParam();
    Prefab::Fault fault;
    // The text is parsed as JSON first, so each case has to be valid JSON and is refused for its
    // content alone.
    auto prefab = Prefab::Parse(nlohmann::json::parse(c.json), "prefabs/Bad.json", &library, &fault);
    EXPECT_EQ(prefab, nullptr) << c.what;
    EXPECT_EQ(log_.Count(LogLevel::Error), 1) << c.what;
    ASSERT_FALSE(log_.lines().empty());
    const std::string& line = log_.lines().back().text;
    // rfind with a start of 0 can match only at the front, so this asks whether the line begins
    // with the file name.
    EXPECT_EQ(line.rfind("prefabs/Bad.json: ", 0), 0u) << line;
    EXPECT_NE(line.find(c.message), std::string::npos) << c.what << "\n" << line;
    // The fault handed back is the logged error as data.
    EXPECT_EQ(fault.source, "prefabs/Bad.json");
    EXPECT_EQ(fault.source + ": " + fault.cause, line);
    // A parsed JSON value no longer carries line numbers; 0 stands for no line known.
    EXPECT_EQ(fault.line, 0);
}

// The expected texts carry the object's path, such as R/B for child B of root R. A child without a
// name still gets a place, as R/(unnamed).
INSTANTIATE_TEST_SUITE_P(
    Cases, PrefabRefusalTest,
    ::testing::Values(
        BadCase{"unknown component", R"({"name":"R","children":[{"name":"B","components":[{"type":"Nope"}]}]})",
                "R/B: unknown component \"Nope\""},
        BadCase{"unknown field", R"({"name":"R","components":[{"type":"PrefabProbe","hitz":1}]})",
                "R: component PrefabProbe: unknown field \"hitz\""},
        BadCase{"wrong type", R"({"name":"R","components":[{"type":"PrefabProbe","hits":"many"}]})",
                "R: component PrefabProbe: field \"hits\": expected an integer, got a string"},
        BadCase{"fraction for an integer", R"({"name":"R","components":[{"type":"PrefabProbe","hits":1.5}]})",
                "expected an integer, got a number"},
        BadCase{"path to nothing", R"({"name":"R","components":[{"type":"PrefabProbe","partner":"Missing/Arm"}]})",
                "field \"partner\": no object at path \"Missing/Arm\""},
        BadCase{"unknown prefab key", R"({"name":"R","components":[{"type":"PrefabProbe","spawn":"Nowhere"}]})",
                "unknown prefab \"Nowhere\""},
        BadCase{"bad transform", R"({"name":"R","transform":{"position":[1,2]}})",
                "R: transform: field \"position\": expected an array of 3 numbers"},
        BadCase{"layer out of range", R"({"name":"R","layer":40})", "R: \"layer\" must be a whole number from 0 to 31"},
        BadCase{"unknown member", R"({"name":"R","colour":"red"})", "R: unknown member \"colour\""},
        BadCase{"nameless child", R"({"name":"R","children":[{}]})", "R/(unnamed): an object needs a \"name\""}),
    [](const ::testing::TestParamInfo<BadCase>& info) {
        // GoogleTest wants only letters, digits and underscores in these names: "path to nothing"
        // becomes path_to_nothing. The cast matters because isalnum is undefined for negative char
        // values.
        std::string n = info.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(PrefabTest, ARefusedFileIsReportedOnceHoweverOftenItIsAskedFor) {
    EXPECT_EQ(library.Get("Test_Broken"), nullptr);
    EXPECT_EQ(library.Get("Test_Broken"), nullptr);
    EXPECT_EQ(library.Get("Nowhere"), nullptr);
    EXPECT_EQ(library.Get("Nowhere"), nullptr);
    // Four requests for two bad keys make two errors: a broken file and a missing key are both
    // remembered.
    EXPECT_EQ(log_.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log_.Contains("Test_Broken.json: Test_Broken/Body: component PrefabProbe: field \"hits\""));
    // The library keeps why, for the content check.
    ASSERT_NE(library.FaultOf("Test_Broken"), nullptr);
    EXPECT_THAT(library.FaultOf("Test_Broken")->cause, ::testing::StartsWith("Test_Broken/Body: component PrefabProbe"));
    ASSERT_NE(library.FaultOf("Nowhere"), nullptr);
    EXPECT_EQ(library.FaultOf("Nowhere")->cause, "Prefab \"Nowhere\" is not in the content package");
}

TEST_F(PrefabTest, AFileThatIsNotJsonIsRefusedAtTheLineOfItsSyntaxError) {
    struct Case {
        const char* text;
        int line;
    };
    const test::TempFolder folder;
    const auto file = folder.path() / "Syntax.json";
    for (const Case& c : {Case{"{\"name\": oops}", 1}, Case{"{\n  \"name\": \"S\",\n  oops\n}", 3},
                          Case{"{\n  \"name\": \"S\",\n", 3}}) {
        SCOPED_TRACE(c.text);
        // Each pass overwrites the same file, so LoadFile has to read it anew and not answer from
        // an earlier result.
        test::WriteFile(file, c.text);
        Prefab::Fault fault;
        EXPECT_EQ(Prefab::LoadFile(file.string(), nullptr, &fault), nullptr);
        EXPECT_EQ(fault.line, c.line);
        EXPECT_THAT(fault.cause, ::testing::StartsWith("not valid JSON: "));
        EXPECT_THAT(fault.cause, ::testing::HasSubstr(fmt::format("at line {},", c.line)));
    }
    // A fresh Fault, so the cause can't be left over from the loop. None.json is never written,
    // which gives a read error and not a syntax error.
    Prefab::Fault fault;
    EXPECT_EQ(Prefab::LoadFile((folder.path() / "None.json").string(), nullptr, &fault), nullptr);
    EXPECT_EQ(fault.cause, "cannot be read");
}

TEST_F(PrefabTest, APrefabThatContainsItselfStopsInsteadOfRecursing) {
    // The template names its own key, which isn't in the library until Add has run, so it is
    // parsed with no library. The loop can then only show up when it is instantiated.
    library.Add("Loop", Prefab::Parse(nlohmann::json::parse(R"({"name":"Loop","children":[{"name":"Again","prefab":"Loop"}]})"),
                                      "Loop", nullptr));
    GameObject& o = Instantiate(*library.Get("Loop"));
    EXPECT_EQ(o.transform().childCount(), 0) << "the inner copy is left out";
    EXPECT_TRUE(log_.Contains("contains itself"));
}

} // namespace
} // namespace korvath
