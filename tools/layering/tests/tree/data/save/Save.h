#pragma once
#include "platform/core/Time.h"
