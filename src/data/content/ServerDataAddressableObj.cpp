/*
 * On waking, the component resolves each table file, and the stage texts the stage table names,
 * through the content store, then has LoadTables read them from one folder. That folder is where
 * the files already lie if their layout matches, else a temporary copy that lives only for the
 * duration of Awake. A file that cannot be resolved or copied stops the load before LoadTables
 * runs, and the cause goes to the log and to loadErrors.
 */
#include "data/content/ServerDataAddressableObj.h"

#include <atomic>
#include <fstream>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/Catalog.h"
#include "platform/content/ContentStore.h"
#include "platform/core/ComponentType.h"
#include "platform/log/Log.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(ServerDataAddressableObj);

namespace fs = std::filesystem;

namespace {

// The order matters: CheckedFolder takes the stage table by its position, index 4, and the folder
// from the first entry.
constexpr const char* kTableFiles[] = {
    kAlbumTableFile,      kUnitStatTableFile,   kUnitLvEconRequirementTableFile, kBuildingLvEconRequirementTableFile,
    kStageDataTableFile,  kLootBoxTableFile,    kSpriteDataTableFile,            kSkillDataTableFile,
    kMissionTableFile,    kShopTableFile,       kServerStatusTableFile,          kDailyLoginRewardTableFile,
};

// A package file's path relative to the table folder, with its content key.
struct TableFile {
    std::string relative;
    std::string key;
    fs::path resolved;
};

// The stage texts the stage table names; the loader itself reports any it cannot use.
std::vector<std::string> StageTextsOf(const fs::path& stageTable) {
    // Names gathered before an exception are kept, so the result may be partial or empty.
    std::vector<std::string> out;
    try {
        std::ifstream in(stageTable, std::ios::binary);
        const nlohmann::json doc = nlohmann::json::parse(in);
        for (const auto& stage : doc.at("stageDataList"))
            if (stage.contains("csvFile") && stage["csvFile"].is_string()) out.push_back(stage["csvFile"]);
    } catch (const std::exception&) {
        // An unreadable stage table is reported by LoadTables with its place.
    }
    return out;
}

fs::path NewStagingFolder() {
    // Atomic, so concurrent calls in one process get different numbers and do not share a folder.
    static std::atomic<uint64_t> counter{0};
    const auto thread = std::hash<std::thread::id>{}(std::this_thread::get_id());
    return fs::temp_directory_path() /
           ("korvath-tables-" + std::to_string(thread) + "-" + std::to_string(counter++));
}

} // namespace

void ServerDataAddressableObj::Fail(std::string text) {
    Log::Error(text);
    loadErrors.push_back(std::move(text));
}

std::optional<fs::path> ServerDataAddressableObj::CheckedFolder(std::optional<fs::path>& staging) {
    ContentStore& store = ContentStore::Current();
    std::vector<TableFile> files;
    auto resolve = [&](const std::string& relative) {
        TableFile file{relative, Catalog::KeyForFile(std::string(kKeyPrefix) + relative), {}};
        auto where = store.ResolveFile(file.key);
        if (!where) {
            Fail("Server data file \"" + file.key + "\" is not on the device or failed its checksum");
            return false;
        }
        file.resolved = *where;
        files.push_back(std::move(file));
        return true;
    };

    bool ok = true;
    // resolve stands left of && so that it runs even after a failure; one pass then reports every
    // missing table, not just the first.
    for (const char* table : kTableFiles) ok = resolve(table) && ok;
    if (!ok) return std::nullopt;

    // Stage texts are package files too: each must pass its own check.
    const fs::path stageTable = files[4].resolved;
    for (const std::string& csv : StageTextsOf(stageTable)) {
        const fs::path relative(csv);
        bool inside = !csv.empty() && relative.is_relative();
        // A name such as "a/../../b.csv" has a ".." part, so it is not resolved here and leaves ok
        // unchanged.
        for (const auto& part : relative) inside = inside && part != "..";
        if (inside) ok = resolve(relative.generic_string()) && ok;
    }
    if (!ok) return std::nullopt;

    // The embedded package and the download cache keep the package layout, so
    // the folder of one table is the folder of all, unless they are split.
    const fs::path folder = files.front().resolved.parent_path();
    bool inLayout = true;
    // With the first table in D, a text named "stages/a.csv" must resolve to D/stages/a.csv; one
    // file elsewhere is enough to require staging.
    for (const TableFile& f : files)
        inLayout = inLayout && (folder / f.relative).lexically_normal() == f.resolved.lexically_normal();
    if (inLayout) return folder;

    // Set before any copying, so that Awake can remove a half-filled folder when a copy fails.
    staging = NewStagingFolder();
    std::error_code ec;
    for (const TableFile& f : files) {
        const fs::path target = *staging / f.relative;
        fs::create_directories(target.parent_path(), ec);
        // A text named by two stages is listed twice, and overwrite_existing lets its second copy
        // succeed.
        if (!ec) fs::copy_file(f.resolved, target, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            Fail("Server data file \"" + f.key + "\" cannot be staged: " + ec.message());
            return std::nullopt;
        }
    }
    return *staging;
}

void ServerDataAddressableObj::Awake() {
    loadErrors.clear();
    std::optional<fs::path> staging;
    if (auto folder = CheckedFolder(staging)) {
        TableSet set = LoadTables(*folder);
        for (const std::string& error : set.errors) loadErrors.push_back(error);
        Fill(set);
    }
    // Must come after LoadTables has returned, since it reads from this folder. A failed removal
    // is ignored.
    if (staging) {
        std::error_code ec;
        fs::remove_all(*staging, ec);
    }
}

// Assigns only the TableSet base, leaving loadErrors as Awake filled it.
void ServerDataAddressableObj::Fill(const TableSet& set) { static_cast<TableSet&>(*this) = set; }

bool ServerDataAddressableObj::complete() const { return tables().ok(); }

} // namespace korvath
