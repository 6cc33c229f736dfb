/*
 * Turns the world's text labels into screen text, from scratch on each call. Paint projects a
 * label through the main camera, sizes its letters with LetterPixels and arranges its runs into
 * pieces. The label rectangles then go through Separate in list order, and the moved corners are
 * copied back before the labels are sorted far to near and drawn with a dark rim. It needs an open
 * ImGui frame, a current world and a main camera, and returns without drawing otherwise.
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

ImU32 Colour(glm::vec4 c) {
    c = glm::clamp(c, glm::vec4(0), glm::vec4(1));
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

// Lives within one Paint, so mesh is merely borrowed. topLeft stays zero until Separate has
// settled the boxes.
struct Label {
    const TextMesh* mesh;
    glm::vec2 anchor;  // ImGui pixels
    float depth;
    float emPixels;
    FontSet::Layout layout;
    glm::vec2 topLeft{0};
};

// Strict comparisons: boxes that merely share an edge do not overlap, so a box lifted flush onto
// another counts as clear of it.
bool Overlap(const TextMeshPainter::Box& a, const TextMeshPainter::Box& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

} // namespace

// With worldEm 0.5, focal 1000 and depth 10 the letters would be 50 pixels; a 0.03 cap on a height
// of 1080 brings that to 32.4. At depth 20 the 25 pixels stand.
float TextMeshPainter::LetterPixels(float worldEm, float focal, float depth, float viewportHeight, float maximumFraction) {
    if (depth <= 0) return 0;
    return std::min(worldEm * focal / depth, maximumFraction * viewportHeight);
}

void TextMeshPainter::Separate(std::vector<Box>& boxes) {
    for (size_t i = 1; i < boxes.size(); ++i) {
        Box& box = boxes[i];
        // Each push lifts the box wholly over one earlier box, which it then never meets
        // again, so i pushes at most.
        for (size_t pushes = 0; pushes < i; ++pushes) {
            const Box* hit = nullptr;
            for (size_t j = 0; j < i && !hit; ++j)
                if (Overlap(box, boxes[j])) hit = &boxes[j];
            if (!hit) break;
            // Y grows downwards, so lifting subtracts. A box at 110..130 hitting one at 100..120
            // has lift 30 and lands at 80..100.
            const float lift = box.max.y - hit->min.y;
            box.min.y -= lift;
            box.max.y -= lift;
        }
    }
}

void TextMeshPainter::Paint(glm::ivec2 viewportPixels) {
    if (!ImGuiLayer::FrameOpen() || !World::TryCurrent()) return;
    const Camera* camera = Camera::main();
    if (!camera || viewportPixels.x <= 0 || viewportPixels.y <= 0) return;
    // The camera projects onto the screen the UI measures; the viewport may be the same pixels or not.
    const glm::vec2 toViewport = glm::vec2(viewportPixels) / Screen::size();
    // Focal length in pixels from the vertical field of view: 60 degrees on 1080 pixels gives 540
    // / tan(30) = about 935.
    const float focal = 0.5f * float(viewportPixels.y) / std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    const FontSet& fonts = FontSet::Shared();

    // Labels in the order they were made: older ones keep their place, newer ones stack over them.
    std::vector<Label> labels;
    // Runs parallel to labels, index for index: a skipped label must add to neither.
    std::vector<Box> boxes;
    for (TextMesh* mesh : GameObject::FindObjectsOfType<TextMesh>()) {
        if (!mesh->isActiveAndEnabled() || mesh->text.empty() || mesh->color.a <= 0) continue;
        const glm::vec3 p = camera->WorldToScreenPoint(mesh->transform().position());
        if (p.z <= camera->nearClipPlane || p.z >= camera->farClipPlane) continue;  // behind the camera or past its range
        // The absolute value keeps a mirrored (negative) scale from giving a negative letter size.
        const float worldEm = std::abs(mesh->characterSize * float(mesh->fontSize) * mesh->transform().lossyScale().y);
        const float em = LetterPixels(worldEm, focal, p.z, float(viewportPixels.y), maximumScreenFraction);
        if (em < minimumPixels) continue;
        const glm::vec2 screen = glm::vec2(p) * toViewport;
        Label l{mesh, {screen.x, float(viewportPixels.y) - screen.y}, p.z, em, {}};
        // Runs are measured in the label's font units, then scaled to its pixels.
        std::vector<TextRun> runs = mesh->richText ? RichText::Parse(mesh->text, mesh->color, mesh->fontSize)
                                                   : std::vector<TextRun>{TextRun{mesh->text, mesh->color, mesh->fontSize}};
        l.layout = fonts.Arrange(runs, 1.0f, 0, AlignmentOnAxis(mesh->anchor, 0), true);
        // Font units to pixels: em 25 at fontSize 50 halves the layout. The max avoids dividing by
        // zero.
        const glm::vec2 block = l.layout.size * (em / float(std::max(1, mesh->fontSize)));
        const glm::vec2 topLeft =
            l.anchor - block * glm::vec2(AlignmentOnAxis(mesh->anchor, 0), AlignmentOnAxis(mesh->anchor, 1));
        boxes.push_back({topLeft, topLeft + block});
        labels.push_back(std::move(l));
    }
    Separate(boxes);
    for (size_t i = 0; i < labels.size(); ++i) labels[i].topLeft = boxes[i].min;
    // Sorted only after the corners are copied back, since boxes keeps the old order.
    std::stable_sort(labels.begin(), labels.end(), [](const Label& a, const Label& b) { return a.depth > b.depth; });

    ImDrawList& dl = *ImGui::GetBackgroundDrawList();
    for (const Label& l : labels) {
        const TextMesh& m = *l.mesh;
        const float scale = l.emPixels / float(std::max(1, m.fontSize));
        const glm::vec2 block = l.layout.size * scale;
        // Tested after stacking, so a label off the screen still pushes newer ones aside.
        if (l.topLeft.x + block.x < 0 || l.topLeft.x > float(viewportPixels.x) || l.topLeft.y + block.y < 0 ||
            l.topLeft.y > float(viewportPixels.y))
            continue;
        for (const FontSet::Piece& piece : l.layout.pieces) {
            const float size = fonts.ImGuiSize(piece.size * scale);
            ImFont* font = fonts.FontFor(size, true);
            const glm::vec2 at = l.topLeft + piece.position * scale;
            const char* begin = piece.text.c_str();
            const char* end = begin + piece.text.size();
            const float o = std::max(1.0f, size * kOutline);
            // The rim takes its alpha from the piece, so both fade out together.
            const ImU32 rim = Colour({0, 0, 0, piece.color.a * 0.8f});
            for (glm::vec2 d : {glm::vec2(-o, 0), glm::vec2(o, 0), glm::vec2(0, -o), glm::vec2(0, o)})
                dl.AddText(font, size, ImVec2(at.x + d.x, at.y + d.y), rim, begin, end);
            dl.AddText(font, size, ImVec2(at.x, at.y), Colour(piece.color), begin, end);
        }
    }
}

} // namespace korvath
