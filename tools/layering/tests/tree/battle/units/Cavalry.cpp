#include "battle/skills/Skill.h"
#include "battle/hud/UIManager.h"
