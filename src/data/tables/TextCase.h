#pragma once
// Letter case of table texts: categories, rarities and names are compared in
// lower case wherever the tables and the stage texts meet.

#include <string>
#include <string_view>

namespace korvath {

// ASCII lower case; other bytes unchanged.
std::string LowerCase(std::string_view text);

} // namespace korvath
