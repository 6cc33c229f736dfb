/*
 * Walks the widget tree under each root canvas depth first and appends one JSON object per widget
 * to a single array, a parent before its children. Collect starts a Walk, whose Node describes one
 * widget and then calls Children, which calls Node again for the next level. Rectangles, clip
 * rectangles and drawing orders are read as the last layout pass left them, so a layout must have
 * run first.
 */
#include "platform/ui/UiDump.h"

#include <algorithm>
#include <fstream>
#include <string>

#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace korvath {

namespace {

// The painter skips what is this faint.
constexpr float kInvisibleAlpha = 0.002f;

// Holds the ink callback by reference, so a Walk must not outlive the Collect call that made it.
struct Walk {
    glm::vec2 screen;
    const UiDump::InkRect& ink;
    nlohmann::json widgets = nlohmann::json::array();

    // Screen rectangles are y up; the dump's are y down from the top.
    nlohmann::json Box(const Rect& r) const {
        // On a screen 1080 high, a rectangle at y 100 and 50 high has its top edge at 150, so its
        // dumped y is 930.
        return {{"x", r.x}, {"y", screen.y - r.yMax()}, {"w", r.width}, {"h", r.height}};
    }

    // An interactable control, an event trigger or a click handler.
    static bool TakesPointer(const GameObject& object) {
        for (const auto& c : object.components()) {
            // A Selectable may also be a click handler, as Toggle is, so it is judged by
            // IsInteractable alone and must not reach the handler test below.
            if (auto* control = dynamic_cast<Selectable*>(c.get())) {
                if (control->IsInteractable()) return true;
                continue;  // a disabled control's click does nothing
            }
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (!b || !b->isActiveAndEnabled()) continue;
            if (dynamic_cast<EventTrigger*>(b) || dynamic_cast<IPointerClickHandler*>(b)) return true;
        }
        return false;
    }

    void Node(RectTransform& rt, const std::string& parentPath) {
        GameObject& object = rt.gameObject();
        const std::string path = parentPath.empty() ? object.name : parentPath + "/" + object.name;
        const Rect rect = rt.screenRect();
        bool blocks = false;
        for (Graphic* g : object.GetComponents<Graphic>())
            blocks = blocks || (g->isActiveAndEnabled() && g->raycastTarget);
        nlohmann::json w = {
            {"path", path}, {"rect", Box(rect)}, {"interactive", blocks && TakesPointer(object)}, {"blocks", blocks}};

        // What of it is painted: its graphics, inside their masks, not transparent, not empty.
        bool visible = false;
        int order = -1;
        Rect shown{};
        for (Graphic* g : object.GetComponents<Graphic>()) {
            if (!g->isActiveAndEnabled() || g->drawOrder() < 0 || g->drawColor().a <= kInvisibleAlpha) continue;
            Rect area = rect;
            if (auto* text = dynamic_cast<Text*>(g)) {
                if (RichText::Strip(text->text).find_first_not_of(" \t\n") == std::string::npos) continue;
                if (ink) area = ink(*text);
                // Recorded before clipping, so a label wholly hidden by a mask still reports its
                // text and its full ink box.
                w["text"] = text->text;
                w["ink"] = Box(area);
            }
            if (g->clipped()) area = area.Intersect(g->clipRect());
            if (area.width <= 0 || area.height <= 0) continue;
            visible = true;
            order = std::max(order, g->drawOrder());
            // Zero width means nothing was added yet, since empty areas were skipped above. After
            // that the box grows to cover both: 0..10 and 5..30 along x give 0..30.
            shown = shown.width > 0
                        ? Rect::FromMinMax(glm::min(shown.min(), area.min()), glm::max(shown.max(), area.max()))
                        : area;
        }
        // Labels passed over in the loop, such as blank or faint ones, still report their text,
        // but no ink box.
        if (auto* text = object.GetComponent<Text>(); text && !w.contains("text")) w["text"] = text->text;
        w["visible"] = visible;
        if (visible) w["shown"] = Box(shown);
        w["order"] = order;
        if (object.GetComponent<ScrollRect>()) w["scroll"] = true;
        widgets.push_back(std::move(w));
        Children(rt.transform(), path);
    }

    void Children(Transform& t, const std::string& path) {
        for (Transform* child : t.children()) {
            GameObject& object = child->gameObject();
            if (!object.activeSelf()) continue;
            // An object without a laid-out rectangle gets no entry, but its name stays in its
            // descendants' paths.
            if (auto* rt = object.GetComponent<RectTransform>(); rt && rt->laidOut()) Node(*rt, path);
            else Children(*child, path + "/" + object.name);
        }
    }
};

} // namespace

nlohmann::json UiDump::Collect(glm::vec2 screen, const InkRect& ink) {
    Walk walk{screen, ink};
    for (Canvas* canvas : GameObject::FindObjectsOfType<Canvas>())
        if (canvas->isRootCanvas()) walk.Node(RectTransform::Of(canvas->gameObject()), "");
    return {{"screen", {{"w", screen.x}, {"h", screen.y}}}, {"widgets", std::move(walk.widgets)}};
}

bool UiDump::Write(const std::filesystem::path& file, glm::vec2 screen, const InkRect& ink) {
    std::ofstream out(file);
    // If the file did not open, the stream has already failed and this writes nothing, so the test
    // below covers that case too.
    out << Collect(screen, ink).dump(1) << "\n";
    if (!out) {
        Log::Error("UiDump: ", file.string(), " could not be written");
        return false;
    }
    return true;
}

} // namespace korvath
