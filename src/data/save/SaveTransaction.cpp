/*
 * Saves a group of files as one unit by keeping an undo journal on disk. Save first has Recover
 * settle any journal already there, then records the old bytes, writes the new files and last the
 * commit file. The commit's generation number decides what a journal found later means: one
 * numbered above it is rolled back, any other is just deleted. Recover and a failing Save undo
 * through the same RollBack, and both keep the journal when that does not fully succeed.
 */
#include "data/save/SaveTransaction.h"

#include <cerrno>
#include <cstring>
#include <thread>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "data/save/SaveFile.h"
#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"

namespace korvath {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Both settings are per thread, so a test that sets them leaves saves on other threads alone. Save
// counts its steps from 1, so 0 matches none.
thread_local int stopStep = 0;
thread_local std::chrono::milliseconds stepPause{};

// _exit runs no destructors or exit handlers, so the folder stays as the last step left it, much
// as if the process had been killed.
void Step(int step) {
    if (stepPause.count() > 0) [[unlikely]]
        std::this_thread::sleep_for(stepPause);
    if (stopStep == step) [[unlikely]]
        _exit(SaveTransaction::kStopExitCode);
}

// RollBack joins these names to the folder and then writes or unlinks the result, so each must be
// a single path component: "DataUser.json" passes, "../x", "/x" and "" do not.
bool IsPlainName(const Json& name) {
    if (!name.is_string()) return false;
    const std::string text = name.get<std::string>();
    return !text.empty() && text != "." && text != ".." && text.find('/') == std::string::npos;
}

// The journal when it is whole and well formed; null otherwise. It is
// written in place, so a crash while writing it leaves a cut one, which CBOR
// tells apart; no save file was touched before it was whole.
Json ReadJournal(const fs::path& journal) {
    const auto bytes = AtomicFile::Read(journal);
    if (!bytes) return nullptr;
    // Strict, without exceptions: bytes after the value count as an error, and a failed parse
    // gives a discarded value, which is_object below refuses.
    Json j = Json::from_cbor(*bytes, true, false);
    if (!j.is_object() || !j.contains("generation") || !j["generation"].is_number_unsigned() ||
        !j.contains("files") || !j["files"].is_array())
        return nullptr;
    // One bad entry refuses the whole journal, so RollBack can read names and previous bytes
    // without checking their types again.
    for (const Json& entry : j["files"]) {
        if (!entry.is_object() || !entry.contains("name") || !IsPlainName(entry["name"]) ||
            !entry.contains("previous") || !(entry["previous"].is_binary() || entry["previous"].is_null()))
            return nullptr;
    }
    return j;
}

// Puts every file of the journal back as it was; false (logged) when one cannot be.
bool RollBack(const fs::path& folder, const Json& journal) {
    // A failure does not end the loop: the remaining files are still put back, and the false
    // result makes the caller keep the journal.
    bool whole = true;
    for (const Json& entry : journal["files"]) {
        const fs::path file = folder / entry["name"].get<std::string>();
        const Json& previous = entry["previous"];
        // Null means the file did not exist before the save, so undoing is removing it. ENOENT is
        // fine: the save may have stopped before creating it.
        if (previous.is_null()) {
            if (::unlink(file.c_str()) != 0 && errno != ENOENT) {
                Log::Error("SaveTransaction: \"", file.string(), "\" cannot be removed: ", std::strerror(errno));
                whole = false;
            }
            continue;
        }
        const auto& binary = previous.get_binary();
        const std::string bytes(binary.begin(), binary.end());
        // Comparing first leaves alone the files the save never reached, and lets a rollback that
        // was itself interrupted be repeated.
        if (AtomicFile::Read(file) != bytes && !AtomicFile::Write(file, bytes)) whole = false;
    }
    // Flushed before the caller may delete the journal, which holds the old bytes needed to try
    // again.
    AtomicFile::FlushFolder(folder / SaveTransaction::kJournalFile);
    return whole;
}

void RemoveJournal(const fs::path& journal) {
    ::unlink(journal.c_str());
    AtomicFile::FlushFolder(journal);
}

} // namespace

// An absent and a damaged commit file both give 0; only the logging differs. With 0, a pending
// journal of generation 6 counts as uncommitted, and the next save becomes generation 1.
uint64_t SaveTransaction::CommittedGeneration(const fs::path& folder) {
    const fs::path commit = folder / kCommitFile;
    std::error_code error;
    const auto bytes = AtomicFile::Read(commit, error);
    if (!bytes) {
        if (error != std::errc::no_such_file_or_directory)
            Log::Error("SaveTransaction: \"", commit.string(), "\" cannot be read: ", error.message());
        return 0;
    }
    const Json j = Json::parse(*bytes, nullptr, false);
    if (j.is_object() && j.contains("generation") && j["generation"].is_number_unsigned())
        return j["generation"].get<uint64_t>();
    Log::Error("SaveTransaction: \"", commit.string(), "\" is damaged; taken as generation 0");
    return 0;
}

bool SaveTransaction::Recover(const fs::path& folder) {
    SaveFile::RemoveLeftovers(folder / kCommitFile);
    const fs::path journalFile = folder / kJournalFile;
    std::error_code error;
    if (!fs::exists(journalFile, error)) return true;

    const Json journal = ReadJournal(journalFile);
    if (journal.is_null()) {  // cut while being written: no file was touched yet
        RemoveJournal(journalFile);
        return true;
    }
    const uint64_t generation = journal["generation"].get<uint64_t>();
    const uint64_t committed = CommittedGeneration(folder);
    // Journal 8 with commit 8 means every file was written, so the new content stays. Journal 8
    // with commit 7 stopped before the commit and goes on to the rollback.
    if (generation <= committed) {  // the commit landed; only the journal's removal was missed
        RemoveJournal(journalFile);
        return true;
    }
    if (!RollBack(folder, journal)) {
        Log::Error("SaveTransaction: the save of generation ", generation, " in \"", folder.string(),
                   "\" was cut short and cannot be rolled back; its journal is kept for the next start");
        return false;
    }
    // Only after a full rollback: a crash before this line leaves the journal, and the next call
    // restores the same bytes again.
    RemoveJournal(journalFile);
    Log::Warning("SaveTransaction: the save of generation ", generation, " in \"", folder.string(),
                 "\" was cut short; its files are rolled back to generation ", committed);
    return true;
}

bool SaveTransaction::Save(const fs::path& folder, const std::vector<File>& files) {
    // The new journal goes to the same path as a pending one and would replace the old bytes it
    // holds, so that one must be settled first or nothing is saved.
    if (!Recover(folder)) return false;
    const uint64_t committed = CommittedGeneration(folder);
    // A failed save does not raise the committed number, so its generation is used again: after
    // commit 7 and a failed 8, the next try is 8.
    const uint64_t generation = committed + 1;

    Json journal = {{"generation", generation}, {"files", Json::array()}};
    for (const File& f : files) {
        std::error_code error;
        const auto previous = AtomicFile::Read(folder / f.name, error);
        if (previous) {
            // Stored as binary, the bytes come back unchanged, and an empty file stays distinct
            // from null, which stands for no file.
            std::vector<uint8_t> bytes(previous->begin(), previous->end());
            journal["files"].push_back({{"name", f.name}, {"previous", Json::binary(std::move(bytes))}});
        } else if (error == std::errc::no_such_file_or_directory) {
            journal["files"].push_back({{"name", f.name}, {"previous", nullptr}});
        }
        // A file that cannot be read cannot be written either: rolling back leaves it.
    }
    const std::vector<uint8_t> journalBytes = Json::to_cbor(journal);
    const fs::path journalFile = folder / kJournalFile;
    const std::string_view journalView(reinterpret_cast<const char*>(journalBytes.data()), journalBytes.size());
    // The journal must be written before the first file changes. On failure here there is nothing
    // to undo.
    if (!AtomicFile::WriteInPlace(journalFile, journalView)) return false;
    Step(1);

    // Returns false in both cases, so a failing step can return its result directly. The journal
    // goes only when every file is back.
    auto undo = [&](const std::string& what) {
        const bool back = RollBack(folder, journal);
        if (back) RemoveJournal(journalFile);
        Log::Error("SaveTransaction: ", what, "; generation ", generation, " in \"", folder.string(), "\" is not saved",
                   back ? "; its files are back at generation " + std::to_string(committed)
                        : std::string("; its journal is kept to roll back at the next start"));
        return false;
    };

    // The journal was step 1. With 8 files, the files are steps 2 to 9, the commit 10 and the
    // journal's removal 11.
    int step = 1;
    for (const File& f : files) {
        if (!SaveFile::Write(folder / f.name, f.bytes)) return undo("\"" + f.name + "\" cannot be written");
        Step(++step);
    }
    // The turning point: until this write lands, Recover brings the old files back; afterwards it
    // keeps the new ones. It must therefore follow every file.
    if (!AtomicFile::Write(folder / kCommitFile, Json{{"generation", generation}}.dump()))
        return undo("the commit cannot be written");
    Step(++step);
    RemoveJournal(journalFile);
    Step(++step);
    return true;
}

// The settings hold for all later saves on this thread until the next call; step 0 without a pause
// clears them.
void SaveTransaction::StopAfterStepForTests(int step, std::chrono::milliseconds pause) {
    stopStep = step;
    stepPause = pause;
}

} // namespace korvath
