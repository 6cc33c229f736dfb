#pragma once
// DataFolder: where this player's saves and preferences live on the device.
// Both programs take it from --data-dir, else from the desktop's convention.

#include <filesystem>
#include <optional>

namespace korvath {

class DataFolder {
public:
    // `overrideDir` if given; else $XDG_DATA_HOME/korvath when that is set to
    // an absolute path; else $HOME/.local/share/korvath (HOME from the user
    // database when unset).
    static std::filesystem::path Resolve(const std::optional<std::filesystem::path>& overrideDir);

    // Creates the folder and its parents; false, with an error naming the
    // folder and the reason, when it cannot be made or is not a folder.
    static bool Ensure(const std::filesystem::path& folder);
};

} // namespace korvath
