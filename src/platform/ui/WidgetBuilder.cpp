/*
 * Builds UI objects in code: a builder either creates a named child under the given parent or adds
 * components to a rectangle it is handed, and returns what it made for further setup. Node and
 * Stretched create the rectangles, Fill and Caption put a graphic on them, and the button and
 * slider builders combine these. Text colour, slider track colour and the default button look come
 * from style_.
 */
#include "platform/ui/WidgetBuilder.h"

#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace korvath {

namespace {

// Children keep the sizes their builders gave them.
void KeepChildSizes(HorizontalOrVerticalLayoutGroup& group, float spacing) {
    group.spacing = spacing;
    group.childForceExpandWidth = group.childForceExpandHeight = false;
    group.childControlWidth = group.childControlHeight = false;
}

Text& Caption(RectTransform& rect, const std::string& text, int fontSize, TextAnchor align, glm::vec4 color) {
    Text& label = rect.gameObject().AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = align;
    label.color = color;
    // Keeps the caption from taking a press meant for the graphic behind it, such as a button's
    // image.
    label.raycastTarget = false;
    return label;
}

} // namespace

RectTransform& WidgetBuilder::Node(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position,
                                   glm::vec2 size) const {
    RectTransform& rect = RectTransform::Create(name, &parent);
    // With both anchors on one point the anchor rectangle is empty, so sizeDelta is the whole
    // size. As the pivot is there too, anchor (1, 1), position (-10, -10) and size (100, 50) put
    // the upper-right corner 10 units inside the parent's on both axes.
    rect.anchorMin = rect.anchorMax = rect.pivot = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

RectTransform& WidgetBuilder::Stretched(const std::string& name, Transform& parent) const {
    RectTransform& rect = RectTransform::Create(name, &parent);
    rect.Stretch();
    return rect;
}

// Leaves raycastTarget at the Image's default, so callers that want a mere decoration turn it off
// themselves.
Image& WidgetBuilder::Fill(RectTransform& rect, glm::vec4 color, const std::string& sprite) const {
    Image& image = rect.gameObject().AddComponent<Image>();
    image.color = color;
    image.sprite = sprite;
    return image;
}

Image& WidgetBuilder::Picture(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position,
                              glm::vec2 size, glm::vec4 color) const {
    Image& image = Fill(Node(name, parent, anchor, position, size), color);
    image.raycastTarget = false;
    return image;
}

Text& WidgetBuilder::Label(const std::string& name, Transform& parent, const std::string& text, int fontSize,
                           glm::vec2 anchor, glm::vec2 position, glm::vec2 size, TextAnchor align) const {
    return Caption(Node(name, parent, anchor, position, size), text, fontSize, align, style_.textColor);
}

Text& WidgetBuilder::StretchedLabel(const std::string& name, Transform& parent, const std::string& text,
                                    int fontSize) const {
    return Caption(Stretched(name, parent), text, fontSize, TextAnchor::MiddleCenter, style_.textColor);
}

WidgetBuilder::ButtonParts WidgetBuilder::MakeButton(const std::string& name, Transform& parent, const std::string& text,
                                                     glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                                                     std::function<void()> onClick) const {
    // Only the colour is filled in from the style here; the caption size is left to the other
    // overload's default.
    return MakeButton(name, parent, text, anchor, position, size, std::move(onClick), style_.buttonColor);
}

WidgetBuilder::ButtonParts WidgetBuilder::MakeButton(const std::string& name, Transform& parent, const std::string& text,
                                                     glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                                                     std::function<void()> onClick, glm::vec4 color,
                                                     int fontSize) const {
    RectTransform& rect = Node(name, parent, anchor, position, size);
    Image& image = Fill(rect, color);
    Button& button = rect.gameObject().AddComponent<Button>();
    button.targetGraphic = &image;
    button.onClick.Subscribe(std::move(onClick));
    // The hook runs once the image, the Button and its click handler are in place but before the
    // caption is created, so it cannot find the label under the object.
    if (style_.onButtonMade) style_.onButtonMade(rect.gameObject());
    // A fontSize of zero or less selects the style's size. The caption's object is a child named
    // after the button, so "Play" gets "PlayText".
    Text& label = StretchedLabel(name + "Text", rect.transform(), text, fontSize > 0 ? fontSize : style_.buttonFontSize);
    return {&button, &label};
}

// Nests three rectangles: the track on the named object, a stretched area in it, and the fill
// inside that. No handle is set and minValue stays 0, so with maxValue 50 a value of 20 has a
// normalizedValue of 0.4. A non-null fillImage receives the fill's image.
Slider& WidgetBuilder::MakeSlider(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position,
                                  glm::vec2 size, float maxValue, glm::vec4 fillColor, Image** fillImage) const {
    RectTransform& rect = Node(name, parent, anchor, position, size);
    Fill(rect, style_.sliderTrackColor).raycastTarget = false;
    RectTransform& area = Stretched(name + "FillArea", rect.transform());
    RectTransform& fill = Stretched(name + "Fill", area.transform());
    Image& fillPicture = Fill(fill, fillColor);
    fillPicture.raycastTarget = false;
    if (fillImage) *fillImage = &fillPicture;
    Slider& slider = rect.gameObject().AddComponent<Slider>();
    slider.fillRect = &fill;
    slider.maxValue = maxValue;
    slider.interactable = false;  // a display, not a control
    return slider;
}

HorizontalLayoutGroup& WidgetBuilder::Row(RectTransform& rect, float spacing) const {
    auto& row = rect.gameObject().AddComponent<HorizontalLayoutGroup>();
    KeepChildSizes(row, spacing);
    return row;
}

VerticalLayoutGroup& WidgetBuilder::Column(RectTransform& rect, float spacing) const {
    auto& column = rect.gameObject().AddComponent<VerticalLayoutGroup>();
    KeepChildSizes(column, spacing);
    return column;
}

// Returns the same object, so a freshly built widget can be hidden within one expression. It stays
// out of the layout pass until it is set active again.
GameObject& WidgetBuilder::Hidden(GameObject& object) {
    object.SetActive(false);
    return object;
}

} // namespace korvath
