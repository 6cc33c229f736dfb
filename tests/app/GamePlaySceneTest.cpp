// The battle scene's deployment view: in a 1280x720 window it shows the whole
// enemy grid and every deployment tile.

#include "app/GamePlayScene.h"

#include <gtest/gtest.h>

#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

class GamePlaySceneViewTest : public test::WorldTest {};

TEST_F(GamePlaySceneViewTest, TheDeploymentViewShowsTheEnemyGridAndEveryTile) {
    Screen::SetSize(1280, 720);
    GameObject& eye = GameObject::Create("Eye");
    eye.transform().SetPosition(GamePlayScene::kDeployCameraPosition);
    eye.transform().LookAt(GamePlayScene::kDeployCameraTarget);
    const Camera& camera = eye.AddComponent<Camera>();

    std::vector<glm::vec3> corners;
    const float half = GamePlayScene::kTileSize / 2;
    for (int k : {1, 6, 25, 30})
        for (float dx : {-half, half})
            for (float dz : {-half, half}) corners.push_back(GamePlayScene::TilePosition(k) + glm::vec3(dx, 0, dz));
    // The enemy grid: 18 by 18 cells of a metre back from the spawn point, units up to 2.5 m tall.
    const glm::vec3 spawn = GamePlayScene::kSpawnPoint;
    for (float dx : {0.5f, -17.5f})
        for (float dz : {0.5f, -17.5f})
            for (float y : {0.0f, 2.5f}) corners.push_back(spawn + glm::vec3(dx, y, dz));

    for (glm::vec3 corner : corners) {
        const glm::vec3 s = camera.WorldToScreenPoint(corner);
        EXPECT_GT(s.z, 0) << corner.x << "," << corner.z;
        EXPECT_TRUE(s.x >= 0 && s.x <= 1280 && s.y >= 0 && s.y <= 720)
            << "(" << corner.x << ", " << corner.y << ", " << corner.z << ") at " << s.x << ", " << s.y;
    }
}

} // namespace
} // namespace korvath
