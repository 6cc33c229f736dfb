#pragma once
// ModelPortraits: pictures of part models for the UI (unit cards, the
// album): a model in its idle pose and the player's colours, seen three
// quarters from the front, on a transparent square. Each key and size is
// rendered once into a GL texture and kept until Shutdown.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace korvath {

class RenderPipeline;

class ModelPortraits {
public:
    ModelPortraits();
    ~ModelPortraits();
    ModelPortraits(const ModelPortraits&) = delete;
    ModelPortraits& operator=(const ModelPortraits&) = delete;

    // Needs a current GL context.
    bool Init();
    // Frees every texture; the context must still be current.
    void Shutdown();

    // The GL texture name (RGBA, `pixels` square) of the model's portrait; 0
    // when the model is unknown, the size is not positive or Init has not run.
    uint32_t Texture(const std::string& meshKey, int pixels);

private:
    uint32_t RenderPortrait(const std::string& meshKey, int pixels);

    std::unique_ptr<RenderPipeline> pipeline_;
    // 0 for a key that could not be drawn, so it is not tried every frame.
    std::map<std::pair<std::string, int>, uint32_t> textures_;
};

} // namespace korvath
