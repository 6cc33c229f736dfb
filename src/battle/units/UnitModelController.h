#pragma once
// UnitModelController: the model holder of a battle unit. It shows the model
// of the skin the player chose for the unit, in the colours of the unit's
// side. The holder also carries the unit's animation controller, so the
// battle logic's references to it outlive a change of model.

#include <cstdint>
#include <vector>

#include "platform/content/PrefabRef.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace korvath {

class UnitComponents;

class UnitModelController : public Behaviour {
public:
    struct UnitModelStruct {
        int32_t unitSkinID = 0;
        PrefabRef unitModelTemplate;

        static void Describe(auto& f) {
            f("unitSkinID", &UnitModelStruct::unitSkinID);
            f("unitModelTemplate", &UnitModelStruct::unitModelTemplate);
        }
    };

    std::vector<UnitModelStruct> unitModelDataList;
    Ref<UnitComponents> unitComponents;

    // Replaces the shown model by the first entry with skin `_unitSkinID` (none:
    // nothing changes). The new model stays hidden for one frame, then takes the
    // side's material, shows and hands its animation player to the controller.
    void ChangeModel(int32_t _unitSkinID);
    // The model under the holder, or null.
    GameObject* model() const { return model_.get(); }

    void Awake() override;
    void Start() override;

    static void Describe(auto& f) { f("unitModelDataList", &UnitModelController::unitModelDataList); }

private:
    Routine IEShowModel(Ref<GameObject> model);

    Ref<GameObject> model_;
    // The skin of model_; -1 while model_ is the one the template put in.
    int32_t modelSkin_ = -1;
    RoutineHandle showRoutine_;
};

} // namespace korvath
