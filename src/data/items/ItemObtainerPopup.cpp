/*
 * Builds the obtained-items popup in code and wires it to the manager that drives it. The root
 * carries the canvas and the ItemObtainer, and below it sit a full-screen panel, with title, slot
 * row and confirm button, and a separate slot template. ItemObtainer later copies that template
 * into the row and slides the row left, so the row's anchor and pivot here have to agree with the
 * stop position in its scroll routine. The references are assigned before the root is activated,
 * since activation wakes the manager.
 */
#include "data/items/ItemObtainerPopup.h"

#include "data/items/ItemObtainer.h"
#include "data/items/ItemObtainerSlot.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"

namespace korvath {

namespace {

constexpr glm::vec4 kDim{0, 0, 0, 0.8f};
// Zero alpha keeps the image invisible while it still gives the pointer something to hit.
constexpr glm::vec4 kClear{1, 1, 1, 0};
constexpr glm::vec4 kSlotFrame{0.18f, 0.2f, 0.26f, 1};
constexpr glm::vec4 kButtonFace{0.95f, 0.72f, 0.2f, 1};

RectTransform& Widget(const char* name, Transform& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    RectTransform& rt = RectTransform::Create(name, &parent);
    // With both anchors on one point, the size is absolute and the position is an offset from that
    // point, whatever the parent measures.
    rt.anchorMin = rt.anchorMax = anchor;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return rt;
}

Text& Label(const char* name, Transform& parent, glm::vec2 position, glm::vec2 size, int fontSize, std::string text) {
    Text& label = Widget(name, parent, {0.5f, 0.5f}, position, size).gameObject().AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.alignment = TextAnchor::MiddleCenter;
    // The confirm label is as large as its button, so a label that took the pointer would lie
    // between the tap and the button face.
    label.raycastTarget = false;
    return label;
}

// The row the slots are created in. Its left edge starts at the middle of the
// view, so sliding it left by half its width centres it; it is never narrower
// than the view, so a short row stays centred once the player may drag it.
RectTransform& SlotRow(Transform& view) {
    // The width starts at 0 because the size fitter below supplies it. The extra 20 in height is
    // the row's vertical padding of 10 on each side.
    RectTransform& content = Widget("Content", view, {0.5f, 0.5f}, {0, 0}, {0, ItemObtainerPopup::kSlotHeight + 20});
    // The left-edge pivot is what IEScrollContent counts on. A row 1000 wide at position 0 covers
    // 0 to 1000 right of the view's middle; at -500, where the slide stops, it covers -500 to 500.
    content.pivot = {0, 0.5f};
    auto& row = content.gameObject().AddComponent<HorizontalLayoutGroup>();
    row.padding = {ItemObtainerPopup::kRowPadding, ItemObtainerPopup::kRowPadding, 10, 10};
    row.spacing = ItemObtainerPopup::kSlotSpacing;
    row.childAlignment = TextAnchor::MiddleCenter;
    // The layout group only positions the slots; they keep the size given by the template.
    row.childControlWidth = row.childControlHeight = false;
    row.childForceExpandWidth = row.childForceExpandHeight = false;
    // The width follows the slots: three of them need two paddings, three slot widths and two
    // spacings.
    content.gameObject().AddComponent<ContentSizeFitter>().horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    content.gameObject().AddComponent<LayoutElement>().minWidth = ItemObtainerPopup::kViewportWidth;
    return content;
}

// Frame, item image and count; nothing in it takes the pointer, so drags reach the scroll view.
ItemObtainerSlot& SlotTemplate(Transform& parent) {
    RectTransform& rt = Widget("ItemObtainerSlot", parent, {0.5f, 0.5f}, {0, 0},
                               {ItemObtainerPopup::kSlotWidth, ItemObtainerPopup::kSlotHeight});
    GameObject& object = rt.gameObject();
    // Copies are made from an inactive object, and each stays hidden until RevealSlot activates
    // it.
    object.SetActive(false);
    Image& frame = object.AddComponent<Image>();
    frame.color = kSlotFrame;
    frame.raycastTarget = false;
    // Measured from the slot's middle, the image spans -35 to 85 and the count below spans -95 to
    // -45, leaving a gap of 10 between them.
    Image& icon = Widget("Icon", rt.transform(), {0.5f, 0.5f}, {0, 25}, {120, 120}).gameObject().AddComponent<Image>();
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    Text& count = Label("Count", rt.transform(), {0, -70}, {ItemObtainerPopup::kSlotWidth, 50}, 28, "");
    ItemObtainerSlot& slot = object.AddComponent<ItemObtainerSlot>();
    slot.itemImage = &icon;
    slot.itemText = &count;
    return slot;
}

} // namespace

ItemObtainer& ItemObtainerPopup::Build() {
    RectTransform& root = RectTransform::Create("ItemObtainer");
    // Inactive while it is put together, so the manager wakes with its parts in place.
    root.gameObject().SetActive(false);
    Canvas& canvas = root.gameObject().AddComponent<Canvas>();
    canvas.sortingOrder = kSortingOrder;

    RectTransform& panel = RectTransform::Create("ItemObtainerPanel", &root.transform());
    panel.Stretch();
    // Only the panel is hidden between popups. The root has to stay active, because ShowItem
    // refuses to start its routines on an inactive object.
    panel.gameObject().SetActive(false);
    panel.gameObject().AddComponent<Image>().color = kDim;  // also keeps taps off the screen below

    Label("Title", panel.transform(), {0, 220}, {800, 80}, 44, "Items Obtained");

    RectTransform& view = Widget("ItemScrollView", panel.transform(), {0.5f, 0.5f}, {0, 0},
                                 {kViewportWidth, kSlotHeight + 60});
    view.gameObject().AddComponent<Image>().color = kClear;  // catches the drags
    // Clips the slots that lie outside the view, as the row can grow wider than it.
    view.gameObject().AddComponent<RectMask2D>();
    ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
    // Dragging is sideways only; IEScrollContent turns the horizontal direction off during a
    // reveal and on again afterwards.
    scroll.vertical = false;
    RectTransform& content = SlotRow(view.transform());
    scroll.content = &content;

    // Visible as built, but the manager's Awake hides it, and it comes up only when a reveal has
    // finished.
    RectTransform& confirm = Widget("ButtonConfirm", panel.transform(), {0.5f, 0.5f}, {0, -240}, {320, 90});
    confirm.gameObject().AddComponent<Image>().color = kButtonFace;
    Button& button = confirm.gameObject().AddComponent<Button>();
    Label("Text", confirm.transform(), {0, 0}, {320, 90}, 34, "Confirm");

    // Placed beside the panel and not in the row, so the layout never counts the template as a
    // slot.
    ItemObtainerSlot& slotTemplate = SlotTemplate(root.transform());

    ItemObtainer& obtainer = root.gameObject().AddComponent<ItemObtainer>();
    obtainer.itemObtainerPanel = &panel.gameObject();
    obtainer.itemObtainerContent = &content;
    obtainer.itemObtainerScrollView = &scroll;
    obtainer.closeButton = &button;
    obtainer.itemObtainerSlotTemplate = &slotTemplate;
    // Awake runs from here: it hides closeButton and subscribes to its click, and would skip both
    // if the reference were still empty.
    root.gameObject().SetActive(true);
    return obtainer;
}

} // namespace korvath
