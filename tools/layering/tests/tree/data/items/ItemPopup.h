#pragma once
#include "platform/ui/Button.h"
