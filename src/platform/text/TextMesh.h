#pragma once
// TextMesh: a text label standing in the 3D scene (the floating damage
// number). It faces wherever its transform turns it; the renderer draws the
// text centred on its anchor, with the colour and size markup of RichText.

#include <cstdint>
#include <string>

#include <glm/vec4.hpp>

#include "platform/core/GameObject.h"
#include "platform/ui/TextAnchor.h"

namespace korvath {

class TextMesh : public Behaviour {
public:
    std::string text;
    glm::vec4 color{1, 1, 1, 1};
    int32_t fontSize = 32;        // glyph size in font units
    float characterSize = 0.05f;  // world units per font unit
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool richText = true;

    static void Describe(auto& f) {
        f("text", &TextMesh::text);
        f("color", &TextMesh::color);
        f("fontSize", &TextMesh::fontSize);
        f("characterSize", &TextMesh::characterSize);
        f("anchor", &TextMesh::anchor);
        f("richText", &TextMesh::richText);
    }
};

} // namespace korvath
