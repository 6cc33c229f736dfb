/*
 * Computes rectangles from the root down and gathers the graphics to draw on the way. Node places
 * one rectangle, lets its fitter and layout group adjust it, then hands its own frame to Children,
 * which calls Node again for each child. A Pass travels with the walk, carrying the current clip
 * and sorting bucket; LayoutAll finally sorts the buckets and numbers the graphics, while Refresh
 * walks one subtree for its rectangles alone.
 */
#include "platform/ui/UILayout.h"

#include <algorithm>
#include <optional>

#include "platform/input/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace korvath {

// The space a rectangle is placed in: its parent's own rectangle and how it maps to the screen.
struct UILayout::Frame {
    Rect rect;                    // in the parent's units, relative to the parent's pivot
    glm::vec2 screenPivot{0, 0};  // the parent's pivot on the screen
    glm::vec2 scale{1, 1};        // screen pixels per parent unit
};

// Walk state shared by the whole recursion. Node changes clip and bucket for its subtree and must
// put them back before it returns, or siblings would inherit them.
struct UILayout::Pass {
    struct Bucket {
        int sortingOrder = 0;
        std::vector<Graphic*> graphics;
    };
    std::optional<Rect> clip;
    // Empty when only refreshing rectangles.
    std::vector<Bucket> buckets;
    bool collect = false;
    // An index rather than a pointer, because adding a bucket may reallocate the vector.
    size_t bucket = 0;
};

namespace {

// The size the anchors alone give: in a parent 200 wide, anchors 0 and 0.5 span 100.
glm::vec2 AnchorSpan(const RectTransform& rt, const Rect& parent) {
    return parent.size() * (rt.anchorMax - rt.anchorMin);
}

} // namespace

// Size is the anchor span plus sizeDelta, and rect_ is kept relative to the pivot. In a parent
// running from 0 to 200, anchors 0 to 0.5, sizeDelta 20, pivot 0.5 and no offset give a size of
// 120 with the pivot at 50, so the rectangle runs from -10 to 110.
void UILayout::Place(RectTransform& rt, const Frame& parent) {
    glm::vec2 anchorLo = parent.rect.min() + rt.anchorMin * parent.rect.size();
    glm::vec2 span = AnchorSpan(rt, parent.rect);
    glm::vec2 size = span + rt.sizeDelta;
    glm::vec2 pivotInParent = anchorLo + span * rt.pivot + rt.anchoredPosition;
    glm::vec3 local = rt.transform().localScale();
    rt.parentRect_ = parent.rect;
    rt.parentScale_ = parent.scale;
    rt.rect_ = Rect{-rt.pivot.x * size.x, -rt.pivot.y * size.y, size.x, size.y};
    rt.screenScale_ = parent.scale * glm::vec2(local.x, local.y);
    rt.screenPivot_ = parent.screenPivot + parent.scale * pivotInParent;
    rt.screenRect_ = Rect::FromMinMax(rt.screenPivot_ + rt.screenScale_ * rt.rect_.min(),
                                      rt.screenPivot_ + rt.screenScale_ * rt.rect_.max());
    rt.laidOut_ = true;
}

void UILayout::Node(RectTransform& rt, const Frame& parent, Pass& pass) {
    Place(rt, parent);
    GameObject& object = rt.gameObject();
    if (auto* fitter = object.GetComponent<ContentSizeFitter>(); fitter && fitter->isActiveAndEnabled()) {
        for (int axis = 0; axis < 2; ++axis) {
            auto mode = axis == 0 ? fitter->horizontalFit : fitter->verticalFit;
            if (mode == ContentSizeFitter::FitMode::Unconstrained) continue;
            LayoutSizes s = LayoutUtility::Sizes(rt, axis);
            float wanted = mode == ContentSizeFitter::FitMode::MinSize ? s.min : s.preferred;
            // sizeDelta holds only what exceeds the anchor span: a wanted width of 130 over a span
            // of 100 stores 30.
            rt.sizeDelta[axis] = wanted - AnchorSpan(rt, parent.rect)[axis];
        }
        // The new sizeDelta reaches the rectangle only by placing it again, which must happen
        // before the group and the children use it.
        Place(rt, parent);
    }
    // Runs before the children are visited, so that they are placed with the values the group gave
    // them.
    if (auto* group = object.GetComponent<LayoutGroup>(); group && group->isActiveAndEnabled()) group->SetLayout();

    std::optional<Rect> outerClip = pass.clip;
    size_t outerBucket = pass.bucket;
    if (auto* mask = object.GetComponent<RectMask2D>(); mask && mask->isActiveAndEnabled())
        pass.clip = pass.clip ? pass.clip->Intersect(rt.screenRect()) : rt.screenRect();
    if (pass.collect) {
        // A nested canvas with its own sorting opens a new bucket, which takes this object's
        // graphics and those below it. Root canvases get theirs in LayoutAll.
        if (auto* canvas = object.GetComponent<Canvas>();
            canvas && canvas->isActiveAndEnabled() && !canvas->isRootCanvas() && canvas->overrideSorting) {
            pass.buckets.push_back({canvas->sortingOrder, {}});
            pass.bucket = pass.buckets.size() - 1;
        }
        // Comes after the mask and canvas steps, so both apply to the object's own graphics, and
        // before the children, so that they draw on top.
        Collect(object, pass);
    }
    Children(rt.transform(), FrameOf(rt), pass);
    pass.clip = outerClip;
    pass.bucket = outerBucket;
}

UILayout::Frame UILayout::FrameOf(const RectTransform& rt) {
    return Frame{rt.rect(), rt.screenPosition(), rt.screenScale()};
}

void UILayout::Children(Transform& t, const Frame& frame, Pass& pass) {
    for (Transform* child : t.children()) {
        GameObject& object = child->gameObject();
        // Skipping here leaves out the whole subtree, whose rectangles keep their last values.
        if (!object.activeSelf()) continue;
        if (auto* rt = object.GetComponent<RectTransform>()) {
            Node(*rt, frame, pass);
        } else {
            // A plain object inside a UI tree takes its parent's rectangle.
            if (pass.collect) Collect(object, pass);
            Children(*child, frame, pass);
        }
    }
}

void UILayout::Collect(GameObject& object, Pass& pass) {
    for (Graphic* g : object.GetComponents<Graphic>()) {
        if (!g->isActiveAndEnabled()) continue;
        g->clipped_ = pass.clip.has_value();
        g->clipRect_ = pass.clip.value_or(Rect{});
        pass.buckets[pass.bucket].graphics.push_back(g);
    }
}

std::vector<Ref<Graphic>> UILayout::LayoutAll(const std::vector<Ref<Graphic>>& previous) {
    // Everything drawn before is marked as not drawn first; graphics found again get a new number
    // at the end.
    for (const Ref<Graphic>& g : previous)
        if (g) g->drawOrder_ = -1;
    Pass pass;
    pass.collect = true;
    glm::vec2 screen = Screen::size();
    for (Canvas* canvas : GameObject::FindObjectsOfType<Canvas>()) {
        if (!canvas->isRootCanvas()) continue;
        RectTransform& rt = RectTransform::Of(canvas->gameObject());
        float scale = canvas->ScaleFor(screen);
        // A 1920 by 1080 screen at scale 2 makes a canvas of 960 by 540 units.
        Frame root{Rect{0, 0, screen.x / scale, screen.y / scale}, {0, 0}, {scale, scale}};
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.sizeDelta = root.rect.size();
        // With both anchors at 0, placing the pivot at size times pivot puts the canvas corner on
        // the screen's origin, whatever the pivot is.
        rt.anchoredPosition = root.rect.size() * rt.pivot;
        pass.buckets.push_back({canvas->sortingOrder, {}});
        pass.bucket = pass.buckets.size() - 1;
        pass.clip.reset();
        Node(rt, root, pass);
    }
    // The sort must be stable, so that buckets of equal order keep the order of the walk. It also
    // invalidates pass.bucket, so it has to wait until all canvases are walked.
    std::stable_sort(pass.buckets.begin(), pass.buckets.end(),
                     [](const Pass::Bucket& a, const Pass::Bucket& b) { return a.sortingOrder < b.sortingOrder; });
    std::vector<Ref<Graphic>> order;
    for (auto& bucket : pass.buckets)
        for (Graphic* g : bucket.graphics) {
            // Taken before the append, so drawOrder_ equals the graphic's index in the returned
            // list.
            g->drawOrder_ = int(order.size());
            order.emplace_back(g);
        }
    return order;
}

void UILayout::Refresh(RectTransform& rt) {
    if (!rt.gameObject().activeInHierarchy()) return;
    Pass pass;
    // The clip of the masks above it stays as it is; only rectangles move.
    Transform* parent = rt.transform().parent();
    RectTransform* parentRect = nullptr;
    for (Transform* p = parent; p && !parentRect; p = p->parent())
        parentRect = p->gameObject().GetComponent<RectTransform>();
    // A root canvas is sized from the screen, not from a parent, so it needs the full pass.
    if (auto* canvas = rt.gameObject().GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        Canvas::ForceUpdateCanvases();
        return;
    }
    // Without a placed parent there is no frame to work from.
    if (!parentRect || !parentRect->laidOut()) return;
    // collect is false here, so clip rectangles and drawing order keep the values of the last full
    // pass.
    Node(rt, FrameOf(*parentRect), pass);
}

} // namespace korvath
