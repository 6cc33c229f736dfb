/*
 * Draws world-space labels as flat text in two passes. The first projects each active label, drops
 * those out of range or too small, and records its pixel position, depth and letter size. After a
 * sort from far to near, the second lays out each label's text, drops blocks outside the viewport,
 * and draws a dark rim and then the letters. It needs an open ImGui frame, a current world and a
 * main camera, and does nothing without them.
 */
#include "platform/render/TextMeshPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/glm.hpp>
#include <imgui.h>

#include "platform/core/World.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/FontSet.h"
#include "platform/render/ImGuiLayer.h"
#include "platform/text/TextMesh.h"
#include "platform/ui/RichText.h"

namespace korvath {

namespace {

// A dark rim a sixteenth of the letter size wide keeps white numbers readable on snow and sky.
constexpr float kOutline = 1.0f / 16.0f;

// Clamped first, because label colours may lie outside 0 to 1 and each channel has to fit in one
// byte.
ImU32 Colour(glm::vec4 c) {
    c = glm::clamp(c, glm::vec4(0), glm::vec4(1));
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

// One label that survived the first pass. The mesh is borrowed, so a Label must not be kept beyond
// the Paint call that made it.
struct Label {
    const TextMesh* mesh;
    glm::vec2 anchor;  // ImGui pixels
    float depth;
    float emPixels;
};

} // namespace

void TextMeshPainter::Paint(glm::ivec2 viewportPixels) {
    if (!ImGuiLayer::FrameOpen() || !World::TryCurrent()) return;
    const Camera* camera = Camera::main();
    if (!camera || viewportPixels.x <= 0 || viewportPixels.y <= 0) return;
    // The camera projects onto the screen the UI measures; the viewport may be the same pixels or not.
    const glm::vec2 toViewport = glm::vec2(viewportPixels) / Screen::size();
    // Pixels covered by one world unit at distance 1. With 1080 pixels and a 60 degree field of
    // view it is 540 / 0.577, about 935, so a one-unit letter 10 units away is about 94 pixels
    // tall.
    const float focal = 0.5f * float(viewportPixels.y) / std::tan(glm::radians(camera->fieldOfView) * 0.5f);

    std::vector<Label> labels;
    for (TextMesh* mesh : GameObject::FindObjectsOfType<TextMesh>()) {
        if (!mesh->isActiveAndEnabled() || mesh->text.empty() || mesh->color.a <= 0) continue;
        const glm::vec3 p = camera->WorldToScreenPoint(mesh->transform().position());
        // Must stay ahead of the division by p.z below, which is the distance from the camera.
        if (p.z <= camera->nearClipPlane || p.z >= camera->farClipPlane) continue;  // behind the camera or past its range
        // The absolute value keeps a label with a negative scale from getting a negative letter
        // size.
        const float worldEm = std::abs(mesh->characterSize * float(mesh->fontSize) * mesh->transform().lossyScale().y);
        const float em = worldEm * focal / p.z;
        if (em < minimumPixels) continue;
        const glm::vec2 screen = glm::vec2(p) * toViewport;
        // Screen points count y from the bottom and ImGui from the top, hence the flip.
        labels.push_back({mesh, {screen.x, float(viewportPixels.y) - screen.y}, p.z, em});
    }
    // Nearer labels end up on top. The stable sort keeps labels of equal depth in the order they
    // were found, so their overlap does not depend on the sort's internals.
    std::stable_sort(labels.begin(), labels.end(), [](const Label& a, const Label& b) { return a.depth > b.depth; });

    const FontSet& fonts = FontSet::Shared();
    ImDrawList& dl = *ImGui::GetBackgroundDrawList();
    for (const Label& l : labels) {
        const TextMesh& m = *l.mesh;
        // Runs are measured in the label's font units, then scaled to its pixels.
        std::vector<TextRun> runs = m.richText ? RichText::Parse(m.text, m.color, m.fontSize)
                                               : std::vector<TextRun>{TextRun{m.text, m.color, m.fontSize}};
        // Fractions of the block: 0 puts its left or top edge on the anchor, 0.5 centres it, 1
        // puts its right or bottom edge there.
        const float alignX = AlignmentOnAxis(m.anchor, 0), alignY = AlignmentOnAxis(m.anchor, 1);
        const FontSet::Layout layout = fonts.Arrange(runs, 1.0f, 0, alignX, true);
        // A font size of 20 drawn at 40 pixels gives a scale of 2. The floor of 1 avoids dividing
        // by zero.
        const float scale = l.emPixels / float(std::max(1, m.fontSize));
        const glm::vec2 block = layout.size * scale;
        // Allows a whole block on both sides of the anchor, which covers every alignment from 0 to
        // 1, so a label partly in view is kept.
        if (l.anchor.x + block.x < 0 || l.anchor.x - block.x > float(viewportPixels.x) || l.anchor.y + block.y < 0 ||
            l.anchor.y - block.y > float(viewportPixels.y))
            continue;
        const glm::vec2 topLeft = l.anchor - block * glm::vec2(alignX, alignY);
        for (const FontSet::Piece& piece : layout.pieces) {
            const float size = fonts.ImGuiSize(piece.size * scale);
            ImFont* font = fonts.FontFor(size, true);
            const glm::vec2 at = topLeft + piece.position * scale;
            const char* begin = piece.text.c_str();
            const char* end = begin + piece.text.size();
            // Letters of 32 pixels get a 2 pixel rim, and below 16 pixels the rim stays at 1.
            const float o = std::max(1.0f, size * kOutline);
            // The rim's alpha follows the letters', so a fading label does not leave a dark ghost.
            const ImU32 rim = Colour({0, 0, 0, piece.color.a * 0.8f});
            // Four shifted copies go down before the coloured text, which then covers their middle
            // and leaves the edges showing.
            for (glm::vec2 d : {glm::vec2(-o, 0), glm::vec2(o, 0), glm::vec2(0, -o), glm::vec2(0, o)})
                dl.AddText(font, size, ImVec2(at.x + d.x, at.y + d.y), rim, begin, end);
            dl.AddText(font, size, ImVec2(at.x, at.y), Colour(piece.color), begin, end);
        }
    }
}

} // namespace korvath
