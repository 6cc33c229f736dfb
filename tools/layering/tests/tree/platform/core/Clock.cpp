#include "platform/core/Time.h"

#include <fmt/format.h>
// #include "data/save/Save.h" in a comment is no include
#include "data/save/Save.h"
