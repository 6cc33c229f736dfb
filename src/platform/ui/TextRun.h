#pragma once
// TextRun: a stretch of a label's text with one colour and one font size,
// as the painter draws it. Line breaks stay inside the text.

#include <string>

#include <glm/vec4.hpp>

namespace korvath {

struct TextRun {
    std::string text;
    glm::vec4 color{1, 1, 1, 1};
    int fontSize = 14;

    bool operator==(const TextRun&) const = default;
};

} // namespace korvath
