/*
 * Checks how a layer mask becomes a layer number, and that a second manager removes itself without
 * a log line while the first stays in place with its settings.
 */
#include "data/items/DefinitionManager.h"

#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace korvath {
namespace {

TEST(DefinitionManagerTest, GetLayerIsTheBitOfASingleLayerMask) {
    const struct {
        int32_t mask;
        int layer;
    } cases[] = {{1, 0}, {2, 1}, {256, 8}, {1 << 9, 9}, {1 << 30, 30}, {int32_t(1u << 31), 31}, {0, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(DefinitionManager::GetLayer(c.mask), c.layer);
    }
    // More than one layer: the highest one, as the logarithm truncates.
    EXPECT_EQ(DefinitionManager::GetLayer(256 | 512), 9);
}

class DefinitionManagerWorldTest : public test::WorldTest {};

TEST_F(DefinitionManagerWorldTest, ASecondManagerGoesSilently) {
    GameObject& first = GameObject::Create("DefinitionManager");
    // Marks the first manager, so the last checks can tell it from the second.
    first.AddComponent<DefinitionManager>().isDebugMode = true;
    Ref<GameObject> second = &GameObject::Create("DefinitionManager (2)");
    second->AddComponent<DefinitionManager>();
    Frames(1);
    EXPECT_FALSE(second);
    ASSERT_TRUE(DefinitionManager::instance);
    EXPECT_TRUE(DefinitionManager::instance->isDebugMode);
    EXPECT_TRUE(log_.lines().empty());
}

} // namespace
} // namespace korvath
