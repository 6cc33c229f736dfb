#pragma once
// Screenshot: writes a captured frame to a PNG file, for checks of the game's
// picture without anyone looking at the window.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace korvath {

class Screenshot {
public:
    // rgba holds w x h pixels, 4 bytes each, top row first. False (and an error
    // naming the file) when the pixels do not match the size or the file
    // cannot be written.
    static bool SavePng(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, int w, int h);
};

} // namespace korvath
