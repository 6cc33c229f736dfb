#include "battle/hud/DeploymentPanel.h"

#include <string>

#include <fmt/format.h>

#include "battle/hud/HudLayout.h"
#include "battle/hud/HudWidgets.h"
#include "battle/hud/PlaceUnitButton.h"
#include "battle/hud/PlaceUnitManager.h"
#include "battle/hud/PlaceUnitSlot.h"
#include "battle/hud/PlayerUnitData.h"
#include "battle/hud/UIManager.h"
#include "battle/units/UnitList.h"
#include "data/tables/ServerDataUnitStat.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/text/TextCells.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace korvath {

namespace {

// A flat marker on the battlefield (hidden far away until used). The code
// moves the marker to a tile's or the ground's height; its plate floats a
// little over it so the tile's own surface does not hide it.
GameObject& Marker(const std::string& name, float size, glm::vec4 color) {
    GameObject& marker = GameObject::Create(name);
    marker.transform().SetPosition(PlaceUnitManager::kHiddenPosition);
    GameObject& plate = GameObject::Create("Plate", &marker.transform());
    plate.transform().SetLocalPosition({0, 0.08f, 0});
    plate.transform().SetLocalScale({size, 0.04f, size});
    MeshRenderer& look = plate.AddComponent<MeshRenderer>();
    look.mesh = "Box";
    look.color = color;
    return marker;
}

// The panel's controller: "hide panel" slides the unit bar off the bottom
// edge (the overview), clearing it slides the bar back.
void HidingUnitBar(Animator& panel) {
    auto slide = [](const char* name, glm::vec2 from, glm::vec2 to) {
        AnimatorState state;
        state.name = name;
        state.length = 0.3f;
        AnimationTrack track;
        track.path = "UnitPlaceLayer/UnitBar";
        track.keys = {{0, {from, 0}}, {0.3f, {to, 0}}};
        state.tracks.push_back(track);
        return state;
    };
    AnimatorParameter hide;
    hide.name = "hide panel";
    hide.type = AnimatorParameterType::Bool;
    AnimatorParameter start;
    start.name = "BattleStart";
    AnimatorState idle;
    idle.name = "Idle";
    panel.parameters = {hide, start};
    // Far enough for the taller portrait bar too.
    const glm::vec2 away{0, -DeploymentPanel::kPortraitBarHeight - 20};
    panel.states = {idle, slide("Hidden", {0, 0}, away), slide("Shown", away, {0, 0})};
    panel.transitions = {AnimatorTransition::When("hide panel", "Hidden")};
    // From the hidden bar only, so the resting bar never replays its slide.
    AnimatorTransition back = AnimatorTransition::When("hide panel", "Shown", AnimatorCondition::Mode::IfNot);
    back.from = "Hidden";
    panel.transitions.push_back(back);
}

} // namespace

Transform& DeploymentPanel::Build(const HudParts& parts) {
    using W = WidgetBuilder;
    const auto& [manager, ui, hud, layer, w] = parts;
    PlayerUnitData* playerUnitData = parts.manager.GetComponent<PlayerUnitData>();
    PlaceUnitManager* placement = parts.manager.GetComponent<PlaceUnitManager>();

    RectTransform& placeLayer = w.Stretched("UnitPlaceLayer", parts.layer);
    ui.unitPlace = &placeLayer.gameObject();
    Transform& place = placeLayer.transform();

    using P = HudLayout::Placement;
    // Across the bottom. On a landscape screen the cost panel takes the bar's
    // left end and the tabs and cards follow it; on a portrait one the bar is
    // taller, with the tabs in two rows, and the cost panel sits above it.
    RectTransform& unitBar = w.Node("UnitBar", place, W::kBottom, {0, 0}, {0, 0});
    P::AcrossWidth(0, 0, kBarHeight).ApplyTo(unitBar);
    HudLayout::InPortrait(unitBar, P::AcrossWidth(0, 0, kPortraitBarHeight));
    w.Fill(unitBar, HudWidgets::kPanelColor);
    // "all", then one filter per unit type a stage fields.
    for (size_t i = 0; i <= ServerDataUnitStat::kGridCategories; ++i) {
        std::string category = i == 0 ? "all" : LowerCase(ServerDataUnitStat::kUnitCategories[i - 1]);
        auto filter = [ref = Ref<PlayerUnitData>(playerUnitData), category] {
            if (ref) ref->FilterAlbumCategory(category);
        };
        W::ButtonParts tab =
            w.MakeButton(fmt::format("FilterButton_{}", category), unitBar.transform(), category, W::kTopLeft,
                         {kBarContentLeft + 112.f * float(i), -6}, {106, 48}, filter, {0.25f, 0.28f, 0.34f, 1}, 18);
        HudLayout::InPortrait(RectTransform::Of(tab.button->gameObject()),
                              P::At(W::kTopLeft, {8 + 178.f * float(i % 4), -6 - 52.f * float(i / 4)}, {170, 46}));
    }
    // The cards scroll sideways when they do not all fit.
    RectTransform& view = w.Node("UnitBarView", unitBar.transform(), W::kBottomLeft, {0, 0}, {0, 0});
    const P landscapeView{{0, 0}, {1, 0}, {0, 0}, {kBarContentLeft, 6}, {-kBarContentLeft - 16, 132}};
    landscapeView.ApplyTo(view);
    HudLayout::InPortrait(view, P{{0, 0}, {1, 0}, {0, 0}, {8, 6}, {-16, 132}});
    w.Fill(view, {0, 0, 0, 0});  // catches the drags between the cards
    view.gameObject().AddComponent<RectMask2D>();
    ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.vertical = false;
    scroll.movementType = ScrollRect::MovementType::Clamped;
    RectTransform& cards = w.Node("UnitBarContent", view.transform(), W::kLeft, {0, 0}, {0, 132});
    w.Row(cards, 8);
    cards.gameObject().AddComponent<ContentSizeFitter>().horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll.content = &cards;

    // Bar entry template: the slot, the card behaviour and the draggable card face.
    RectTransform& entry = w.Node("UnitCardTemplate", place, W::kBottomLeft, {0, 0}, {116, 132});
    PlaceUnitSlot& slot = entry.gameObject().AddComponent<PlaceUnitSlot>();
    PlaceUnitButton& card = entry.gameObject().AddComponent<PlaceUnitButton>();
    RectTransform& face = w.Node("Card", entry.transform(), W::kCenter, {0, 0}, {116, 132});
    w.Fill(face, {0.3f, 0.3f, 0.36f, 1}, "unit_frame");
    EventTrigger& trigger = face.gameObject().AddComponent<EventTrigger>();
    card.button = &face.gameObject();
    card.unitImage = &w.Picture("UnitImage", face.transform(), W::kTop, {0, -4}, {100, 72});
    slot.unitImage = card.unitImage;
    card.unitTypeIcon = &w.Picture("UnitTypeIcon", face.transform(), W::kTopLeft, {2, -2}, {32, 32});
    // The unit's name, in two lines at most, between the portrait and the cost and level.
    card.unitIDText =
        &w.Label("UnitIDText", face.transform(), "", 13, W::kBottom, {0, 30}, {112, 30}, TextAnchor::MiddleCenter);
    card.unitCostText =
        &w.Label("UnitCostText", face.transform(), "", 22, W::kBottomLeft, {6, 2}, {50, 32}, TextAnchor::MiddleLeft);
    card.unitLevelText =
        &w.Label("UnitLevelText", face.transform(), "", 20, W::kBottomRight, {-6, 2}, {60, 32}, TextAnchor::MiddleRight);
    RectTransform& ban = w.Node("BanIcon", face.transform(), W::kCenter, {0, 0}, {116, 132});
    w.Fill(ban, {0.6f, 0, 0, 0.55f}, "ban_icon").raycastTarget = false;
    card.banIcon = &W::Hidden(ban.gameObject());
    card.unitFloor = ui.place_floor;
    PlaceUnitButton::BindEvents(trigger, card);
    W::Hidden(entry.gameObject());

    // The floating card that follows the finger while a card is dragged.
    RectTransform& floating = w.Node("FloatingCard", parts.hud, W::kBottomLeft, {0, 0}, {116, 132});
    Image& floatingFace = w.Fill(floating, {0.3f, 0.3f, 0.36f, 0.9f}, "unit_frame");
    floatingFace.raycastTarget = false;
    Image& floatingUnit = w.Picture("UnitImage", floating.transform(), W::kTop, {0, -4}, {100, 88});
    Image& floatingType = w.Picture("UnitTypeIcon", floating.transform(), W::kTopLeft, {2, -2}, {32, 32});
    Text& floatingCost = w.Label("UnitCostText", floating.transform(), "", 22, W::kBottomLeft, {6, 2}, {50, 32});
    Text& floatingLevel = w.Label("UnitLevelText", floating.transform(), "", 20, W::kBottomRight, {-6, 2}, {60, 32});
    W::Hidden(floating.gameObject());
    card.button_front = &floating.gameObject();

    if (playerUnitData) {
        playerUnitData->unitSlotTemplate = &entry.gameObject();
        playerUnitData->obtainedGroupTransform = &cards.gameObject();
        playerUnitData->placeUnit_Button = &floating.gameObject();
        if (!playerUnitData->unitList) playerUnitData->unitList = parts.manager.GetComponent<UnitList>();
        for (int i = 0; i < 3; ++i) {
            RectTransform& empty =
                w.Node(fmt::format("EmptyUnit{}", i + 1), cards.transform(), W::kBottomLeft, {0, 0}, {116, 132});
            w.Fill(empty, {0.2f, 0.2f, 0.24f, 0.6f}, "unit_frame_empty").raycastTarget = false;
            playerUnitData->emptyUnit.emplace_back(&empty.gameObject());
        }
    }
    if (placement) {
        placement->button_choose = &floating.gameObject();
        placement->unitCard = &floatingUnit;
        placement->unitType = &floatingType;
        placement->unitCost = &floatingCost;
        placement->unitLevel = &floatingLevel;
        // Nearly a tile wide, so the highlight reads from the overview too.
        placement->target_effect = &Marker("TargetEffect", 2.4f, {1, 0.8f, 0.15f, 1});
        placement->unitWillPlaceFloor = &Marker("UnitWillPlaceFloor", 3.2f, {0.3f, 1, 0.4f, 1});
        placement->unitBar = &unitBar.gameObject();
    }

    // Above the bar's right end; on a portrait screen side by side, right of the cost panel.
    W::ButtonParts start =
        w.MakeButton("StartButton", place, "START", W::kBottomRight, {-16, kBarHeight + 10}, {220, 100},
                     WhileAlive(ui, &UIManager::BattleStart), HudWidgets::kStartColor, 40);
    HudLayout::InPortrait(RectTransform::Of(start.button->gameObject()),
                          P::At(W::kBottomRight, {-16, kPortraitBarHeight + 8}, {200, 120}));
    W::ButtonParts clear =
        w.MakeButton("ClearAllButton", place, "CLEAR ALL", W::kBottomRight, {-16, kBarHeight + 118}, {220, 70},
                     WhileAlive(ui, &UIManager::DestroyAllUnit), {0.5f, 0.2f, 0.2f, 1}, 26);
    HudLayout::InPortrait(RectTransform::Of(clear.button->gameObject()),
                          P::At(W::kBottomRight, {-224, kPortraitBarHeight + 8}, {150, 120}));

    HidingUnitBar(*ui.uiPanel);
    return place;
}

} // namespace korvath
