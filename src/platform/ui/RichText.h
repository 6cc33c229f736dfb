#pragma once
// RichText: the label markup of the game's texts. "<color=#RRGGBB>" (or
// #RRGGBBAA) and "</color>", "<size=N>" and "</size>" nest; anything else
// that looks like a tag, a closing tag that closes nothing, or a tag with a
// bad value is shown as written. Tags left open run to the end.

#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/ui/TextRun.h"

namespace korvath {

class RichText {
public:
    // Runs in reading order, empty ones dropped, neighbours with the same look merged.
    // A tag's colour keeps the label's alpha unless it gives its own.
    static std::vector<TextRun> Parse(std::string_view text, glm::vec4 baseColor, int baseSize);
    // The text without its markup.
    static std::string Strip(std::string_view text);
};

} // namespace korvath
