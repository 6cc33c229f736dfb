#include "battle/hud/UIManager.h"
#include "shell/popups/Reward.h"
#include "data/save/Save.h"
