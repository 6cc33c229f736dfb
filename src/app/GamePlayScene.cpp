#include "app/GamePlayScene.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <fmt/format.h>

#include "app/BattleLayers.h"
#include "app/GamePlayHud.h"
#include "battle/hud/CamController.h"
#include "battle/hud/GameManager.h"
#include "battle/hud/GameplayCamera.h"
#include "battle/hud/PlaceUnitManager.h"
#include "battle/hud/PlayerUnitData.h"
#include "battle/hud/UIEnemyUnitDataManager.h"
#include "battle/hud/UIManager.h"
#include "battle/hud/UITipManager.h"
#include "battle/skills/HeroSkillManager.h"
#include "battle/stage/BattleEndData.h"
#include "battle/stage/BattleFlow.h"
#include "battle/stage/FloorLevel.h"
#include "battle/stage/GameRule.h"
#include "battle/stage/LevelEditor.h"
#include "battle/stage/PlaceUnit_Floor.h"
#include "battle/units/UnitList.h"
#include "data/save/DataUser.h"
#include "data/save/UserDataProcessor.h"
#include "data/items/DefinitionManager.h"
#include "data/tables/ServerDataStageData.h"
#include "platform/anim/Animator.h"
#include "platform/content/Prefab.h"
#include "platform/content/PrefabLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/text/TextCells.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetBuilder.h"
#include "shell/MapAudioPlayer.h"
#include "shell/SceneController.h"

namespace korvath {

namespace {

// The tiles' colliders are a little thinner than a tile's gap and stand just
// above the map's ground, so the finger's ray meets the tile first.
constexpr float kTileColliderSize = 3.4f;
constexpr float kTileColliderHeight = 0.1f;

// The gameplay rig: its focus point starts between the armies and is dragged
// within its space (local x -10..10, z 0..50 from the back of the floor).
constexpr glm::vec3 kFocusSpace{0.0f, 0.0f, -14.0f};
constexpr glm::vec3 kFocusStart{0.0f, 0.0f, 14.0f};
constexpr glm::vec3 kGameplayCamera0{0.0f, 13.0f, -15.0f};  // close, pinch-zoomed
constexpr glm::vec3 kGameplayCamera1{0.0f, 24.0f, -22.0f};  // wide
constexpr float kZoomSeconds = 0.6f;
// The map's ambience and music; the daily modes switch to their own music once the battle runs.
const std::vector<std::string> kMapAmbience{"ambientwind"};
const std::vector<std::string> kMapMusic{"battle1", "battle2"};

GameObject& Child(const char* name, Transform& parent, glm::vec3 position = {0, 0, 0}) {
    GameObject& object = GameObject::Create(name, &parent);
    object.transform().SetPosition(position);
    return object;
}

GameObject& CreateTile(int tileNumber, Transform& floor) {
    GameObject& tile = GameObject::Create(GamePlayScene::TileName(tileNumber), &floor);
    tile.transform().SetPosition(GamePlayScene::TilePosition(tileNumber));
    tile.tag = "Place ground";
    tile.SetLayer(BattleLayers::kDeployment);
    auto& collider = tile.AddComponent<BoxCollider>();
    collider.isTrigger = true;
    collider.center = {0, kTileColliderHeight / 2, 0};
    collider.size = {kTileColliderSize, kTileColliderHeight, kTileColliderSize};
    tile.AddComponent<MeshRenderer>().mesh = "Plane";
    tile.AddComponent<PlaceUnit_Floor>();
    return tile;
}

// A map template as a scene: the map and its walkable mesh.
void BuildMapScene(const std::string& key) {
    const Prefab* map = PrefabLibrary::Current().Get(key);
    if (!map) {
        Log::Error("Map scene: no map template ", key);
        return;
    }
    GameObject& object = Instantiate(*map);
    if (auto* surface = object.GetComponent<NavSurface>()) surface->buildOnStart = true;
    // Its music pick is one draw of the shared generator as the map wakes: a
    // seed still gives one battle, a different one than without the map's sound.
    GameObject& audio = GameObject::Create("MapAudio", &object.transform());
    audio.SetActive(false);
    auto& player = audio.AddComponent<MapAudioPlayer>();
    player.awakeAudio = kMapAmbience;
    player.awakeBGM = kMapMusic;
    audio.SetActive(true);
}

AnimatorState CameraMove(const char* name, const char* path, glm::vec3 from, glm::vec3 to, float seconds) {
    AnimatorState state;
    state.name = name;
    state.length = seconds;
    AnimationTrack track;
    track.path = path;
    track.keys = {{0, from}, {seconds, to}};
    state.tracks.push_back(track);
    return state;
}

AnimatorParameter Parameter(const char* name, AnimatorParameterType type = AnimatorParameterType::Trigger) {
    AnimatorParameter p;
    p.name = name;
    p.type = type;
    return p;
}

// The deployment zoom on the formation rig: it rests in the overview, "ZoomIn"
// moves the camera in to the deployment view, "ZoomOut" back out.
Animator& ZoomController(GameObject& rig, const char* cameraPath) {
    const glm::vec3 deploy = GamePlayScene::kDeployCameraPosition;
    const glm::vec3 back = glm::normalize(deploy - GamePlayScene::kDeployCameraTarget);
    const glm::vec3 overview = deploy + back * GamePlayScene::kOverviewPullBack;
    Animator& zoom = rig.AddComponent<Animator>();
    zoom.parameters = {Parameter("ZoomIn"), Parameter("ZoomOut"), Parameter("BattleStart")};
    zoom.states = {CameraMove("Start", cameraPath, overview, overview, kZoomSeconds),
                   CameraMove("Deploy", cameraPath, overview, deploy, kZoomSeconds),
                   CameraMove("Overview", cameraPath, deploy, overview, kZoomSeconds)};
    zoom.transitions = {AnimatorTransition::When("ZoomIn", "Deploy"), AnimatorTransition::When("ZoomOut", "Overview")};
    return zoom;
}

GameObject& CameraObject(const char* name, Transform* parent, glm::vec3 localPosition, bool active) {
    GameObject& object = GameObject::Create(name, parent);
    object.tag = "MainCamera";
    object.transform().SetLocalPosition(localPosition);
    object.AddComponent<Camera>();
    object.SetActive(active);
    return object;
}

// The cameras of the battle: the formation rig for the deployment, the
// gameplay rig for the battle, the opening's two cut-scene cameras and the
// minimap's. Only one tagged camera is active at a time, so Camera::main()
// is always the one that shows.
void BuildCameras(GameObject& allyFolder, GameObject& enemyFolder, GameObject& floor) {
    GameObject& formationRig = GameObject::Create("FormationCameraRig");
    formationRig.SetActive(false);
    GameObject& formation = CameraObject("Main Camera", &formationRig.transform(), GamePlayScene::kDeployCameraPosition, true);
    formation.transform().LookAt(GamePlayScene::kDeployCameraTarget);
    CamController& zoom = formationRig.AddComponent<CamController>();
    zoom.anim = {Ref<Animator>(&ZoomController(formationRig, "Main Camera")),
                 Ref<Animator>(&ZoomController(formationRig, "Main Camera"))};
    zoom.startPoint = &Child("CameraStartPoint", formationRig.transform(), GamePlayScene::TilePosition(15));
    zoom.followPoint = &Child("CameraFollowPoint", formationRig.transform(), {0, 0, 0});
    zoom.deployViewOnStart = true;
    formationRig.SetActive(true);

    GameObject& space = GameObject::Create("GameplayCameraSpace");
    space.transform().SetPosition(kFocusSpace);
    GameObject& focus = GameObject::Create("GameplayCameraFocusPoint", &space.transform());
    focus.transform().SetLocalPosition(kFocusStart);
    GameObject& group = GameObject::Create("GameplayCameraGroup");
    group.transform().SetPosition(focus.transform().position());
    std::vector<Ref<Camera>> gameplayCameras;
    for (glm::vec3 at : {kGameplayCamera0, kGameplayCamera1}) {
        GameObject& c = CameraObject(gameplayCameras.empty() ? "GameplayCamera0" : "GameplayCamera1",
                                     &group.transform(), at, false);
        c.transform().LookAt(group.transform().position());
        gameplayCameras.emplace_back(c.GetComponent<Camera>());
    }

    // The opening: a fly past the front of the enemy line, then a pull back
    // behind the first ally; both look at their unit (the gameplay camera turns them).
    std::vector<AnimatorState> clips = {CameraMove("EnemyFlyBy", "", {-9, 6, 13}, {9, 4, 8}, 2.5f),
                                        CameraMove("BehindAlly", "", {1.5f, 3, -6}, {0, 5.5f, -11}, 2.0f)};
    std::vector<Ref<GameObject>> cutScenes;
    for (const AnimatorState& clip : clips) {
        GameObject& cut = CameraObject(cutScenes.empty() ? "CutSceneCamera0" : "CutSceneCamera1", nullptr, {0, 0, 0}, false);
        cut.AddComponent<Animator>().states = {clip};
        cutScenes.emplace_back(&cut);
    }

    // The minimap's camera: straight down, untagged, switched off.
    GameObject& miniMap = GameObject::Create("MiniMapCamera");
    miniMap.transform().SetPosition({0, 80, 0});
    miniMap.transform().LookAt(glm::vec3(0), {0, 0, 1});
    miniMap.AddComponent<Camera>().SetEnabled(false);

    // The ground a drag starts on: a wide plane only the gameplay camera's ray meets.
    GameObject& dragGround = GameObject::Create("CameraDragGround");
    dragGround.SetLayer(GamePlayScene::kDragGroundLayer);
    for (int layer = 0; layer < 32; ++layer) Physics::IgnoreLayerCollision(GamePlayScene::kDragGroundLayer, layer);
    auto& plane = dragGround.AddComponent<BoxCollider>();
    plane.isTrigger = true;
    plane.size = {400, 0.1f, 400};
    if (DefinitionManager* definitions = DefinitionManager::instance.get())
        definitions->layerMask_commonDragCameraGround = 1 << GamePlayScene::kDragGroundLayer;

    GameObject& owner = GameObject::Create("GameplayCamera");
    owner.SetActive(false);
    GameplayCamera& view = owner.AddComponent<GameplayCamera>();
    view.gameplayCameraList = gameplayCameras;
    view.cutScenecameraObjList = cutScenes;
    view.animationClipList = clips;
    view.formationCamera = &formation;
    view.miniMapCam = &miniMap;
    view.placeFloorTransfrom = &floor;
    view.allyFolder = &allyFolder;
    view.enemyFolder = &enemyFolder;
    view.gameplayCameraFocusPoint = &focus;
    view.gameplayCameraGroup = &group;
    view.terrainCollider = &plane;
    owner.SetActive(true);
}

void RegisterMapScenes() {
    const auto folder = World::Current().options().contentDir / "maps";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".json") continue;
        const std::string key = entry.path().stem().string();
        auto builder = [key](Scene&) { BuildMapScene(key); };
        SceneManager::RegisterScene(key, builder);
        if (LowerCase(key) != key) SceneManager::RegisterScene(LowerCase(key), builder);
    }
    if (ec) Log::Error("Map scenes: cannot read ", folder.string(), ": ", ec.message());
}

void LoadGamePlay() {
    if (SceneController* flow = SceneController::instance.get()) flow->ChangeGamemode(GameMode::Main);
    SceneController::Load("GamePlay");
}

} // namespace

glm::vec3 GamePlayScene::TilePosition(int tileNumber) {
    const int index = std::clamp(tileNumber, 1, kTileCount) - 1;
    const int row = index / 6, column = index % 6;
    return {(float(column) - 2.5f) * kTileSize, 0.0f, kFloorFrontZ - float(row) * kTileSize};
}

std::string GamePlayScene::TileName(int tileNumber) { return fmt::format("Floor{:02}", tileNumber); }

int GamePlayScene::TileNumber(const std::string& tileName) {
    for (int k = 1; k <= kTileCount; ++k)
        if (tileName == TileName(k)) return k;
    return 0;
}

std::vector<int> GamePlayScene::TapOrder() {
    static constexpr int kColumns[6] = {3, 4, 2, 5, 1, 6};
    std::vector<int> order;
    for (int row = 0; row < 5; ++row)
        for (int column : kColumns) order.push_back(row * 6 + column);
    return order;
}

void GamePlayScene::Register() {
    SceneManager::RegisterScene("GamePlay", BuildGamePlay);
    SceneManager::RegisterScene("MainMenu", BuildMainMenu);
    RegisterMapScenes();
}

void GamePlayScene::BuildGamePlay(Scene&) {
    BattleLayers::Apply();

    GameObject& field = GameObject::Create("Battlefield");
    GameObject& spawnPoint = Child("SpawnPoint", field.transform(), kSpawnPoint);
    GameObject& allyFolder = Child("AllyFolder", field.transform());
    GameObject& enemyFolder = Child("EnemyFolder", field.transform());
    // The floor under the tiles, which stage setup hides on the daily coin map
    // (that map brings its own); the battle maps draw their ground themselves.
    GameObject& navmeshFloor = Child("NavmeshFloor", field.transform(), {0, -0.01f, TilePosition(15).z});
    navmeshFloor.transform().SetLocalScale({kTileSize * 6, 1, kTileSize * 5});
    GameObject& floorObject = Child("Floor", field.transform());
    std::vector<Ref<GameObject>> tiles;
    for (int k = 1; k <= kTileCount; ++k) tiles.emplace_back(&CreateTile(k, floorObject.transform()));
    BuildCameras(allyFolder, enemyFolder, floorObject);

    // The manager object, inactive while it is put together. Its components'
    // first frames run in this order: stage setup, then the rule, then the floor.
    // The battle's flow wakes first, so every part finds it from its own Awake on.
    GameObject& manager = GameObject::Create("GameManager");
    manager.SetActive(false);
    manager.AddComponent<BattleFlow>();
    GameManager& registry = manager.AddComponent<GameManager>();
    LevelEditor& levelEditor = manager.AddComponent<LevelEditor>();
    manager.AddComponent<GameRule>();
    UIManager& uiManager = manager.AddComponent<UIManager>();
    manager.AddComponent<BattleEndData>();
    FloorLevel& floorLevel = manager.AddComponent<FloorLevel>();
    PlayerUnitData& playerUnitData = manager.AddComponent<PlayerUnitData>();
    PlaceUnitManager& placeUnitManager = manager.AddComponent<PlaceUnitManager>();
    HeroSkillManager& heroSkillManager = manager.AddComponent<HeroSkillManager>();
    UnitList& unitList = manager.AddComponent<UnitList>();
    UITipManager& tips = manager.AddComponent<UITipManager>();
    UIEnemyUnitDataManager& enemyInfo = manager.AddComponent<UIEnemyUnitDataManager>();

    levelEditor.spwanPoint = &spawnPoint;
    levelEditor.allyFolder = &allyFolder;
    levelEditor.enemyFolder = &enemyFolder;
    levelEditor.navmeshFloor = &navmeshFloor;
    floorLevel.floor = tiles;
    floorLevel.level_floor = kFloorLevel;
    for (int k : TapOrder()) uiManager.place_floor.emplace_back(tiles[size_t(k - 1)]->GetComponent<PlaceUnit_Floor>());
    ConfigureEffects(unitList);

    registry.heroSkillManager = &heroSkillManager;
    registry.uIManager = &uiManager;
    registry.levelEditor = &levelEditor;
    registry.playerUnitData = &playerUnitData;
    registry.placeUnitManager = &placeUnitManager;
    registry.floorLevel = &floorLevel;
    registry.uITipManager = &tips;
    registry.uIEnemyUnitDataManager = &enemyInfo;
    registry.gameplayCamera = GameplayCamera::instance;

    BuildGamePlayHud(manager);
    manager.SetActive(true);
}

void GamePlayScene::ConfigureEffects(UnitList& unitList) {
    // Every effect kind from the template named after it; the four impacts are the charge's.
    for (int kind = 0; kind < UnitList::kEffectTypeCount; ++kind) {
        auto type = UnitList::EffectType(kind);
        bool impact = type == UnitList::EffectType::ImpactBlast || type == UnitList::EffectType::Impact ||
                      type == UnitList::EffectType::ImpactSpear || type == UnitList::EffectType::ImpactShield;
        (impact ? unitList.impactEffectList : unitList.passiveEffectList).push_back({type, std::string(Name(type))});
    }
}

void GamePlayScene::BuildMainMenu(Scene&) {
    using W = WidgetBuilder;
    const WidgetBuilder w;
    RectTransform& root = RectTransform::Create("MainMenu");
    root.gameObject().AddComponent<Canvas>();
    w.Fill(root, {0.1f, 0.12f, 0.16f, 1});

    const int32_t stage = UserDataProcessor::dataUser ? UserDataProcessor::dataUser->stageProgress : ServerDataStageData::kFirstStage;
    w.Label("StageTitle", root.transform(),
            fmt::format("LEVEL <size=96>{}</size>", ServerDataStageData::ShownNumber(stage)), 64, W::kCenter, {0, 120},
            {800, 120});

    RectTransform& play = w.Node("PlayButton", root.transform(), W::kCenter, {0, -80}, {360, 120});
    w.Fill(play, {0.95f, 0.72f, 0.2f, 1});
    play.gameObject().AddComponent<Button>().onClick.Subscribe(LoadGamePlay);
    w.StretchedLabel("Text", play.transform(), "BATTLE", 48);
}

} // namespace korvath
