#pragma once
// AtomicFile: replaces a file so that a crash or power cut at any moment
// leaves either the whole old file or the whole new one, never a mix. Saves
// and preferences are written through it.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace korvath {

class AtomicFile {
public:
    // Writes the bytes to a temporary file beside the target (".<name>.tmp-..."
    // - hidden, and no name the game reads), flushes it to the disk, renames
    // it over the target and flushes the folder. On failure: an error naming
    // the file and the reason, the temporary removed, the old file untouched,
    // false. A failure to flush the folder after the rename is logged but
    // returns true: the new content is in place by then.
    static bool Write(const std::filesystem::path& file, std::string_view bytes);

    // Writes the bytes straight into the file and flushes it and its folder:
    // a crash leaves a partial file, so only for files whose reader tells a
    // whole one from a cut one. Cheaper than Write, and not stopped by the
    // crash point below. False (logged) on failure.
    static bool WriteInPlace(const std::filesystem::path& file, std::string_view bytes);

    // Flushes the folder holding `file`, so that a rename or removal in it
    // survives a power cut. Errors are ignored: some file systems cannot.
    static void FlushFolder(const std::filesystem::path& file);

    // The whole file; empty when it is missing or unreadable. Nothing is
    // logged: the caller knows whether a missing file is a fault. The second
    // form tells why (no_such_file_or_directory for a missing file).
    static std::optional<std::string> Read(const std::filesystem::path& file);
    static std::optional<std::string> Read(const std::filesystem::path& file, std::error_code& error);

    // Test hook: the next writes on this thread end the process with
    // kCrashExitCode at that point, as a crash would (no cleanup, no flush of
    // anything else). Used by death tests to show an interrupted write.
    enum class CrashPoint {
        None,
        HalfWritten,   // half the bytes in the temporary file
        BeforeRename,  // the temporary file complete and flushed
        AfterRename,   // the new file in place, the folder not yet flushed
    };
    static constexpr int kCrashExitCode = 86;
    static void SetCrashPointForTests(CrashPoint point);
};

} // namespace korvath
