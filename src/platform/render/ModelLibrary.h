#pragma once
// ModelLibrary: the world's part models by key, read from
// <contentDir>/models/<key>.json on first use. A missing or refused file is
// reported once with its path and the fault; later asks return null quietly.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/WorldService.h"
#include "platform/render/ModelData.h"

namespace korvath {

class ModelLibrary : public WorldService {
public:
    static ModelLibrary& Current();

    // Null when the model is unknown or its file is refused.
    const ModelData* Get(std::string_view key);
    // A model built in code (tests, tools, benchmarks); replaces one of the same key.
    void Add(std::string key, ModelData model);

    // Where keys are looked up: the world's content folder's models/.
    std::filesystem::path folder() const;

private:
    // Null model: tried and failed. Pointers stay put as the map grows.
    std::map<std::string, std::unique_ptr<ModelData>, std::less<>> models_;
};

} // namespace korvath
