/*
 * Takes one popup from JSON text to a live screen: the template is parsed, instantiated under the
 * canvas, laid out in a frame, clicked and finally animated. The objects are then found by paths
 * made of the names in the template, so renaming one there breaks the lookups below.
 */
#include <gtest/gtest.h>

#include "UITestFixture.h"
#include "platform/anim/Animator.h"
#include "platform/content/Prefab.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace korvath {
namespace {

class UITemplateTest : public test::UITest {};

// A settings popup as a template: widgets, references by path and an animator all come from data.
TEST_F(UITemplateTest, AScreenBuiltFromATemplateLaysOutAndAnswersThePointer) {
    // Reference paths such as "Volume/Fill" start below the popup's root, even though the slider
    // holding it sits on "Volume" itself. The animation track's empty path addresses the popup,
    // whose scale is checked at the end.
    auto prefab = Prefab::Parse(nlohmann::json::parse(R"({
      "name": "Popup",
      "components": [
        {"type": "RectTransform", "sizeDelta": [400, 300]},
        {"type": "Image", "sprite": "popup_bg", "color": [0.1, 0.1, 0.1, 0.9]},
        {"type": "VerticalLayoutGroup", "spacing": 10, "childForceExpandHeight": false,
         "padding": {"left": 20, "right": 20, "top": 20, "bottom": 20}},
        {"type": "Animator",
         "parameters": [{"name": "Show", "type": 3}],
         "states": [{"name": "Hidden", "length": 0.2}, {"name": "Shown", "length": 0.2,
                     "tracks": [{"path": "", "property": 1, "keys": [{"time": 0, "value": [0.5, 0.5, 1]},
                                                                     {"time": 0.2, "value": [1, 1, 1]}]}]}],
         "transitions": [{"to": "Shown", "conditions": [{"parameter": "Show", "mode": 0}]}]}
      ],
      "children": [
        {"name": "Title", "components": [{"type": "RectTransform"}, {"type": "LayoutElement", "preferredHeight": 40},
                                          {"type": "Text", "text": "<size=30>Settings</size>", "raycastTarget": false}]},
        {"name": "Volume", "components": [
            {"type": "RectTransform"}, {"type": "LayoutElement", "preferredHeight": 30}, {"type": "Image"},
            {"type": "Slider", "fillRect": "Volume/Fill", "value": 0.5}],
         "children": [{"name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "sizeDelta": [0, 0]}]}]},
        {"name": "Close", "components": [{"type": "RectTransform"}, {"type": "LayoutElement", "preferredHeight": 60},
                                          {"type": "Image"}, {"type": "Button"}]}
      ]
    })"), "prefabs/Popup.json");
    // On failure the last logged line is printed as the reason, with a guard for an empty log.
    ASSERT_TRUE(prefab) << (log_.lines().empty() ? "" : log_.lines().back().text);
    GameObject& popup = Instantiate(*prefab, &root());
    int closes = 0;
    GameObject::Find("Canvas/Popup/Close")->GetComponent<Button>()->onClick.Subscribe([&] { ++closes; });
    Frames(1);

    auto* close = GameObject::Find("Canvas/Popup/Close")->GetComponent<RectTransform>();
    // 20 padding + 40 title + 10 + 30 slider + 10 below the popup's top edge at 360 + 150.
    EXPECT_FLOAT_EQ(close->screenRect().yMax(), 510 - 110);
    // The group stretches its children to the popup's width less the padding: 400 - 20 - 20.
    EXPECT_FLOAT_EQ(close->screenRect().width, 360);
    // The slider shows its value by moving the fill's right anchor, so 0.5 fills half; the
    // template itself gives no anchorMax.
    EXPECT_FLOAT_EQ(GameObject::Find("Canvas/Popup/Volume/Fill")->GetComponent<RectTransform>()->anchorMax.x, 0.5f);
    // The size comes from the tag in the text and not from a font size field.
    EXPECT_EQ(GameObject::Find("Canvas/Popup/Title")->GetComponent<Text>()->runs().front().fontSize, 30);

    EXPECT_TRUE(UIDriver::Click("Canvas/Popup/Close"));
    EXPECT_EQ(closes, 1);

    Animator* animator = popup.GetComponent<Animator>();
    animator->SetTrigger("Show");
    Frames(1);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Shown");
    // One frame into the state the scale is still on its way from 0.5 at time 0 to 1 at 0.2
    // seconds.
    EXPECT_LT(popup.transform().localScale().x, 1);
    // Longer than the 0.2 second track, so the scale must have arrived and stay on the last key.
    Seconds(0.3);
    EXPECT_FLOAT_EQ(popup.transform().localScale().x, 1);
}

} // namespace
} // namespace korvath
