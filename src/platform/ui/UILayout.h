#pragma once
// UILayout: the layout pass. For every root canvas it fits the canvas to the
// screen, then walks its tree in sibling order: each active RectTransform
// gets its rectangle from its parent's, size fitters and layout groups
// adjust theirs and their children's, and every drawn graphic gets its clip
// rectangle and its place in the drawing order (canvases by sortingOrder,
// later siblings on top). The event system runs it at the start of every
// frame and after Update; screens may force it at once.

#include <vector>

#include "platform/core/Ref.h"

namespace korvath {

class GameObject;
class Graphic;
class RectTransform;
class Transform;

class UILayout {
public:
    // Lays out every root canvas and rebuilds the drawing order; returns it,
    // bottom first. Graphics of the previous order that are no longer drawn get -1.
    static std::vector<Ref<Graphic>> LayoutAll(const std::vector<Ref<Graphic>>& previous = {});
    // Lays out one rectangle and everything under it again, in its parent's
    // rectangle as of the last pass (after code moved or resized it).
    static void Refresh(RectTransform& rect);

private:
    struct Frame;
    struct Pass;
    static void Node(RectTransform& rt, const Frame& parent, Pass& pass);
    static void Children(Transform& t, const Frame& frame, Pass& pass);
    static void Place(RectTransform& rt, const Frame& parent);
    static void Collect(GameObject& object, Pass& pass);
    static Frame FrameOf(const RectTransform& rt);
};

} // namespace korvath
