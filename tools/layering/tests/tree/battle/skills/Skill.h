#pragma once
  #  include "battle/hud/UnitList.h"
#include "UnitList.h"
