#include "meta/popups/ItemObtainerPopup.h"

#include "data/items/ItemObtainer.h"
#include "data/items/ItemObtainerSlot.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetBuilder.h"

namespace korvath {

namespace {

using W = WidgetBuilder;

constexpr glm::vec4 kDim{0, 0, 0, 0.8f};
constexpr glm::vec4 kClear{1, 1, 1, 0};
constexpr glm::vec4 kSlotFrame{0.18f, 0.2f, 0.26f, 1};
constexpr glm::vec4 kButtonFace{0.95f, 0.72f, 0.2f, 1};

// A centred label, the popup's only kind.
Text& Label(const WidgetBuilder& w, const char* name, Transform& parent, glm::vec2 position, glm::vec2 size,
            int fontSize, const std::string& text) {
    return w.Label(name, parent, text, fontSize, W::kCenter, position, size);
}

// The row the slots are created in. Its left edge starts at the middle of the
// view, so sliding it left by half its width centres it; it is never narrower
// than the view, so a short row stays centred once the player may drag it.
RectTransform& SlotRow(const WidgetBuilder& w, Transform& view) {
    RectTransform& content = w.Node("Content", view, W::kCenter, {0, 0}, {0, ItemObtainerPopup::kSlotHeight + 20});
    content.pivot = {0, 0.5f};
    auto& row = w.Row(content, ItemObtainerPopup::kSlotSpacing);
    row.padding = {ItemObtainerPopup::kRowPadding, ItemObtainerPopup::kRowPadding, 10, 10};
    row.childAlignment = TextAnchor::MiddleCenter;
    content.gameObject().AddComponent<ContentSizeFitter>().horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    content.gameObject().AddComponent<LayoutElement>().minWidth = ItemObtainerPopup::kViewportWidth;
    return content;
}

// Frame, item image and count; nothing in it takes the pointer, so drags reach the scroll view.
ItemObtainerSlot& SlotTemplate(const WidgetBuilder& w, Transform& parent) {
    RectTransform& rt = w.Node("ItemObtainerSlot", parent, W::kCenter, {0, 0},
                               {ItemObtainerPopup::kSlotWidth, ItemObtainerPopup::kSlotHeight});
    GameObject& object = rt.gameObject();
    object.SetActive(false);
    w.Fill(rt, kSlotFrame).raycastTarget = false;
    Image& icon = w.Picture("Icon", rt.transform(), W::kCenter, {0, 25}, {120, 120});
    icon.preserveAspect = true;
    Text& count = Label(w, "Count", rt.transform(), {0, -70}, {ItemObtainerPopup::kSlotWidth, 50}, 28, "");
    ItemObtainerSlot& slot = object.AddComponent<ItemObtainerSlot>();
    slot.itemImage = &icon;
    slot.itemText = &count;
    return slot;
}

} // namespace

ItemObtainer& ItemObtainerPopup::Build() {
    const WidgetBuilder w;
    RectTransform& root = RectTransform::Create("ItemObtainer");
    // Inactive while it is put together, so the manager wakes with its parts in place.
    root.gameObject().SetActive(false);
    Canvas& canvas = root.gameObject().AddComponent<Canvas>();
    canvas.sortingOrder = kSortingOrder;

    RectTransform& panel = w.Stretched("ItemObtainerPanel", root.transform());
    panel.gameObject().SetActive(false);
    w.Fill(panel, kDim);  // also keeps taps off the screen below

    Label(w, "Title", panel.transform(), {0, 220}, {800, 80}, 44, "Items Obtained");

    RectTransform& view = w.Node("ItemScrollView", panel.transform(), W::kCenter, {0, 0},
                                 {kViewportWidth, kSlotHeight + 60});
    w.Fill(view, kClear);  // catches the drags
    view.gameObject().AddComponent<RectMask2D>();
    ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.vertical = false;
    RectTransform& content = SlotRow(w, view.transform());
    scroll.content = &content;

    RectTransform& confirm = w.Node("ButtonConfirm", panel.transform(), W::kCenter, {0, -240}, {320, 90});
    w.Fill(confirm, kButtonFace);
    Button& button = confirm.gameObject().AddComponent<Button>();
    Label(w, "Text", confirm.transform(), {0, 0}, {320, 90}, 34, "Confirm");

    ItemObtainerSlot& slotTemplate = SlotTemplate(w, root.transform());

    ItemObtainer& obtainer = root.gameObject().AddComponent<ItemObtainer>();
    obtainer.itemObtainerPanel = &panel.gameObject();
    obtainer.itemObtainerContent = &content;
    obtainer.itemObtainerScrollView = &scroll;
    obtainer.closeButton = &button;
    obtainer.itemObtainerSlotTemplate = &slotTemplate;
    root.gameObject().SetActive(true);
    return obtainer;
}

} // namespace korvath
