#include "Table.h"
#include "../../battle/stage/GameMode.h"
