#include "battle/units/Cavalry.h"
#include "platform/core/Time.h"
