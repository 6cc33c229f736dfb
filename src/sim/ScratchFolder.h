#pragma once
// ScratchFolder: a new empty folder in the system's temporary folder, removed
// with everything in it when the object goes; for runs that must not touch
// the player's save.

#include <filesystem>
#include <string>

namespace korvath {

class ScratchFolder {
public:
    // The folder's name starts with `prefix`.
    explicit ScratchFolder(const std::string& prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool ok() const { return !path_.empty(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace korvath
