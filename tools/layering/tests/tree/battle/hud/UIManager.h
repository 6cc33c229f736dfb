#pragma once
#include "data/tables/GameMode.h"
