/*
 * Start places a random model beside this object, under the same parent, with a random turn and
 * size. Of uses that layout to lead from a model back to its DailyLevel_RandomTree.
 */
#include "battle/stage/DailyLevel_RandomTree.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/content/Prefab.h"
#include "platform/random/Random.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(DailyLevel_RandomTree);

void DailyLevel_RandomTree::Start() {
    if (treeModel.empty()) return;
    const PrefabRef& pick = treeModel[size_t(Random::Range(0, int(treeModel.size())))];
    const int degrees = Random::Range(0, 360);
    const Prefab* model = pick.Get();
    if (!model) return;  // PrefabRef has logged the missing key
    const glm::quat turn = glm::angleAxis(glm::radians(float(degrees)), glm::vec3(0, 1, 0));
    GameObject& tree = Instantiate(*model, transform().position(), turn, transform().parent());
    const float a = Random::Range(0.8f, 1.2f);
    const float b = Random::Range(0.8f, 1.2f);
    // Width and depth share one factor, so the footprint keeps its proportions: a 1.1 and b 0.9
    // give 2.2, 1.8, 2.2.
    tree.transform().SetLocalScale({2 * a, 2 * b, 2 * a});
}

DailyLevel_RandomTree* DailyLevel_RandomTree::Of(GameObject& resource) {
    if (auto* tree = resource.GetComponentInChildren<DailyLevel_RandomTree>(true)) return tree;
    Transform* parent = resource.transform().parent();
    if (!parent) return nullptr;
    // With several under one parent, the first in child order is returned.
    for (Transform* sibling : parent->children())
        if (auto* tree = sibling->gameObject().GetComponent<DailyLevel_RandomTree>()) return tree;
    return nullptr;
}

} // namespace korvath
