#include "data/items/DefinitionManager.h"

#include <cmath>

#include "platform/core/ComponentType.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(DefinitionManager);

void DefinitionManager::Awake() {
    // Unlike the other managers, a duplicate leaves no log line.
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
}

int DefinitionManager::GetLayer(int32_t _layerMask) {
    // An empty mask names no layer (log2 would be minus infinity).
    if (_layerMask == 0) return -1;
    // Layer 31 makes the mask negative as int32; read it as the unsigned bit pattern.
    return int(std::log2(double(uint32_t(_layerMask))));
}

} // namespace korvath
