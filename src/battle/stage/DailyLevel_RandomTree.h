#pragma once
// DailyLevel_RandomTree: the look of one resource tree of the daily coin map:
// a random tree model, turned and sized at random, and the shadow that goes
// when the tree's resource is collected.

#include <vector>

#include "platform/content/PrefabRef.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class DailyLevel_RandomTree : public Behaviour {
public:
    std::vector<PrefabRef> treeModel;  // the tree model templates
    Ref<GameObject> shadow;

    void Start() override;

    // The tree that dresses the resource unit `resource`: on the unit or its
    // children, else beside it under the same parent; null when there is none.
    static DailyLevel_RandomTree* Of(GameObject& resource);

    static void Describe(auto& f) {
        f("treeModel", &DailyLevel_RandomTree::treeModel);
        f("shadow", &DailyLevel_RandomTree::shadow);
    }
};

} // namespace korvath
