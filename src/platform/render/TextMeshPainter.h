#pragma once
// TextMeshPainter: draws the 3D text labels (TextMesh, the floating damage
// numbers) of the current world where Camera::main() sees them, onto the open
// ImGui frame's background list: over the 3D scene, under the UI. A label's
// letters are characterSize x fontSize world units tall, so they shrink with
// distance; farther labels are drawn first.

#include <glm/vec2.hpp>

namespace korvath {

class TextMeshPainter {
public:
    // Labels smaller than this on the screen are skipped (a far-away number is noise).
    float minimumPixels = 4;

    void Paint(glm::ivec2 viewportPixels);
};

} // namespace korvath
