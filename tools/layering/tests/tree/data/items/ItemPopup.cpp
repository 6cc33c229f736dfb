#include "data/items/ItemPopup.h"
#include "platform/ui/Button.h"
/* an old include:
#include "meta/shop/ShopScreen.h"
*/ #include "meta/shop/ShopScreen.h"
#include "meta/MissionManager.h"
