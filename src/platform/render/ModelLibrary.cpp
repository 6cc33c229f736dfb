/*
 * Answers model lookups from one map and fills it from disk on demand. Get searches the map, and
 * on a miss reads, parses and stores the file's model. Add writes to the same map, so a key added
 * before its first Get never touches the disk.
 */
#include "platform/render/ModelLibrary.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace korvath {

ModelLibrary& ModelLibrary::Current() { return World::Current().Service<ModelLibrary>(); }

std::filesystem::path ModelLibrary::folder() const { return World::Current().options().contentDir / "models"; }

void ModelLibrary::Add(std::string key, ModelData model) {
    models_[std::move(key)] = std::make_unique<ModelData>(std::move(model));
}

const ModelData* ModelLibrary::Get(std::string_view key) {
    if (auto it = models_.find(key); it != models_.end()) return it->second.get();

    // The null slot goes in before the file is tried, so each early return below leaves an entry
    // that the next call finds without reading or logging again.
    std::unique_ptr<ModelData>& slot = models_[std::string(key)];
    const std::filesystem::path file = folder() / (std::string(key) + ".json");
    std::ifstream in(file);
    if (!in) {
        Log::Warning("ModelLibrary: no model \"", key, "\" (", file.string(), " not found)");
        return nullptr;
    }
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) {
        Log::Warning("ModelLibrary: ", file.string(), " is not valid JSON");
        return nullptr;
    }
    std::string error;
    std::optional<ModelData> model = ModelData::Parse(json, error);
    if (!model) {
        Log::Warning("ModelLibrary: ", file.string(), ": ", error);
        return nullptr;
    }
    slot = std::make_unique<ModelData>(std::move(*model));
    return slot.get();
}

} // namespace korvath
