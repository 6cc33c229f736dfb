#pragma once
// TextMeshPainter: draws the 3D text labels (TextMesh, the floating damage
// numbers) of the current world where Camera::main() sees them, onto the open
// ImGui frame's background list: over the 3D scene, under the UI. A label's
// letters are characterSize x fontSize world units tall, so they shrink with
// distance, up to a cap in screen terms; labels that would print over each
// other are stacked apart; farther labels are drawn first.

#include <vector>

#include <glm/vec2.hpp>

namespace korvath {

class TextMeshPainter {
public:
    // Labels smaller than this on the screen are skipped (a far-away number is noise).
    float minimumPixels = 4;
    // However near, a label's letters are at most this share of the viewport's height.
    float maximumScreenFraction = 0.03f;

    void Paint(glm::ivec2 viewportPixels);

    // The letter size in pixels of a label `worldEm` world units tall, `depth`
    // in front of a camera whose focal length is `focal` pixels, capped at
    // `maximumFraction` of `viewportHeight`.
    static float LetterPixels(float worldEm, float focal, float depth, float viewportHeight, float maximumFraction);

    // A label's rectangle on the screen, y downwards.
    struct Box {
        glm::vec2 min, max;
    };
    // Moves each box up, clear of every box before it in the list, so that no
    // two overlap; earlier boxes keep their place.
    static void Separate(std::vector<Box>& boxes);
};

} // namespace korvath
