/*
 * Finds prefab templates by key, reads each at first use and keeps the result, good or bad. Get
 * looks in the library's own entries first and then in the content store, whose checked file
 * becomes a new entry. Keys found in neither are remembered separately, so that they are logged
 * once and FaultOf can explain them. The library owns the templates, so a pointer from Get is
 * valid only until its key is unloaded or registered again. The PrefabRef functions at the end
 * resolve and check fields through the same lookup.
 */
#include "platform/content/PrefabLibrary.h"

#include <system_error>

#include <fmt/format.h>

#include "platform/content/ContentStore.h"
#include "platform/content/Prefab.h"
#include "platform/content/PrefabRef.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace korvath {

PrefabLibrary::PrefabLibrary() {
    const auto& content = World::Current().options().contentDir;
    // With a catalog, keys are found through the store when asked for, so no folder is scanned.
    if (content.empty() || ContentStore::Current().hasCatalog()) return;
    AddFolder(content / "prefabs");
    AddFolder(content / "maps");
}

PrefabLibrary& PrefabLibrary::Current() { return World::Current().Service<PrefabLibrary>(); }

// Subfolders are searched but are not part of the key: "maps/old/Arena.json" becomes "Arena".
// Files with the same name replace one another, yet each is counted.
int PrefabLibrary::AddFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return 0;
    int count = 0;
    for (auto& entry : std::filesystem::recursive_directory_iterator(folder, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        Register(entry.path().stem().string(), entry.path());
        ++count;
    }
    return count;
}

void PrefabLibrary::Register(std::string key, std::filesystem::path file) {
    auto& e = entries_[std::move(key)];
    e.file = std::move(file);
    // Drops a template already loaded under this key, so the next Get reads the new file.
    e.prefab.reset();
    e.tried = false;
}

void PrefabLibrary::Add(std::string key, std::unique_ptr<Prefab> prefab) {
    auto& e = entries_[std::move(key)];
    // An empty file marks a template made in code: Unload leaves it alone, and `tried` keeps Get
    // from reading a file.
    e.file.clear();
    e.prefab = std::move(prefab);
    e.tried = true;
}

bool PrefabLibrary::Contains(std::string_view key) const {
    if (entries_.find(key) != entries_.end()) return true;
    // Uses the store only if there is one, and reports nothing for an unknown key.
    auto* store = World::Current().FindService<ContentStore>();
    return store && store->Knows(key);
}

void PrefabLibrary::ReportMissing(std::string_view key, const char* why) {
    if (reportedMissing_.contains(key)) return;
    const Prefab::Fault& fault =
        reportedMissing_.emplace(std::string(key), Prefab::Fault{"", 0, fmt::format("Prefab \"{}\" {}", key, why)})
            .first->second;
    Log::Error(fault.cause);
}

void PrefabLibrary::Unload(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end() || it->second.file.empty()) return;  // templates added in code stay
    it->second.prefab.reset();
    it->second.tried = false;
}

const Prefab* PrefabLibrary::Get(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        ContentStore& store = ContentStore::Current();
        // No entry is made on failure, so a later Get asks the store again and can succeed once
        // the file is downloaded.
        if (!store.Knows(key)) {
            ReportMissing(key, "is not in the content package");
            return nullptr;
        }
        auto file = store.ResolveFile(key);
        if (!file) {
            ReportMissing(key, "is not on the device");
            return nullptr;
        }
        it = entries_.emplace(std::string(key), Entry{*file, nullptr, false, std::nullopt}).first;
    }
    Entry& e = it->second;
    if (!e.tried) {
        // Set before reading, so a refused template gives null from then on without being read and
        // logged again.
        e.tried = true;
        Prefab::Fault fault;
        e.prefab = Prefab::LoadFile(e.file.string(), this, &fault);
        if (e.prefab) e.fault.reset();
        else e.fault = std::move(fault);
    }
    return e.prefab.get();
}

const Prefab::Fault* PrefabLibrary::FaultOf(std::string_view key) const {
    // An entry outranks an earlier missing report, which may no longer hold.
    if (auto it = entries_.find(key); it != entries_.end()) return it->second.fault ? &*it->second.fault : nullptr;
    auto missing = reportedMissing_.find(key);
    return missing != reportedMissing_.end() ? &missing->second : nullptr;
}

const Prefab* PrefabRef::Get() const {
    // An empty key means no prefab and is not an error.
    if (key.empty()) return nullptr;
    return PrefabLibrary::Current().Get(key);
}

// Null is allowed; Read turns it into an empty key.
std::string FieldCodec<PrefabRef>::Check(const nlohmann::json& j, const FieldContext& c) {
    if (j.is_null()) return "";
    if (!j.is_string()) return detail::Expected("a prefab key or null", j);
    if (!c.HasPrefab(j.get<std::string>())) return "unknown prefab \"" + j.get<std::string>() + "\"";
    return "";
}

} // namespace korvath
