#include "data/save/SaveFile.h"

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"

namespace korvath {

namespace fs = std::filesystem;

namespace {

std::string Reason(int error) { return std::error_code(error, std::generic_category()).message(); }

// The old file becomes the backup in one rename: a hard link to it under a
// hidden temporary name is renamed over "<file>.bak", so the backup is always
// a whole earlier version. Without hard links, the bytes are copied atomically.
bool KeepBackup(const fs::path& file, const std::string& oldBytes) {
    const fs::path backup = SaveFile::BackupOf(file);
    const fs::path temporary = file.parent_path() / ("." + file.filename().string() + ".bak-tmp");
    ::unlink(temporary.c_str());  // left over from a crash between link and rename
    if (::link(file.c_str(), temporary.c_str()) == 0) {
        if (::rename(temporary.c_str(), backup.c_str()) == 0) {
            AtomicFile::FlushFolder(file);
            return true;
        }
        ::unlink(temporary.c_str());
    }
    return AtomicFile::Write(backup, oldBytes);
}

// Moves a damaged file to the first free "<file>.damaged-N"; link() fails
// rather than replace, so no earlier damaged file is ever overwritten.
fs::path SetAside(const fs::path& file) {
    for (int n = 1; n < 10000; ++n) {
        fs::path aside = file;
        aside += ".damaged-" + std::to_string(n);
        if (::link(file.c_str(), aside.c_str()) == 0) {
            ::unlink(file.c_str());
            AtomicFile::FlushFolder(file);
            return aside;
        }
        if (errno == EEXIST) continue;
        // No hard links here (or the damaged entry is a folder): rename into a free name.
        std::error_code ignored;
        if (fs::exists(aside, ignored) || fs::is_symlink(aside, ignored)) continue;
        if (::rename(file.c_str(), aside.c_str()) == 0) {
            AtomicFile::FlushFolder(file);
            return aside;
        }
        return {};
    }
    return {};
}

} // namespace

// Temporary files of writes that a crash cut short (AtomicFile's and ours):
// hidden, never read, and nobody else writes this file, so they can go.
void SaveFile::RemoveLeftovers(const fs::path& file) {
    const std::string stem = "." + file.filename().string() + ".";
    std::error_code error;
    for (fs::directory_iterator it(file.parent_path(), error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(stem + "tmp-", 0) == 0 || name == stem + "bak-tmp") {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

fs::path SaveFile::BackupOf(const fs::path& file) {
    fs::path backup = file;
    backup += ".bak";
    return backup;
}

bool SaveFile::Write(const fs::path& file, std::string_view bytes) {
    // Only a sound old file is worth keeping: a damaged one must not replace a good backup.
    if (auto old = AtomicFile::Read(file); old && nlohmann::json::accept(*old)) {
        if (!KeepBackup(file, *old))
            Log::Error("Save file \"", file.string(), "\": the previous version could not be kept as a backup");
    }
    return AtomicFile::Write(file, bytes);
}

SaveFile::Outcome SaveFile::Read(const fs::path& file, const Accept& accept) {
    RemoveLeftovers(file);
    std::error_code error;
    const auto bytes = AtomicFile::Read(file, error);
    const fs::path backup = BackupOf(file);
    if (!bytes && error == std::errc::no_such_file_or_directory) {
        // Only a mend leaves a backup without its file (the game quit before
        // its next save): the backup is still the latest sound progress.
        std::string backupFault;
        const auto backupBytes = AtomicFile::Read(backup);
        if (!backupBytes) return Outcome::Missing;
        if (accept(*backupBytes, backupFault)) {
            Log::Warning("Save file \"", file.string(), "\" is missing; loaded its backup \"", backup.string(), "\"");
            return Outcome::FromBackup;
        }
        Log::Warning("Save file \"", file.string(), "\" is missing and its backup cannot be used (", backupFault,
                     "); the record starts from its initial record");
        return Outcome::Missing;
    }

    std::string fault;
    if (!bytes) fault = "cannot be read: " + error.message();
    else if (accept(*bytes, fault)) return Outcome::Loaded;
    else fault = "cannot be used: " + fault;

    const fs::path aside = SetAside(file);
    const std::string kept = aside.empty() ? " It could not be moved aside (" + Reason(errno) + ") and stays where it is."
                                           : " It was kept as \"" + aside.string() + "\".";

    std::string backupFault;
    if (const auto backupBytes = AtomicFile::Read(backup); backupBytes && accept(*backupBytes, backupFault)) {
        Log::Error("Save file \"", file.string(), "\" ", fault, ".", kept, " Loaded its backup \"", backup.string(),
                   "\" instead.");
        return Outcome::FromBackup;
    }
    Log::Error("Save file \"", file.string(), "\" ", fault, ".", kept,
               " It has no sound backup: the record starts again from its initial record.");
    return Outcome::Unusable;
}

} // namespace korvath
