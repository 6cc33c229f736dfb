// UIPainter, in sections:
//   style        the game's look: roundings, outlines, text shadow
//   space        UI pixels (bottom-left, y up) to ImGui pixels (top-left, y down), the only place it flips
//   geometry     concave polygons, radial fill clipping of what was just drawn
//   sprites      the vector shapes of a sprite in a box
//   widgets      Image and Text
//   Paint        the draw order and the masks

#include "platform/render/UIPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include <imgui.h>

#include "platform/core/World.h"
#include "platform/render/FontSet.h"
#include "platform/render/ImGuiLayer.h"
#include "platform/render/SpriteSet.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace korvath {

namespace {

// ---------------------------------------------------------------- style

// Corner radius of a control's plate and of a sliced panel, in canvas units.
constexpr float kControlRounding = 12;
constexpr float kPanelRounding = 8;
// A control's rim: darker than its plate, so it reads on any backdrop.
constexpr float kControlRim = 2;
// Multiplies the plate's red, green and blue; its alpha is kept, so rim and plate fade together.
constexpr float kRimShade = 0.55f;
// Text casts a soft shadow down and right, a twentieth of its size (at least a pixel).
constexpr float kShadowOffset = 0.05f;
// Multiplied by the text's own alpha, so a fading text takes its shadow with it.
constexpr float kShadowAlpha = 0.55f;

ImU32 Colour(glm::vec4 c) {
    c = glm::clamp(c, glm::vec4(0), glm::vec4(1));
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

// ---------------------------------------------------------------- space

struct ScreenSpace {
    float height;
    ImVec2 operator()(glm::vec2 ui) const { return ImVec2(ui.x, height - ui.y); }
    // A UI rectangle as ImGui's top-left and bottom-right corners.
    std::pair<ImVec2, ImVec2> Corners(const Rect& r) const {
        // The upper edge in UI terms becomes ImGui's smaller y: at height 1080, a rectangle from y
        // 100 to 150 spans 930 to 980.
        return {(*this)({r.xMin(), r.yMax()}), (*this)({r.xMax(), r.yMin()})};
    }
};

// ---------------------------------------------------------------- geometry

float Cross(ImVec2 o, ImVec2 a, ImVec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Compares the turning direction at successive corners. Nearly straight corners and repeated
// points give a cross product near zero and have no say, so they do not make an outline count as
// concave.
bool IsConvex(const std::vector<ImVec2>& p) {
    int sign = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const float c = Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]);
        if (std::abs(c) < 1e-6f) continue;
        const int s = c > 0 ? 1 : -1;
        if (sign && s != sign) return false;
        sign = s;
    }
    return true;
}

// Works for either winding. A point on an edge has a zero cross product, which is neither sign, so
// it counts as inside and FillConcave will not cut an ear through it.
bool InTriangle(ImVec2 p, ImVec2 a, ImVec2 b, ImVec2 c) {
    const float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

// Fills a simple polygon of any shape by clipping ears (the glyphs are concave).
void FillConcave(ImDrawList& dl, std::vector<ImVec2> p, ImU32 col) {
    // Twice the signed area, whose sign tells the winding. The list is reversed when negative,
    // because the ear test below takes a positive cross product to mean a corner that bulges
    // outwards.
    float area = 0;
    for (size_t i = 0; i < p.size(); ++i) area += Cross(ImVec2(0, 0), p[i], p[(i + 1) % p.size()]);
    if (area < 0) std::reverse(p.begin(), p.end());
    std::vector<ImVec2> tris;
    // A pass either removes a corner or leaves the loop, so the guard is just an upper bound on
    // the work.
    size_t guard = p.size() * p.size() + 8;
    while (p.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < p.size(); ++i) {
            const ImVec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
            if (Cross(a, b, c) <= 0) continue;
            bool empty = true;
            for (size_t k = 0; k < p.size() && empty; ++k) {
                const ImVec2 q = p[k];
                // Compared by position rather than index, so a second corner at the same place as
                // a, b or c does not block the ear.
                if ((q.x == a.x && q.y == a.y) || (q.x == b.x && q.y == b.y) || (q.x == c.x && q.y == c.y)) continue;
                empty = !InTriangle(q, a, b, c);
            }
            if (!empty) continue;
            tris.insert(tris.end(), {a, b, c});
            // Dropping the ear's tip leaves a simpler polygon: a pentagon gives two ears here and
            // its last triangle after the loop.
            p.erase(p.begin() + ptrdiff_t(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // degenerate: leave the rest to the outline
    }
    if (p.size() == 3) tris.insert(tris.end(), {p[0], p[1], p[2]});
    for (size_t i = 0; i + 2 < tris.size(); i += 3) dl.AddTriangleFilled(tris[i], tris[i + 1], tris[i + 2], col);
}

// The colour is packed, so its four bytes are blended one by one; blending the whole number would
// carry between channels. A byte going from 0 to 255 at t 0.5 becomes 128.
ImDrawVert Lerp(const ImDrawVert& a, const ImDrawVert& b, float t) {
    ImDrawVert v;
    v.pos = ImVec2(a.pos.x + (b.pos.x - a.pos.x) * t, a.pos.y + (b.pos.y - a.pos.y) * t);
    v.uv = ImVec2(a.uv.x + (b.uv.x - a.uv.x) * t, a.uv.y + (b.uv.y - a.uv.y) * t);
    v.col = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float ca = float((a.col >> shift) & 0xFF), cb = float((b.col >> shift) & 0xFF);
        v.col |= ImU32(std::lround(ca + (cb - ca) * t)) << shift;
    }
    return v;
}

// Keeps of a polygon the part on the inner side of the edge e0 -> e1 (Sutherland-Hodgman, one edge).
std::vector<ImDrawVert> ClipEdge(const std::vector<ImDrawVert>& in, ImVec2 e0, ImVec2 e1, float side) {
    std::vector<ImDrawVert> out;
    for (size_t i = 0; i < in.size(); ++i) {
        const ImDrawVert& a = in[i];
        const ImDrawVert& b = in[(i + 1) % in.size()];
        // Signed distances up to a common factor. With da 3 and db -1 the crossing lies at 3 / (3
        // + 1) = 0.75 of the way from a to b. The division is reached only when the two are on
        // different sides, so its divisor is not zero.
        const float da = Cross(e0, e1, a.pos) * side, db = Cross(e0, e1, b.pos) * side;
        if (da >= 0) out.push_back(a);
        if ((da >= 0) != (db >= 0)) out.push_back(Lerp(a, b, da / (da - db)));
    }
    return out;
}

// Replaces what was drawn since (vtxStart, idxStart) by its part inside the
// pie that starts at the top and runs clockwise over `fill` of a turn, around
// `centre`. Only geometry within one draw command can be cut; anything else
// (a texture switch happened) stays whole.
void ClipToPie(ImDrawList& dl, int cmdCount, int vtxStart, int idxStart, ImVec2 centre, float reach, float fill) {
    // Indices are read and removed through the last command alone, so a command added since the
    // caller's marks rules the cut out.
    if (dl.CmdBuffer.Size != cmdCount || dl.IdxBuffer.Size == idxStart) return;
    ImDrawCmd& cmd = dl.CmdBuffer.back();
    // Copied out by value, because the buffers are cut back and written again below. Indices count
    // from the command's VtxOffset, hence the addition.
    std::vector<std::array<ImDrawVert, 3>> tris;
    for (int i = idxStart; i + 2 < dl.IdxBuffer.Size; i += 3)
        tris.push_back({dl.VtxBuffer[int(cmd.VtxOffset) + dl.IdxBuffer[i]], dl.VtxBuffer[int(cmd.VtxOffset) + dl.IdxBuffer[i + 1]],
                        dl.VtxBuffer[int(cmd.VtxOffset) + dl.IdxBuffer[i + 2]]});
    // Takes the removed indices off the command's count; PrimReserve adds those of the cut pieces.
    // Without this the command would draw past its own indices.
    cmd.ElemCount -= unsigned(dl.IdxBuffer.Size - idxStart);
    dl.IdxBuffer.resize(idxStart);
    dl.VtxBuffer.resize(vtxStart);
    // ImGui's write state has to follow the shortened buffers. The current index is relative to
    // VtxOffset, like the indices themselves.
    dl._VtxWritePtr = dl.VtxBuffer.Data + vtxStart;
    dl._IdxWritePtr = dl.IdxBuffer.Data + idxStart;
    dl._VtxCurrentIdx = unsigned(vtxStart) - cmd.VtxOffset;

    // The pie as wedges of at most a quarter turn, each a triangle reaching past the box.
    const float turn = 2 * float(M_PI) * std::clamp(fill, 0.0f, 1.0f);
    // A fill of 0.6 is 216 degrees, or 2.4 quarters, so it takes 3 wedges of 72 degrees. Wedges
    // this narrow are plain convex triangles, which ClipEdge can cut against one edge at a time.
    const int wedges = std::max(1, int(std::ceil(turn / (0.5f * float(M_PI)))));
    // A wedge's outer edge is a chord, nearest to the centre at its middle. For a quarter turn
    // that is far x cos(45 degrees), so dividing by it keeps the chord beyond reach, with one
    // percent to spare.
    const float far = reach / std::cos(0.25f * float(M_PI)) * 1.01f;
    // Angle 0 points up and a quarter turn points right, as y grows downwards.
    auto at = [&](float a) { return ImVec2(centre.x + far * std::sin(a), centre.y - far * std::cos(a)); };
    for (int w = 0; w < wedges; ++w) {
        const float a0 = turn * float(w) / float(wedges), a1 = turn * float(w + 1) / float(wedges);
        const ImVec2 p0 = at(a0), p1 = at(a1);
        // Clockwise on the screen is positive cross product with y down.
        const float side = Cross(centre, p0, p1) >= 0 ? 1.0f : -1.0f;
        for (const auto& t : tris) {
            std::vector<ImDrawVert> poly(t.begin(), t.end());
            poly = ClipEdge(poly, centre, p0, side);
            if (poly.size() >= 3) poly = ClipEdge(poly, p0, p1, side);
            if (poly.size() >= 3) poly = ClipEdge(poly, p1, centre, side);
            if (poly.size() < 3) continue;
            // Reserves exactly what is written below: a polygon of 5 corners takes 5 vertices and
            // 9 indices.
            dl.PrimReserve(int(poly.size() - 2) * 3, int(poly.size()));
            // Read after PrimReserve, which may start a new vertex offset, and before
            // PrimWriteVtx, which advances the index.
            const ImDrawIdx base = ImDrawIdx(dl._VtxCurrentIdx);
            for (const ImDrawVert& v : poly) dl.PrimWriteVtx(v.pos, v.uv, v.col);
            // Clipping a triangle by straight edges leaves a convex polygon, so a fan from its
            // first corner covers it.
            for (size_t k = 1; k + 1 < poly.size(); ++k) {
                dl.PrimWriteIdx(base);
                dl.PrimWriteIdx(ImDrawIdx(base + k));
                dl.PrimWriteIdx(ImDrawIdx(base + k + 1));
            }
        }
    }
}

// ---------------------------------------------------------------- sprites

// A sprite's unit box stretched over a UI rectangle.
struct Box {
    // In UI pixels, y up; P does the flip. For a rectangle at (100, 200) sized 50 x 40, the unit
    // point (0.5, 1) is UI (125, 240).
    Rect rect;
    ScreenSpace space;
    ImVec2 P(glm::vec2 unit) const { return space(rect.min() + unit * rect.size()); }
    // The measure for radii and line widths, so circles stay round in a stretched box.
    float Short() const { return std::min(rect.width, rect.height); }
};

// Walks the outline once around, from the upper left corner over the right side to the tip and
// back up the left: 19 points in all. `r` is in unit coordinates, the result in ImGui pixels.
std::vector<ImVec2> ShieldOutline(const Box& box, glm::vec4 r) {
    // Flat top, straight sides for the upper half, then a curve into the point.
    const float x0 = r.x, y0 = r.y, x1 = r.z, y1 = r.w, xm = 0.5f * (x0 + x1), shoulder = y0 + 0.55f * (y1 - y0);
    std::vector<ImVec2> p{box.P({x0, y1}), box.P({x1, y1}), box.P({x1, shoulder})};
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i) {
        const float t = float(i) / kSteps;
        // Quadratic from the shoulder through (x1, y0 + 0.2h) to the point.
        const glm::vec2 a{x1, shoulder}, c{x1, y0 + 0.2f * (y1 - y0)}, b{xm, y0};
        p.push_back(box.P((1 - t) * (1 - t) * a + 2 * (1 - t) * t * c + t * t * b));
    }
    // Runs backwards to keep the walk going around, and starts one step short because the first
    // loop has already added the tip.
    for (int i = kSteps - 1; i >= 1; --i) {
        const float t = float(i) / kSteps;
        const glm::vec2 a{x0, shoulder}, c{x0, y0 + 0.2f * (y1 - y0)}, b{xm, y0};
        p.push_back(box.P((1 - t) * (1 - t) * a + 2 * (1 - t) * t * c + t * t * b));
    }
    p.push_back(box.P({x0, shoulder}));
    return p;
}

// ImGui's convex fill is right only for convex outlines, so others go through FillConcave. That
// takes its own copy, which it eats up, and leaves `p` whole for the outline.
void FillPolygon(ImDrawList& dl, const std::vector<ImVec2>& p, ImU32 col) {
    if (IsConvex(p)) {
        dl.AddConvexPolyFilled(p.data(), int(p.size()), col);
    } else {
        FillConcave(dl, p, col);
        dl.AddPolyline(p.data(), int(p.size()), col, ImDrawFlags_Closed, 1.0f);  // smooths the unshaded edge
    }
}

// Centres the text on `centre`. The width is measured at the em size, while drawing and the
// vertical centring use the size ImGuiSize makes of it.
void DrawLabel(ImDrawList& dl, const std::string& text, ImVec2 centre, float emPixels, bool bold, ImU32 col) {
    const FontSet& fonts = FontSet::Shared();
    const float size = fonts.ImGuiSize(emPixels);
    const float width = fonts.Width(text, emPixels, bold);
    dl.AddText(fonts.FontFor(size, bold), size, ImVec2(centre.x - 0.5f * width, centre.y - 0.5f * size), col, text.c_str(),
               text.c_str() + text.size());
}

void DrawShape(ImDrawList& dl, const SpriteSet::Shape& s, const Box& box, glm::vec4 tint) {
    using Kind = SpriteSet::Shape::Kind;
    const ImU32 fill = Colour(s.fill * tint), stroke = Colour(s.stroke * tint);
    // An alpha of 0.002 is about half of one 8-bit step, too faint to be worth drawing. The tint
    // counts too, so a faded image drops its shapes altogether.
    const bool hasFill = s.fill.a * tint.a > 0.002f, hasStroke = s.stroke.a * tint.a > 0.002f;
    // Never thinner than a pixel: a width of 0.05 is 3.2 pixels on a 64 pixel box, but 0.8, raised
    // to 1, on a 16 pixel one.
    const float line = std::max(1.0f, s.width * box.Short());
    switch (s.kind) {
        case Kind::RoundRect: {
            // The unit box has y up, so the upper left corner pairs x0 with y1.
            const ImVec2 a = box.P({s.rect.x, s.rect.w}), b = box.P({s.rect.z, s.rect.y});
            const float rounding = s.radius * std::min(b.x - a.x, b.y - a.y);
            if (hasFill) dl.AddRectFilled(a, b, fill, rounding);
            // ImGui centres a stroke on its path, so the path is drawn in by half a line to keep
            // the rim within the rectangle, and the corner radius shrinks to match.
            if (hasStroke)
                dl.AddRect(ImVec2(a.x + line / 2, a.y + line / 2), ImVec2(b.x - line / 2, b.y - line / 2), stroke,
                           std::max(0.0f, rounding - line / 2), 0, line);
            break;
        }
        case Kind::Circle:
        case Kind::Ring: {
            const ImVec2 c = box.P(s.center);
            const float r = s.size * box.Short();
            if (s.kind == Kind::Circle && hasFill) dl.AddCircleFilled(c, r, fill);
            if (hasStroke) dl.AddCircle(c, std::max(0.5f, r - (s.kind == Kind::Circle ? line / 2 : 0)), stroke, 0, line);
            break;
        }
        case Kind::Polygon:
        case Kind::Shield: {
            std::vector<ImVec2> p;
            if (s.kind == Kind::Shield) p = ShieldOutline(box, s.rect);
            else
                for (glm::vec2 q : s.path) p.push_back(box.P(q));
            if (hasFill) FillPolygon(dl, p, fill);
            if (hasStroke) dl.AddPolyline(p.data(), int(p.size()), stroke, ImDrawFlags_Closed, line);
            break;
        }
        case Kind::Polyline: {
            std::vector<ImVec2> p;
            for (glm::vec2 q : s.path) p.push_back(box.P(q));
            dl.AddPolyline(p.data(), int(p.size()), stroke, s.closed ? ImDrawFlags_Closed : 0, line);
            if (!s.closed && line > 2) {
                // Round caps, so thick strokes end like brush marks rather than cut ribbons.
                dl.AddCircleFilled(p.front(), line / 2, stroke);
                dl.AddCircleFilled(p.back(), line / 2, stroke);
            }
            break;
        }
        case Kind::Star: {
            const ImVec2 c = box.P(s.center);
            const float r = s.size * box.Short();
            std::vector<ImVec2> p;
            // Corners alternate between the outer and inner radius, starting with a point straight
            // up. Five points make ten corners 36 degrees apart; at radius 20 and inner 0.45 the
            // inner ones lie 9 from the centre.
            for (int i = 0; i < s.points * 2; ++i) {
                const float a = float(M_PI) * float(i) / float(s.points);
                const float d = i % 2 ? r * s.inner : r;
                p.emplace_back(c.x + d * std::sin(a), c.y - d * std::cos(a));
            }
            // A star is seen whole from its centre: a fan fills it.
            if (hasFill) {
                for (size_t i = 0; i < p.size(); ++i) dl.AddTriangleFilled(c, p[i], p[(i + 1) % p.size()], fill);
                // Without a stroke to cover the fan's rim, a one pixel line in the fill colour
                // smooths it.
                if (!hasStroke) dl.AddPolyline(p.data(), int(p.size()), fill, ImDrawFlags_Closed, 1.0f);
            }
            if (hasStroke) dl.AddPolyline(p.data(), int(p.size()), stroke, ImDrawFlags_Closed, line);
            break;
        }
        case Kind::Text: {
            const float em = s.size * box.rect.height;
            const ImVec2 c = box.P(s.center);
            // The outline is the label itself, shifted four ways, and must come before the fill,
            // which covers its middle. An em of 50 shifts by 3 pixels.
            if (hasStroke) {
                const float o = std::max(1.0f, em * 0.06f);
                for (ImVec2 d : {ImVec2(-o, 0), ImVec2(o, 0), ImVec2(0, -o), ImVec2(0, o)})
                    DrawLabel(dl, s.text, ImVec2(c.x + d.x, c.y + d.y), em, s.bold, stroke);
            }
            if (hasFill) DrawLabel(dl, s.text, c, em, s.bold, fill);
            break;
        }
    }
}

// List order is paint order: later shapes cover earlier ones.
void DrawShapes(ImDrawList& dl, const std::vector<SpriteSet::Shape>& shapes, const Box& box, glm::vec4 tint) {
    for (const SpriteSet::Shape& s : shapes) DrawShape(dl, s, box, tint);
}

// Texture sizes asked of the portrait source: a few steps, so one picture serves many images.
int PortraitPixels(float pixels) {
    // Doubles from 64 up to 512: 100 pixels asks for 128, and 600 still gets 512.
    int p = 64;
    while (p < 512 && float(p) < pixels) p *= 2;
    return p;
}

// A rectangle of `aspect` (width over height), as large as fits, centred in `r`.
Rect Fit(const Rect& r, float aspect) {
    if (r.width <= 0 || r.height <= 0 || aspect <= 0) return r;
    // The side that is relatively too long gives way: a 200 x 100 rectangle at aspect 1 becomes
    // 100 x 100, moved in by 50 on the left. Fit hands back a rectangle or aspect it cannot divide
    // by unchanged.
    glm::vec2 size = r.width / r.height > aspect ? glm::vec2(r.height * aspect, r.height) : glm::vec2(r.width, r.width / aspect);
    glm::vec2 min = r.center() - 0.5f * size;
    return {min.x, min.y, size.x, size.y};
}

} // namespace

// ---------------------------------------------------------------- widgets

struct UIPainter::Impl {
    // Unset means the current world's content directory; a path given to the constructor wins,
    // even an empty one.
    std::optional<std::filesystem::path> contentDir;
    std::unique_ptr<SpriteSet> sprites;
    // May be empty; portraits then show their fallback drawing.
    PortraitSource portraits;

    SpriteSet& Sprites() {
        // The directory is settled when the set is first needed and then kept, so a world made
        // current later does not change it.
        if (!sprites) {
            std::filesystem::path dir = contentDir ? *contentDir : std::filesystem::path();
            if (!contentDir)
                if (World* w = World::TryCurrent()) dir = w->options().contentDir;
            sprites = std::make_unique<SpriteSet>(dir);
        }
        return *sprites;
    }

    void DrawSprite(ImDrawList& dl, const SpriteSet::Sprite& sprite, const Box& box, glm::vec4 tint,
                    const Material* team = nullptr) {
        DrawShapes(dl, sprite.shapes, box, tint);
        if (sprite.kind == SpriteSet::Sprite::Kind::Portrait) {
            // Sized by the longer side, so the picture is not short of pixels in either direction.
            // A result of 0 means there is no picture, and the fallback is drawn in its place.
            const uint32_t texture =
                portraits ? portraits(sprite.mesh, PortraitPixels(std::max(box.rect.width, box.rect.height)), team) : 0;
            if (texture) {
                auto [a, b] = box.space.Corners(box.rect);
                // A rendered texture's first row is its bottom one.
                dl.AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture)), a, b, ImVec2(0, 1), ImVec2(1, 0),
                            Colour(tint));
            } else {
                DrawShapes(dl, sprite.fallback, box, tint);
            }
        }
        DrawShapes(dl, sprite.overlay, box, tint);
    }

    void DrawImage(ImDrawList& dl, const Image& image, const ScreenSpace& space) {
        Rect rect = image.screenRect();
        const glm::vec4 colour = image.drawColor();
        if (rect.width <= 0 || rect.height <= 0 || colour.a <= 0.002f) return;
        const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
        const bool filled = image.type == Image::Type::Filled;
        if (filled && fill <= 0) return;

        const SpriteSet::Sprite* sprite = nullptr;
        if (!image.sprite.empty()) {
            sprite = Sprites().Find(image.sprite);
            if (!sprite) sprite = &SpriteSet::Placeholder();
            // Done before any filling is worked out, so bars and pies cover the fitted picture and
            // not the empty margin beside it.
            if (image.preserveAspect) rect = Fit(rect, sprite->aspect);
        }

        // Bars fill from the left or the bottom: a scissor does it exactly.
        bool pushed = false;
        // The drawing keeps its full size and is just cut off, so a bar's shapes do not squash as
        // it empties. At fill 0.25, a bar 200 wide shows its leftmost 50 pixels.
        if (filled && fill < 1 && image.fillMethod != Image::FillMethod::Radial360) {
            Rect part = rect;
            if (image.fillMethod == Image::FillMethod::Horizontal) part.width *= fill;
            else part.height *= fill;
            auto [a, b] = space.Corners(part);
            // True intersects with the clip already in force, so a bar inside a mask stays inside
            // it.
            dl.PushClipRect(a, b, true);
            pushed = true;
        }
        // Marks where this image's geometry begins. They have to be taken right before drawing, as
        // ClipToPie cuts whatever was added after them.
        const int cmdCount = dl.CmdBuffer.Size, vtxStart = dl.VtxBuffer.Size, idxStart = dl.IdxBuffer.Size;

        const float scale = ScaleOf(image);
        if (sprite) {
            // Held here so that the pointer given to DrawSprite, and through it to the portrait
            // source, stays valid for that call.
            std::optional<Material> team;
            if (image.portraitColors) team = Material{{}, image.portraitColors->primary, image.portraitColors->secondary};
            DrawSprite(dl, *sprite, Box{rect, space}, colour, team ? &*team : nullptr);
        } else {
            auto [a, b] = space.Corners(rect);
            float rounding = 0;
            const bool control = IsControlPlate(image);
            if (control) rounding = kControlRounding * scale;
            else if (image.type == Image::Type::Sliced) rounding = kPanelRounding * scale;
            // At most half the shorter side: a control at scale 2 asks for 24 pixels, but a 100 x
            // 30 plate gets 15 and ends in half circles.
            rounding = std::min(rounding, 0.5f * std::min(rect.width, rect.height));
            dl.AddRectFilled(a, b, Colour(colour), rounding);
            if (control) {
                const float rim = std::max(1.0f, kControlRim * scale);
                const glm::vec4 shade{colour.r * kRimShade, colour.g * kRimShade, colour.b * kRimShade, colour.a};
                dl.AddRect(ImVec2(a.x + rim / 2, a.y + rim / 2), ImVec2(b.x - rim / 2, b.y - rim / 2), Colour(shade),
                           std::max(0.0f, rounding - rim / 2), 0, rim);
            }
        }

        if (filled && fill < 1 && image.fillMethod == Image::FillMethod::Radial360) {
            const glm::vec2 c = rect.center();
            // The reach is half the diagonal, so the pie takes in the corners: 50 for a 60 x 80
            // rectangle.
            ClipToPie(dl, cmdCount, vtxStart, idxStart, space(c), 0.5f * glm::length(rect.size()), fill);
        }
        if (pushed) dl.PopClipRect();
    }

    // The text's lines as painted: wrapped at its rectangle's width, and
    // shrunk into its rectangle when it asks for the best fit.
    static FontSet::Layout ArrangeText(const Text& text) {
        const RectTransform* rt = text.rectTransform();
        const FontSet& fonts = FontSet::Shared();
        const float alignX = AlignmentOnAxis(text.alignment, 0);
        // A little slack, so that a box fitted to the text's own measure never wraps it.
        const float wrap = rt && rt->rect().width > 0 ? rt->rect().width + 0.5f : 0;
        FontSet::Layout layout = fonts.Arrange(text.runs(), text.lineSpacing, wrap, alignX);
        if (!text.resizeTextForBestFit || !rt || text.fontSize <= 0) return layout;
        const glm::vec2 box = rt->rect().size() + glm::vec2(0.5f);
        // The smallest factor allowed: a minimum of 10 for size 40 gives 0.25. A minimum above the
        // font size gives 1, and nothing shrinks.
        const float floor = float(std::min(text.resizeTextMinSize, text.fontSize)) / float(text.fontSize);
        // Smaller steps until the wrapped lines fit the box (or the floor is reached).
        float factor = 1;
        while ((layout.size.x > box.x || layout.size.y > box.y) && factor > floor) {
            // The max makes the last try land exactly on the floor, which ends the loop; text
            // still too big then overflows its box.
            factor = std::max(floor, factor * 0.92f);
            // Starts from the original runs each time, so cutting sizes to whole numbers does not
            // add up over the steps. Size 40 becomes 36 at factor 0.92.
            std::vector<TextRun> runs = text.runs();
            for (TextRun& run : runs) run.fontSize = std::max(1, int(float(run.fontSize) * factor));
            layout = fonts.Arrange(runs, text.lineSpacing, wrap, alignX);
        }
        return layout;
    }

    // The block's top-left in UI pixels, placed in the rectangle by the alignment.
    static glm::vec2 BlockTopLeft(const Text& text, const FontSet::Layout& layout) {
        const RectTransform& rt = *text.rectTransform();
        const Rect rect = rt.screenRect();
        const glm::vec2 block = layout.size * rt.screenScale();
        const float alignX = AlignmentOnAxis(text.alignment, 0), alignY = AlignmentOnAxis(text.alignment, 1);
        // The alignment shares out the free space: a block 120 wide in a 200 wide rectangle at 0.5
        // starts 40 in. Vertically 0 is the top, hence the step down from yMax. A block larger
        // than the rectangle gets negative space and sticks out.
        return {rect.xMin() + (rect.width - block.x) * alignX, rect.yMax() - (rect.height - block.y) * alignY};
    }

    void DrawText(ImDrawList& dl, const Text& text, const ScreenSpace& space) {
        const std::vector<TextRun>& runs = text.runs();
        if (runs.empty()) return;
        RectTransform* rt = text.rectTransform();
        if (!rt) return;
        const glm::vec2 scale = rt->screenScale();
        // A scale of zero or less leaves no letters to draw.
        if (scale.x <= 0 || scale.y <= 0) return;
        const FontSet& fonts = FontSet::Shared();
        const FontSet::Layout layout = ArrangeText(text);
        const glm::vec2 topLeft = BlockTopLeft(text, layout);
        const glm::vec4 tint = text.tint();
        for (const FontSet::Piece& piece : layout.pieces) {
            const glm::vec4 colour = piece.color * tint;
            if (colour.a <= 0.002f) continue;
            const float size = fonts.ImGuiSize(piece.size * scale.y);
            ImFont* font = fonts.FontFor(size);
            // Pieces count y down from the block's top while UI pixels count up, so y is negated
            // here and `space` then flips the whole point.
            const ImVec2 at = space(topLeft + glm::vec2(piece.position.x * scale.x, -piece.position.y * scale.y));
            const char* begin = piece.text.c_str();
            const char* end = begin + piece.text.size();
            const float o = std::max(1.0f, size * kShadowOffset);
            // The shadow goes first, so that the letters lie over it. At size 40 it falls 2 pixels
            // right and down.
            dl.AddText(font, size, ImVec2(at.x + o, at.y + o), Colour({0, 0, 0, colour.a * kShadowAlpha}), begin, end);
            dl.AddText(font, size, at, Colour(colour), begin, end);
        }
    }

    static float ScaleOf(const Graphic& g) {
        RectTransform* rt = g.rectTransform();
        return rt ? rt->screenScale().y : 1;
    }

    // The graphic a button, toggle or slider tints: it gets the control's rounded plate.
    static bool IsControlPlate(const Image& image) {
        // Looks on the image's own object only: a graphic tinted by a Selectable on another object
        // gets no plate.
        const Selectable* control = image.gameObject().GetComponent<Selectable>();
        return control && control->targetGraphic.get() == &image;
    }
};

UIPainter::UIPainter() : impl_(std::make_unique<Impl>()) {}

UIPainter::UIPainter(std::filesystem::path contentDir) : impl_(std::make_unique<Impl>()) {
    impl_->contentDir = std::move(contentDir);
}

// Defined here, where Impl is complete, since the unique_ptr has to be able to delete it.
UIPainter::~UIPainter() = default;

void UIPainter::SetPortraitSource(PortraitSource source) { impl_->portraits = std::move(source); }

SpriteSet& UIPainter::sprites() { return impl_->Sprites(); }

// The rectangle the text's block takes up, in UI pixels, found by the same steps as DrawText; the
// shadow is not counted. Without any runs it is the whole rectangle, and without a RectTransform
// an empty one.
Rect UIPainter::InkRect(const Text& text) {
    const RectTransform* rt = text.rectTransform();
    if (!rt || text.runs().empty()) return rt ? rt->screenRect() : Rect{};
    const FontSet::Layout layout = Impl::ArrangeText(text);
    const glm::vec2 block = layout.size * rt->screenScale();
    const glm::vec2 topLeft = Impl::BlockTopLeft(text, layout);
    return Rect{topLeft.x, topLeft.y - block.y, block.x, block.y};
}

// ---------------------------------------------------------------- Paint

void UIPainter::Paint(glm::ivec2 viewportPixels) {
    if (!ImGuiLayer::FrameOpen() || !World::TryCurrent()) return;
    ImDrawList& dl = *ImGui::GetBackgroundDrawList();
    const ScreenSpace space{float(viewportPixels.y)};
    // The event system's list sets the paint order, so a graphic covers those before it.
    for (const Ref<Graphic>& ref : EventSystem::current().drawList()) {
        Graphic* g = ref.get();
        // A reference may outlive its graphic, so null entries are passed over.
        if (!g || !g->isActiveAndEnabled()) continue;
        if (Canvas* canvas = g->canvas(); !canvas || !canvas->rootCanvas().isActiveAndEnabled()) continue;
        bool clipped = false;
        if (g->clipped()) {
            const Rect clip = g->clipRect();
            // An empty clip means the graphic is masked out entirely. Leaving here, before the
            // push, keeps PushClipRect and PopClipRect paired.
            if (clip.width <= 0 || clip.height <= 0) continue;
            auto [a, b] = space.Corners(clip);
            dl.PushClipRect(a, b, true);
            clipped = true;
        }
        // Graphics that are neither Image nor Text draw nothing.
        if (auto* image = dynamic_cast<Image*>(g)) impl_->DrawImage(dl, *image, space);
        else if (auto* text = dynamic_cast<Text*>(g)) impl_->DrawText(dl, *text, space);
        if (clipped) dl.PopClipRect();
    }
}

} // namespace korvath
