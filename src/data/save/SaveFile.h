#pragma once
// SaveFile: one save record's file on the device. Writing keeps the previous
// version as "<file>.bak" and never leaves a half-written file, whenever the
// process dies; reading mends a damaged file: it is kept aside under a new
// name and the record comes from the backup when that one is sound.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace korvath {

class SaveFile {
public:
    // Takes the file's bytes; false, with the reason in `fault`, when they are
    // not a sound record (the caller's record may then be partly filled).
    using Accept = std::function<bool(const std::string& bytes, std::string& fault)>;

    enum class Outcome {
        Loaded,        // the file was sound
        Missing,       // no file and no sound backup: the caller starts from its initial record
        FromBackup,    // the file was damaged or missing, its backup was sound and accepted
        Unusable,      // the file was damaged and there is no sound backup
    };

    // Keeps the current file (when it is sound JSON) as the backup, then
    // replaces the file; both steps are crash-safe. False (logged) when the
    // file cannot be written; the old file is then untouched.
    static bool Write(const std::filesystem::path& file, std::string_view bytes);

    // Reads and accepts the file. A damaged file (unreadable, or refused by
    // `accept`) is logged once as an error naming it and where it was kept,
    // then moved aside to "<file>.damaged-N" (N the first number not in use),
    // and the backup is offered to `accept` instead. Temporary files that a
    // crashed write left beside the file are removed first. A missing file
    // whose backup is sound (a mended file the game had not saved again)
    // loads the backup, with a warning.
    static Outcome Read(const std::filesystem::path& file, const Accept& accept);

    static std::filesystem::path BackupOf(const std::filesystem::path& file);

    // Removes the hidden temporary files that writes of `file` cut short by a
    // crash left beside it (Read does this first).
    static void RemoveLeftovers(const std::filesystem::path& file);
};

} // namespace korvath
