#pragma once
// PrefabLibrary: the world's prefabs by key, read on first use. Keys of the
// content store's catalog are read from their checked files; a package
// without a catalog is indexed by its template folders (prefabs/, maps/: one
// "<key>.json" each); files and templates can also be registered by key.
// A missing or refused template is reported once.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/content/Prefab.h"
#include "platform/core/WorldService.h"

namespace korvath {

class PrefabLibrary : public WorldService {
public:
    // Indexes the current world's content folder when it has no catalog.
    PrefabLibrary();

    static PrefabLibrary& Current();

    // Makes every "<key>.json" in `folder` known by its key; returns how many.
    int AddFolder(const std::filesystem::path& folder);
    void Register(std::string key, std::filesystem::path file);
    // A template built in code (tests, tools, generated content).
    void Add(std::string key, std::unique_ptr<Prefab> prefab);

    bool Contains(std::string_view key) const;
    // Null when unknown or refused; each is reported once.
    const Prefab* Get(std::string_view key);
    // Why the template of `key` was refused when it was last read; null if it was not.
    const Prefab::Fault* FaultOf(std::string_view key) const;
    // Forgets a loaded template (it is read again on the next Get).
    void Unload(std::string_view key);

private:
    struct Entry {
        std::filesystem::path file;
        std::unique_ptr<Prefab> prefab;
        bool tried = false;
        std::optional<Prefab::Fault> fault;
    };
    std::map<std::string, Entry, std::less<>> entries_;
    void ReportMissing(std::string_view key, const char* why);
    std::map<std::string, Prefab::Fault, std::less<>> reportedMissing_;
};

} // namespace korvath
