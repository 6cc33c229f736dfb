/*
 * Puts a complete deployment scene in place before each test and gives tests pointer gestures plus
 * small readers for the outcome. The constructor works in a fixed order, content package, new
 * world, unit and album data, scene, manager, because later stages rely on earlier ones. A gesture
 * posts input and runs frames; the cards and the placement manager react, and the result is read
 * back from the tiles, the saved preferences and the ally folder. The unit table and album are
 * static, so the destructor clears them once the world is gone.
 */
#pragma once
// A deployment scene for the placement tests: a camera looking straight down
// on a row of four tiles over open ground, the manager object with stage
// setup, HUD, placement manager and unit bar, a small unit bar widget tree,
// and a content package of tiny squads. Gestures go through the real input
// and event system.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/hud/GameManager.h"
#include "battle/hud/PlaceUnitButton.h"
#include "battle/hud/PlaceUnitManager.h"
#include "battle/hud/PlaceUnitSlot.h"
#include "battle/hud/PlayerUnitData.h"
#include "battle/hud/UIManager.h"
#include "battle/stage/BattleFlow.h"
#include "battle/stage/LevelEditor.h"
#include "battle/stage/PlaceUnit_Floor.h"
#include "data/content/ServerDataProcessor.h"
#include "data/save/DataAlbum.h"
#include "data/save/UserDataProcessor.h"
#include "data/tables/ServerDataUnitStat.h"
#include "platform/content/Catalog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace korvath::test {

// One row feeds both the stat table and the squad's prefab file, so the two cannot disagree about
// an id. Rows may stop early: 201 gives only id, cost and category and is common, unnamed and
// without power.
struct UnitRow {
    int32_t id;
    int32_t cost;
    const char* category;
    const char* rarity = "common";
    const char* name = "";
    float groupPower = 0;
};

class PlacementTest : public WorldTest {
protected:
    // The units of the test table, in table order.
    static inline const std::vector<UnitRow> kUnits = {
        {101, 5, "Swordsman", "common", "Militia Blades", 120.5f}, {102, 10, "Archer", "common", "", 300},
        {103, 7, "Archer", "rare"}, {201, 8, "Rider"},
        {601, 20, "Hero", "epic"}, {602, 20, "Hero", "epic"},
    };

    TempFolder package_;
    // Non-owning pointers into the current world; they are set while the scene is built and must
    // not be used once world_ is reset.
    GameObject* manager = nullptr;
    BattleFlow* flow = nullptr;
    LevelEditor* stage = nullptr;
    UIManager* ui = nullptr;
    PlaceUnitManager* placement = nullptr;
    PlayerUnitData* bar = nullptr;
    Camera* camera = nullptr;
    GameObject* allyFolder = nullptr;
    std::vector<PlaceUnit_Floor*> tiles;
    std::vector<GameObject*> placeholders;

    // The owned ids decide which cards the bar shows. By default 103 and 201 have a table row and
    // a prefab but no card, so Card returns null for them.
    explicit PlacementTest(std::vector<int32_t> owned = {101, 102, 601, 602}) {
        MakePackage();
        // The old world goes before the new one is made, so the two never exist side by side;
        // package_ must be filled by then.
        world_.reset();
        WorldOptions o;
        o.dataDir = data_.path();
        o.contentDir = package_.path();
        o.seed = 12345;
        world_ = std::make_unique<World>(o);

        auto table = std::make_shared<ServerDataUnitStat>();
        for (const UnitRow& u : kUnits) {
            ServerDataUnitStat::unitStatStruct r;
            r.unitID = u.id;
            r.cost = u.cost;
            r.unitCategory = u.category;
            r.unitRarity = u.rarity;
            r.unitName = u.name;
            r.unitGroupPower = u.groupPower;
            table->unitStatList.push_back(r);
        }
        // Set before BuildManager, because the bar is built from these static tables once the
        // manager becomes active.
        ServerDataProcessor::serverDataUnitStat = table;
        UserDataProcessor::dataAlbum = std::make_shared<DataAlbum>();
        for (int32_t id : owned) UserDataProcessor::dataAlbum->AddUnit(id, 3);

        Screen::SetSize(1280, 720);
        BuildWorld();
        BuildManager();
        Frames(2);  // the bar is built and laid out
    }

    ~PlacementTest() override {
        world_.reset();
        ServerDataProcessor::serverDataUnitStat.reset();
        UserDataProcessor::dataAlbum.reset();
    }

    void MakePackage() {
        std::filesystem::create_directories(package_.path() / "prefabs");
        for (const UnitRow& u : kUnits) {
            std::string id = std::to_string(u.id);
            // The file for 101 is Squad_101.json. Its root carries the tag, the layer and a
            // trigger box 3 units wide that fits on a 4-unit tile, and the id sits on the UnitStat
            // of the child named Leader.
            std::ofstream(package_.path() / "prefabs" / ("Squad_" + id + ".json"))
                << R"({"name":"Squad_)" << id << R"(","tag":"PlaceUnit","layer":10,)"
                << R"("components":[{"type":"BoxCollider","isTrigger":true,"center":[0,1,0],"size":[3,2,3]}],)"
                << R"("children":[{"name":"Leader","components":[{"type":"UnitStat","unitID":)" << id << "}]}]}";
        }
        EXPECT_TRUE(Catalog::Build(package_.path()).Save(package_.path() / Catalog::kFileName));
    }

    // Tiles 1-4 in a row along x; open ground all around.
    void BuildWorld() {
        GameObject& eye = GameObject::Create("Main Camera");
        eye.tag = "MainCamera";
        eye.transform().SetPosition({0, 30, 0});
        eye.transform().SetEulerAngles({90, 0, 0});  // straight down, screen up is +z
        camera = &eye.AddComponent<Camera>();

        GameObject& ground = GameObject::Create("Ground");
        ground.tag = "Battle ground";
        ground.SetLayer(8);
        ground.transform().SetPosition({0, -0.1f, 0});
        // Centred at y = -0.1 with a height of 0.2, the ground has its top at y = 0; the tiles'
        // tops are at 0.1, so a ray from above meets a tile before the ground under it.
        ground.AddComponent<BoxCollider>().size = {200, 0.2f, 200};

        allyFolder = &GameObject::Create("AllyFolder");
        for (int k = 1; k <= 4; ++k) {
            GameObject& tile = GameObject::Create("Tile" + std::to_string(k));
            tile.tag = "Place ground";
            tile.SetLayer(11);
            tile.transform().SetPosition({-9.0f + 4.5f * float(k - 1), 0, 0});
            tile.AddComponent<BoxCollider>().size = {4, 0.2f, 4};
            tiles.push_back(&tile.AddComponent<PlaceUnit_Floor>());
        }
    }

    void BuildManager() {
        manager = &GameObject::Create("GameManager");
        // Kept inactive until all references are wired, so that no component starts with its
        // fields still empty.
        manager->SetActive(false);
        flow = &manager->AddComponent<BattleFlow>();
        GameManager& registry = manager->AddComponent<GameManager>();
        stage = &manager->AddComponent<LevelEditor>();
        ui = &manager->AddComponent<UIManager>();
        placement = &manager->AddComponent<PlaceUnitManager>();
        bar = &manager->AddComponent<PlayerUnitData>();
        registry.levelEditor = stage;
        registry.uIManager = ui;
        registry.placeUnitManager = placement;
        registry.playerUnitData = bar;
        // Stage setup and the HUD's own flow are not under test: their fields are.
        stage->SetEnabled(false);
        ui->SetEnabled(false);
        stage->maxCost = 100;
        stage->maxUnitNum = 16;
        stage->allyFolder = allyFolder;
        ui->camZoomOut = false;
        // This order is the one in which a tap searches for a free tile.
        for (PlaceUnit_Floor* t : tiles) ui->place_floor.emplace_back(t);

        RectTransform& canvas = RectTransform::Create("Canvas");
        canvas.gameObject().AddComponent<Canvas>();
        RectTransform& group = RectTransform::Create("UnitBar", &canvas.transform());
        group.anchorMin = group.anchorMax = group.pivot = {0, 0};
        group.sizeDelta = {1280, 120};

        // The entry template: slot and card behaviour, the card widget with its trigger, a ban icon.
        RectTransform& entry = RectTransform::Create("EntryTemplate", &canvas.transform());
        entry.anchorMin = entry.anchorMax = {0, 0};
        entry.sizeDelta = {100, 100};
        PlaceUnitSlot& slot = entry.gameObject().AddComponent<PlaceUnitSlot>();
        PlaceUnitButton& card = entry.gameObject().AddComponent<PlaceUnitButton>();
        RectTransform& face = RectTransform::Create("Card", &entry.transform());
        face.Stretch();
        slot.unitImage = &face.gameObject().AddComponent<Image>();
        face.gameObject().AddComponent<EventTrigger>();
        RectTransform& ban = RectTransform::Create("Ban", &face.transform());
        // The icon is drawn over the card and must not catch pointer events meant for the card's
        // trigger.
        ban.gameObject().AddComponent<Image>().raycastTarget = false;
        ban.gameObject().SetActive(false);
        card.button = &face.gameObject();
        card.banIcon = &ban.gameObject();
        card.unitIDText = &RectTransform::Create("Name", &face.transform()).gameObject().AddComponent<Text>();
        card.unitImage = slot.unitImage;
        // The template stays inactive so that it is not a live card of its own; the bar makes its
        // entries from it.
        entry.gameObject().SetActive(false);

        for (int i = 0; i < 3; ++i) {
            RectTransform& p = RectTransform::Create("Empty" + std::to_string(i), &group.transform());
            placeholders.push_back(&p.gameObject());
            bar->emptyUnit.emplace_back(&p.gameObject());
        }
        RectTransform& floating = RectTransform::Create("FloatingCard", &canvas.transform());
        floating.gameObject().AddComponent<Image>().raycastTarget = false;
        floating.gameObject().SetActive(false);
        placement->button_choose = &floating.gameObject();
        placement->target_effect = &GameObject::Create("TargetEffect");
        placement->unitWillPlaceFloor = &GameObject::Create("TileHighlight");
        PlaceUnitManager::HideMarker(placement->target_effect.get());
        PlaceUnitManager::HideMarker(placement->unitWillPlaceFloor.get());

        bar->unitSlotTemplate = &entry.gameObject();
        bar->obtainedGroupTransform = &group.gameObject();
        manager->SetActive(true);
        Frames(1);
        // Cards side by side along the bottom, well away from the floor on screen.
        int i = 0;
        // The four default cards land at x = 80, 200, 320 and 440; at a width of 100 they keep 20
        // units apart, so a point on one card never hits another.
        for (auto& s : bar->placeUnitSlotList)
            RectTransform::Of(s->gameObject()).anchoredPosition = {80.0f + 120.0f * float(i++), 60.0f};
    }

    // Looked up by name on each call, so a card is found wherever it has moved in the bar; the
    // result is null for an id without a card, and CardPoint must not be given such an id.
    PlaceUnitButton* Card(int32_t id) {
        GameObject* entry = GameObject::Find("Canvas/UnitBar/UnitCard_" + std::to_string(id));
        return entry ? entry->GetComponent<PlaceUnitButton>() : nullptr;
    }
    glm::vec2 CardPoint(int32_t id) { return RectTransform::Of(Card(id)->gameObject()).screenPosition(); }
    glm::vec2 WorldPoint(glm::vec3 p) { return glm::vec2(camera->WorldToScreenPoint(p)); }
    glm::vec2 TilePoint(int k) { return WorldPoint(tiles[k - 1]->transform().position()); }
    // The tiles end at z = 2, so z = 10 gives a point over open ground.
    glm::vec2 OffFloorPoint() { return WorldPoint({0, 0, 10}); }

    // Gestures, one frame per input step; then time for the content to arrive.
    void Tap(glm::vec2 at) {
        Input::PostMouseMove(at);
        Input::PostMouseButton(0, true, at);
        Frames(1);
        Input::PostMouseButton(0, false, at);
        Frames(6);
    }
    // The last move has factor 1 and ends exactly on to, so the release comes without a jump.
    // steps must be at least 1, or the pointer goes down at from and is released at to with no
    // move between.
    void DragGesture(glm::vec2 from, glm::vec2 to, int steps = 10) {
        Input::PostMouseMove(from);
        Input::PostMouseButton(0, true, from);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            Input::PostMouseMove(from + (to - from) * (float(i) / float(steps)));
            Frames(1);
        }
        Input::PostMouseButton(0, false, to);
        Frames(6);
    }

    GameObject* UnitOn(int k) { return tiles[k - 1]->unit.get(); }
    // 0 stands for an empty tile, which works because no unit in kUnits has that id.
    int32_t UnitIdOn(int k) { return UnitOn(k) ? PlaceUnitManager::UnitIdOf(*UnitOn(k)) : 0; }
    int32_t SavedOn(int k) { return PlayerPrefs::GetInt("SaveUnitTile" + std::to_string(k), 0); }
    int ArmySize() {
        int n = 0;
        // Objects already marked for destruction can still be children for a moment; counting them
        // would make a replaced unit show up beside its successor.
        for (Transform* c : allyFolder->transform().children())
            if (!c->gameObject().destroyPending()) ++n;
        return n;
    }
};

} // namespace korvath::test
