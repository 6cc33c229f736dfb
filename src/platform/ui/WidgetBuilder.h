#pragma once
// WidgetBuilder: puts a screen's widget tree together in code, one call per
// widget: placed nodes, filled rectangles and pictures, labels, buttons with
// a caption, display sliders and rows or columns of children. Every screen's
// builder uses it, each with its own WidgetStyle.

#include <functional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/GameObject.h"
#include "platform/ui/TextAnchor.h"

namespace korvath {

class Button;
class HorizontalLayoutGroup;
class Image;
class RectTransform;
class Slider;
class Text;
class VerticalLayoutGroup;

// What a screen's widgets look like unless a call says otherwise.
struct WidgetStyle {
    glm::vec4 textColor{1, 1, 1, 1};
    glm::vec4 buttonColor{1, 1, 1, 1};
    int buttonFontSize = 26;
    // The track behind a slider's fill.
    glm::vec4 sliderTrackColor{0, 0, 0, 0.5f};
    // Runs on every new button's object once its Button exists, before its
    // caption is made (a screen adds its click sound here).
    std::function<void(GameObject&)> onButtonMade;
};

class WidgetBuilder {
public:
    // Anchor points; a node's pivot sits on its anchor, so its position reads as an offset from it.
    static constexpr glm::vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kLeft{0, 0.5f}, kCenter{0.5f, 0.5f},
        kRight{1, 0.5f}, kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};

    // A button and its caption.
    struct ButtonParts {
        Button* button;
        Text* label;
    };

    explicit WidgetBuilder(WidgetStyle style = {}) : style_(std::move(style)) {}
    const WidgetStyle& style() const { return style_; }

    // A new UI object under `parent`, pinned to one anchor point of it.
    RectTransform& Node(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position,
                        glm::vec2 size) const;
    // A new UI object that fills `parent`.
    RectTransform& Stretched(const std::string& name, Transform& parent) const;
    // Paints the node's rectangle in a colour, or with a sprite tinted by it.
    Image& Fill(RectTransform& rect, glm::vec4 color, const std::string& sprite = {}) const;
    // An image node that lets the pointer through.
    Image& Picture(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                   glm::vec4 color = {1, 1, 1, 1}) const;
    // A text node in the style's colour that lets the pointer through.
    Text& Label(const std::string& name, Transform& parent, const std::string& text, int fontSize, glm::vec2 anchor,
                glm::vec2 position, glm::vec2 size, TextAnchor align = TextAnchor::MiddleCenter) const;
    // A centred text that fills `parent`.
    Text& StretchedLabel(const std::string& name, Transform& parent, const std::string& text, int fontSize) const;
    // A filled node with a Button whose graphic is its fill, and its caption
    // "<name>Text" filling it. A font size of 0 takes the style's.
    ButtonParts MakeButton(const std::string& name, Transform& parent, const std::string& text, glm::vec2 anchor,
                           glm::vec2 position, glm::vec2 size, std::function<void()> onClick) const;
    ButtonParts MakeButton(const std::string& name, Transform& parent, const std::string& text, glm::vec2 anchor,
                           glm::vec2 position, glm::vec2 size, std::function<void()> onClick, glm::vec4 color,
                           int fontSize = 0) const;
    // A slider that shows a value and takes no input: the style's track with
    // "<name>FillArea" and its "<name>Fill" inside; `fillImage` receives the fill's image.
    Slider& MakeSlider(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                       float maxValue, glm::vec4 fillColor, Image** fillImage = nullptr) const;
    // Lays the node's children out side by side (or one below the other) at
    // their own sizes, `spacing` apart.
    HorizontalLayoutGroup& Row(RectTransform& rect, float spacing) const;
    VerticalLayoutGroup& Column(RectTransform& rect, float spacing) const;

    // Deactivates the object and returns it, for widgets that appear later.
    static GameObject& Hidden(GameObject& object);

private:
    WidgetStyle style_;
};

// A handler that calls a member of a component as long as the component lives.
template <class T>
std::function<void()> WhileAlive(T& component, void (T::*member)()) {
    return [ref = Ref<T>(&component), member] {
        if (ref) (ref.get()->*member)();
    };
}

} // namespace korvath
