/*
 * Checks the text scripts that replay pointer, touch and key input, from parsing through to what
 * Input reports. The parsing tests look at the refusal text or at the events Parse returns, with
 * no world running. The play tests step a world: PostDue gets the time the coming frame reaches,
 * the screen size and a scale, and only then does the frame run, after which Input shows the
 * result. Posting after the frame would make an event appear one frame late.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

struct BadScript {
    const char* text;
    const char* error;  // what the refusal reads
};

TEST(InputScriptTest, ABadLineIsRefusedWithItsFileAndLine) {
    const BadScript cases[] = {
        {"0.1 down 10 20\nsoon down 1 2\n", "s.txt:2: bad time \"soon\""},
        {"-1 down 1 2", "s.txt:1: bad time \"-1\""},
        {"# a comment\n\n0.5 press 1 2", "s.txt:3: unknown kind \"press\""},
        {"0.5 down 1", "s.txt:1: expected TIME down X Y"},
        {"0.5 move 1 two", "s.txt:1: expected TIME move X Y"},
        {"0.5 up 1 2 mouse", "s.txt:1: after X Y only \"touch [ID]\" may follow"},
        {"0.5 up 1 2 touch -3", "s.txt:1: bad finger id \"-3\""},
        {"0.5 key", "s.txt:1: expected TIME key NAME"},
        {"0.5 key hyperspace", "s.txt:1: unknown key \"hyperspace\""},
        {"0.5 key f13", "s.txt:1: unknown key \"f13\""},
        {"1.0 down 1 2\n0.5 up 1 2", "s.txt:2: time 0.5 is before the line above's 1"},
        {"0.5", "s.txt:1: expected TIME KIND ..."},
    };
    for (const BadScript& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, "s.txt", error));
        // rfind from position 0 can match only at the start, so the message must begin with the
        // listed text but may go on after it.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

TEST(InputScriptTest, ReadsPointerAndKeyEventsSkippingCommentsAndBlankLines) {
    std::string error;
    auto script = InputScript::Parse("# deploy\n0 down 640 360\n\n0.25 move 1e2 7.5   # halfway\n"
                                     "0.25 up 100 7.5 touch 2\n1 key escape\n1 down 5 5 touch\n",
                                     "s.txt", error);
    ASSERT_TRUE(script) << error;
    const auto& e = script->events();
    ASSERT_EQ(e.size(), 5u);
    using K = InputScript::Event::Kind;
    EXPECT_EQ(e[0].kind, K::Down);
    EXPECT_EQ(e[0].finger, -1);
    EXPECT_EQ(e[1].point, glm::vec2(100, 7.5f));
    EXPECT_EQ(e[1].line, 4);
    EXPECT_EQ(e[2].kind, K::Up);
    EXPECT_EQ(e[2].finger, 2);
    EXPECT_EQ(e[3].key, KeyCode::Escape);
    EXPECT_EQ(e[4].finger, 0) << "touch without an id is the first finger";
}

TEST(InputScriptTest, KeyNames) {
    EXPECT_EQ(InputScript::KeyNamed("a"), KeyCode::A);
    EXPECT_EQ(InputScript::KeyNamed("7"), KeyCode::Alpha7);
    EXPECT_EQ(InputScript::KeyNamed("f3"), KeyCode::F3);
    EXPECT_EQ(InputScript::KeyNamed("f12"), KeyCode::F12);
    EXPECT_EQ(InputScript::KeyNamed("left"), KeyCode::LeftArrow);
    EXPECT_EQ(InputScript::KeyNamed("enter"), KeyCode::Return);
    // Names are case-sensitive, and f0 is no key, just as f13 is refused by Parse above.
    EXPECT_EQ(InputScript::KeyNamed("A"), KeyCode::None);
    EXPECT_EQ(InputScript::KeyNamed("f0"), KeyCode::None);
}

TEST(InputScriptTest, ReferencePointsScaleWithTheCanvasFromTheTopLeft) {
    // At the reference size a point is the pixel a screenshot shows, y turned up.
    EXPECT_EQ(InputScript::ToScreen({70, 650}, {1280, 720}, 1), glm::vec2(70, 70));
    // Twice the pixels per unit: twice as far from the top-left corner.
    EXPECT_EQ(InputScript::ToScreen({70, 650}, {2560, 1440}, 2), glm::vec2(140, 140));
    // The top-left corner lands at y = 2340 - 0 * 1.5, the full height, because screen y grows
    // upwards.
    EXPECT_EQ(InputScript::ToScreen({0, 0}, {1080, 2340}, 1.5f), glm::vec2(0, 2340));
}

class InputScriptPlayTest : public test::WorldTest {};

TEST_F(InputScriptPlayTest, EventsArePostedOnTheFrameThatReachesTheirTime) {
    std::string error;
    auto script = InputScript::Parse("0.5 down 10 20\n0.51 up 30 40\n0.6 key space\n", "s.txt", error);
    ASSERT_TRUE(script) << error;
    const glm::vec2 screen{1280, 720};
    const double frame = 1.0 / 60.0;
    int n = 0;
    auto step = [&] {
        ++n;
        // n is raised first, so the 30th call passes 0.5 s; the line at 0.51 s has to wait for
        // call 31.
        script->PostDue(n * frame, screen, 1);
        Frames(1);
    };
    while (n < 29) step();
    EXPECT_FALSE(Input::GetMouseButton(0)) << "not before its frame";
    step();  // frame 30 reaches 0.5 s
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(10, 700));
    step();  // 0.5167 s
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(30, 680));
    while (n < 36) step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space)) << "a key is pressed and released";
    EXPECT_TRUE(script->finished());
}

TEST_F(InputScriptPlayTest, ATouchLineDrivesAFingerAndNotTheMouseTwice) {
    std::string error;
    auto script = InputScript::Parse("0 down 100 100 touch\n0 up 100 100 touch\n", "s.txt", error);
    ASSERT_TRUE(script) << error;
    // Both lines are due at 0 s and go out in this one call, yet Began and Ended show on
    // successive frames, so even so short a tap is seen as a press and a release.
    script->PostDue(0, {1280, 720}, 1);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::mouseFromTouch());
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

} // namespace
} // namespace korvath
