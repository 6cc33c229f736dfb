#pragma once
// ServerDataAddressableObj: the component of the downloadable table object. On
// waking it reads the twelve game tables from the content store's checked
// files, so a table whose file fails its checksum is never used.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "data/tables/TableSet.h"
#include "platform/core/GameObject.h"

namespace korvath {

// The twelve table fields (inputServerData...) are those of TableSet, in the
// order the processor publishes them; null when a table could not be read.
class ServerDataAddressableObj : public Behaviour, public TableSet {
public:
    // What went wrong while reading, one line each (also logged); empty when all twelve loaded.
    std::vector<std::string> loadErrors;

    // Content keys of the tables live under this prefix ("server_data/ServerDataUnitStat").
    static constexpr const char* kKeyPrefix = "server_data/";

    void Awake() override;

    // All twelve tables are there.
    bool complete() const;
    // The twelve as one set, for publishing.
    const TableSet& tables() const { return *this; }

private:
    void Fill(const TableSet& set);
    // The folder LoadTables reads: the tables' own folder when every checked
    // file sits in the package layout, else a staging copy (std::nullopt on failure).
    std::optional<std::filesystem::path> CheckedFolder(std::optional<std::filesystem::path>& staging);
    void Fail(std::string text);
};

} // namespace korvath
