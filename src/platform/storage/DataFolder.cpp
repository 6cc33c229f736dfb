/*
 * Works out the per-user data folder from an override, the environment or the user database, and
 * creates it on request. Resolve only builds a path and touches nothing on disk, so Ensure has to
 * succeed before files can be expected to fit there.
 */
#include "platform/storage/DataFolder.h"

#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "platform/log/Log.h"

namespace korvath {

namespace {

constexpr const char* kGameFolder = "korvath";

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r returns 0 even when no entry matches, so found is checked too. The entry's
    // strings live in buffer; returning a path copies them before it is freed.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        *found->pw_dir)
        return found->pw_dir;
    std::error_code ec;
    std::filesystem::path here = std::filesystem::current_path(ec);
    Log::Warning("DataFolder: no home folder (HOME unset, no user entry); using \"", here.string(), "\"");
    return here;
}

} // namespace

std::filesystem::path DataFolder::Resolve(const std::optional<std::filesystem::path>& overrideDir) {
    if (overrideDir) return *overrideDir;
    // The desktop convention ignores a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        std::filesystem::path base(xdg);
        if (base.is_absolute()) return base / kGameFolder;
    }
    return HomeFolder() / ".local" / "share" / kGameFolder;
}

bool DataFolder::Ensure(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The error code decides, not the return value, which is also false when the folder already
    // exists.
    if (ec) {
        Log::Error("Data folder \"", folder.string(), "\" cannot be created: ", ec.message());
        return false;
    }
    if (!std::filesystem::is_directory(folder, ec)) {
        Log::Error("Data folder \"", folder.string(), "\" cannot be used: it is not a folder");
        return false;
    }
    return true;
}

} // namespace korvath
