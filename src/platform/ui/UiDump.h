#pragma once
// UiDump: the painted widget tree as JSON, so that a machine can check a
// screen's layout: for every active widget under a root canvas its path, its
// rectangle in screen pixels (y down from the top), its text, whether it takes
// the pointer and whether anything of it shows after masks.

#include <filesystem>
#include <functional>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "platform/ui/Rect.h"

namespace korvath {

class Text;

class UiDump {
public:
    // Where a text's glyphs land on the screen (y up); none given: its rectangle.
    using InkRect = std::function<Rect(const Text&)>;

    // As of the last layout pass, for a screen of `screen` pixels.
    static nlohmann::json Collect(glm::vec2 screen, const InkRect& ink = {});
    // False (with an error logged) when the file cannot be written.
    static bool Write(const std::filesystem::path& file, glm::vec2 screen, const InkRect& ink = {});
};

} // namespace korvath
