#pragma once
// SaveTransaction: writes a set of save files in one folder so that, whenever
// the process dies, the folder afterwards holds all of them as before the
// save or all of them as after it. Each save is a numbered generation.
//
// On disk, beside the files: "SaveJournal.cbor" holds the generation being
// written and the previous bytes of every file in the set (or that it had
// none); "SaveCommit.json" ({"generation":N}) names the last generation whose
// files were all written. A save writes the journal, then each file
// (SaveFile::Write, so each keeps its ".bak"), then the commit file, then
// removes the journal. A journal newer than the commit is a save cut short:
// Recover puts every file back from it. A folder with neither (saves made
// before generations existed) counts as committed.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace korvath {

class SaveTransaction {
public:
    struct File {
        std::string name;   // inside the folder
        std::string bytes;  // the new content
    };

    static constexpr const char* kJournalFile = "SaveJournal.cbor";
    static constexpr const char* kCommitFile = "SaveCommit.json";

    // Writes the files as generation (last committed + 1). A cut-short save
    // still pending is recovered first. When a file cannot be written the
    // ones already written are put back at once and false is returned
    // (logged); the folder then holds the previous generation.
    static bool Save(const std::filesystem::path& folder, const std::vector<File>& files);

    // Rolls back a save cut short, logging one warning naming its generation,
    // and clears leftovers of a committed one. False (logged) when a file
    // could not be put back: the journal stays for the next attempt.
    static bool Recover(const std::filesystem::path& folder);

    // The last committed generation; 0 for a folder without a commit file.
    static uint64_t CommittedGeneration(const std::filesystem::path& folder);

    // Test hook: the next saves on this thread wait `pause` after each step
    // and end the process with kStopExitCode right after step `step` (1 the
    // journal, 2 .. n+1 the n files, n+2 the commit, n+3 the journal's
    // removal; 0 never). Shows a save killed at any point.
    static constexpr int kStopExitCode = 87;
    static void StopAfterStepForTests(int step, std::chrono::milliseconds pause = {});
};

} // namespace korvath
