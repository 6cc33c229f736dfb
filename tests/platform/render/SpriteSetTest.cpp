/*
 * Checks how JSON sprite descriptions turn into shapes, and how a sprite set finds them on disk by
 * name. The parse tests hand text straight to the static parser and look at either the resulting
 * fields or the error message. The file tests write descriptions into a temporary folder, look
 * them up through a set, and count captured log lines to see that a failure is reported once. The
 * capture lasts for the whole test, so its counts add up over every set made there.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/log/LogCapture.h"
#include "platform/render/SpriteSet.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

using Json = nlohmann::json;
using Shape = SpriteSet::Shape;

// Log lines that mention `text` (the file paths around it vary).
int Mentions(const LogCapture& log, std::string_view text) {
    // Adds one for each matching line, so a line that holds the text twice still counts once.
    int n = 0;
    for (const LogLine& line : log.lines()) n += line.text.find(text) != std::string::npos;
    return n;
}

// Malformed JSON makes Json::parse throw before the sprite parser runs, so callers must pass
// well-formed text. Broken syntax is covered by the file test instead. On failure the result is
// empty and the reason is in error.
std::optional<SpriteSet::Sprite> Parse(const std::string& text, std::string& error) {
    return SpriteSet::Parse(Json::parse(text), error);
}

// The rounded rectangle sits in the main shapes and the other seven kinds in the fallback, in the
// order the indexes below rely on: 0 circle, 2 polygon, 3 polyline, 4 star, 5 shield, 6 text.
TEST(SpriteSetParse, ReadsEveryShapeOfAPortrait) {
    std::string error;
    auto sprite = Parse(R"({
        "kind": "portrait", "aspect": 0.8, "mesh": "Mesh_101",
        "shapes": [ {"type": "roundrect", "rect": [0, 0, 1, 1], "radius": 0.2, "fill": [0.2, 0.4, 0.9], "stroke": [1, 1, 1, 0.5], "width": 0.04} ],
        "fallback": [
            {"type": "circle", "center": [0.5, 0.6], "size": 0.4, "fill": [1, 0, 0, 1]},
            {"type": "ring", "size": 0.45, "stroke": [0, 0, 0, 1], "width": 0.06},
            {"type": "polygon", "path": [[0, 0], [1, 0], [0.5, 1]], "fill": [0, 1, 0, 1]},
            {"type": "polyline", "path": [[0.1, 0.1], [0.9, 0.9]], "fill": [1, 1, 1, 1], "width": 0.1},
            {"type": "star", "points": 6, "inner": 0.5, "fill": [1, 0.8, 0.2, 1]},
            {"type": "shield", "rect": [0.2, 0.1, 0.8, 0.9], "fill": [0.3, 0.3, 0.8, 1]},
            {"type": "text", "text": "7", "size": 0.5, "fill": [1, 1, 1, 1], "bold": false}
        ],
        "overlay": [ {"type": "ring", "size": 0.5, "stroke": [1, 1, 1, 1]} ]
    })", error);
    // Fatal, so that a failed parse shows its message and the empty optional is not dereferenced.
    ASSERT_TRUE(sprite) << error;
    EXPECT_EQ(sprite->kind, SpriteSet::Sprite::Kind::Portrait);
    EXPECT_FLOAT_EQ(sprite->aspect, 0.8f);
    EXPECT_EQ(sprite->mesh, "Mesh_101");
    // Guards the indexes up to 6 that follow.
    ASSERT_EQ(sprite->fallback.size(), 7u);
    EXPECT_EQ(sprite->shapes[0].fill, glm::vec4(0.2f, 0.4f, 0.9f, 1));  // alpha defaults to opaque
    EXPECT_EQ(sprite->fallback[0].center, glm::vec2(0.5f, 0.6f));
    EXPECT_EQ(sprite->fallback[2].path.size(), 3u);
    // A line's colour is its stroke, whichever key gave it.
    EXPECT_EQ(sprite->fallback[3].stroke, glm::vec4(1));
    EXPECT_EQ(sprite->fallback[4].points, 6);
    EXPECT_EQ(sprite->fallback[5].kind, Shape::Kind::Shield);
    EXPECT_EQ(sprite->fallback[6].text, "7");
    EXPECT_FALSE(sprite->fallback[6].bold);
    EXPECT_EQ(sprite->overlay.size(), 1u);
}

TEST(SpriteSetParse, NamesTheFieldOfEachFault) {
    // A description that must be refused, with a fragment its message must contain. The fragments
    // start with the path of the field at fault, counting array elements from 0, so the second
    // shape is shapes[1].
    struct Case {
        const char* json;
        const char* error;
    };
    // Some entries hold two faults and so pin the order of the checks: a bad kind and an unknown
    // key are each reported ahead of the empty shape list, and an overlay's unknown type ahead of
    // its missing colour. A new entry should otherwise hold a single fault, or another message may
    // come first.
    const Case cases[] = {
        {R"([])", "expected an object"},
        {R"({"shapes": [{"type": "circle", "fill": [1, 1, 1]}]})", "kind:"},
        {R"({"kind": "badge", "shapes": []})", "kind:"},
        {R"({"kind": "icon", "colour": 1, "shapes": []})", "colour: unknown key"},
        {R"({"kind": "icon", "shapes": []})", "shapes: the sprite draws nothing"},
        {R"({"kind": "icon", "aspect": 0, "shapes": [{"type": "circle", "fill": [1, 1, 1]}]})", "aspect:"},
        {R"({"kind": "icon", "shapes": [{"type": "hexagon", "fill": [1, 1, 1]}]})", "shapes[0].type: unknown shape \"hexagon\""},
        {R"({"kind": "icon", "shapes": [{"fill": [1, 1, 1]}]})", "shapes[0].type: missing"},
        {R"({"kind": "icon", "shapes": [{"type": "circle", "fill": [1, 1, 1], "color": [1, 1, 1]}]})", "shapes[0].color: unknown key"},
        {R"({"kind": "icon", "shapes": [{"type": "circle", "fill": [1, 2, 1]}]})", "shapes[0].fill: colour channels"},
        {R"({"kind": "icon", "shapes": [{"type": "circle", "fill": "red"}]})", "shapes[0].fill: expected [r, g, b]"},
        {R"({"kind": "icon", "shapes": [{"type": "circle"}]})", "shapes[0].fill: the shape has neither"},
        {R"({"kind": "icon", "shapes": [{"type": "roundrect", "rect": [1, 0, 0, 1], "fill": [1, 1, 1]}]})", "shapes[0].rect: x1 and y1"},
        {R"({"kind": "icon", "shapes": [{"type": "polygon", "path": [[0, 0], [1, 1]], "fill": [1, 1, 1]}]})", "shapes[0].path: needs at least 3"},
        {R"({"kind": "icon", "shapes": [{"type": "polyline", "path": [[0, 0], [1]], "stroke": [1, 1, 1]}]})", "shapes[0].path[1]: expected [x, y]"},
        {R"({"kind": "icon", "shapes": [{"type": "polygon", "fill": [1, 1, 1]}]})", "shapes[0].path: missing"},
        {R"({"kind": "icon", "shapes": [{"type": "star", "points": 2, "fill": [1, 1, 1]}]})", "shapes[0].points:"},
        {R"({"kind": "icon", "shapes": [{"type": "text", "fill": [1, 1, 1]}]})", "shapes[0].text:"},
        {R"({"kind": "icon", "shapes": [{"type": "circle", "width": 3, "fill": [1, 1, 1]}]})", "shapes[0].width: 3 is outside"},
        {R"({"kind": "icon", "mesh": "Mesh_1", "shapes": [{"type": "circle", "fill": [1, 1, 1]}]})", "mesh: only a portrait"},
        {R"({"kind": "portrait", "fallback": [{"type": "circle", "fill": [1, 1, 1]}]})", "mesh: a portrait names"},
        {R"({"kind": "portrait", "mesh": "Mesh_1", "shapes": [{"type": "circle", "fill": [1, 1, 1]}]})", "fallback: a portrait needs"},
        {R"({"kind": "icon", "shapes": [{"type": "circle", "fill": [1, 1, 1]}, {"type": "ring"}]})", "shapes[1].fill"},
        {R"({"kind": "portrait", "mesh": "M", "fallback": [{"type": "circle", "fill": [1, 1, 1]}], "overlay": [{"type": "box"}]})",
         "overlay[0].type"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message left by an earlier one cannot satisfy the search.
        std::string error;
        EXPECT_FALSE(Parse(c.json, error)) << c.json;
        // A substring search: wording after the fragment may change freely, but the field path may
        // not. Neither check is fatal, so one run lists all the failing cases.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << "\n gave: " << error;
    }
}

// A name becomes a path below the sprites folder with .json added, so unit/101 means
// sprites/unit/101.json. Letters, digits, underscores, hyphens and single inner slashes pass.
// Empty names, empty path segments, dots, backslashes and spaces do not.
TEST(SpriteSetParse, SpriteNamesAreRelativeKeys) {
    for (const char* good : {"unit/101", "button_normal", "frag/placeholder", "rule-icon/0"}) EXPECT_TRUE(SpriteSet::ValidName(good)) << good;
    for (const char* bad : {"", "/etc/passwd", "../secret", "unit//101", "unit/", "a.json", "unit\\101", "icon coin"})
        EXPECT_FALSE(SpriteSet::ValidName(bad)) << bad;
}

class SpriteSetFiles : public ::testing::Test {
protected:
    // Also creates the folders a slash in the name calls for, and the sprites folder itself after
    // a test has deleted it. The stream is a temporary, closed at the end of its statement, so the
    // text is on disk before a set reads it.
    void Write(const std::string& name, const std::string& text) {
        auto file = folder_.path() / "sprites" / (name + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    test::TempFolder folder_;
    LogCapture log_;
};

TEST_F(SpriteSetFiles, LoadsOnFirstUseAndLogsEachMissingOrBadSpriteOnce) {
    Write("unit/101", R"({"kind": "icon", "shapes": [{"type": "circle", "fill": [1, 0, 0]}]})");
    Write("broken", R"({"kind": "icon", "shapes": [{"type": "circle"}]})");
    Write("garbled", "{ not json");
    // Takes the folder that contains sprites, not the sprites folder itself.
    SpriteSet set(folder_.path());

    // The pointer leads into this set, which has to stay alive for as long as unit is used, down
    // to the Add at the end of the test.
    const SpriteSet::Sprite* unit = set.Find("unit/101");
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->shapes[0].fill, glm::vec4(1, 0, 0, 1));
    // Deletes all three files, so a second lookup can succeed only from memory. Comparing pointers
    // shows that the very same entry comes back.
    std::filesystem::remove_all(folder_.path() / "sprites");
    EXPECT_EQ(set.Find("unit/101"), unit);  // kept, not read again

    // Repeats both kinds of miss, an absent file and an invalid name. Each still returns null
    // every time, but the counts after the loop allow just one log line apiece.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(set.Find("nothing"), nullptr);
        EXPECT_EQ(set.Find("../outside"), nullptr);
    }
    EXPECT_EQ(Mentions(log_, "no sprite \"nothing\""), 1);
    EXPECT_EQ(Mentions(log_, "\"../outside\" is not a sprite name"), 1);

    // A second set with nothing remembered, built before its files are written back: the contents
    // are read at Find, not at construction. The first set never looked up these two names, so the
    // counts below come from this one alone.
    SpriteSet again(folder_.path());
    Write("broken", R"({"kind": "icon", "shapes": [{"type": "circle"}]})");
    Write("garbled", "{ not json");
    EXPECT_EQ(again.Find("broken"), nullptr);
    EXPECT_EQ(again.Find("broken"), nullptr);
    EXPECT_EQ(again.Find("garbled"), nullptr);
    // The log line joins the file name to the parser's own message, field path included.
    EXPECT_EQ(Mentions(log_, "broken.json: shapes[0].fill: the shape has neither"), 1);
    // A syntax error ends as a null result and a log line; no exception leaves Find.
    EXPECT_EQ(Mentions(log_, "garbled.json: not valid JSON"), 1);

    // A sprite put in by hand answers at once and clears an earlier miss.
    again.Add("nothing", *unit);
    // No file of this name was ever written, so the answer can only be the sprite just added.
    EXPECT_NE(again.Find("nothing"), nullptr);
}

} // namespace
} // namespace korvath

namespace korvath {
namespace {

// That every shipped sprite parses is the content check's job (ContentValidate.EmbeddedPackage).

} // namespace
} // namespace korvath
