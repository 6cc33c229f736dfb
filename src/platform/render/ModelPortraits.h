#pragma once
// ModelPortraits: pictures of part models for the UI (unit cards, the
// album, the enemy list): a model in its idle pose and a side's colours
// (the player's unless told), seen three quarters from the front, on a
// transparent square. Each key, size and colouring is rendered once into a
// GL texture and kept until Shutdown.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace korvath {

class RenderPipeline;
struct Material;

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

    // The GL texture name (RGBA, `pixels` square) of the model's portrait,
    // its team parts in `team`'s colours (null: the player's); 0 when the
    // model is unknown, the size is not positive or Init has not run.
    uint32_t Texture(const std::string& meshKey, int pixels, const Material* team = nullptr);

private:
    uint32_t RenderPortrait(const std::string& meshKey, int pixels, const Material& team);

    std::unique_ptr<RenderPipeline> pipeline_;
    // By model, size and team colours; 0 for one that could not be drawn, so it is not tried every frame.
    using Colours = std::tuple<float, float, float, float, float, float, float, float>;
    std::map<std::tuple<std::string, int, Colours>, uint32_t> textures_;
};

} // namespace korvath
