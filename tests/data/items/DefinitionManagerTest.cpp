#include "data/items/DefinitionManager.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace korvath
