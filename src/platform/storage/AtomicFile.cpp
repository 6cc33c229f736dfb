/*
 * Replaces, writes in place and reads whole files through raw POSIX descriptors, retrying calls
 * that a signal interrupts. A replacement goes through a fixed order: new temporary, permissions,
 * bytes, fsync, close, rename, folder fsync; each step relies on the one before having succeeded.
 * Failures up to the rename remove the temporary and leave the target alone. The crash point and
 * the name counter are per thread, so threads don't disturb each other.
 */
#include "platform/storage/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/log/Log.h"

namespace korvath {

namespace {

thread_local AtomicFile::CrashPoint crashPoint = AtomicFile::CrashPoint::None;
thread_local unsigned temporaryCounter = 0;

// _exit runs no destructors or exit handlers, so the temporary stays behind as it would after a
// real crash.
void CrashIfAt(AtomicFile::CrashPoint point) {
    if (crashPoint == point) [[unlikely]]
        _exit(AtomicFile::kCrashExitCode);
}

std::string Reason(int error) { return std::error_code(error, std::generic_category()).message(); }

// One write may take fewer bytes than asked: if it takes 4 of 10, the loop goes on with the
// remaining 6. On false, errno still holds the failed write's reason, which callers log.
bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

// Opens a new temporary file beside the target; -1 with errno set when it cannot.
int CreateTemporary(const std::filesystem::path& file, std::filesystem::path& temporary) {
    // For "save.json", process 40, thread 41 and counter 0 the name is ".save.json.tmp-40-41-0".
    // It must sit in the target's folder, since rename cannot cross file systems.
    const std::string stem = "." + file.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                             std::to_string(::gettid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = file.parent_path() / (stem + std::to_string(temporaryCounter++));
        // O_EXCL refuses a name that already exists, such as one left by a crashed process with
        // the same ids. Only that case tries the next number; other errors return at once.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

} // namespace

bool AtomicFile::Write(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::path temporary;
    const int fd = CreateTemporary(file, temporary);
    if (fd < 0) {
        Log::Error("AtomicFile Write \"", file.string(), "\": cannot create a temporary file: ", Reason(errno));
        return false;
    }

    // The error comes in by value because close and unlink may overwrite errno before it is
    // logged.
    auto fail = [&](const char* step, int error, bool open) {
        if (open) ::close(fd);
        ::unlink(temporary.c_str());
        Log::Error("AtomicFile Write \"", file.string(), "\": ", step, ": ", Reason(error));
        return false;
    };

    // Keep the permissions of the file being replaced.
    struct stat old{};
    // The mask drops the file type bits: 0100640 becomes 0640. fchmod is not subject to the umask,
    // unlike the mode given to open.
    if (::stat(file.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);

    if (crashPoint == CrashPoint::HalfWritten) [[unlikely]] {
        WriteAll(fd, bytes.data(), bytes.size() / 2);
        CrashIfAt(CrashPoint::HalfWritten);
    }
    if (!WriteAll(fd, bytes.data(), bytes.size())) return fail("cannot write", errno, true);
    // Without this flush before the rename, a power cut could leave the new name pointing at data
    // that never reached the disk.
    if (::fsync(fd) != 0) return fail("cannot flush", errno, true);
    // Passes false for open: the descriptor must not be closed twice, as its number may already
    // belong to another thread's file.
    if (::close(fd) != 0) return fail("cannot close", errno, false);
    CrashIfAt(CrashPoint::BeforeRename);
    if (::rename(temporary.c_str(), file.c_str()) != 0) return fail("cannot replace the file", errno, false);
    CrashIfAt(CrashPoint::AfterRename);

    // The rename itself is only durable once the folder's entry is on the disk.
    const std::filesystem::path folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int error = dir < 0 ? errno : (::fsync(dir) == 0 ? 0 : errno);
    if (dir >= 0) ::close(dir);
    // Some file systems cannot flush a folder at all; that is no fault of ours.
    if (error != 0 && error != EINVAL && error != ENOTSUP)
        Log::Error("AtomicFile Write \"", file.string(), "\": replaced, but its folder cannot be flushed: ", Reason(error));
    return true;
}

bool AtomicFile::WriteInPlace(const std::filesystem::path& file, std::string_view bytes) {
    // O_TRUNC empties the old content at once, so a later failure cannot bring it back.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        Log::Error("AtomicFile WriteInPlace \"", file.string(), "\": cannot open: ", Reason(errno));
        return false;
    }
    const bool written = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // Saved before close, which may set errno itself; the log then names the first failure.
    const int error = errno;
    if (::close(fd) != 0 || !written) {
        Log::Error("AtomicFile WriteInPlace \"", file.string(), "\": cannot write: ", Reason(written ? errno : error));
        return false;
    }
    FlushFolder(file);
    return true;
}

void AtomicFile::FlushFolder(const std::filesystem::path& file) {
    // A bare file name has an empty parent path, which open would reject, so the working directory
    // stands in.
    const std::filesystem::path folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    ::fsync(dir);
    ::close(dir);
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& file) {
    std::error_code ignored;
    return Read(file, ignored);
}

// An empty file gives an empty string, not nullopt; a failure midway discards the bytes read so
// far.
std::optional<std::string> AtomicFile::Read(const std::filesystem::path& file, std::error_code& error) {
    error.clear();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::error_code(errno, std::generic_category());
        return std::nullopt;
    }
    std::string bytes;
    char buffer[65536];
    while (true) {
        // A 70000-byte file can arrive as 65536, then 4464, then 0 for the end.
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::error_code(errno, std::generic_category());
            ::close(fd);
            return std::nullopt;
        }
        bytes.append(buffer, size_t(n));
    }
    ::close(fd);
    return bytes;
}

// Stays set for the calling thread until changed; None turns it off.
void AtomicFile::SetCrashPointForTests(CrashPoint point) { crashPoint = point; }

} // namespace korvath
