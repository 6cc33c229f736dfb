/*
 * Makes a uniquely named temporary folder and deletes it on destruction; when creation fails,
 * path_ stays empty and ok() is false.
 */
#include "sim/ScratchFolder.h"

#include <cstdlib>

namespace korvath {

ScratchFolder::ScratchFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data())) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    if (ok()) std::filesystem::remove_all(path_, ec);
}

} // namespace korvath
