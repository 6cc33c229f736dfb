#include "app/GamePlayHud.h"

#include <array>
#include <string>

#include <fmt/format.h>

#include "battle/hud/CamController.h"
#include "battle/hud/GameManager.h"
#include "battle/hud/GameplayCamera.h"
#include "battle/hud/PlaceUnitButton.h"
#include "battle/hud/PlaceUnitManager.h"
#include "battle/hud/PlaceUnitSlot.h"
#include "battle/hud/PlayerUnitData.h"
#include "battle/hud/RewardButton.h"
#include "battle/hud/UIEnemyUnitDataExpand.h"
#include "battle/hud/UIEnemyUnitDataManager.h"
#include "battle/hud/UIGameRuleButton.h"
#include "battle/hud/UIManager.h"
#include "battle/hud/UITipManager.h"
#include "battle/skills/HeroSkillCard.h"
#include "battle/skills/HeroSkillManager.h"
#include "battle/units/UnitList.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "shell/UISoundPlayer.h"

namespace korvath {

namespace {

// Anchor points; the pivot sits on the anchor so positions read as offsets from it.
constexpr glm::vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kLeft{0, 0.5f}, kCenter{0.5f, 0.5f},
    kRight{1, 0.5f}, kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};

constexpr glm::vec4 kPanelColor{0.08f, 0.1f, 0.14f, 0.85f};
constexpr glm::vec4 kButtonColor{0.2f, 0.36f, 0.62f, 1};
constexpr glm::vec4 kStartColor{0.85f, 0.55f, 0.12f, 1};
constexpr glm::vec4 kTextColor{1, 1, 1, 1};

RectTransform& Node(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
    RectTransform& rect = RectTransform::Create(name, &parent);
    rect.anchorMin = rect.anchorMax = rect.pivot = anchor;
    rect.anchoredPosition = pos;
    rect.sizeDelta = size;
    return rect;
}

Image& Fill(RectTransform& rect, glm::vec4 color, const std::string& sprite = {}) {
    Image& image = rect.gameObject().AddComponent<Image>();
    image.color = color;
    image.sprite = sprite;
    return image;
}

Image& Picture(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
               glm::vec4 color = {1, 1, 1, 1}) {
    Image& image = Fill(Node(name, parent, anchor, pos, size), color);
    image.raycastTarget = false;
    return image;
}

Text& Label(const std::string& name, Transform& parent, const std::string& text, int fontSize, glm::vec2 anchor,
            glm::vec2 pos, glm::vec2 size, TextAnchor align = TextAnchor::MiddleCenter) {
    Text& label = Node(name, parent, anchor, pos, size).gameObject().AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = align;
    label.color = kTextColor;
    label.raycastTarget = false;
    return label;
}

Text& Stretched(const std::string& name, Transform& parent, const std::string& text, int fontSize) {
    RectTransform& rect = RectTransform::Create(name, &parent);
    rect.Stretch();
    Text& label = rect.gameObject().AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = TextAnchor::MiddleCenter;
    label.color = kTextColor;
    label.raycastTarget = false;
    return label;
}

struct Control {
    Button* button;
    Text* label;
};

template <class Handler>
Control MakeButton(const std::string& name, Transform& parent, const std::string& text, glm::vec2 anchor, glm::vec2 pos,
                   glm::vec2 size, Handler handler, glm::vec4 color = kButtonColor, int fontSize = 26) {
    RectTransform& rect = Node(name, parent, anchor, pos, size);
    Image& image = Fill(rect, color);
    Button& button = rect.gameObject().AddComponent<Button>();
    button.targetGraphic = &image;
    button.onClick.Subscribe(std::move(handler));
    rect.gameObject().AddComponent<UISoundPlayer>();  // the click
    Text& label = Stretched(name + "Text", rect.transform(), text, fontSize);
    return {&button, &label};
}

// Calls a member of a component of the manager while it lives.
template <class T>
auto Call(T& component, void (T::*member)()) {
    return [ref = Ref<T>(&component), member] {
        if (ref) (ref.get()->*member)();
    };
}

Slider& MakeSlider(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                   float maxValue, glm::vec4 fillColor, Image** fillImage = nullptr) {
    RectTransform& rect = Node(name, parent, anchor, pos, size);
    Fill(rect, {0, 0, 0, 0.5f}).raycastTarget = false;
    RectTransform& area = RectTransform::Create(name + "FillArea", &rect.transform());
    area.Stretch();
    RectTransform& fill = RectTransform::Create(name + "Fill", &area.transform());
    fill.Stretch();
    Image& fillPicture = Fill(fill, fillColor);
    fillPicture.raycastTarget = false;
    if (fillImage) *fillImage = &fillPicture;
    Slider& slider = rect.gameObject().AddComponent<Slider>();
    slider.fillRect = &fill;
    slider.maxValue = maxValue;
    slider.interactable = false;  // a display, not a control
    return slider;
}

GameObject& Hidden(GameObject& object) {
    object.SetActive(false);
    return object;
}

// A small marker on the battlefield (hidden far away until used).
GameObject& Marker(const std::string& name, glm::vec4 color) {
    GameObject& marker = GameObject::Create(name);
    marker.transform().SetPosition(PlaceUnitManager::kHiddenPosition);
    marker.transform().SetLocalScale({1.6f, 0.05f, 1.6f});
    MeshRenderer& look = marker.AddComponent<MeshRenderer>();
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
    panel.states = {idle, slide("Hidden", {0, 0}, {0, -220}), slide("Shown", {0, -220}, {0, 0})};
    panel.transitions = {AnimatorTransition::When("hide panel", "Hidden")};
    // From the hidden bar only, so the resting bar never replays its slide.
    AnimatorTransition back = AnimatorTransition::When("hide panel", "Shown", AnimatorCondition::Mode::IfNot);
    back.from = "Hidden";
    panel.transitions.push_back(back);
}

} // namespace

void BuildGamePlayHud(GameObject& manager) {
    UIManager& ui = *manager.GetComponent<UIManager>();
    GameManager* registry = manager.GetComponent<GameManager>();
    PlayerUnitData* playerUnitData = manager.GetComponent<PlayerUnitData>();
    PlaceUnitManager* placement = manager.GetComponent<PlaceUnitManager>();
    HeroSkillManager* heroSkills = manager.GetComponent<HeroSkillManager>();
    UIEnemyUnitDataManager* enemyInfo = manager.GetComponent<UIEnemyUnitDataManager>();
    UITipManager* tips = manager.GetComponent<UITipManager>();

    RectTransform& root = RectTransform::Create("GamePlayHud");
    root.gameObject().AddComponent<Canvas>().referenceResolution = {1280, 720};
    Transform& hud = root.transform();

    // The layer that moves away when the battle starts.
    RectTransform& panelLayer = RectTransform::Create("HudPanel", &hud);
    panelLayer.Stretch();
    ui.uiPanel = &panelLayer.gameObject().AddComponent<Animator>();
    Transform& layer = panelLayer.transform();

    // ---- Top bar: titles, rule row, enemy composition --------------------------------
    RectTransform& topBar = Node("TopBar", layer, kTop, {0, 0}, {1280, 120});
    Fill(topBar, {0, 0, 0, 0.35f}).raycastTarget = false;
    ui.level_text = &Label("LevelTitle", topBar.transform(), "", 40, kTop, {0, -6}, {420, 56});

    RectTransform& ruleRow = Node("GameRuleRow", topBar.transform(), kTopLeft, {16, -10}, {330, 72});
    auto& ruleLayout = ruleRow.gameObject().AddComponent<HorizontalLayoutGroup>();
    ruleLayout.spacing = 8;
    ruleLayout.childForceExpandWidth = ruleLayout.childForceExpandHeight = false;
    ruleLayout.childControlWidth = ruleLayout.childControlHeight = false;
    ui.gameRule_Line = &ruleRow.gameObject();

    // Rule icon template, cloned into the row by the HUD.
    RectTransform& ruleIcon = Node("GameRuleIconTemplate", hud, kTopLeft, {0, 0}, {72, 72});
    Image& ruleBG = Fill(ruleIcon, {0.15f, 0.2f, 0.3f, 1}, "rule_bg_normal");
    ruleIcon.gameObject().AddComponent<Button>().targetGraphic = &ruleBG;
    UIGameRuleButton& ruleButton = ruleIcon.gameObject().AddComponent<UIGameRuleButton>();
    ruleButton.gameRule_BG = &ruleBG;
    ruleButton.gameRule_icon = &Picture("Icon", ruleIcon.transform(), kCenter, {0, 0}, {56, 56});
    for (int i = 0; i < UIGameRuleButton::kRuleIconCount; ++i)
        ruleButton.gameRule_sprite.push_back(fmt::format("rule_icon_{}", i));
    ruleButton.gameRuleBG_sprite = {"rule_bg_normal", "rule_bg_selected"};
    Hidden(ruleIcon.gameObject());
    ui.gameRule_icon = &ruleIcon.gameObject();

    RectTransform& ruleInfo = Node("GameRuleInfoPanel", layer, kTopLeft, {16, -128}, {440, 170});
    Fill(ruleInfo, kPanelColor);
    ui.gameRuleInfoName = &Label("GameRuleInfoName", ruleInfo.transform(), "", 30, kTop, {0, -8}, {420, 44});
    ui.gameRuleInfoText = &Label("GameRuleInfoText", ruleInfo.transform(), "", 22, kTop, {0, -56}, {420, 104},
                                 TextAnchor::UpperLeft);
    ui.gameRuleInfoPanel = &Hidden(ruleInfo.gameObject());

    ui.power_text = &Label("PowerText", topBar.transform(), "0", 26, kTopLeft, {350, -20}, {150, 40});

    // Enemy composition by unit type, Swordsman..Siege.
    RectTransform& composition = Node("EnemyComposition", topBar.transform(), kTop, {0, -62}, {560, 54});
    static constexpr std::array<const char*, 7> kTypes{"swordsman", "spearman", "rider", "archer",
                                                       "shield",    "hero",     "siege"};
    for (size_t j = 0; j < kTypes.size(); ++j) {
        const float x = -300.f + 76.f * float(j);
        ui.enemyType_icon.emplace_back(&Picture(fmt::format("EnemyTypeIcon_{}", kTypes[j]), composition.transform(),
                                                kCenter, {x - 16, 0}, {44, 44}));
        ui.enemyType_icon.back()->sprite = fmt::format("unit_type_{}", kTypes[j]);
        ui.enemyType_count.emplace_back(&Label(fmt::format("EnemyTypeCount_{}", kTypes[j]), composition.transform(),
                                               "0", 24, kCenter, {x + 22, 0}, {36, 44}));
    }
    if (enemyInfo)
        MakeButton("EnemyInfoButton", topBar.transform(), "INFO", kTop, {-410, -62}, {90, 54},
                   Call(*enemyInfo, &UIEnemyUnitDataManager::OpenPanelButton), kButtonColor, 22);

    // ---- Top right: speed, pause, auto skill, menu, minimap -----------------------
    Control speed = MakeButton("SpeedButton", layer, "X1", kTopRight, {-16, -10}, {96, 84},
                               Call(ui, &UIManager::BattleSpeed));
    ui.speed_button = speed.button;
    ui.speed_text = speed.label;
    MakeButton("PauseButton", layer, "II", kTopRight, {-120, -10}, {96, 84}, Call(ui, &UIManager::BattleStop));
    Control autoSkill = MakeButton("AutoSkillButton", layer, "MANUAL", kTopRight, {-224, -10}, {120, 84},
                                   Call(ui, &UIManager::AutoSkillButton), kButtonColor, 22);
    ui.autoSkill_button = autoSkill.button;
    ui.autoSkill_text = autoSkill.label;
    MakeButton("MenuButton", layer, "MENU", kTopRight, {-352, -10}, {96, 84}, Call(ui, &UIManager::ButtonMenu), kButtonColor,
               22);
    ui.buttonBG = {"button_normal", "button_on"};
    Control miniMap = MakeButton("MiniMapButton", layer, "MAP", kRight, {-16, 190}, {96, 84}, Call(ui, &UIManager::MiniMap));
    ui.miniMap_anim = &miniMap.button->gameObject().AddComponent<Animator>();
    MakeButton("TutorialButton", layer, "?", kRight, {-16, 96}, {96, 84}, Call(ui, &UIManager::ShowTutorialUI));

    // ---- Live battle display -------------------------------------------------------
    ui.timer_text = &Label("TimerText", layer, "--:--", 30, kTop, {0, -124}, {200, 40});
    RectTransform& mainGroup = Node("BattleGroupMain", layer, kTop, {0, -166}, {760, 56});
    ui.allySlider = &MakeSlider("AllySlider", mainGroup.transform(), kLeft, {70, 0}, {280, 28}, 1, {0.3f, 0.6f, 1, 1});
    ui.enemySlider =
        &MakeSlider("EnemySlider", mainGroup.transform(), kRight, {-70, 0}, {280, 28}, 1, {1, 0.3f, 0.3f, 1});
    ui.allySlider->direction = Slider::Direction::RightToLeft;
    ui.allyCount_text = &Label("AllyCountText", mainGroup.transform(), "0", 28, kLeft, {0, 0}, {64, 44});
    ui.enemyCount_text = &Label("EnemyCountText", mainGroup.transform(), "0", 28, kRight, {0, 0}, {64, 44});
    ui.copntainer_main = &Hidden(mainGroup.gameObject());

    RectTransform& dailyGroup = Node("BattleGroupDaily", layer, kTop, {0, -166}, {620, 90});
    ui.daily_slider = &MakeSlider("DailyGoalSlider", dailyGroup.transform(), kTop, {0, 0}, {600, 28}, 1, {1, 0.8f, 0.2f, 1});
    ui.dailyGoal_name = &Label("DailyGoalName", dailyGroup.transform(), "", 26, kBottomLeft, {10, 4}, {320, 44},
                               TextAnchor::MiddleLeft);
    ui.dailyGoal_value = &Label("DailyGoalValue", dailyGroup.transform(), "0", 26, kBottomRight, {-10, 4}, {260, 44},
                                TextAnchor::MiddleRight);
    ui.copntainer_daily = &Hidden(dailyGroup.gameObject());

    // ---- Hero skill cards (left) ---------------------------------------------------
    for (int i = 1; i <= 3; ++i) {
        RectTransform& card = Node(fmt::format("SkillCard{}", i), layer, kLeft, {16, 150 - 118.f * float(i - 1)}, {110, 110});
        HeroSkillCard& skill = card.gameObject().AddComponent<HeroSkillCard>();
        skill.emety = "skill_card_empty";
        skill.skillCard_BG = &Fill(card, {0.2f, 0.2f, 0.25f, 0.9f}, skill.emety);
        skill.heroImage = &Picture("HeroImage", card.transform(), kCenter, {0, 0}, {100, 100});
        skill.skillCard = &Picture("SkillImage", card.transform(), kCenter, {0, 0}, {84, 84});
        skill.skill_animation_BG = &Picture("SkillAnimationBG", card.transform(), kCenter, {0, 0}, {110, 110}, {1, 1, 1, 0.6f});
        skill.skill_animation = &skill.skill_animation_BG->gameObject().AddComponent<Animator>();
        skill.heroImage_animation = &skill.heroImage->gameObject().AddComponent<Animator>();
        skill.heroHP = &MakeSlider("HeroHP", card.transform(), kBottom, {0, 4}, {100, 10}, 1, {0.3f, 0.85f, 0.3f, 1});
        Slider& cooldown = MakeSlider("CooldownBar", card.transform(), kTop, {0, -4}, {100, 12}, 1, {0.4f, 0.6f, 1, 1});
        cooldown.gameObject().SetActive(false);  // shown while the skill cools down
        skill.slider = &cooldown;
        skill.timer_text = &Label("CooldownText", card.transform(), "", 28, kCenter, {0, 0}, {100, 40});
        // Pressing the card greys it, dragging aims an area spell, releasing casts.
        HeroSkillCard::BindEvents(card.gameObject().AddComponent<EventTrigger>(), skill);
        if (heroSkills) heroSkills->heroSkillCards.emplace_back(&skill);
        // A free card is hidden; it wakes (and reads its saved key) when a hero takes it.
        card.gameObject().SetActive(false);
    }

    // ---- Deployment layer: unit bar, start, clear all ---------------------------------
    RectTransform& placeLayer = RectTransform::Create("UnitPlaceLayer", &layer);
    placeLayer.Stretch();
    ui.unitPlace = &placeLayer.gameObject();
    Transform& place = placeLayer.transform();

    RectTransform& unitBar = Node("UnitBar", place, kBottom, {0, 0}, {1280, 196});
    Fill(unitBar, kPanelColor);
    static constexpr std::array<const char*, 8> kFilters{"all",  "swordsman", "spearman", "rider",
                                                         "archer", "shield",  "hero",     "siege"};
    for (size_t i = 0; i < kFilters.size(); ++i) {
        std::string category = kFilters[i];
        auto filter = [ref = Ref<PlayerUnitData>(playerUnitData), category] {
            if (ref) ref->FilterAlbumCategory(category);
        };
        MakeButton(fmt::format("FilterButton_{}", category), unitBar.transform(), category, kTopLeft,
                   {16 + 128.f * float(i), -6}, {120, 50}, filter, {0.25f, 0.28f, 0.34f, 1}, 20);
    }
    RectTransform& cards = Node("UnitBarContent", unitBar.transform(), kBottomLeft, {16, 6}, {1248, 132});
    auto& cardLayout = cards.gameObject().AddComponent<HorizontalLayoutGroup>();
    cardLayout.spacing = 8;
    cardLayout.childForceExpandWidth = cardLayout.childForceExpandHeight = false;
    cardLayout.childControlWidth = cardLayout.childControlHeight = false;

    // Bar entry template: the slot, the card behaviour and the draggable card face.
    RectTransform& entry = Node("UnitCardTemplate", place, kBottomLeft, {0, 0}, {116, 132});
    PlaceUnitSlot& slot = entry.gameObject().AddComponent<PlaceUnitSlot>();
    PlaceUnitButton& card = entry.gameObject().AddComponent<PlaceUnitButton>();
    RectTransform& face = Node("Card", entry.transform(), kCenter, {0, 0}, {116, 132});
    Fill(face, {0.3f, 0.3f, 0.36f, 1}, "unit_frame");
    EventTrigger& trigger = face.gameObject().AddComponent<EventTrigger>();
    card.button = &face.gameObject();
    card.unitImage = &Picture("UnitImage", face.transform(), kTop, {0, -4}, {100, 88});
    slot.unitImage = card.unitImage;
    card.unitTypeIcon = &Picture("UnitTypeIcon", face.transform(), kTopLeft, {2, -2}, {32, 32});
    card.unitIDText = &Label("UnitIDText", face.transform(), "", 14, kTopRight, {-4, -4}, {60, 20}, TextAnchor::UpperRight);
    card.unitCostText = &Label("UnitCostText", face.transform(), "", 22, kBottomLeft, {6, 2}, {50, 32}, TextAnchor::MiddleLeft);
    card.unitLevelText =
        &Label("UnitLevelText", face.transform(), "", 20, kBottomRight, {-6, 2}, {60, 32}, TextAnchor::MiddleRight);
    RectTransform& ban = Node("BanIcon", face.transform(), kCenter, {0, 0}, {116, 132});
    Fill(ban, {0.6f, 0, 0, 0.55f}, "ban_icon").raycastTarget = false;
    card.banIcon = &Hidden(ban.gameObject());
    card.unitFloor = ui.place_floor;
    PlaceUnitButton::BindEvents(trigger, card);
    Hidden(entry.gameObject());

    // The floating card that follows the finger while a card is dragged.
    RectTransform& floating = Node("FloatingCard", hud, kBottomLeft, {0, 0}, {116, 132});
    Image& floatingFace = Fill(floating, {0.3f, 0.3f, 0.36f, 0.9f}, "unit_frame");
    floatingFace.raycastTarget = false;
    Image& floatingUnit = Picture("UnitImage", floating.transform(), kTop, {0, -4}, {100, 88});
    Image& floatingType = Picture("UnitTypeIcon", floating.transform(), kTopLeft, {2, -2}, {32, 32});
    Text& floatingCost = Label("UnitCostText", floating.transform(), "", 22, kBottomLeft, {6, 2}, {50, 32});
    Text& floatingLevel = Label("UnitLevelText", floating.transform(), "", 20, kBottomRight, {-6, 2}, {60, 32});
    Hidden(floating.gameObject());
    card.button_front = &floating.gameObject();

    if (playerUnitData) {
        playerUnitData->unitSlotTemplate = &entry.gameObject();
        playerUnitData->obtainedGroupTransform = &cards.gameObject();
        playerUnitData->placeUnit_Button = &floating.gameObject();
        if (!playerUnitData->unitList) playerUnitData->unitList = manager.GetComponent<UnitList>();
        for (int i = 0; i < 3; ++i) {
            RectTransform& empty = Node(fmt::format("EmptyUnit{}", i + 1), cards.transform(), kBottomLeft, {0, 0}, {116, 132});
            Fill(empty, {0.2f, 0.2f, 0.24f, 0.6f}, "unit_frame_empty").raycastTarget = false;
            playerUnitData->emptyUnit.emplace_back(&empty.gameObject());
        }
    }
    if (placement) {
        placement->button_choose = &floating.gameObject();
        placement->unitCard = &floatingUnit;
        placement->unitType = &floatingType;
        placement->unitCost = &floatingCost;
        placement->unitLevel = &floatingLevel;
        placement->target_effect = &Marker("TargetEffect", {1, 0.85f, 0.2f, 0.8f});
        placement->unitWillPlaceFloor = &Marker("UnitWillPlaceFloor", {0.3f, 1, 0.4f, 0.5f});
    }

    MakeButton("StartButton", place, "START", kBottomRight, {-16, 206}, {220, 110}, Call(ui, &UIManager::BattleStart),
               kStartColor, 40);
    MakeButton("ClearAllButton", place, "CLEAR ALL", kBottomRight, {-16, 326}, {220, 80},
               Call(ui, &UIManager::DestroyAllUnit), {0.5f, 0.2f, 0.2f, 1}, 26);

    // ---- Cost panel ------------------------------------------------------------------
    RectTransform& cost = Node("CostPanel", layer, kBottomLeft, {140, 206}, {380, 132});
    Fill(cost, {0, 0, 0, 0.384f});
    ui.costPanel = &cost.gameObject();
    ui.cost_BG = &Picture("CostBG", cost.transform(), kTopLeft, {8, -8}, {364, 40});
    ui.cost_icon = &Picture("CostIcon", cost.transform(), kTopLeft, {12, -12}, {32, 32});
    ui.cost_text2 = &Label("CostPanelText", cost.transform(), "", 24, kTopLeft, {50, -8}, {320, 40}, TextAnchor::MiddleLeft);
    Image* costFill = nullptr;
    Image* unitFill = nullptr;
    ui.cost_slider = &MakeSlider("CostSlider", cost.transform(), kTopLeft, {12, -60}, {250, 24}, 1.1f, {1, 1, 1, 1}, &costFill);
    ui.unit_slider = &MakeSlider("UnitSlider", cost.transform(), kTopLeft, {12, -96}, {250, 24}, 1.1f, {1, 1, 1, 1}, &unitFill);
    ui.cost_bar = costFill;
    ui.unit_bar = unitFill;
    ui.sliderBar_sprite = {"bar_cost", "bar_unit", "bar_over"};
    ui.cost_text = &Label("CostText", cost.transform(), "", 22, kTopRight, {-8, -54}, {104, 34}, TextAnchor::MiddleRight);
    ui.unit_text = &Label("UnitText", cost.transform(), "", 22, kTopRight, {-8, -90}, {104, 34}, TextAnchor::MiddleRight);

    // ---- Tips ------------------------------------------------------------------------
    if (tips) {
        tips->tips_text = &Label("TipText", layer, "", 22, kTop, {0, -228}, {700, 34});
        tips->tips_text2 = &Label("TipText2", layer, "", 22, kTop, {0, -262}, {700, 34});
    }

    // ---- Enemy info panel ------------------------------------------------------------
    if (enemyInfo) {
        RectTransform& info = Node("EnemyInfoPanel", layer, kRight, {-128, 0}, {380, 440});
        Fill(info, kPanelColor);
        RectTransform& content = Node("EnemyInfoContent", info.transform(), kTop, {0, -10}, {360, 420});
        auto& list = content.gameObject().AddComponent<VerticalLayoutGroup>();
        list.spacing = 6;
        list.childForceExpandWidth = list.childForceExpandHeight = false;
        list.childControlWidth = list.childControlHeight = false;
        RectTransform& row = Node("EnemyUnitEntry", info.transform(), kTop, {0, 0}, {360, 72});
        Fill(row, {0.15f, 0.15f, 0.2f, 1}).raycastTarget = false;
        UIEnemyUnitDataExpand& expand = row.gameObject().AddComponent<UIEnemyUnitDataExpand>();
        expand.unit_Icon = &Picture("UnitIcon", row.transform(), kLeft, {4, 0}, {64, 64});
        expand.unit_Num = &Label("UnitNum", row.transform(), "", 22, kLeft, {74, 14}, {90, 30}, TextAnchor::MiddleLeft);
        expand.unit_Level = &Label("UnitLevel", row.transform(), "", 22, kLeft, {74, -16}, {90, 30}, TextAnchor::MiddleLeft);
        expand.unit_Skill = &Label("UnitSkill", row.transform(), "", 16, kRight, {-4, 0}, {180, 64}, TextAnchor::MiddleLeft);
        Hidden(row.gameObject());
        enemyInfo->unitData = &row.gameObject();
        enemyInfo->content = &content.gameObject();
        enemyInfo->panel = &Hidden(info.gameObject());
    }

    // ---- Message box -----------------------------------------------------------------
    RectTransform& message = Node("MessageBox", hud, kCenter, {0, 80}, {620, 96});
    Fill(message, {0, 0, 0, 0.8f}).raycastTarget = false;
    ui.msg_text = &Stretched("MessageText", message.transform(), "", 32);
    ui.msg_obj = &Hidden(message.gameObject());

    // ---- End panel -------------------------------------------------------------------
    RectTransform& endRect = RectTransform::Create("EndPanel", &hud);
    endRect.Stretch();
    Fill(endRect, {0, 0, 0, 0.6f});
    Transform& endT = endRect.transform();
    ui.level_text2 = &Label("LevelTitle2", endT, "", 40, kTop, {0, -40}, {500, 60});

    RectTransform& victory = Node("VictoryPanel", endT, kCenter, {0, 40}, {760, 400});
    Fill(victory, kPanelColor);
    Label("VictoryTitle", victory.transform(), "VICTORY", 56, kTop, {0, -10}, {500, 80});
    RectTransform& rewardRow = Node("RewardRow", victory.transform(), kCenter, {0, 0}, {720, 150});
    auto& rewardLayout = rewardRow.gameObject().AddComponent<HorizontalLayoutGroup>();
    rewardLayout.spacing = 16;
    rewardLayout.childAlignment = TextAnchor::MiddleCenter;
    rewardLayout.childForceExpandWidth = rewardLayout.childForceExpandHeight = false;
    rewardLayout.childControlWidth = rewardLayout.childControlHeight = false;
    static constexpr std::array<const char*, 4> kRewardSprites{"item_coin", "lootbox", "item_none", "item_exp"};
    for (size_t i = 0; i < kRewardSprites.size(); ++i) {
        RectTransform& reward = Node(fmt::format("Reward{}", i), rewardRow.transform(), kCenter, {0, 0}, {150, 150});
        RewardButton& rewardButton = reward.gameObject().AddComponent<RewardButton>();
        rewardButton.button_BG = &Fill(reward, {0.2f, 0.22f, 0.3f, 1}, "reward_bg");
        rewardButton.item_button = &Picture("ItemImage", reward.transform(), kTop, {0, -8}, {100, 100});
        rewardButton.item_button->sprite = kRewardSprites[i];
        rewardButton.item_text = &Label("ItemText", reward.transform(), "", 24, kBottom, {0, 4}, {146, 36});
        Hidden(reward.gameObject());
        ui.rewards_button.emplace_back(&rewardButton);
    }
    RectTransform& restartGroup = Node("DailyRestartGroup", victory.transform(), kBottom, {0, 12}, {400, 56});
    ui.ticket_image = &Picture("TicketImage", restartGroup.transform(), kLeft, {0, 0}, {56, 56});
    ui.ticket_sprite = {"ticket_explore", "ticket_training"};
    ui.restartCount_text = &Label("RestartCountText", restartGroup.transform(), "", 28, kLeft, {70, 0}, {320, 56},
                                  TextAnchor::MiddleLeft);
    ui.dailyRestart_group = &Hidden(restartGroup.gameObject());
    ui.victoryPanel = &Hidden(victory.gameObject());

    RectTransform& defeat = Node("DefeatPanel", endT, kCenter, {0, 40}, {760, 400});
    Fill(defeat, kPanelColor);
    Label("DefeatTitle", defeat.transform(), "DEFEAT", 56, kTop, {0, -10}, {500, 80});
    for (int i = 0; i < UIManager::kProposalSlots; ++i)
        ui.proposal_text.emplace_back(&Label(fmt::format("AdviceText{}", i + 1), defeat.transform(), "", 24, kTop,
                                             {0, -110 - 80.f * float(i)}, {700, 70}));
    ui.defeatPanel = &Hidden(defeat.gameObject());
    if (ui.proposal.empty())
        ui.proposal = {
            "Put spearmen in front of riders to stop their charge.",
            "Archers behind a line of shields last much longer.",
            "Upgrade your units in the album to raise their power.",
            "Heroes' skill cards can turn a battle: cast them early.",
            "Try another formation: the enemy's types are shown at the top.",
        };

    Control next = MakeButton("ContinueButton", endT, "Continue", kBottom, {-330, 40}, {240, 96},
                              Call(ui, &UIManager::NextLevel), kStartColor, 30);
    ui.continue_button = next.button;
    ui.continue_text = next.label;
    MakeButton("RestartButton", endT, "Retry", kBottom, {-80, 40}, {220, 96}, Call(ui, &UIManager::RestartGame));
    MakeButton("BackToMenuButton", endT, "Menu", kBottom, {150, 40}, {220, 96}, Call(ui, &UIManager::BackToMenu));
    Control twice = MakeButton("DoubleRewardButton", endT, "Double Reward", kBottom, {400, 40}, {260, 96},
                               Call(ui, &UIManager::ButtonADReward), {0.2f, 0.6f, 0.3f, 1}, 26);
    ui.doubleReward_button = twice.button;
    ui.doubleReward_text = twice.label;
    ui.endPanel = &Hidden(endRect.gameObject());

    // ---- Cameras -------------------------------------------------------------------
    HidingUnitBar(*ui.uiPanel);
    if (CamController* zoom = CamController::instance.get()) {
        zoom->uiPanel = ui.uiPanel;
        if (!zoom->anim.empty()) ui.cameraAnim = zoom->anim[0];
        MakeButton("DeploymentViewButton", place, "DEPLOY", kBottomRight, {-16, 416}, {220, 70},
                   Call(*zoom, &CamController::CamZoomOut), kButtonColor, 26);
        MakeButton("OverviewButton", place, "OVERVIEW", kBottomRight, {-16, 496}, {220, 70},
                   Call(*zoom, &CamController::CamZoomButton), kButtonColor, 26);
    }
    if (GameplayCamera* view = GameplayCamera::instance.get()) {
        // Shown when the gameplay camera takes over at the battle start.
        Control toggle = MakeButton("CameraViewButton", layer, "VIEW 1", kRight, {-16, -140}, {150, 70},
                                    Call(*view, &GameplayCamera::ButtonChangeGameplayCamera), kButtonColor, 24);
        Control manual = MakeButton("CameraManualButton", layer, "AUTO", kRight, {-16, -220}, {150, 70},
                                    Call(*view, &GameplayCamera::ButtonManualCamera), kButtonColor, 24);
        view->cameraToggleButton = toggle.button;
        view->cameraIndex_BG = toggle.button->gameObject().GetComponent<Image>();
        view->cameraIndex_text = toggle.label;
        view->cameraManualButton = manual.button;
        view->manualCamera_BG = manual.button->gameObject().GetComponent<Image>();
        view->manualCamera_text = manual.label;
        Hidden(toggle.button->gameObject());
        Hidden(manual.button->gameObject());
    }
    if (Camera* camera = Camera::main()) {
        if (!ui.cameraAnim) {
            GameObject& cameraObject = camera->gameObject();
            Animator* animator = cameraObject.GetComponent<Animator>();
            ui.cameraAnim = animator ? animator : &cameraObject.AddComponent<Animator>();
        }
        if (registry && !registry->uiCamera) registry->uiCamera = camera;
    }

    if (registry) {
        if (!registry->uIManager) registry->uIManager = &ui;
        if (!registry->playerUnitData) registry->playerUnitData = playerUnitData;
        if (!registry->placeUnitManager) registry->placeUnitManager = placement;
        if (!registry->heroSkillManager) registry->heroSkillManager = heroSkills;
        if (!registry->uITipManager) registry->uITipManager = tips;
        if (!registry->uIEnemyUnitDataManager) registry->uIEnemyUnitDataManager = enemyInfo;
        if (!registry->gameplayCamera) registry->gameplayCamera = GameplayCamera::instance;
    }
}

} // namespace korvath
