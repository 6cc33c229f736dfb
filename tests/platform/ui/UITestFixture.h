#pragma once
// A world with one 1280x720 canvas and helpers that build widgets on it.

#include <string>

#include "platform/input/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace korvath::test {

class UITest : public WorldTest {
protected:
    UITest() {
        Screen::SetSize(1280, 720);
        canvasRect_ = &RectTransform::Create("Canvas");
        canvas_ = &canvasRect_->gameObject().AddComponent<Canvas>();
    }

    // A centred-anchor widget at `position` from the parent's centre.
    RectTransform& Widget(std::string name, Transform* parent, glm::vec2 position, glm::vec2 size) {
        RectTransform& rt = RectTransform::Create(std::move(name), parent ? parent : &canvasRect_->transform());
        rt.anchoredPosition = position;
        rt.sizeDelta = size;
        return rt;
    }
    // The same with an Image that takes the pointer.
    Image& Panel(std::string name, Transform* parent, glm::vec2 position, glm::vec2 size) {
        return Widget(std::move(name), parent, position, size).gameObject().AddComponent<Image>();
    }
    Transform& root() { return canvasRect_->transform(); }

    RectTransform* canvasRect_ = nullptr;
    Canvas* canvas_ = nullptr;
};

} // namespace korvath::test
