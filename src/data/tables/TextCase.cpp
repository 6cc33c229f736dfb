/*
 * Lowers a copy bytewise; the unsigned char cast keeps std::tolower defined above 127.
 */
#include "data/tables/TextCase.h"

#include <cctype>

namespace korvath {

std::string LowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace korvath
