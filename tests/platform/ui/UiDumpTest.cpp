// The widget tree dump: rectangles in screen pixels from the top, what takes
// the pointer, and what is really painted after masks, transparency and size.

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "UITestFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDump.h"
#include "platform/ui/WidgetBuilder.h"

namespace korvath {
namespace {

using W = WidgetBuilder;

// Each test builds a few widgets on the fixture's canvas, steps one frame, collects the dump as
// JSON and looks entries up by their full path from the canvas down. Widgets that should fail a
// check are set up next to ones that pass, mostly with a single property changed, so a wrong flag
// points to its cause. Entries found are pointers into the collected dump, which has to stay alive
// while they are read.
class UiDumpTest : public test::UITest {
protected:
    // The entry of the widget at `path` ("Canvas/..."), null when it is not in the dump.
    static const nlohmann::json* Find(const nlohmann::json& dump, const std::string& path) {
        // at() throws when a key is missing, so a dump of another shape fails the test instead of
        // looking like an absent widget.
        for (const nlohmann::json& w : dump.at("widgets"))
            if (w.at("path") == path) return &w;
        return nullptr;
    }
};

TEST_F(UiDumpTest, RectanglesAreScreenPixelsCountedFromTheTop) {
    const WidgetBuilder w;
    // Canvas y grows upward, so -20 puts the top edge at 720 - 20 = 700. The dump counts down from
    // the top, hence y = 720 - 700 = 20.
    w.Node("Corner", root(), W::kTopLeft, {10, -20}, {100, 50});
    Frames(1);
    const nlohmann::json dump = UiDump::Collect({1280, 720});
    EXPECT_EQ(dump.at("screen").at("w"), 1280);
    const nlohmann::json* corner = Find(dump, "Canvas/Corner");
    ASSERT_NE(corner, nullptr);
    EXPECT_FLOAT_EQ(corner->at("rect").at("x").get<float>(), 10);
    EXPECT_FLOAT_EQ(corner->at("rect").at("y").get<float>(), 20);
    EXPECT_FLOAT_EQ(corner->at("rect").at("w").get<float>(), 100);
    EXPECT_FLOAT_EQ(corner->at("rect").at("h").get<float>(), 50);
}

TEST_F(UiDumpTest, APointerTakesOnlyInteractableControlsThatAreRaycastTargets) {
    const WidgetBuilder w;
    w.MakeButton("Live", root(), "GO", W::kCenter, {-200, 0}, {100, 50}, [] {});
    W::ButtonParts off = w.MakeButton("Off", root(), "NO", W::kCenter, {0, 0}, {100, 50}, [] {});
    off.button->interactable = false;
    W::ButtonParts ghost = w.MakeButton("Ghost", root(), "", W::kCenter, {200, 0}, {100, 50}, [] {});
    // This Button stays interactable and only its Image stops taking the pointer. "Off" fails the
    // first condition and "Ghost" the second, so each is tested alone.
    ghost.button->gameObject().GetComponent<Image>()->raycastTarget = false;
    w.Fill(w.Node("Plate", root(), W::kCenter, {0, 200}, {100, 50}), {1, 1, 1, 1});
    Frames(1);
    const nlohmann::json dump = UiDump::Collect({1280, 720});
    EXPECT_TRUE(Find(dump, "Canvas/Live")->at("interactive"));
    EXPECT_FALSE(Find(dump, "Canvas/Live/LiveText")->at("interactive")) << "a caption lets the pointer through";
    EXPECT_FALSE(Find(dump, "Canvas/Off")->at("interactive"));
    EXPECT_FALSE(Find(dump, "Canvas/Ghost")->at("interactive"));
    EXPECT_FALSE(Find(dump, "Canvas/Plate")->at("interactive"));
    EXPECT_TRUE(Find(dump, "Canvas/Plate")->at("blocks")) << "a plain image still stops the pointer";
}

TEST_F(UiDumpTest, VisibleMeansSomethingIsPaintedAfterMasks) {
    const WidgetBuilder w;
    w.Fill(w.Node("Shown", root(), W::kCenter, {0, 0}, {100, 50}), {1, 1, 1, 1});
    // Differs from "Shown" only in its alpha of 0, as "Flat" below differs only in its height of
    // 0.
    w.Fill(w.Node("Clear", root(), W::kCenter, {0, 0}, {100, 50}), {1, 1, 1, 0});
    w.Fill(w.Node("Flat", root(), W::kCenter, {0, 0}, {100, 0}), {1, 1, 1, 1});
    // The text is not empty, but two spaces leave nothing to paint.
    w.Label("Blank", root(), "  ", 20, W::kCenter, {0, 0}, {100, 50});
    w.Label("Said", root(), "<color=#ff0000>hi</color>", 20, W::kCenter, {0, 0}, {100, 50});
    RectTransform& window = w.Node("Window", root(), W::kTopLeft, {0, 0}, {200, 100});
    // The mask clips what lies under Window to its 200x100 box, from x = 0 to x = 200.
    window.gameObject().AddComponent<RectMask2D>();
    // Starts at x = 300, past the mask's right edge at 200, so no part of it remains.
    w.Fill(w.Node("Outside", window.transform(), W::kTopLeft, {300, 0}, {50, 50}), {1, 1, 1, 1});
    // Spans x = 175 to 225. The mask ends at 200, so "shown" is 25 wide while "rect" keeps the
    // full 50.
    w.Fill(w.Node("HalfIn", window.transform(), W::kTopLeft, {175, 0}, {50, 50}), {1, 1, 1, 1});
    Frames(1);
    const nlohmann::json dump = UiDump::Collect({1280, 720});
    EXPECT_TRUE(Find(dump, "Canvas/Shown")->at("visible"));
    EXPECT_FALSE(Find(dump, "Canvas/Clear")->at("visible"));
    EXPECT_FALSE(Find(dump, "Canvas/Flat")->at("visible"));
    EXPECT_FALSE(Find(dump, "Canvas/Blank")->at("visible"));
    EXPECT_TRUE(Find(dump, "Canvas/Said")->at("visible"));
    // The dump gives the text as it was set, colour tags included.
    EXPECT_EQ(Find(dump, "Canvas/Said")->at("text"), "<color=#ff0000>hi</color>");
    EXPECT_FALSE(Find(dump, "Canvas/Window/Outside")->at("visible"));
    const nlohmann::json* half = Find(dump, "Canvas/Window/HalfIn");
    ASSERT_TRUE(half->at("visible"));
    EXPECT_FLOAT_EQ(half->at("shown").at("w").get<float>(), 25) << "only the part inside the mask is shown";
    EXPECT_FLOAT_EQ(half->at("rect").at("w").get<float>(), 50);
}

TEST_F(UiDumpTest, InactiveWidgetsAreLeftOut) {
    const WidgetBuilder w;
    RectTransform& panel = w.Node("Panel", root(), W::kCenter, {0, 0}, {100, 50});
    w.Label("Caption", panel.transform(), "x", 20, W::kCenter, {0, 0}, {100, 50});
    // Only the panel is hidden. The caption is not touched itself and must drop out because its
    // parent does.
    W::Hidden(panel.gameObject());
    Frames(1);
    const nlohmann::json dump = UiDump::Collect({1280, 720});
    EXPECT_EQ(Find(dump, "Canvas/Panel"), nullptr);
    EXPECT_EQ(Find(dump, "Canvas/Panel/Caption"), nullptr);
}

} // namespace
} // namespace korvath
